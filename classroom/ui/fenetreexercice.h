#pragma once

#include "classe/reussites.h"
#include "plateforme/fenetres.h"
#include "plateforme/langue.h"
#include "plateforme/plateforme.h"

#include <QWidget>

// What every program's exercise window TForm1 is to the shared assembly of
// the program (ui/assemblage.h): the main window, which owns the pupil's
// success table and the media player, and is given the windows of a run
// once they all exist.
namespace quill {

class FenetreModale;

// What an exercise window needs from the platform.
struct PlateformeExercice {
    Messages &messages;
    Horloge &horloge;
    Hasard &hasard;
    Attente &attente;
    Bureau &bureau;
    // The pronunciation and dictionary of the analyser of mistakes; none:
    // it names what needs neither.
    SourceLangue *langue = nullptr;
};

// The windows a run opens, created after the exercise window.
struct FenetresPartie {
    Retours &retours;
    ChoixExercice &choixExercice;
    FenetreBilans &bilans;
    ChoixNbItems &choixNbItems;
    Quitter &quitter;
    FenetreModale *aide = nullptr;     // TformAide: the exercise's help document (Quillthink)
    FenetreModale *clavier = nullptr;  // TCPEcr: the accent help picture
};

class FenetreExercice : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The pupil's success table: the run and the start window share it.
    virtual TableReussites &reussites() = 0;
    // The window's media player: the run's sound effects and the start
    // window's farewell.
    virtual Sons &sons() = 0;
    // Connects the windows of the run; done once, when every window exists,
    // before the window is first shown.
    virtual void assemble(const FenetresPartie &fenetres) = 0;
};

}  // namespace quill
