/*
 * Shows the end-of-exercise question with one of ten pictures. The constructor builds all ten
 * pictures hidden. Each showing, through Prepare, resets the answer, sets the caption and text,
 * stacks every picture in imageE's place and shows at most one. Only "Oui" or "Non" closes the
 * window; ValRetour holds the answer.
 */
#include "ui/fenetremsgouinonperso.h"

#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/images.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quill {

TfMsgOuiNonPerso::TfMsgOuiNonPerso(const Programme &programme, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()), m_programme(programme)
{
    initialiseImages();
    setObjectName(QStringLiteral("fMsgOuiNonPerso"));
    setWindowTitle(programme.titreMsgOuiNon);
    setFixedSize(271, 255);
    apparence::fond(this, apparence::bleuCiel());

    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(16);

    lTexte = new QLabel(this);
    lTexte->setObjectName(QStringLiteral("lTexte"));
    lTexte->setFont(comic);
    lTexte->setTextFormat(Qt::PlainText);
    lTexte->move(8, 8);

    // At design time the pictures lie side by side; each showing stacks
    // them in the place of imageE.
    Image **champs[] = {&imageA, &imageB, &imageC, &imageD, &imageE,
                             &imageF, &imageG, &imageH, &ImageI, &imageJ};
    // Entry i of images::kEnfants becomes the i-th picture field, A to J. They start hidden and
    // placed side by side at x = i × 27.
    for (int i = 0; i < 10; ++i) {
        *champs[i] = new Image(QString(images::kEnfants[i]), this);
        (*champs[i])->setGeometry(i * 27, 94, 25, 22);
        (*champs[i])->hide();
    }
    // This enlarged rectangle is the slot that Prepare moves every picture into.
    imageE->setGeometry(85, 94, 101, 87);

    Label1 = new QLabel(QStringLiteral("Veux-tu en sélectionner un autre ?"), this);
    Label1->setFont(comic);
    Label1->move(8, 184);
    Label1->adjustSize();

    bOui = new QPushButton(QStringLiteral("Oui"), this);
    bOui->setGeometry(65, 215, 40, 27);
    bNon = new QPushButton(QStringLiteral("Non, je quitte le logiciel"), this);
    bNon->setGeometry(113, 215, 117, 27);
    // Wide enough for its text in the font at hand.
    bNon->resize(std::max(bNon->width(), bNon->sizeHint().width()), bNon->height());
    connect(bOui, &QPushButton::clicked, this, &TfMsgOuiNonPerso::bOuiClick);
    connect(bNon, &QPushButton::clicked, this, &TfMsgOuiNonPerso::bNonClick);
}

std::array<Image *, 10> TfMsgOuiNonPerso::images() const
{
    return {imageA, imageB, imageC, imageD, imageE, imageF, imageG, imageH, ImageI, imageJ};
}

void TfMsgOuiNonPerso::Prepare()
{
    // The reset keeps a "Oui" from an earlier showing from carrying over.
    ValRetour = false;
    setWindowTitle(MonCaption.isEmpty() ? m_programme.titreMsgOuiNon : MonCaption);
    // The callers join the lines with carriage returns.
    QString texte = MonTexte;
    // "\r\n" is replaced before any lone '\r'; in the other order, each CR LF pair would become
    // two line breaks.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lTexte->setText(texte);
    lTexte->adjustSize();
    const QRect place = imageE->geometry();
    const auto toutes = images();
    for (Image *image : toutes) {
        image->setGeometry(place);
        image->hide();
    }
    // A single letter picks the picture by its offset from 'A': "C" gives 2, so imageC. An empty
    // value, a longer one or a lowercase letter shows nothing.
    if (MonImage.size() == 1 && MonImage.at(0) >= u'A' && MonImage.at(0) <= u'J')
        toutes[MonImage.at(0).unicode() - u'A']->show();
    bOui->setFocus();
}

void TfMsgOuiNonPerso::bOuiClick()
{
    ValRetour = true;
    accept();
}

void TfMsgOuiNonPerso::bNonClick()
{
    ValRetour = false;
    accept();
}

void TfMsgOuiNonPerso::setVisible(bool visible)
{
    if (visible)
        Prepare();
    QDialog::setVisible(visible);
    // The announcement reads the message and then the question.
    if (visible)
        affichage::annonce(this, bOui, lTexte->text() + u'\n' + Label1->text());
}

// Left empty: Escape and the close box do nothing, so ValRetour is set only by a button.
void TfMsgOuiNonPerso::reject() {}

}  // namespace quill
