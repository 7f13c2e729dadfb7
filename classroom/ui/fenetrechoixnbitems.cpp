/*
 * Builds the item-count dialog: seven radio buttons take the programme's counts in turn, and
 * rChoix4 stands for all the items. At each opening, FormActivate rewrites captions, enabled
 * states and counts from the presentation and checks rChoix4. The dialog then runs modally until
 * bOk accepts it, and Ouvre reads back the count of the checked button.
 */
#include "ui/apparence.h"
#include "ui/fenetrechoixnbitems.h"

#include "parties/choixnbitems.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quill {
namespace {

QFont police(int pixels) { return apparence::policePixels(QFont(QStringLiteral("MS Sans Serif")), pixels); }

// A caption that would be cut gets a smaller font.
void ajusteLargeur(QRadioButton *r) { apparence::reduitPourTenir(r, r->width()); }

}  // namespace

TfChoixNbItems::TfChoixNbItems(const Programme &programme, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfChoixNbItems"));
    setWindowTitle(QStringLiteral("Choix nombre d'items"));
    // The dialog of the larger counts (up to 100 items) is a little taller.
    const bool grand = programme.comptesChoixNbItems.back() > 20;
    setFixedSize(254, grand ? 378 : 368);
    apparence::fond(this, apparence::bleuCiel());

    // The group keeps the eight buttons exclusive, so at most one is checked at a time.
    auto *groupe = new QButtonGroup(this);
    auto radio = [&](const char *nom, int y) {
        auto *r = new QRadioButton(this);
        r->setObjectName(QLatin1String(nom));
        r->setFont(police(19));
        r->setGeometry(16, y, 234, 30);
        groupe->addButton(r);
        return r;
    };
    rChoix1 = radio("rChoix1", 0);
    rChoix2 = radio("rChoix2", 30);
    rChoix3 = radio("rChoix3", 61);
    rChoix5 = radio("rChoix5", 92);
    rChoix6 = radio("rChoix6", 123);
    rChoix7 = radio("rChoix7", 154);
    rChoix8 = radio("rChoix8", 185);
    // rChoix4 sits below Label1, apart from the seven fixed buttons, which fill the slots from y 0
    // to 185.
    rChoix4 = radio("rChoix4", 246);
    rChoix4->setText(QStringLiteral("Tous les items"));
    // m_comptes is filled in the order of fixes(), so the i-th count belongs to the i-th fixed
    // button; FormActivate and compteChoisi rely on that index match.
    for (std::size_t i = 0; i < programme.comptesChoixNbItems.size(); ++i) {
        m_comptes << programme.comptesChoixNbItems[i];
        fixes().at(qsizetype(i))->setText(LibelleNbItems(programme.comptesChoixNbItems[i]));
    }

    Label1 = new QLabel(QStringLiteral("TOUS LES ITEMS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(police(19));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 216, 254, 28);

    lInfo = new QLabel(this);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    lInfo->setFont(police(13));
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setWordWrap(true);
    QPalette rouge = lInfo->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    lInfo->setPalette(rouge);
    lInfo->setGeometry(grand ? QRect(8, 293, 233, 43) : QRect(8, 280, 238, 45));

    bOk = new QPushButton(QStringLiteral("Ok"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setGeometry(110, grand ? 338 : 329, 33, 33);
    bOk->setDefault(true);
    connect(bOk, &QPushButton::clicked, this, &TfChoixNbItems::bOkClick);
}

QList<QRadioButton *> TfChoixNbItems::fixes() const
{
    return {rChoix1, rChoix2, rChoix3, rChoix5, rChoix6, rChoix7, rChoix8};
}

void TfChoixNbItems::FormActivate(const PresentationChoixNbItems &presentation)
{
    lInfo->setText(presentation.lInfo);
    rChoix4->setText(presentation.libelleTous);
    const QList<QRadioButton *> boutons = fixes();
    // Stops at the shorter of the two lists; fixed buttons beyond the presentation keep their
    // earlier caption, state and count.
    for (qsizetype i = 0; i < boutons.size() && i < presentation.boutons.size(); ++i) {
        boutons.at(i)->setText(presentation.boutons.at(i).libelle);
        boutons.at(i)->setEnabled(presentation.boutons.at(i).actif);
        m_comptes[i] = presentation.boutons.at(i).compte;
    }
    // Widths are checked only after the new captions are set, since the font shrink depends on the
    // text.
    for (QRadioButton *r : boutons)
        ajusteLargeur(r);
    ajusteLargeur(rChoix4);
    // Each opening starts on all the items, whatever was chosen the time before.
    rChoix4->setChecked(true);
    bOk->setFocus();
}

int TfChoixNbItems::compteChoisi(int tous) const
{
    const QList<QRadioButton *> boutons = fixes();
    // Only the seven fixed buttons are tested; when none is checked, as when rChoix4 is, the
    // caller's `tous` is returned.
    for (qsizetype i = 0; i < boutons.size(); ++i)
        if (boutons.at(i)->isChecked())
            return m_comptes.at(i);
    return tous;
}

void TfChoixNbItems::bOkClick() { accept(); }

int TfChoixNbItems::Ouvre(const PresentationChoixNbItems &presentation, int nbItemsChoisis)
{
    FormActivate(presentation);
    // The result of exec() is not needed: the choice is read from the buttons after the dialog
    // closes.
    exec();
    return compteChoisi(nbItemsChoisis);
}

}  // namespace quill
