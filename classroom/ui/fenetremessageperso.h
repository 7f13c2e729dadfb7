#pragma once

#include "classe/programme.h"
#include "ui/image.h"

#include <QDialog>

class QLabel;
class QPushButton;


namespace quill {

// A short message to the pupil with a happy ("Bon") or a sad face and "Ok".
// The caller sets the fields, then shows the window modally.
class TfMessagePerso : public QDialog
{
    Q_OBJECT
public:
    explicit TfMessagePerso(const Programme &programme, QWidget *parent = nullptr);

    QString MonCaption;  // the title; empty: the window's default title
    QString MonTexte;
    QString MonImage;    // "Bon": the happy face; anything else: the sad one

    QLabel *lTexte;
    Image *iBon;
    Image *iPasBon;
    QPushButton *bOk;

    // What each showing does: title, text, width, centring, face.
    void Prepare();

    void setVisible(bool visible) override;
    void reject() override;  // only "Ok" closes the window

private:
    const Programme &m_programme;
};

}  // namespace quill
