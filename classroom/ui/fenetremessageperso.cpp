/*
 * Shows a short message with one of two faces and an "Ok" button. Each time it is shown, the
 * window resizes to fit the text, centres the face and the button, and picks the face from
 * MonImage. Escape and the close box do nothing.
 */
#include "ui/fenetremessageperso.h"

#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/images.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quill {

namespace {
constexpr int kHauteur = 93;
constexpr int kLargeurMini = 153;
}  // namespace

TfMessagePerso::TfMessagePerso(const Programme &programme, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()), m_programme(programme)
{
    initialiseImages();
    setObjectName(QStringLiteral("fMessagePerso"));
    setWindowTitle(programme.titreMessagePerso);
    setFixedSize(kLargeurMini, kHauteur);
    apparence::fond(this, apparence::bleuCiel());

    lTexte = new QLabel(this);
    lTexte->setObjectName(QStringLiteral("lTexte"));
    lTexte->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lTexte->setTextFormat(Qt::PlainText);
    lTexte->move(8, 8);

    iBon = new Image(images::kBon, this);
    iBon->setGeometry(0, 26, 33, 32);
    iPasBon = new Image(images::kPasBon, this);
    iPasBon->setGeometry(0, 26, 32, 32);

    bOk = new QPushButton(QStringLiteral("Ok"), this);
    bOk->setGeometry(0, 63, 40, 27);
    bOk->setDefault(true);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfMessagePerso::Prepare()
{
    setWindowTitle(MonCaption.isEmpty() ? m_programme.titreMessagePerso : MonCaption);
    lTexte->setText(MonTexte);
    lTexte->adjustSize();
    // The width is the text width plus 20, but never less than 153. Example: a text 200 wide gives
    // 220, so the 40-wide Ok button goes to x = 110 − 20 = 90.
    const int largeur = std::max(lTexte->width() + 20, kLargeurMini);
    setFixedSize(largeur, kHauteur);
    for (QWidget *w : {static_cast<QWidget *>(iBon), static_cast<QWidget *>(iPasBon), static_cast<QWidget *>(bOk)})
        w->move(largeur / 2 - w->width() / 2, w->y());
    // The comparison is exact and case-sensitive, so "bon" shows the sad face.
    const bool bon = MonImage == u"Bon";
    iBon->setVisible(bon);
    iPasBon->setVisible(!bon);
    bOk->setFocus();
}

// Prepare runs before the window appears so that its size and layout are already final. The text
// is announced only once the window is visible.
void TfMessagePerso::setVisible(bool visible)
{
    if (visible)
        Prepare();
    QDialog::setVisible(visible);
    if (visible)
        affichage::annonce(this, bOk, MonTexte);
}

// Left empty: only accept(), through "Ok", closes the window.
void TfMessagePerso::reject() {}

}  // namespace quill
