// Quillthink's exercise window as a pupil uses it: the start window, the
// item-count dialog, typing with Enter and Escape, the feedback windows and
// the end-of-exercise box, all real windows under the offscreen platform.
#include "quillthink/fenetreexercice.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetremsgouinonperso.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/fenetrequitter.h"
#include "ui/retoursqt.h"

#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/modales.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;
using namespace quill::test;

namespace {

class AucunBilan : public FenetreBilans
{
public:
    void Ouvre() override {}
};

// Answers every modal window as it opens, the way the test says, and notes
// what each one showed.
class Robot
{
public:
    QStringList vus;
    std::function<void(QWidget *)> surChoixDossier;
    bool ouiAlaFin = false;

private:
    SurChaqueModale m_modales{[this](QWidget *w) { agit(w); }};

    void agit(QWidget *w)
    {
        if (auto *f = qobject_cast<TForm2 *>(w)) {
            vus << QStringLiteral("TForm2");
            if (surChoixDossier)
                surChoixDossier(f);
        } else if (auto *m = qobject_cast<TfMessagePerso *>(w)) {
            vus << m->lTexte->text();
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        } else if (auto *o = qobject_cast<TfMsgOuiNonPerso *>(w)) {
            vus << o->lTexte->text();
            QTest::mouseClick(ouiAlaFin ? o->bOui : o->bNon, Qt::LeftButton);
        } else if (qobject_cast<TfChoixNbItems *>(w)) {
            vus << QStringLiteral("TfChoixNbItems");
            QTest::keyClick(w, Qt::Key_Return);
        } else if (auto *q = qobject_cast<TfQuitter *>(w)) {
            vus << QStringLiteral("TfQuitter");
            QTest::mouseClick(q->bAnnuler, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        }
    }
};

void cliqueEntree(QListWidget *liste, const QString &texte)
{
    const QList<QListWidgetItem *> trouves = liste->findItems(texte, Qt::MatchExactly);
    QStringList tous;
    for (int i = 0; i < liste->count(); ++i)
        tous << liste->item(i)->text();
    ASSERT_EQ(trouves.size(), 1) << texte.toStdString() << " in " << tous.join(',').toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouves.first()).center());
}

// Waits until `condition` holds, at most 5 s (QTRY_* would return silently
// from a GoogleTest body).
bool attendsQue(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

// Quillthink over a scratch classroom, its windows created in their order.
struct Quillthink {
    Dossier dossier;
    EtatSession etat;
    FakeMessages messages;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeAttente attente;
    FakeBureau bureau;
    AucunBilan bilans;
    TForm1 form1;
    TfMotDePasse motDePasse;
    TfNouvelEleve nouvelEleve;
    TForm2 form2;
    TfChoixNbItems choixNbItems;
    TfQuitter quitter;
    RetoursQt retours;

    Quillthink()
        : form1(etat, Programme::quillthink(), dossier.chemin(), {messages, horloge, hasard, attente, bureau}),
          motDePasse(messages, &form1),
          nouvelEleve(Programme::quillthink(), messages, &form1),
          form2(etat, Programme::quillthink(), form1.reussites(), dossier.chemin(),
                ServicesChoixDossier{messages, form1.son, attente, motDePasse, nouvelEleve, bilans}, &form1),
          choixNbItems(Programme::quillthink(), &form1),
          quitter(&form1),
          retours(Programme::quillthink(), &form1)
    {
        dossier.ecrit("quillthink.ini", "Bruitage = Non\r\nRepertoire Textes = \r\n");
        dossier.ecritLignes("_Exercices_QTK/animaux.txt",
                            {"Traduis en anglais.", "##", "ORDRE", "chat|cat", "chien|dog"});
        dossier.creeDossier("_Bilans");
        etat.FichierIni = dossier.chemin("quillthink.ini");
        form1.assemble({retours, form2, bilans, choixNbItems, quitter});
    }
};

QColor couleur(QTextEdit *e, int position)
{
    QTextCursor c(e->document());
    c.setPosition(position + 1);  // the format of the character before
    return c.charFormat().foreground().color();
}

void tape(QTextEdit *e, const QString &texte, Qt::Key touche = Qt::Key_Return)
{
    QTest::keyClicks(e, texte);
    QTest::keyClick(e, touche);
}

}  // namespace

