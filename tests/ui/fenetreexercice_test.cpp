/*
 * Drives the exercise window, the item-count dialog and the quit dialog with real key and mouse
 * events, over a scratch classroom holding one two-item exercise. A modal dialog blocks inside
 * exec(), so each test arms quandModal before the call that opens one, and the timer then acts on
 * the dialog from inside its event loop. Programme1 writes the settings file and the exercise, and
 * sets the start-window choice, before assembling TForm1 with its collaborators. RetoursNotes
 * records messages and end questions in place of showing them.
 */
#include "choixnbitems.h"
#include "fakes.h"
#include "fenetrechoixnbitems.h"
#include "fenetreexercice.h"
#include "fenetrequitter.h"
#include "fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;
using namespace quill::test;

namespace {

// Acts on the next modal dialog once its exec() runs.
void quandModal(std::function<void(QWidget *)> action)
{
    // The timer has no parent, so it outlives this function. It deletes itself with deleteLater
    // once it has found a modal widget. Polling every 10 ms covers the gap between the call that
    // opens the dialog and its exec() showing it.
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, action] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopping before acting means the action runs once, even if it opens another modal
            // loop.
            t->stop();
            t->deleteLater();
            action(w);
        }
    });
    t->start();
}

// Records feedback in place of showing it. Every yes/no question gets reponse as its answer, false
// unless a test changes it.
class RetoursNotes : public Retours
{
public:
    QStringList messages, fins;
    bool reponse = false;
    void MessagePerso(const QString &texte, const QString &) override { messages << texte; }
    bool MsgOuiNonPerso(const QString &texte, const QString &) override
    {
        fins << texte;
        return reponse;
    }
};

class ChoixUnique : public ChoixExercice
{
public:
    std::function<void()> choisit;
    int ouvertures = 0;
    // Example: the first call sees ouvertures 0, runs choisit and returns Valide. The second call
    // sees 1 and returns Quitte, so the program ends after one exercise. With no choisit, the
    // first call returns Quitte as well.
    Issue Ouvre() override
    {
        if (ouvertures++ > 0 || !choisit)
            return Issue::Quitte;
        choisit();
        return Issue::Valide;
    }
};

class AucunBilan : public FenetreBilans
{
public:
    // Opens nothing, so no report window appears after the exercise.
    void Ouvre() override {}
};

// Quillthink's window over a scratch classroom, with a start window that
// picks one exercise for the visitor.
struct Programme1 {
    Dossier dossier;
    EtatSession etat;
    FakeMessages messages;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeAttente attente;
    FakeBureau bureau;
    RetoursNotes retours;
    ChoixUnique choix;
    AucunBilan bilans;
    TForm1 form1;
    TfChoixNbItems choixNbItems;
    TfQuitter quitter;

    // Members are built in declaration order, so the folder, session state and fakes exist before
    // form1 takes them.
    Programme1()
        : form1(etat, Programme::quillthink(), dossier.chemin(), {messages, horloge, hasard, attente, bureau}),
          choixNbItems(Programme::quillthink(), &form1),
          quitter(&form1)
    {
        // These files must exist, and FichierIni must point at them, before show().
        // MissingConfigurationEndsTheProgram shows that without the settings file the window
        // closes at once.
        dossier.ecrit("quillthink.ini", "Bruitage = Non\r\n");
        dossier.creeDossier("_Exercices_QTK");
        dossier.ecritLignes("_Exercices_QTK/animaux.txt",
                            {"Traduis en anglais.", "##", "ORDRE", "chat|cat", "chien|dog"});
        etat.FichierIni = dossier.chemin("quillthink.ini");
        // Runs when the start window validates: no user, the group folder becomes the report
        // folder, and the exercise file is chosen.
        choix.choisit = [this] {
            etat.Utilisateur.clear();
            etat.RepertoireGroupe = etat.RepertoireBilans;
            etat.FichierExercice = dossier.chemin("_Exercices_QTK/animaux.txt");
        };
        // Collaborators are wired after the settings and the choice are in place.
        form1.assemble({retours, choix, bilans, choixNbItems, quitter});
    }
};

