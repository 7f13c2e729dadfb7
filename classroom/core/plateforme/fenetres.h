#pragma once

#include <QString>

// The windows that the run of an exercise opens, as the run engines see them.
// The programs give the Qt windows of quill_ui; the tests give fakes.
namespace quill {

// The feedback windows of the pupil.
class Retours
{
public:
    virtual ~Retours() = default;
    // TfMessagePerso: `image` "Bon" shows the happy face, anything else the
    // sad one. Returns when the pupil has clicked "Ok".
    virtual void MessagePerso(const QString &texte, const QString &image) = 0;
    // TfMsgOuiNonPerso, the end of an exercise: `image` is a letter from "A"
    // (triumph) to "J" (despair). True when the pupil answered "Oui".
    [[nodiscard]] virtual bool MsgOuiNonPerso(const QString &texte, const QString &image) = 0;
};

// The start window TForm2, opened modally at the start of every run.
class ChoixExercice
{
public:
    virtual ~ChoixExercice() = default;
    enum class Issue { Valide, Quitte };
    // Valide: a pupil is identified and the session names the chosen
    // exercise. Quitte: the user leaves the program.
    virtual Issue Ouvre() = 0;
};

// The report window TfBilans; ModeEnseignant of the session says in which
// mode it opens.
class FenetreBilans
{
public:
    virtual ~FenetreBilans() = default;
    virtual void Ouvre() = 0;
};

struct PresentationChoixNbItems;

// The item-count dialog TfChoixNbItems, shown when an exercise is loaded.
class ChoixNbItems
{
public:
    virtual ~ChoixNbItems() = default;
    // Shows the counts of `presentation` with the last button (every item
    // left) checked; returns the count of the button checked at "Ok", or
    // `nbItemsChoisis` for the last button.
    virtual int Ouvre(const PresentationChoixNbItems &presentation, int nbItemsChoisis) = 0;
};

// The quit dialog TfQuitter, opened by the stop button of the exercise window.
class Quitter
{
public:
    virtual ~Quitter() = default;
    enum class Choix { Reprendre, NouvelExercice, QuitterLogiciel };
    virtual Choix Ouvre() = 0;
};

}  // namespace quill
