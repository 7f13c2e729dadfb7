// The pupil's small windows: feedback after an answer and at the end of an
// exercise, the password prompt, the registration dialog, the keyboard chart.
#include "ui/fenetreclavier.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetremsgouinonperso.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/retoursqt.h"

#include "classe/eleves.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Queues the click on the event loop, so it must be called before the blocking call that opens the
// dialog: the lambda runs once that call's own loop turns and the dialog is the active modal
// widget. It clicks every button whose text matches. If no modal widget is open, the ASSERT only
// leaves the lambda.
void cliqueDansModal(const char *bouton)
{
    QTimer::singleShot(0, [bouton] {
        QWidget *fenetre = QApplication::activeModalWidget();
        ASSERT_NE(fenetre, nullptr);
        for (QPushButton *b : fenetre->findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(bouton))
                QTest::mouseClick(b, Qt::LeftButton);
    });
}

}  // namespace

// With a short text the window keeps 153 × 93, and the 33-wide picture and 40-wide Ok button are
// centred with integer halves: 153/2 − 33/2 = 76 − 16 = 60, and 76 − 20 = 56.
TEST(TfMessagePerso, WidthFollowsTheTextAndEverythingIsCentred)
{
    QWidget parent;
    TfMessagePerso f(Programme::quillthink(), &parent);
    f.MonTexte = QStringLiteral("Bien");
    f.MonImage = QStringLiteral("Bon");
    f.show();
    EXPECT_EQ(f.width(), 153);
    EXPECT_EQ(f.height(), 93);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quillthink - Version 3.7"));
    EXPECT_FALSE(f.iBon->isHidden());
    EXPECT_TRUE(f.iPasBon->isHidden());
    EXPECT_EQ(f.iBon->x(), 153 / 2 - 33 / 2);
    EXPECT_EQ(f.bOk->x(), 153 / 2 - 40 / 2);
    QTest::mouseClick(f.bOk, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());

    // A long text widens the window to the label's width plus 20, and the picture stays centred at
    // width/2 − 16. MonCaption, when set, replaces the program's title.
    f.MonTexte = QStringLiteral("Ce n'est pas la bonne réponse, regarde bien le modèle et recommence.");
    f.MonImage = QStringLiteral("PasBon");
    f.MonCaption = QStringLiteral("Attention");
    f.show();
    EXPECT_EQ(f.width(), f.lTexte->width() + 20);
    EXPECT_GT(f.width(), 153);
    EXPECT_EQ(f.iPasBon->x(), f.width() / 2 - 16);
    EXPECT_TRUE(f.iBon->isHidden());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Attention"));
    QTest::keyClick(&f, Qt::Key_Escape);  // only "Ok" closes it
    EXPECT_TRUE(f.isVisible());
    // Space on the Ok button activates it, the same as a click.
    QTest::keyClick(f.bOk, Qt::Key_Space);
    EXPECT_FALSE(f.isVisible());
}

// Showing the window resets ValRetour to false, whatever the caller left in it.
TEST(TfMsgOuiNonPerso, OnePictureInThePlaceOfImageE)
{
    TfMsgOuiNonPerso f(Programme::quillthink());
    f.MonTexte = QStringLiteral("Bravo Léa !\rTemps : 2 min\rNote : 12 / 20");
    f.MonImage = QStringLiteral("J");
    f.ValRetour = true;
    f.show();
    EXPECT_FALSE(f.ValRetour);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Je"));
    EXPECT_EQ(f.lTexte->text().split(u'\n').size(), 3);  // the caller's carriage returns break the lines
    const auto images = f.images();
    // The ten pictures share one geometry. "J" shows only the tenth, and "K" matches none of them,
    // so all stay hidden.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(images[i]->geometry(), QRect(85, 94, 101, 87)) << i;
        EXPECT_EQ(images[i]->isHidden(), i != 9) << i;
    }
    f.hide();
    f.MonImage = QStringLiteral("K");
    f.show();
    for (Image *image : f.images())
        EXPECT_TRUE(image->isHidden());
    f.hide();
}

// Each call opens a modal dialog and blocks until a button closes it. The answer is true for "Oui"
// and false for the quit button, and the title follows the program passed to RetoursQt.
TEST(RetoursQt, AnswersOfTheRun)
{
    QWidget fenetreExercice;
    RetoursQt retours(Programme::quillcopy(), &fenetreExercice);
    cliqueDansModal("Oui");
    EXPECT_TRUE(retours.MsgOuiNonPerso(QStringLiteral("Bravo !"), QStringLiteral("A")));
    EXPECT_EQ(retours.fMsgOuiNonPerso()->windowTitle(), QStringLiteral("Quillcopy"));
    cliqueDansModal("Non, je quitte le logiciel");
    EXPECT_FALSE(retours.MsgOuiNonPerso(QStringLiteral("Bravo !"), QStringLiteral("E")));
    cliqueDansModal("Ok");
    retours.MessagePerso(QStringLiteral("C'est bien, item réussi, continue."), QStringLiteral("Bon"));
    EXPECT_FALSE(retours.fMessagePerso()->iBon->isHidden());
}