// Waits until `condition` holds, at most 5 s (QTRY_* would return silently
// from a GoogleTest body).
bool attendsQue(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

QColor couleur(QTextEdit *e, int position)
{
    QTextCursor c(e->document());
    // A cursor's charFormat is that of the character before it. So position 0 puts the cursor at 1
    // and reads the first character.
    c.setPosition(position + 1);  // the format of the character before
    return c.charFormat().foreground().color();
}

}  // namespace

TEST(TForm1, ControlsInTheirPlaces)
{
    Programme1 p;
    EXPECT_EQ(p.form1.size(), QSize(631, 431));
    EXPECT_EQ(p.form1.eSaisie->geometry(), QRect(134, 181, 491, 68));
    EXPECT_EQ(p.form1.bJaiEcrit->geometry(), QRect(441, 257, 185, 47));
    EXPECT_EQ(p.form1.lTemps->geometry(), QRect(20, 394, 87, 20));
    EXPECT_FALSE(p.form1.bJaiEcrit->isEnabled());
    EXPECT_FALSE(p.form1.bJEcoute->isEnabled());
    EXPECT_EQ(p.form1.bJEcoute->toolTip(), "Besoin d'aide ?");
    EXPECT_EQ(p.form1.lItemsReussis->toolTip(), "Nombre d'items r\u00E9ussis au premier essai");
    EXPECT_TRUE(p.form1.lBonus->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(p.form1.Timer1->interval(), 1000);
    EXPECT_FALSE(p.form1.Timer1->isActive());
}

TEST(TForm1, AShortExerciseWithTheKeyboard)
{
    Programme1 p;
    // All items, with Enter on the item-count dialog.
    quandModal([](QWidget *w) {
        ASSERT_EQ(w->objectName(), "TfChoixNbItems");
        QTest::keyClick(w, Qt::Key_Return);
    });
    p.form1.show();
    // show() starts the session asynchronously, so the test waits for the first item instead of
    // checking at once.
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    EXPECT_EQ(p.form1.windowTitle(), "Quillthink - Version 3.7");
    EXPECT_EQ(p.form1.lDossierCourant->text(), "animaux");
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Traduis en anglais.");
    EXPECT_EQ(p.form1.lNoteMaxi->text(), "10");
    EXPECT_TRUE(p.form1.Timer1->isActive());

    // A wrong answer: Enter validates without typing a line break, the right
    // beginning turns blue.
    QTest::keyClicks(p.form1.eSaisie, "chta");
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Return);
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "chta");
    EXPECT_EQ(p.retours.messages, QStringList{"As-tu bien saisi la r\u00E9ponse ? Essaie encore."});
    EXPECT_EQ(p.form1.lBonus->text(), "3");
    EXPECT_EQ(couleur(p.form1.eSaisie, 0), QColor(Qt::blue));
    EXPECT_EQ(couleur(p.form1.eSaisie, 1), QColor(Qt::black));

    p.form1.eSaisie->clear();
    QTest::keyClicks(p.form1.eSaisie, "cat");
    // The keypad's Enter validates like Return.
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Enter);
    // ORDRE: chat comes back at once, for one point.
    EXPECT_EQ(p.form1.lNote->text(), "3");
    EXPECT_EQ(p.form1.lBonus->text(), "1");
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    QTest::keyClicks(p.form1.eSaisie, "cat");
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Return);
    // The second correct answer moves on to the next item.
    EXPECT_EQ(p.form1.eMotATraduire->toPlainText(), "chien");

    // Escape opens the quit dialog; "Reprendre l'exercice" goes back.
    quandModal([](QWidget *w) {
        ASSERT_EQ(w->objectName(), "TfQuitter");
        QTest::mouseClick(static_cast<TfQuitter *>(w)->bAnnuler, Qt::LeftButton);
    });
    // Escape opens TfQuitter, and bAnnuler maps to Reprendre, so the same item stays.
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Escape);
    EXPECT_TRUE(p.form1.isVisible());
    EXPECT_EQ(p.form1.eMotATraduire->toPlainText(), "chien");

    // The last item ends the exercise; "Non, je quitte le logiciel" closes.
    QTest::keyClicks(p.form1.eSaisie, "dog");
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Return);
    // The end question is answered no by RetoursNotes, which hides the window and stops the timer.
    ASSERT_EQ(p.retours.fins.size(), 1);
    EXPECT_TRUE(p.retours.fins.at(0).startsWith("Bravo  !\n"));
    EXPECT_TRUE(p.retours.fins.at(0).endsWith("avec un score de 9 points sur 10."));
    EXPECT_TRUE(p.messages.textes().contains("Il n'y a plus d'items \u00E0 retravailler dans cet exercice !"));
    EXPECT_FALSE(p.form1.isVisible());
    EXPECT_FALSE(p.form1.Timer1->isActive());
}

