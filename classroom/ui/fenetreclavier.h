#pragma once

#include "classe/programme.h"
#include "ui/image.h"

#include <QDialog>



namespace quill {

// "Aide": the keyboard chart that shows how to type accents, capitals and
// "@", opened by the keyboard button of the exercise window.
class TCPEcr : public QDialog
{
    Q_OBJECT
public:
    explicit TCPEcr(const Programme &programme, QWidget *parent = nullptr);

    Image *Image1;

    void setVisible(bool visible) override;  // centred on the screen
};

}  // namespace quill
