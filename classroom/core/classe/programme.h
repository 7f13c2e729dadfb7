#pragma once

#include "classe/nomsfichiers.h"

#include <QString>

#include <array>

namespace quill {

// Which configuration keys a program reads and writes.
enum class JeuDeCles { Standard, Quillhear };

// The layout and behaviour of the report window and of the settings dialog:
// Quillhear has its own captions, printing, recorder button and dialog layout.
enum class FormeModuleEnseignant { Standard, Quillhear };

// Where the bottom buttons of the start window sit.
enum class DispositionAccueil {
    Standard,        // bBilan, bNouvelEleve, bSuperviseur, each with its hint
    AvecExoPerso,    // one row at y 398 with the personal-exercises button
    Compacte,        // the row at y 392, fewer hints, a shorter hint on bNouvelEleve
};

// How an item is looked up in the pupil's success table.
enum class CleReussites {
    Question,     // the prompt: the item line before its first "|"
    LigneEntiere, // the whole item line, ".wav" removed
    NomDeSon,     // a sound file name, ".wav" and ".mp3" removed
};

// Everything that tells the three classroom programs apart. Shared code reads
// these values; it never tests a program's name.
struct Programme {
    QString nom;                  // "quillthink": executable, configuration, help page
    QString titre;                // application title and window caption
    QString abreviation;          // QTK, QCY, QHR: in folder and file names
    JeuDeCles cles = JeuDeCles::Standard;
    DecodageNoms decodage = DecodageNoms::Standard;
    QString adresseBanqueExercices;

    bool exercicesPersonnels = false;  // personal exercises, printing and export
    bool aideExercice = false;         // help document beside an exercise
    bool enregistrementSon = false;    // sound recording from the report window
    bool effaceTestEcritureToujours = false;  // the start-up test file is deleted even when the test failed
    bool doublonEleveExact = false;    // registration: a name is a duplicate only when exactly equal (else A-Z capitals)

    // Result files.
    CleReussites cleReussites = CleReussites::Question;
    // The success table is rewritten with a ".old" copy and a line-count
    // check, and an empty table leaves the file alone; otherwise it is simply
    // rewritten, empty when the table is.
    bool reussitesAvecSauvegarde = true;
    QString libelleExercice = QStringLiteral("Exercice");  // run header: "... - Exercice [titre]"
    bool saisieVideEnPoints = true;  // an empty typed text is logged as "..."

    // The start window.
    // An exercise is a folder of sounds: the browser lists folders only, a
    // click picks a folder, and FichierExercice names a folder.
    bool exercicesEnDossiers = false;
    // The browser lists the pupil's personal exercise ("Mes exercices
    // personnels"), and empty personal exercise files are deleted each time
    // the window opens.
    bool exercicesPersonnelsListes = true;
    // The pupil list ends with "Nouveau" while registration is possible, and
    // choosing it registers a pupil; filling the list keeps Utilisateur and
    // changing pupil touches the report button only.
    bool inscriptionDepuisListe = false;
    // Result files of the older naming ("<name>.txt", "<name>_Detail.txt",
    // "<name>_Exos.txt") are renamed after each identification.
    bool decaleAnciensFichiers = false;
    QString titreSaisieEnseignant = QStringLiteral("Saisie du mot de passe enseignant");
    DispositionAccueil dispositionAccueil = DispositionAccueil::Standard;

    // The default titles of the feedback windows TfMessagePerso and
    // TfMsgOuiNonPerso.
    QString titreMessagePerso;
    QString titreMsgOuiNon;
    int hauteurClavier = 348;  // client height of the keyboard chart TCPEcr

    // The item-count dialog: its seven fixed counts, in the order of the
    // buttons rChoix1, 2, 3, 5, 6, 7, 8, and how many items must be left for
    // the dialog to be shown at all (more than this).
    std::array<int, 7> comptesChoixNbItems = {1, 3, 5, 7, 10, 15, 20};
    int seuilChoixNbItems = 1;

    // Teacher module.
    FormeModuleEnseignant formeModuleEnseignant = FormeModuleEnseignant::Standard;
    QString fichierIniAffiche;  // the configuration file as the report window names it; empty: fichierIni()

    QString fichierIni() const { return nom + QStringLiteral(".ini"); }
    QString fichierTemporaire() const { return nom + QStringLiteral(".tmp"); }
    QString dossierExercices() const { return QStringLiteral("_Exercices_") + abreviation; }
    QString pageAide() const { return QStringLiteral("_Aide/") + nom + QStringLiteral("/index.htm"); }

    static const Programme &quillthink();
    static const Programme &quillcopy();
    static const Programme &quillhear();
};

// The maker's web site, opened by the logo of every exercise window.
QString AdresseSiteEditeur();

}  // namespace quill
