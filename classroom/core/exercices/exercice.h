#pragma once

#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

#include <optional>

// What the loaders of the three programs share: an item of a run and its
// state, the title of an exercise, and the first steps of reading an
// exercise file. Each program's own format has a loader named after its
// engine: exercicequillthink.h, exercicequillcopy.h, exercicequillhear.h.
namespace quill {

class TableReussites;
struct FichiersEleve;

// The state of an item in a run: still to do, right but not at the first
// attempt, done.
enum class EtatItem : char { N = 'N', R = 'R', O = 'O' };

struct ElementListe {
    QString Texte;  // the whole item line (a sound file name in Quillhear)
    EtatItem Etat = EtatItem::N;
    bool operator==(const ElementListe &) const = default;
};

// The title of an exercise: the last part of its path, without ".txt".
QString TitreExercice(const QString &chemin);

// The first steps of the loaders of exercise files: the pupil's success
// table for `eleve` is read again into `table`, then the exercise file, found
// without regard to case and read as a teacher's own text (Windows-1252 or
// UTF-8), is given whole: a loader reads its lines in place with
// fichiertexte::pourChaqueLigne (CR LF and LF end a line, a lone CR is
// dropped). nullopt, after an error message naming the file, when it is
// missing or cannot be read.
[[nodiscard]] std::optional<QString> LitTexteExercice(const QString &fichierExercice, TableReussites &table,
                                                      const FichiersEleve &eleve, Messages &messages);

}  // namespace quill
