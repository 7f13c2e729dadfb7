#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Quillcopy's personal exercises: the items a pupil proposes, waiting for the
// teacher in "[Tous les items à valider]/<group>/<pupil>_AValider.txt", and
// the pupil's personal exercise "[Tous les exercices personnels]/<group>/
// <pupil>.txt", one item per line. Both folders lie under the exercise root.
//
// Every rewrite here is atomic (fichiertexte::remplace) and made under the
// pupil's lock (Verrou): the proposals' lock "<PUPIL>_AVALIDER.lck" beside
// them, the personal exercise's lock "<PUPIL>.lck" beside it (names in A-Z
// capitals, so that one pupil has one lock whatever case a caller writes).
// Whoever takes both takes the proposals' lock first. A rewrite reads the
// file again under the lock and merges what changed since it was shown:
// two posts that save or validate at once lose nothing.
//
// Functions that write return an empty text when all went well, else the
// French message to show.
namespace quill::exercicesperso {

inline const QString kExercicesPersonnels = QStringLiteral("[Tous les exercices personnels]");
inline const QString kItemsAValider = QStringLiteral("[Tous les items à valider]");
inline const QString kSuffixeAValider = QStringLiteral("_AValider.txt");  // as the pupil's file is made
inline const QString kSuffixeAvalider = QStringLiteral("_Avalider.txt");  // as the teacher's edit writes it
inline const QString kMesExercicesPersonnels = QStringLiteral("Mes exercices personnels");

// The two folders, with a trailing separator (not resolved).
QString DossierExercicesPersos(const QString &repertoireExercices);
QString DossierAValider(const QString &repertoireExercices);

// The pupil's files: the existing file whatever the case of its name, else
// the path as built (`suffixe` names a new proposals file).
QString FichierExercicePerso(const QString &repertoireExercices, const QString &groupe, const QString &eleve);
QString FichierAValider(const QString &repertoireExercices, const QString &groupe, const QString &eleve,
                        const QString &suffixe = kSuffixeAValider);

// Whether a group or pupil name read from a text may name a folder or file
// below the roots: empty when it may, else the French reason. Refused: an
// empty name, "." and "..", separators, drive letters, the characters no
// file name may hold, control and invisible characters; a group name holds
// no dot at all (a group folder has none).
QString ControleGroupe(const QString &groupe);
QString ControleEleve(const QString &eleve);

// True when some folder (no dot in its name) directly under the proposals
// folder holds a "*AValider.txt" file; an empty one counts.
bool ExisteItemsAValider(const QString &repertoireExercices);

// The groups of the validation window: the folders (no dot) of the personal
// exercises whose proposals folder holds a "*AValider.txt" file, in listing
// order.
QStringList GroupesAValider(const QString &repertoireExercices);

// The pupils who proposed items in a group: the "*_AValider.txt" files of
// its proposals folder, in listing order, named less "_AValider.txt".
QStringList ElevesAValider(const QString &repertoireExercices, const QString &groupe);
// Whether a file name is that of proposals waiting for the teacher: it ends
// with "_AValider.txt", A to Z in any case. Never an exercise of its own.
bool EstPropositions(const QString &nom);

// A personal exercise file found under the personal exercises' root.
struct ExercicePerso {
    QString groupe;  // its group folder, as listed
    QString eleve;   // the file name less its last four characters
    QString chemin;  // the file itself
};

// Every "*.txt" of each group folder (no dot in its name) of the personal
// exercises: groups in listing order, then their files in listing order.
// A group folder or a file that is a link another account may have made
// (base/sanslien.h) is left out, and its path added to `liens`.
QList<ExercicePerso> ExercicesPersos(const QString &repertoireExercices, QStringList *liens = nullptr);

// The lines of a personal exercise, one item a line, empty lines included (a
// teacher may have edited it: UTF-8 when it reads as such); an empty list
// when there is no file, nullopt when it cannot be read. Every reader of a
// pupil's personal exercise goes through here.
std::optional<QStringList> LitExercicePerso(const QString &fichier);

// The proposals of a pupil, lines as typed (a teacher's or pupil's text: UTF-8
// when it reads as such); an empty list when there is no file, nullopt when
// it cannot be read.
std::optional<QStringList> LitPropositions(const QString &repertoireExercices, const QString &groupe,
                                           const QString &eleve);

// ---- Merging (pure) ----

// The proposals to write when `editees` replace `base` (the non-empty lines
// shown) while the file holds `actuelles`: `editees` when the file did not
// change; otherwise the file's lines less those taken out of `base`, then the
// lines added to it. Empty lines are dropped.
QStringList FusionnePropositions(const QStringList &actuelles, const QStringList &base, const QStringList &editees);

// What stays to validate once `base` is validated: the file's lines that were
// not shown (added meanwhile by the pupil or another post).
QStringList PropositionsRestantes(const QStringList &actuelles, const QStringList &base);

// A personal exercise cleaned: sorted without regard to case in French order
// (exact repeats made neighbours), exact repeats and empty lines removed.
QStringList Dedoublonne(const QStringList &lignes);

// ---- Writing ----

// Replaces the pupil's proposals `base` by `editees` (see FusionnePropositions),
// creating the group folder and the file (named with `suffixe`) when missing.
[[nodiscard]] QString EnregistrePropositions(const QString &repertoireExercices, const QString &groupe,
                                             const QString &eleve, const QStringList &base,
                                             const QStringList &editees, const QString &suffixe = kSuffixeAvalider);

// Validation of one pupil: `items` are appended to the personal exercise
// (created with its folder when missing); then the proposals `base` are
// taken out of the proposals file, which is deleted when nothing else is
// left in it. The proposals are touched only once the items are written.
[[nodiscard]] QString ValidePropositions(const QString &repertoireExercices, const QString &groupe,
                                         const QString &eleve, const QStringList &base, const QStringList &items);

// Appends the non-empty `items` to the pupil's personal exercise, creating its
// folder and the file when missing (AjouteItemsEleve).
[[nodiscard]] QString AjouteItemsEleve(const QString &repertoireExercices, const QString &groupe,
                                       const QString &eleve, const QStringList &items);

// Prepares the pupil's proposals: both group folders and an empty proposals
// file when missing. Empty text when the pupil can propose.
[[nodiscard]] QString PreparePropositions(const QString &repertoireExercices, const QString &groupe,
                                          const QString &eleve);

// ---- Housekeeping ----

// Sorts and cleans (Dedoublonne) every "*.txt" of each group folder (no dot)
// of the personal exercises; a file already clean is left alone. The messages
// of the files that could not be rewritten, and of the links left alone.
QStringList DedoublonneExercicesPersos(const QString &repertoireExercices);

// Deletes the personal exercise files that have no non-empty line.
void SupprimeExercicesPersosVides(const QString &repertoireExercices);

}  // namespace quill::exercicesperso
