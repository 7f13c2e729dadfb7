#pragma once

#include "parties/partie.h"

#include <QString>
#include <QStringList>

namespace quill {

struct Police;

// What Quillhear's run asks of its window besides the common part.
class VueQuillhear : public VuePartie
{
public:
    enum class Zone {
        Modele,  // eModele, the answer area: empty except after a wrong answer
        Saisie,  // eSaisie, the writing area
    };
    virtual void ecritZone(Zone zone, const QString &texte) = 0;
    virtual QString texteSaisie() const = 0;
    // Selects the whole writing area, so that typing replaces it.
    virtual void selectionneSaisie() = 0;
    virtual void focaliseSaisie() = 0;
    virtual void activeJEcoute(bool actif) = 0;  // bJEcoute
    // mMessage: the lines of the item's companion text (none: empty).
    virtual void afficheMessage(const QStringList &lignes) = 0;
    // iExplication: shows the picture file, or hides itself when `fichier`
    // is empty.
    virtual void afficheImage(const QString &fichier) = 0;
    // The writing area and the answer area take the configured font.
    virtual void appliquePolice(const Police &police) = 0;
};

// Quillhear's run: the pupil listens to a sound as often as wanted and writes
// what was heard; after a wrong answer the right one is shown in the answer
// area, for a while or until the item is right.
class PartieQuillhear : public Partie
{
public:
    // What the pupil can use, by the state of the run.
    enum class EtatFenetre {
        AttenteEcoute,  // a new item: bJEcoute only
        Ecriture,       // after the first "J'écoute.": bJEcoute, bJaiEcrit, eSaisie
        Arret,          // no item: none of them (bStop still works)
    };
    enum class Touche { Entree, Echap };

    PartieQuillhear(const ServicesPartie &services, VueQuillhear &vue);

    // "J'écoute.": plays the item's sound; the first time, starts the clock
    // and shows the companion text and picture.
    void bJEcouteClick();
    // "J'ai écrit.": judges the writing area.
    void bJaiEcritClick();
    // A key in the writing area; true when the key is swallowed (Enter is
    // always: no line break is typed).
    [[nodiscard]] bool eSaisieKeyPress(Touche touche);
    // A key that reaches the window itself.
    void FormKeyPress(Touche touche);

    // The current item: its sound file name, empty when none is left.
    const QString &ItemCourant() const { return m_item; }
    int NumeroEssai() const { return m_numeroEssai; }
    [[nodiscard]] bool PremiereEcoute() const { return m_premiereEcoute; }
    [[nodiscard]] bool OrdreAleatoire() const { return m_ordreAleatoire; }
    int NbItemsFichier() const { return m_nbItemsFichier; }
    EtatFenetre etatFenetre() const { return m_etatFenetre; }

protected:
    [[nodiscard]] bool DebutPartie() override;
    void videZonesNouvellePartie() override;
    void arreteFenetre() override;
    // The stop button opens the quit dialog without writing the table first;
    // "Choisir un autre exercice" writes it.
    void avantQuitter() override {}
    void avantNouvelExercice() override { EnregistreReussites(); }
    // The exercise folder's name, nothing removed.
    QString titreExercice() const override;

    // Picks the next item and sets the window back for it; false when none
    // is left.
    [[nodiscard]] bool ItemSuivant();

private:
    VueQuillhear &vue() { return static_cast<VueQuillhear &>(m_vue); }
    void passeA(EtatFenetre etat);
    void itemJuste(const QString &saisie);
    void itemFaux(const QString &saisie);
    // The answer area receives the answer and is painted at once.
    void montreReponse();
    void videReponse();

    QString m_item;
    int m_numeroEssai = 0;
    bool m_premiereEcoute = false;
    EtatFenetre m_etatFenetre = EtatFenetre::Arret;
};

}  // namespace quill
