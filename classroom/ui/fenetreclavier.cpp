/*
 * Shows the keyboard chart image over the whole of a fixed-size help dialog whose height comes
 * from the programme.
 */
#include "ui/fenetreclavier.h"

#include "ui/apparence.h"
#include "ui/images.h"

namespace quill {

TCPEcr::TCPEcr(const Programme &programme, QWidget *parent) : QDialog(parent, apparence::boutonFermer())
{
    initialiseImages();
    setObjectName(QStringLiteral("CPEcr"));
    setWindowTitle(QStringLiteral("Aide"));
    setFixedSize(380, programme.hauteurClavier);
    Image1 = new Image(images::kClavier, this);
    Image1->setGeometry(rect());
}

void TCPEcr::setVisible(bool visible)
{
    // Centring happens at each showing, on the parent's screen when there is a parent.
    if (visible)
        apparence::centreSurBureau(this, parentWidget() ? parentWidget()->screen() : nullptr);
    QDialog::setVisible(visible);
}

}  // namespace quill