TEST(TForm1, ControlsInTheirPlaces)
{
    Quillthink p;
    EXPECT_EQ(p.form1.size(), QSize(631, 431));
    EXPECT_EQ(p.form1.eSaisie->geometry(), QRect(134, 181, 491, 68));
    EXPECT_EQ(p.form1.bJaiEcrit->geometry(), QRect(441, 257, 185, 47));
    EXPECT_EQ(p.form1.lTemps->geometry(), QRect(20, 394, 87, 20));
    EXPECT_FALSE(p.form1.bJaiEcrit->isEnabled());
    EXPECT_FALSE(p.form1.bJEcoute->isEnabled());
    EXPECT_EQ(p.form1.bJEcoute->toolTip(), "Besoin d'aide ?");
    EXPECT_EQ(p.form1.lItemsReussis->toolTip(), "Nombre d'items réussis au premier essai");
    EXPECT_TRUE(p.form1.lBonus->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(p.form1.Timer1->interval(), 1000);
    EXPECT_FALSE(p.form1.Timer1->isActive());
}

TEST(TForm1, AShortExerciseFromTheStartWindowToTheEnd)
{
    Quillthink p;
    Robot robot;
    robot.surChoixDossier = [](QWidget *w) {
        auto *f = static_cast<TForm2 *>(w);
        // The visitor opens "animaux" with Enter.
        cliqueEntree(f->eRepertoires, "animaux");
        QTest::keyClick(f->eRepertoires, Qt::Key_Return);
    };
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    EXPECT_EQ(robot.vus, (QStringList{"TForm2", "TfChoixNbItems"}));
    EXPECT_EQ(p.form1.windowTitle(), "Quillthink - Version 3.7 - Elève : Visiteur");
    EXPECT_EQ(p.form1.lDossierCourant->text(), "animaux");
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Traduis en anglais.");
    EXPECT_EQ(p.form1.lNoteMaxi->text(), "10");
    EXPECT_TRUE(p.form1.Timer1->isActive());
    robot.vus.clear();

    // A wrong answer: Enter validates without typing a line break, the right
    // beginning turns blue.
    tape(p.form1.eSaisie, "chta");
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "chta");
    EXPECT_EQ(robot.vus, QStringList{"As-tu bien saisi la réponse ? Essaie encore."});
    EXPECT_EQ(p.form1.lBonus->text(), "3");
    EXPECT_EQ(couleur(p.form1.eSaisie, 0), QColor(Qt::blue));
    EXPECT_EQ(couleur(p.form1.eSaisie, 1), QColor(Qt::black));

    p.form1.eSaisie->clear();
    tape(p.form1.eSaisie, "cat", Qt::Key_Enter);
    // ORDRE: chat comes back at once, for one point.
    EXPECT_EQ(p.form1.lNote->text(), "3");
    EXPECT_EQ(p.form1.lBonus->text(), "1");
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    tape(p.form1.eSaisie, "cat");
    EXPECT_EQ(p.form1.eMotATraduire->toPlainText(), "chien");

    // Escape opens the quit dialog; "Reprendre l'exercice" goes back.
    robot.vus.clear();
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Escape);
    EXPECT_EQ(robot.vus, QStringList{"TfQuitter"});
    EXPECT_TRUE(p.form1.isVisible());

    // The last item ends the exercise; "Non, je quitte le logiciel" closes.
    robot.vus.clear();
    tape(p.form1.eSaisie, "dog");
    ASSERT_EQ(robot.vus.size(), 2);
    EXPECT_EQ(robot.vus.at(0), "C'est bien, item réussi, continue.");
    EXPECT_TRUE(robot.vus.at(1).startsWith("Bravo  !")) << robot.vus.at(1).toStdString();
    EXPECT_TRUE(robot.vus.at(1).endsWith("avec un score de 9 points sur 10.")) << robot.vus.at(1).toStdString();
    EXPECT_TRUE(p.messages.textes().contains("Il n'y a plus d'items à retravailler dans cet exercice !"));
    EXPECT_FALSE(p.form1.isVisible());
    EXPECT_FALSE(p.form1.Timer1->isActive());
}

TEST(TForm1, LeavingThePromptOrAnswerEmptiesTheClipboard)
{
    Quillthink p;
    Robot robot;
    robot.surChoixDossier = [](QWidget *w) {
        auto *f = static_cast<TForm2 *>(w);
        cliqueEntree(f->eRepertoires, "animaux");
        QTest::keyClick(f->eRepertoires, Qt::Key_Return);
    };
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    QApplication::setActiveWindow(&p.form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form1));
    QGuiApplication::clipboard()->setText("cat");
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "cat");
    p.form1.eModele->setFocus();
    p.form1.eSaisie->setFocus();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    // Enter in the answer area validates too.
    robot.vus.clear();
    QTest::keyClick(p.form1.eModele, Qt::Key_Return);
    EXPECT_EQ(robot.vus.size(), 1);
}

TEST(TForm1, LogoOpensTheMakersSite)
{
    Quillthink p;
    QTest::mouseClick(p.form1.Image1, Qt::LeftButton);
    EXPECT_EQ(p.bureau.ouverts, QStringList{AdresseSiteEditeur()});
}

TEST(TForm1, MissingConfigurationEndsTheProgram)
{
    Quillthink p;
    p.etat.FichierIni = p.dossier.chemin("absent.ini");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return !p.form1.isVisible(); }));
    EXPECT_EQ(p.messages.textes(), QStringList{"Fichier INI non trouvé."});
}
