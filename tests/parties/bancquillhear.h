#pragma once

// Quillhear's run on the test bench of banc.h: a fake window and the
// exercise folders of sounds.

#include "banc.h"
#include "classe/session.h"
#include "exercices/exercicequillhear.h"
#include "parties/partiequillhear.h"

namespace quill::test {

class FakeVueQuillhear : public FakeVuePartie<VueQuillhear>
{
public:
    QString modele, saisie;
    QStringList modeles;  // every text eModele received, in order
    QStringList message;  // mMessage
    QString image;        // iExplication's file; empty when hidden
    int selections = 0;
    std::optional<Police> police;

    void ecritZone(Zone z, const QString &t) override
    {
        if (z == Zone::Saisie) {
            saisie = t;
            return;
        }
        modele = t;
        modeles << t;
    }
    QString texteSaisie() const override { return saisie; }
    void selectionneSaisie() override { ++selections; }
    void afficheMessage(const QStringList &lignes) override { message = lignes; }
    void afficheImage(const QString &fichier) override { image = fichier; }
    void appliquePolice(const Police &p) override { police = p; }
    // bJEcoute, bJaiEcrit, eSaisie
    std::tuple<bool, bool, bool> boutons() const { return {jEcoute, jaiEcrit, saisieActive}; }
};

struct BancQuillhear : BancDe<FakeVueQuillhear, PartieQuillhear> {
    BancQuillhear() : BancDe(Programme::quillhear()) {}

    // An exercise folder of the root.
    QString exercice(const QString &nom) const { return etat.RepertoireExercices + nom; }
    // Files of an exercise folder, empty (a sound need not play here).
    void ecritSons(const QString &exercice, const QStringList &fichiers, const QByteArray &octets = "RIFF")
    {
        for (const QString &f : fichiers)
            dossier.ecrit(QStringLiteral("_Exercices_QHR/") + exercice + u'/' + f, octets);
    }

    // The next opening of the start window starts this folder for this pupil
    // (empty: the visitor) and loads the pupil's success table.
    void choisira(const QString &exercice, const QString &utilisateur)
    {
        choixExercice.choix.push_back([this, exercice, utilisateur] {
            choisitEleve(utilisateur);
            etat.FichierExercice = this->exercice(exercice);
            reussites.ChargeReussites(FichiersEleve::de(etat, prog));
            return ChoixExercice::Issue::Valide;
        });
    }

    // "J'écoute." after `secondes` ticks.
    void ecoute(int secondes = 0)
    {
        tic(secondes);
        partie.bJEcouteClick();
    }
    // The pupil types `texte` and validates after `secondes` ticks.
    void repond(const QString &texte, int secondes = 0)
    {
        tic(secondes);
        vue.saisie = texte;
        partie.bJaiEcritClick();
    }
    // The first accepted spelling of the current item.
    QString bonneReponse() const { return ReponsesAcceptees(partie.ItemCourant(), partie.OrdreAleatoire()).first(); }
};

}  // namespace quill::test
