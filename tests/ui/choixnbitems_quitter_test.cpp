// The item-count and quit dialogs of a run, driven with the mouse and keys.
#include "parties/choixnbitems.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetrequitter.h"

#include <QApplication>
#include <QLabel>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;

namespace {

// Acts on the next modal dialog once its exec() runs.
void quandModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

}  // namespace

TEST(TfChoixNbItems, CountsOfferedAndChosen)
{
    TfChoixNbItems d(Programme::quillthink());
    const PresentationChoixNbItems pr = PresenteChoixNbItems("Léa", 12, 8, Programme::quillthink());
    quandModal([&d](QWidget *) {
        EXPECT_TRUE(d.rChoix4->isChecked());
        EXPECT_EQ(d.rChoix4->text(), "8 items (40 points)");
        EXPECT_EQ(d.lInfo->text(), "Tu as éliminé 4 items sur 12.");
        EXPECT_TRUE(d.rChoix5->isEnabled());    // 7
        EXPECT_FALSE(d.rChoix6->isEnabled());   // 10
        EXPECT_EQ(d.rChoix3->text(), "5 items (25 points)");
        QTest::mouseClick(d.rChoix3, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);  // no way out but "Ok"
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.bOk, Qt::LeftButton);
    });
    EXPECT_EQ(d.Ouvre(pr, 8), 5);
    // Opened again, every item is checked anew.
    quandModal([&d](QWidget *) { QTest::mouseClick(d.bOk, Qt::LeftButton); });
    EXPECT_EQ(d.Ouvre(pr, 8), 8);
}

TEST(TfQuitter, EachButton)
{
    TfQuitter d;
    EXPECT_EQ(d.size(), QSize(185, 148));
    EXPECT_EQ(d.bNouvelExo->geometry(), QRect(6, 53, 171, 44));
    const std::pair<QPushButton *, Quitter::Choix> cas[] = {
        {d.bAnnuler, Quitter::Choix::Reprendre},
        {d.bNouvelExo, Quitter::Choix::NouvelExercice},
        {d.bQuitter, Quitter::Choix::QuitterLogiciel},
    };
    for (const auto &[bouton, choix] : cas) {
        quandModal([b = bouton](QWidget *) { QTest::mouseClick(b, Qt::LeftButton); });
        EXPECT_EQ(d.Ouvre(), choix) << bouton->text().toStdString();
    }
    quandModal([&d](QWidget *) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(d.Ouvre(), Quitter::Choix::Reprendre);
}

TEST(TfQuitter, CaptionsAreNotCut)
{
    // Icon, gap, caption and the style's margins fit each button, in the
    // font the button is given.
    TfQuitter d;
    for (QPushButton *b : {d.bAnnuler, d.bNouvelExo, d.bQuitter}) {
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + b->iconSize().width(), b->width())
            << b->text().toStdString();
        EXPECT_GE(b->font().pointSizeF(), 6);
    }
    EXPECT_EQ(d.bNouvelExo->text(), "Choisir un autre exercice");
    // The three captions are written in one size: the longest is narrowed,
    // not made smaller.
    for (QPushButton *b : {d.bNouvelExo, d.bQuitter})
        EXPECT_EQ(QFontInfo(b->font()).pixelSize(), QFontInfo(d.bAnnuler->font()).pixelSize()) << b->text().toStdString();
}