TEST(TForm1, LeavingThePromptOrAnswerEmptiesTheClipboard)
{
    Programme1 p;
    quandModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    // Focus changes reach only the widgets of the active window, so the window is activated and
    // waited for first.
    QApplication::setActiveWindow(&p.form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form1));
    QGuiApplication::clipboard()->setText("cat");
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "cat");
    p.form1.eModele->setFocus();
    // Moving the focus into the answer area empties the clipboard that was just set.
    p.form1.eSaisie->setFocus();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    // Enter in the answer area validates too.
    QTest::keyClick(p.form1.eModele, Qt::Key_Return);
    EXPECT_EQ(p.retours.messages.size(), 1);
}

TEST(TForm1, LogoOpensTheMakersSite)
{
    Programme1 p;
    QTest::mouseClick(p.form1.Image1, Qt::LeftButton);
    EXPECT_EQ(p.bureau.ouverts, QStringList{AdresseSiteEditeur()});
}

TEST(TForm1, MissingConfigurationEndsTheProgram)
{
    Programme1 p;
    // With the settings file missing, the window closes after one message, and the start window is
    // never opened.
    p.etat.FichierIni = p.dossier.chemin("absent.ini");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return !p.form1.isVisible(); }));
    EXPECT_EQ(p.messages.textes(), QStringList{"Fichier INI non trouv\u00E9."});
    EXPECT_EQ(p.choix.ouvertures, 0);
}

TEST(TfChoixNbItems, CountsOfferedAndChosen)
{
    TfChoixNbItems d(Programme::quillthink());
    // 12 items with 8 left gives 12 − 8 = 4 eliminated. Each choice is worth 5 points per item: 8
    // → 40, 5 → 25. Choices above 8, such as 10, are disabled.
    const PresentationChoixNbItems pr = PresenteChoixNbItems("L\u00E9a", 12, 8, Programme::quillthink());
    quandModal([&d](QWidget *) {
        EXPECT_TRUE(d.rChoix4->isChecked());
        EXPECT_EQ(d.rChoix4->text(), "8 items (40 points)");
        EXPECT_EQ(d.lInfo->text(), "Tu as \u00E9limin\u00E9 4 items sur 12.");
        EXPECT_TRUE(d.rChoix5->isEnabled());    // 7
        EXPECT_FALSE(d.rChoix6->isEnabled());   // 10
        EXPECT_EQ(d.rChoix3->text(), "5 items (25 points)");
        QTest::mouseClick(d.rChoix3, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);  // no way out but "Ok"
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.bOk, Qt::LeftButton);
    });
    // Ouvre returns the count that was checked when Ok was clicked.
    EXPECT_EQ(d.Ouvre(pr, 8), 5);
    // Opened again, every item is checked anew.
    quandModal([&d](QWidget *) { QTest::mouseClick(d.bOk, Qt::LeftButton); });
    // The remaining count is checked again, not the 5 chosen before.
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
    // Each Ouvre needs a fresh quandModal, because the timer stops after acting on one dialog. The
    // init-capture copies the button pointer into the lambda.
    for (const auto &[bouton, choix] : cas) {
        quandModal([b = bouton](QWidget *) { QTest::mouseClick(b, Qt::LeftButton); });
        EXPECT_EQ(d.Ouvre(), choix) << bouton->text().toStdString();
    }
    quandModal([&d](QWidget *) { QTest::keyClick(&d, Qt::Key_Escape); });
    // Escape closes the dialog as Reprendre.
    EXPECT_EQ(d.Ouvre(), Quitter::Choix::Reprendre);
}
