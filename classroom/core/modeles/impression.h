#pragma once

#include "classe/exercicesperso.h"
#include "modeles/dialogues.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Quillcopy's printouts and text exports, without their dialogs: what is read
// from the classroom, the blocks it makes, how the blocks are laid out on
// printed pages and how they are written to an export file. The dialogs
// (dialoguesimpression.h) choose the scope and the output.
namespace quill::impression {

// The entries of the teacher module's lists that name nobody.
inline const QString kChoisisTonGroupe = QStringLiteral("Choisis ton groupe");
inline const QString kVisiteur = QStringLiteral("Visiteur");
inline const QString kNouveau = QStringLiteral("Nouveau");
// The folder of the personal exercises under the exercise root.
inline const QString kExercicesPersonnels = exercicesperso::kExercicesPersonnels;

// num / den rounded to the nearest whole number, halves to the even one
// (den > 0).
qint64 ArrondiBancaire(qint64 num, qint64 den);

// Names compared without regard to case: A to Z only, so "É" and "é" differ.
bool memeNom(const QString &a, const QString &b);
// The lines of a pupil's successes file by item key (lignesreussites.h), the
// first line of each key winning; an empty table when the file is missing.
struct Historiques {
    bool fichierExiste = false;
    QHash<QString, QString> parCle;
    // The history of an item line, or nullopt when no line matches.
    std::optional<QString> de(const QString &item) const;
};

// An item counts as eliminated when its successes line gives a last count of
// at least `reponsesNecessaires`; an item that no line matches never does.
bool estElimine(const std::optional<QString> &historique, int reponsesNecessaires);

// "1 item éliminé sur 12", "2 items éliminés sur 12".
QString ResumeEliminations(int elimines, int items);

// A line of an exercise or personal exercise file that is an item for the
// count: neither empty nor "ORDRE".
bool estItem(const QString &ligne);

// The page layout of the printouts, in device units: rows of the text
// height h from 200 down, a left margin of 200, columns sharing the width
// less 400. The row count LigneCourante is the printouts' own state; a new
// page sets it back to 0. The printer turns the page only when something is
// drawn on the new one, so that a break after the last line prints no blank
// sheet.
class MiseEnPage
{
public:
    static constexpr int kMarge = 200;

    explicit MiseEnPage(SurfaceImpression &surface);

    int LigneCourante = 0;

    int h() const { return m_h; }
    int largeurPage() const { return m_largeur; }
    int hauteurPage() const { return m_hauteur; }

    void NouvellePage();
    // Draws at row LigneCourante.
    void Dessine(int x, const QString &texte);
    // Where column k of n starts.
    int xColonne(int k, int colonnes) const;

    // The widest of the lines, each followed by " | 9999 XXXXXXXXXXXXXX",
    // over the items (empty lines and "ORDRE" left out); 0 without any.
    int LargeurMaxLigne(const QStringList &lignes) const;
    // 1 without multicolumn; otherwise as many columns of that width as the
    // usable width holds, rounded, from 1 to 10.
    int NombreColonnes(const QStringList &lignes, bool multicol) const;

    // The pages printed so far (at least the first).
    int pages() const { return m_pages; }

private:
    SurfaceImpression &m_surface;
    int m_h;
    int m_largeur;
    int m_hauteur;
    bool m_pageEnAttente = false;
    int m_pages = 1;
};

// Places the items of a block in rows of `colonnes` cells: the first cell
// on the current row, then a new row each time a row is full.
class Cellules
{
public:
    explicit Cellules(int colonnes) : m_colonnes(colonnes) {}
    void place(MiseEnPage &page, const QString &texte);

private:
    int m_colonnes;
    int m_c = 0;
};

struct OptionsPages {
    bool ckChgtPage = false;  // a new page for each pupil
    bool ckMulticol = true;
};

// --- What is read from the classroom

// The report window's two lists, whose texts set the scope.
struct ChoixBilan {
    QString groupe;
    QString eleve;
};

enum class Portee { Tous, Groupe, Eleve };

struct EleveEnPortee {
    QString groupe;
    QString eleve;
};
// The pupils of the results root in scope: group folders (no "." in the
// name) and their "*_Pwd.txt" files, in listing order.
QList<EleveEnPortee> ElevesEnPortee(const QString &repertoireBilans, Portee portee, const ChoixBilan &choix);

// The personal exercise files in scope (exercicesperso::ExercicesPersos less
// the proposals' "_AValider.txt" names), in listing order.
QList<exercicesperso::ExercicePerso> ExercicesPersosEnPortee(const QString &repertoireExercices, Portee portee,
                                                             const ChoixBilan &choix);

struct EntreeExercice {
    QString entree;  // "/CE1/Les sons": the path under the root, without ".txt"
    QString chemin;  // the file itself
};
// Every exercise file under the exercise root, at any depth, in listing order
// (a folder's exercises where the folder stands), without the personal
// exercises and the proposals.
QList<EntreeExercice> ListeExercices(const QString &repertoireExercices);

// Where a pupil's successes file lies: <results root><group>/<pupil>_<abbr>_Reussites.txt,
// found without regard to case; the path as it would be created when missing.
QString fichierReussites(const QString &repertoireBilans, const QString &groupe, const QString &eleve,
                         const QString &abreviation);

// Reads a successes file; nullopt (after nothing else) when it exists but
// cannot be read.
std::optional<Historiques> LitHistoriques(const QString &chemin);

// --- The successes printout

QString EnteteReussites(const QString &groupe, const QString &eleve, const QString &date);
// "item | history" for a line of a successes file.
QString LigneReussite(const QString &ligne);

// Appends the export of one successes file to `sortie`, straight from its
// bytes: each line as item " | " history, ended by CR LF. The lines are cut as
// every text file is read; as each byte of Windows-1252 stands for one
// character and back, this writes what decoding, LigneReussite and encoding
// again would, without the copies.
void AjouteReussitesExport(const QByteArray &fichier, QByteArray &sortie);

struct BlocReussites {
    QString entete;
    bool fichierExiste = false;
    QStringList lignes;  // the successes file
};
void DessineReussites(SurfaceImpression &surface, const QList<BlocReussites> &blocs, OptionsPages options,
                      int *pages = nullptr);

// --- The exercise printout

QString EnteteExercice(const QString &entree, const QString &groupe, const QString &eleve, const QString &date);

struct BlocExercice {
    QString entete;
    QString resume;  // with a pupil only
    QStringList lignes;
};
struct ReleveExercice {
    QStringList fichier;  // every line of the exercise file
    bool avecEleves = false;
    QList<BlocExercice> blocs;
};
void DessineExercice(SurfaceImpression &surface, const ReleveExercice &releve, OptionsPages options,
                     int *pages = nullptr);
QStringList ExporteExercice(const ReleveExercice &releve);

// --- The personal-items printout

QString EnteteItemsPersos(const QString &groupe, const QString &eleve, const QString &date);

struct ItemPerso {
    QString sortie;  // item, blank, history, and " (Eliminé)"
    bool elimine = false;
};
struct BlocItemsPersos {
    QString entete;
    QString resume;
    QStringList fichier;  // the personal exercise file
    QList<ItemPerso> items;
};
struct OptionsItemsPersos : OptionsPages {
    bool ckItemsElimines = true;  // eliminated items printed too
};
void DessineItemsPersos(SurfaceImpression &surface, const QList<BlocItemsPersos> &blocs, OptionsItemsPersos options,
                        int *pages = nullptr);
QStringList ExporteItemsPersos(const QList<BlocItemsPersos> &blocs, bool ckItemsElimines);

}  // namespace quill::impression
