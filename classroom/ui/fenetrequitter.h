#pragma once

#include "plateforme/fenetres.h"

#include <QDialog>

class QPushButton;

namespace quill {

// The quit dialog of the stop button: back to the exercise, another exercise,
// or leave the program. The run engine does what the choice means.
class TfQuitter : public QDialog, public Quitter
{
    Q_OBJECT
public:
    explicit TfQuitter(QWidget *parent = nullptr);

    Choix Ouvre() override;

    QPushButton *bAnnuler, *bNouvelExo, *bQuitter;

public slots:
    void bAnnulerClick();
    void bNouvelExoClick();
    void bQuitterClick();
    // Escape takes the pupil back to the exercise.
    void reject() override { bAnnulerClick(); }

private:
    Choix m_choix = Choix::Reprendre;
};

}  // namespace quill
