#pragma once

#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

#include <optional>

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

// The title of an exercise: the last part of its path, without ".txt".
QString TitreExercice(const QString &chemin);

// The help document of an exercise file, when one exists: the file with
// ".rtf" or ".jpg" in place of ".txt", else the path cut at its last "-"
// with ".rtf" or ".jpg".
AideExercice DocumentAide(const QString &fichierExercice);

// The first steps of every loader: the pupil's success table for `eleve` is
// read again into `table`, then the lines of the exercise file, found without
// regard to case and read as a teacher's own text (Windows-1252 or UTF-8).
// nullopt, after an error message naming the file, when it is missing or
// cannot be read.
[[nodiscard]] std::optional<QStringList> LitFichierExercice(const QString &fichierExercice, TableReussites &table,
                                              const FichiersEleve &eleve, Messages &messages);
// The same steps, giving the file's text whole, its CRs already dropped: its
// lines are the pieces between LFs (see fichiertexte::pourChaqueLigne), which
// a loader reads in place.
[[nodiscard]] std::optional<QString> LitTexteExercice(const QString &fichierExercice, TableReussites &table,
                                                      const FichiersEleve &eleve, Messages &messages);
// The lines of such a text, as slices of it: what lies between two LFs, the
// last piece only when it is not empty.
QList<QStringView> LignesDuTexte(const QString &texte);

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