// demande blocks in its own loop, so the keys are queued before it. Return on an empty field keeps
// the window open and sends exactly one message. The spaces around " lune " are kept as typed.
TEST(TfMotDePasse, EmptyFieldIsRefusedEscapeCancels)
{
    test::FakeMessages messages;
    TfMotDePasse f(messages);
    QTimer::singleShot(0, [&] {
        QTest::keyClick(f.eMotDePasse, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClicks(f.eMotDePasse, QStringLiteral(" lune "));
        EXPECT_EQ(f.eMotDePasse->displayText().contains(u'l'), false);  // masked
        QTest::mouseClick(f.bOk, Qt::LeftButton);
    });
    EXPECT_EQ(f.demande(QStringLiteral("Choix du mot de passe")), QStringLiteral(" lune "));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Choix du mot de passe"));
    EXPECT_EQ(messages.textes(), QStringList{eleves::kSaisisMotDePasse});

    // The second showing starts empty, and Escape makes demande return an empty string.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(f.eMotDePasse->text().isEmpty());  // emptied at each showing
        QTest::keyClicks(f.eMotDePasse, QStringLiteral("abc"));
        QTest::keyClick(f.eMotDePasse, Qt::Key_Escape);
    });
    EXPECT_TRUE(f.demande(QStringLiteral("Saisie du mot de passe")).isEmpty());
}

// "HUGO" is refused against the existing "Hugo" with kPrenomExistant, and "Max/1" is refused for
// its slash with kPrenomCaractereInterdit. The messages arrive in that order, and the window stays
// open after each refusal.
TEST(TfNouvelEleve, RefusesDuplicatesAndFileNameCharacters)
{
    test::FakeMessages messages;
    TfNouvelEleve f(Programme::quillthink(), messages);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Nouvel élève"));
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(f.eUtilisateur, QStringLiteral("HUGO"));
        QTest::keyClick(f.eUtilisateur, Qt::Key_Return);
        f.eUtilisateur->clear();
        QTest::keyClicks(f.eUtilisateur, QStringLiteral("Max/1"));
        QTest::keyClick(f.eUtilisateur, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.eUtilisateur->text(), QStringLiteral("Max/1"));  // kept for correction
        f.eUtilisateur->clear();
        QTest::keyClicks(f.eUtilisateur, QStringLiteral("Max Dupont"));
        QTest::mouseClick(f.bOk, Qt::LeftButton);
    });
    EXPECT_EQ(f.demande({eleves::kVisiteur, QStringLiteral("Hugo")}), QStringLiteral("Max Dupont"));
    ASSERT_EQ(messages.recus.size(), 2);
    EXPECT_EQ(messages.recus.at(0).texte, eleves::kPrenomExistant);
    EXPECT_EQ(messages.recus.at(1).texte, eleves::kPrenomCaractereInterdit);

    // Cancel makes demande return an empty string.
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.bAnnuler, Qt::LeftButton); });
    EXPECT_TRUE(f.demande({eleves::kVisiteur}).isEmpty());
}

// The picture fills the whole window. Quillhear's window is one pixel taller, 349 against 348.
TEST(TCPEcr, KeyboardChartFillsTheWindow)
{
    TCPEcr f(Programme::quillthink());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Aide"));
    EXPECT_EQ(f.size(), QSize(380, 348));
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 0, 380, 348));
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    EXPECT_EQ(TCPEcr(Programme::quillhear()).height(), 349);
}

// A screen reader hears the feedback at once: an alert from the window, whose
// focused button carries the text.
TEST(TfMessagePerso, FeedbackIsAnnounced)
{
    // installUpdateHandler takes a plain function pointer, so the lambda cannot capture anything
    // and records into a static list, cleared first.
    static QList<std::pair<QObject *, QAccessible::Event>> alertes;
    alertes.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent *e) {
        if (e->type() == QAccessible::Alert)
            alertes << std::pair{e->object(), e->type()};
    });
    // Events reach a handler only while accessibility is on, which a
    // platform without a bus (offscreen) never turns on.
    QAccessible::setActive(true);
    // Records whether accessibility really turned on; the alert count is checked only in that
    // case.
    const bool actif = QAccessible::isActive();
    QWidget parent;
    TfMessagePerso f(Programme::quillthink(), &parent);
    f.MonTexte = QStringLiteral("As-tu bien saisi la réponse ? Essaie encore.");
    f.MonImage = QStringLiteral("PasBon");
    f.show();
    // The handler is removed before the checks, so later events no longer reach the static list.
    QAccessible::installUpdateHandler(nullptr);
    if (actif) {
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_EQ(alertes.at(0).first, &f);
    }
    // Whether or not accessibility is active, the feedback text is the Ok button's accessible
    // description, which is what a screen reader reads on the focused button.
    EXPECT_EQ(f.bOk->accessibleDescription(), f.MonTexte);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(f.bOk);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->text(QAccessible::Description), f.MonTexte);
}
