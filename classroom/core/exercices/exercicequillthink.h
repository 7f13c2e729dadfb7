#pragma once

#include "exercices/exercice.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

#include <optional>

// Quillthink's exercise files: header lines (the instruction) up to a line
// that begins with "##", then one item per line, "prompt|answer|answer...",
// and the words ORDRE, PERMUTE and MOT anywhere. Beside an exercise may lie
// its help document.
namespace quill {

enum class GenreAide { Aucune, TexteRiche, Image };

struct AideExercice {
    GenreAide genre = GenreAide::Aucune;
    QString chemin;  // the existing file, when there is one
    [[nodiscard]] bool existe() const { return genre != GenreAide::Aucune; }
};

// What loading a Quillthink exercise file gives.
struct Exercice {
    QString Consigne;  // the header lines joined by CR LF
    bool OrdreAleatoire = true;
    bool ModePermute = false;
    bool ModeMot = false;
    int NbItemsFichier = 0;           // item lines with "|", eliminated ones included
    QList<ElementListe> ListeItems;   // the items still to work on, in file order
    int NbItemsChoisis = 0;           // entries of ListeItems
    QString Titre;                    // TitreExercice of the file
    AideExercice Aide;                // DocumentAide of the file: enables bJEcoute
};

// The help document of an exercise file, when one exists: the file with
// ".rtf" or ".jpg" in place of ".txt", else the path cut at its last "-"
// with ".rtf" or ".jpg".
AideExercice DocumentAide(const QString &fichierExercice);

// Loads the pupil's success table for `eleve` into `table`, then the exercise
// file, leaving out the items that the table eliminates. An item line without
// "|" is announced and skipped. nullopt, after a message, when the file cannot
// be read.
[[nodiscard]] std::optional<Exercice> ChargeExercice(const QString &fichierExercice, TableReussites &table,
                                       const FichiersEleve &eleve, int reponsesNecessaires,
                                       Messages &messages);

// The message for an item line without an answer.
QString MessageItemSansReponse(const QString &ligne);

}  // namespace quill
