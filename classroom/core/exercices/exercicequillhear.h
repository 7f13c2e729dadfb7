#pragma once

#include "exercices/exercice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Quillhear's exercises: a folder of recorded sounds. Each sound file is one
// item, and its name is the answer: "##02#chien.wav" (an order prefix),
// "vingt£20.wav" (two accepted spellings), "qu#int#.wav" (an escape code).
// Beside a sound may lie a text and a picture of the same name.
namespace quill {

class OperationsFichiers;
class TableReussites;

// The default pictures beside the program: shown when the program starts,
// and each time an item is chosen.
inline const QString kImageDemarrage = QStringLiteral("qll_pardefaut.jpg");
inline const QString kImageItem = QStringLiteral("qll_pardefaut.bmp");

// An entry of an exercise folder is an item when its extension (from the last
// "."), upper-cased, is ".WAV" or ".MP3".
[[nodiscard]] bool EstFichierSon(const QString &nom);

// What loading a folder of sounds gives.
struct DossierSons {
    QList<ElementListe> ListeItems;  // the sound file names not eliminated, in listing order
    int NbItemsFichier = 0;          // every sound file of the folder
    int NbItemsChoisis = 0;          // entries of ListeItems
    // Cleared when the first item let in begins with "##": the items then
    // come in listing order, their answers freed of the prefix.
    bool OrdreAleatoire = true;
};

// Lists the folder by name (without regard to case) and keeps the sound files
// that the pupil's success table does not eliminate. A missing, empty or
// unreadable folder gives an empty list.
DossierSons ChargeDossierSons(const QString &dossier, const TableReussites &table, int reponsesNecessaires);

// In a folder in file order, "##" + key + "#" + answer gives the answer; a
// name without a "#" after the leading "##" stays whole. In random order
// nothing is removed.
QString RetirePrefixeOrdre(const QString &texte, bool ordreAleatoire);

// The spellings a sound file name accepts: the name less its extension and
// order prefix, cut at each "£" (empty pieces included), each piece decoded.
QStringList ReponsesAcceptees(const QString &nomFichier, bool ordreAleatoire);

// The answer shown after a wrong answer: the spellings five spaces apart,
// decoded, without order prefix, "oe" written "œ".
QString ReponseAffichee(const QString &nomFichier, bool ordreAleatoire);

// The name as the Detail file notes it after a first wrong answer, and the
// key of the failure mark: not decoded, prefix kept.
QString ReponseNotee(const QString &nomFichier);

// The key under which a sound is looked up in the success table.
QString CleSon(const QString &nomFichier);

struct VerdictDictee {
    bool juste = false;
    QString saisie;  // the typing area's text with "oe" / "œ" as the answer spells it
};

// Judges the typing area's text against a sound file's accepted spellings:
// trimmed, capitals A to Z folded unless they are respected; nothing else is
// forgiven.
VerdictDictee VerifieDictee(const QString &nomFichier, const QString &saisie, bool respectMajuscules,
                            bool ordreAleatoire);

// The companions of a sound, found in its folder whatever their case.
enum class Compagnon { Texte, Image };
QString FichierCompagnon(const QString &dossier, const QString &nomSon, Compagnon compagnon);

// The lines of a companion text: Windows-1252, or UTF-8 when the file starts
// with a byte-order mark or is valid UTF-8 with accented letters. nullopt
// when it cannot be read.
[[nodiscard]] std::optional<QStringList> LitTexteCompagnon(const QString &fichier);

// A default picture of the program folder (kImageDemarrage, kImageItem), or
// empty when it is missing.
QString ImageParDefaut(const QString &dossierProgramme, const QString &nom);

// The message when a sound cannot be played.
QString MessageSonIllisible(const QString &fichier);

// The start-up set-up of the folders beside the program:
// - "aide_quillhear" becomes "_Aide_QHR" (unless that name is taken), and
//   "aide" is removed;
// - a "_medias" folder becomes the new "_Exercices_QHR": the teacher's
//   entries whose names are not in "_medias" move into it, the others are
//   replaced whole.
// Nothing is reported. Nothing of the teacher's is lost: an entry that cannot
// be moved stays in the old folder, which is then kept as
// "_Exercices_QHR.ancien"; when "_medias" cannot take the place of the old
// folder, every moved entry goes back and nothing is deleted.
void InstalleMedias(const QString &dossierProgramme, OperationsFichiers &fichiers);

}  // namespace quill
