#pragma once

#include "classe/programme.h"
#include "ui/image.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;


namespace quill {

// The end of an exercise: a message, one of ten pictures of the same child
// from triumph ("A") to despair ("J"), and "Veux-tu en sélectionner un
// autre ?" answered by "Oui" or "Non, je quitte le logiciel".
class TfMsgOuiNonPerso : public QDialog
{
    Q_OBJECT
public:
    explicit TfMsgOuiNonPerso(const Programme &programme, QWidget *parent = nullptr);

    QString MonCaption;  // the title; empty: the window's default title
    QString MonTexte;
    QString MonImage;    // "A" to "J"; any other value shows no picture
    bool ValRetour = false;  // true when the pupil answered "Oui"

    QLabel *lTexte;
    Image *imageA, *imageB, *imageC, *imageD, *imageE, *imageF, *imageG, *imageH, *ImageI, *imageJ;
    QLabel *Label1;
    QPushButton *bOui;
    QPushButton *bNon;

    // The ten pictures, A to J.
    std::array<Image *, 10> images() const;

    // What each showing does: answer reset, title, text, the one picture.
    void Prepare();
    void bOuiClick();
    void bNonClick();

    void setVisible(bool visible) override;
    void reject() override;  // only the two buttons close the window

private:
    const Programme &m_programme;
};

}  // namespace quill
