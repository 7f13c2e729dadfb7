#pragma once

#include "classe/programme.h"
#include "classe/session.h"

#include <QString>
#include <QStringView>

#include <limits>
#include <span>
#include <variant>

// The keys of the configuration file FichierIni, in one table: the program's
// reading (LitConfiguration), the settings dialog's reading (ChargeParametres)
// and the settings writer (EnregistreParametres, EnregistrePolice) all go
// through it. A new setting is one row here, a field in ParametresSaisis for
// its control and a field in EtatSession for the run.
namespace quill {

// What the settings dialog holds: the text of each field, the state of each
// box.
struct ParametresSaisis {
    // As read from the file (empty, a hash, or an older clear value), or as
    // the teacher typed it when `motDePasseSaisi`.
    QString motDePasseEnseignant;
    bool motDePasseSaisi = false;
    bool motsDePasseEleves = true;
    QString reponsesNecessaires;
    QString tempsLecture;
    bool bruitage = true;
    bool ajoutNouvelEleve = true;
    bool impression = true;
    QString repertoireExercices;
    QString repertoireBilans;
    bool enregistrementTexte = false;
    bool respectEspaces = false;
    bool respectMajuscules = false;
    // Quillhear only
    QString cheminLogSon;
    bool enregistrementSon = false;

    // Beside the file: the one teacher password of the three programs
    // (kFichierCommun).
    bool memeMotDePasse = false;

    bool operator==(const ParametresSaisis &) const = default;
};

namespace reglages {

// How the program's own reading takes a key's value into the session.
enum class Lecture {
    Aucune,            // not at all: the settings dialog alone shows it
    Texte,             // the whole value, possibly empty
    OuiSaufNon,        // false when the value is "NON" in any capitals, true otherwise
    SeulementOui,      // true only when the value is "OUI" in any capitals
    Nombre,            // the number rule (a count of one or more), up to `plafond`
    DossierExercices,  // the folder rules: the exercise root becomes the current folder,
    DossierBilans,     // the results root is kept as written
    PoliceNom,         // the four keys of the font section, in FontDialog1
    PoliceTaille,
    PoliceStyle,
    PoliceCouleur,
};

// The programs that have a key. Commun: a key of the teachers' file shared
// by the three programs (kFichierCommun), never of a program's own file.
enum class Pour { Tous, Standard, Quillhear, Commun };

// One key of the file.
struct Cle {
    Pour pour;
    QStringView comparee;  // as the readers compare it: A to Z in capitals
    QStringView ecrite;    // as written, before " = "
    // The section title written before the key line, where "%1" is the folder
    // name of a folder key. Empty for the font keys, which follow the one title
    // of their section.
    QStringView titre;
    // The control of the settings dialog that shows it: a field takes the value
    // as it is, a box is checked only for "OUI". None for the font keys, which
    // have a dialog of their own.
    std::variant<std::monostate, QString ParametresSaisis::*, bool ParametresSaisis::*> controle;
    Lecture lecture;
    // The session's field that the reading sets (text, yes/no and number keys).
    std::variant<std::monostate, QString EtatSession::*, bool EtatSession::*, int EtatSession::*> champ = {};
    int plafond = std::numeric_limits<int>::max();
    // The folder a folder key names in its title and in its message when the
    // folder is missing; empty: the program's exercise folder.
    QStringView dossier = {};
};

// Every key, in the order in which the settings are written, the font keys
// last.
std::span<const Cle> table();

// Whether the programs of `jeu` read and write the key.
[[nodiscard]] bool concerne(const Cle &cle, JeuDeCles jeu);

// The key of `jeu` so compared, or nullptr (an unknown key, or an empty one).
const Cle *cherche(JeuDeCles jeu, QStringView comparee);

// A line as both readers split it: the key is the text before the first "=",
// trimmed and upper-cased (A to Z only), the value the text after it, trimmed.
// A line without "=" (a section title, an empty line) has an empty key.
struct Ligne {
    QString cle;
    QString valeur;
};
Ligne decoupe(const QString &ligne);

// The teachers' file shared by the three programs, beside their own files:
// whether one teacher password serves the three, and that password (the
// "Mot de passe" key, stored as in a program's file). Absent: each program
// keeps its own password, as older classrooms do.
inline const QString kFichierCommun = QStringLiteral("quill-enseignant.ini");
const Cle &cleMemeMotDePasse();

// The title of the font section, a line of its own.
inline constexpr QStringView kTitrePolice = u"[Police utilisée]";

[[nodiscard]] bool estDePolice(const Cle &cle);
// A line of the font section: its title or one of its keys.
[[nodiscard]] bool estLigneDePolice(const QString &ligne);

// The section title of a key for `programme`; empty for the font keys.
QString titre(const Cle &cle, const Programme &programme);
// The folder a folder key names, as its title and its message write it.
QString nomDossier(const Cle &cle, const Programme &programme);
// The key line: the key as written, " = ", the value.
QString ligne(const Cle &cle, const QString &valeur);

// The values of the yes/no keys: the writer always writes "Oui" or "Non".
QString ouiNon(bool valeur);
[[nodiscard]] bool estOui(const QString &valeur);
[[nodiscard]] bool estNon(const QString &valeur);

}  // namespace reglages
}  // namespace quill
