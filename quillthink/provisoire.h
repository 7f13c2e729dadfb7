#pragma once

// Plain stand-ins for the shared windows that are not yet part of the suite
// (the start window, the feedback windows, the report window), so that the
// program can be played through. They go as soon as the real windows come.

#include "fenetres.h"
#include "session.h"

#include <QPointer>
#include <QWidget>

namespace quill::provisoire {

// The feedback windows as message boxes.
class RetoursBoites : public Retours
{
public:
    explicit RetoursBoites(QWidget *parent) : m_parent(parent) {}
    void MessagePerso(const QString &texte, const QString &image) override;
    bool MsgOuiNonPerso(const QString &texte, const QString &image) override;

private:
    QPointer<QWidget> m_parent;
};

// The start window as a file dialog on the exercise root; the pupil is the
// visitor.
class ChoixParFichier : public ChoixExercice
{
public:
    ChoixParFichier(EtatSession &etat, QWidget *parent) : m_etat(etat), m_parent(parent) {}
    Issue Ouvre() override;

private:
    EtatSession &m_etat;
    QPointer<QWidget> m_parent;
};

class SansBilans : public FenetreBilans
{
public:
    void Ouvre() override {}
};

}  // namespace quill::provisoire
