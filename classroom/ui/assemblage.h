#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "ui/fenetreexercice.h"

#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace quill {

class TfBilans;
class TForm2;

// What a program's main.cpp names: its constants, its exercise window and,
// for the program that has one, the window of an exercise's help document.
struct DescriptionProgramme {
    // What the exercise window is made with.
    struct Contexte {
        EtatSession &etat;
        const Programme &programme;
        const QString &dossierProgramme;
        PlateformeExercice plateforme;
    };
    using FabriqueExercice = std::function<std::unique_ptr<FenetreExercice>(const Contexte &)>;
    using FabriqueAide = std::function<std::unique_ptr<QDialog>(const EtatSession &etat, QWidget *parent)>;

    const Programme &programme;
    FabriqueExercice fenetreExercice;
    FabriqueAide fenetreAide = {};  // none: the program shows no help document
};

// Every window of an exercise program, wired together in the program's order
// of creation: the exercise window first, which is the main window and whose
// creation settles the configuration file from the command line; then the
// start window, the keyboard chart, the item-count and quit dialogs, the
// feedback windows, the report window, the pupils' dialogs, the settings
// dialog and the help document.
//
// Only the exercise window is built at start. Every other window is built at
// its first opening, as the media player is at the first sound and the
// printer at the first print: the pupil does not wait at start-up for windows
// that are hidden. Nothing else changes: whoever opens a window holds it from
// the start, and once built each window is kept with its state, as if made at
// start.
class Assemblage
{
public:
    // `arguments`: the command line, without the program's own name.
    Assemblage(const DescriptionProgramme &description, const QString &dossierProgramme,
               const QStringList &arguments, PlateformeExercice plateforme);
    ~Assemblage();
    Assemblage(const Assemblage &) = delete;
    Assemblage &operator=(const Assemblage &) = delete;

    EtatSession &etat();
    FenetreExercice &fenetreExercice();
    // The windows built at their first opening; null until then.
    TForm2 *accueil() const;
    TfBilans *bilans() const;
    QDialog *clavier() const;
    QDialog *aide() const;

    // Ends the program at once when the first window the user acts in has
    // been painted: the start window, or the exercise window when its first
    // activation opens none. For the start-up benchmark
    // (QUILL_QUITTE_A_L_ACCUEIL=1); nothing is left to write at that point.
    void quitteALAccueil();

    // The folder where the report window looks for QLL-Maj, when it is not
    // the program folder (Bilans::indiqueDossierMiseAJour).
    void indiqueDossierMiseAJour(const QString &dossier);

private:
    class FinALAccueil;
    struct Fenetres;
    std::unique_ptr<Fenetres> m;
};

}  // namespace quill
