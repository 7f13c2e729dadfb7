#pragma once

#include "classe/session.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace quill {

// "Aide": the help that the teacher put beside the current exercise, a rich
// text or a picture. Closing it empties the clipboard, so that nothing of the
// help can be pasted as an answer.
class TformAide : public QDialog
{
    Q_OBJECT
public:
    explicit TformAide(const EtatSession &etat, QWidget *parent = nullptr);

    QTextEdit *eAide;
    QLabel *ImageAide;
    QPushButton *bQuitter;

    // What each showing does: finds the help of FichierExercice and shows it.
    void Prepare();

    void setVisible(bool visible) override;
    void done(int resultat) override;

private:
    const EtatSession &m_etat;
};

}  // namespace quill
