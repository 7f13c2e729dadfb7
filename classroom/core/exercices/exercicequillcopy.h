#pragma once

#include "exercices/exercice.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Quillcopy's exercise files: one item per non-empty line, kept whole and
// untrimmed, cut into the parts the pupil writes one after another at "/".
namespace quill::quillcopy {

// What loading a Quillcopy exercise file gives.
struct Exercice {
    bool OrdreAleatoire = true;      // no line is exactly "ORDRE"
    int NbItemsFichier = 0;          // item lines, eliminated ones included
    QList<ElementListe> ListeItems;  // the items still to work on, in file order
    int NbItemsChoisis = 0;          // entries of ListeItems
};

// Cuts an item line into its parts: each "/" closes a part (two in a row give
// an empty part, a leading one an empty first part); the text after the last
// "/" is a part only when it is not empty.
QStringList DecoupeParties(const QString &ligne);

// Loads the pupil's success table for `eleve` into `table` (the table's
// program gives the key of an item: the whole line), then the exercise file,
// leaving out the items that the table eliminates. nullopt, after a message,
// when the file cannot be read.
[[nodiscard]] std::optional<Exercice> ChargeExercice(const QString &fichierExercice, TableReussites &table,
                                                     const FichiersEleve &eleve, int reponsesNecessaires,
                                                     Messages &messages);

}  // namespace quill::quillcopy
