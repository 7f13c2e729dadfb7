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
// area, for a while or until the item is right. A new item waits for its
// first listening (Observation: bJEcoute only); then the pupil writes
// (Ecriture), and bJEcoute stays at hand.
class PartieQuillhear : public Partie
{
public:
    PartieQuillhear(const ServicesPartie &services, VueQuillhear &vue);

    // The folders of sounds that came beside the program take their places
    // (InstalleMedias).
    void InstalleDossiers() override;

    // The current item: its sound file name, empty when none is left.
    const QString &ItemCourant() const { return m_item; }
    int NumeroEssai() const { return m_numeroEssai; }
    [[nodiscard]] bool PremiereEcoute() const { return m_premiereEcoute; }
    [[nodiscard]] bool OrdreAleatoire() const { return m_ordreAleatoire; }
    int NbItemsFichier() const { return m_nbItemsFichier; }
    // Listens to the current item so far, and of them at reduced speed.
    int Ecoutes() const { return m_ecoutes; }
    int EcoutesLentes() const { return m_ecoutesLentes; }

    // The button beside bJEcoute: the sound again, more slowly (three
    // quarters of its speed, its pitch kept); a listen like the other.
    static constexpr double kVitesseLente = 0.75;
    void bJEcouteLentementClick();

protected:
    void videZonesDebutPartie() override;
    [[nodiscard]] bool chargeExercice() override;
    // Picks the next item and sets the window back for it; false when none
    // is left.
    [[nodiscard]] bool ItemSuivant() override;
    void presenteItem() override;
    // "J'écoute.": plays the item's sound; the first time, starts the clock
    // and shows the companion text and picture.
    void jEcoute() override;
    // "J'ai écrit.": judges the writing area.
    void jaiEcrit() override;
    // bJEcoute stays enabled while the pupil writes.
    Commandes commandes(EtatFenetre etat) const override;
    // The answer shows in the answer area.
    void montreModele(int millisecondes) override;
    void cacheModele() override;
    // An item's line of _Detail: its name, then the attempts on the same
    // line; the right answer ends it.
    void noteEchec(const JournalEleve &journal, const Echec &echec) override;
    // The stop button opens the quit dialog without writing the table first;
    // "Choisir un autre exercice" writes it.
    void avantQuitter() override {}
    void avantNouvelExercice() override { EnregistreReussites(); }
    // The exercise folder's name, nothing removed.
    QString titreExercice() const override;
    // Read aloud: nothing while the pupil listens; then what to do and the
    // item's text.
    QStringList texteLisible() const override;
    QStringList reponsesItem() const override;
    // Only the capitals A to Z are forgiven, on the text as typed.
    analyse::Pardons pardons() const override;

private:
    VueQuillhear &vue() { return static_cast<VueQuillhear &>(m_vue); }
    void itemJuste(const QString &saisie);
    void itemFaux(const QString &saisie);
    void videReponse();
    void ecoute(double vitesse);

    QString m_item;
    QStringList m_texteCompagnon;  // the item's text, once shown
    int m_numeroEssai = 0;
    bool m_premiereEcoute = false;
    int m_ecoutes = 0;
    int m_ecoutesLentes = 0;
};

}  // namespace quill
