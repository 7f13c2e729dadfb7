#pragma once

#include "exercices/exercicequillthink.h"
#include "parties/partie.h"

#include <QString>

namespace quill {

// What Quillthink's run asks of its window besides the common part.
class VueQuillthink : public VuePartie
{
public:
    enum class Zone { MotATraduire, Modele, Saisie };
    virtual void ecritZone(Zone zone, const QString &texte) = 0;
    virtual QString texteSaisie() const = 0;
    // The whole typing area takes the configured font in black, its first
    // `longueur` characters blue; the caret goes to the end, and what is typed
    // next is black.
    virtual void surligneSaisie(int longueur) = 0;
};

// Quillthink's run: a prompt, a typed answer, graded help after wrong
// answers. The pupil writes as soon as an item is shown; bJEcoute opens the
// exercise's help document, when it has one, in a window of its own.
class PartieQuillthink : public Partie
{
public:
    PartieQuillthink(const ServicesPartie &services, VueQuillthink &vue);

    const QString &QuestionCourante() const { return m_questionCourante; }
    const QString &ReponsesCourantes() const { return m_reponsesCourantes; }
    int NumeroEssai() const { return m_numeroEssai; }
    const QString &Consigne() const { return m_consigne; }
    const AideExercice &Aide() const { return m_aide; }

protected:
    void videZonesDebutPartie() override;
    [[nodiscard]] bool chargeExercice() override;
    [[nodiscard]] bool ItemSuivant() override;
    void presenteItem() override;
    // Validation of the typed answer ("J'ai écrit." or Enter).
    void jaiEcrit() override;
    // bJEcoute follows the help document, whatever the state.
    Commandes commandes(EtatFenetre etat) const override;
    void montreModele(int millisecondes) override;
    void cacheModele() override;
    // Read aloud: the exercise's instruction and, while the pupil writes, the prompt.
    QStringList texteLisible() const override;
    QStringList reponsesItem() const override { return m_reponsesCourantes.split(u'|'); }
    // MOT mode accepts a single word of an answer.
    analyse::Pardons pardons() const override;

    void AfficheReponse(int millisecondes);
    void TermineItem();

private:
    VueQuillthink &vue() { return static_cast<VueQuillthink &>(m_vue); }

    QString m_consigne;
    bool m_modePermute = false;
    bool m_modeMot = false;
    AideExercice m_aide;
    QString m_questionCourante;
    QString m_reponsesCourantes;
    int m_numeroEssai = 0;
};

}  // namespace quill
