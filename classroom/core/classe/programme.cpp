/*
 * Builds the three program profiles. Each is a function-local static, made once on its first call
 * by a lambda that starts from Programme's defaults and sets only the fields that differ. Callers
 * get a const reference that lasts until the program ends. Each title takes the version at compile
 * time by joining string literals, so QUILL_VERSION must expand to a string literal.
 */
#include "classe/programme.h"

#include "classe/version.h"

namespace quill {

const Programme &Programme::quillthink()
{
    static const Programme p = [] {
        Programme r;
        r.nom = QStringLiteral("quillthink");
        r.titre = QStringLiteral("Quillthink - Version " QUILL_VERSION);
        r.abreviation = QStringLiteral("QTK");
        r.adresseBanqueExercices = QStringLiteral("https://exercices.vendelia.example/think/");
        r.aideExercice = true;
        r.fichierIniAffiche = QStringLiteral("Quillthink.ini");
        // The message title is the full title, version included.
        r.titreMessagePerso = r.titre;
        r.titreMsgOuiNon = QStringLiteral("Je");
        return r;
    }();
    return p;
}

const Programme &Programme::quillcopy()
{
    static const Programme p = [] {
        Programme r;
        r.nom = QStringLiteral("quillcopy");
        r.titre = QStringLiteral("Quillcopy - Version " QUILL_VERSION);
        r.abreviation = QStringLiteral("QCY");
        r.adresseBanqueExercices = QStringLiteral("https://exercices.vendelia.example/copy/");
        r.exercicesPersonnels = true;
        // The whole item line is the success key, not the prompt before "|".
        r.cleReussites = CleReussites::LigneEntiere;
        r.saisieVideEnPoints = false;
        r.dispositionAccueil = DispositionAccueil::AvecExoPerso;
        r.titreMessagePerso = QStringLiteral("Quillcopy");
        r.titreMsgOuiNon = QStringLiteral("Quillcopy");
        return r;
    }();
    return p;
}

const Programme &Programme::quillhear()
{
    static const Programme p = [] {
        Programme r;
        r.nom = QStringLiteral("quillhear");
        r.titre = QStringLiteral("Quillhear - Version " QUILL_VERSION);
        r.abreviation = QStringLiteral("QHR");
        r.cles = JeuDeCles::Quillhear;
        r.decodage = DecodageNoms::AvecApostrophe;
        r.adresseBanqueExercices = QStringLiteral("https://exercices.vendelia.example/hear/");
        r.enregistrementSon = true;
        r.formeModuleEnseignant = FormeModuleEnseignant::Quillhear;
        r.effaceTestEcritureToujours = true;
        r.cleReussites = CleReussites::NomDeSon;
        r.reussitesAvecSauvegarde = false;
        r.libelleExercice = QStringLiteral("Exercice sur");
        // The counts follow the order of the buttons. With a threshold of 4, the dialog is shown
        // only when more than 4 items are left.
        r.comptesChoixNbItems = {4, 10, 20, 40, 60, 80, 100};
        r.seuilChoixNbItems = 4;
        r.doublonEleveExact = true;
        r.exercicesEnDossiers = true;
        r.exercicesPersonnelsListes = false;
        r.inscriptionDepuisListe = true;
        r.decaleAnciensFichiers = true;
        r.titreSaisieEnseignant = QStringLiteral("Saisie du mot de passe");
        r.dispositionAccueil = DispositionAccueil::Compacte;
        r.titreMessagePerso = QStringLiteral("Quillhear");
        r.titreMsgOuiNon = QStringLiteral("Quillhear");
        // One pixel more than the default of 348.
        r.hauteurClavier = 349;
        return r;
    }();
    return p;
}

QString AdresseSiteEditeur() { return QStringLiteral("https://www.vendelia.example/"); }

}  // namespace quill
