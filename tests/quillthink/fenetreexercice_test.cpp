// Quillthink's exercise window as a pupil uses it: the start window, the
// item-count dialog, typing with Enter and Escape, the feedback windows and
// the end-of-exercise box, all real windows under the offscreen platform.
#include "quillthink/fenetreexercice.h"

#include "classe/attente.h"
#include "support/classeexercice.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Quillthink over a scratch classroom, its windows created in their order.
struct Quillthink : ClasseExercice<TForm1> {
    Quillthink() : ClasseExercice(Programme::quillthink())
    {
        dossier.ecritLignes("_Exercices_QTK/animaux.txt",
                            {"Traduis en anglais.", "##", "ORDRE", "chat|cat", "chien|dog"});
    }
};

QColor couleur(QTextEdit *e, int position)
{
    QTextCursor c(e->document());
    c.setPosition(position + 1);  // the format of the character before
    return c.charFormat().foreground().color();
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
    // The visitor opens "animaux" with Enter.
    robot.surChoixDossier = ouvreExercice("animaux");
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
    // Titles as they are set: the program gives Qt no display name, which
    // Qt would append to every title (" — Quillthink - Version 3.7").
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(p.form1.windowTitle(), "Quillthink - Version 3.7 - Elève : Visiteur");
    const auto *quitter = p.form1.findChild<QWidget *>("TfQuitter");
    ASSERT_NE(quitter, nullptr);
    EXPECT_EQ(quitter->windowTitle(), "Quitter");
    EXPECT_EQ(titreProgramme(), "Quillthink - Version 3.7");  // message boxes without a caption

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
    robot.surChoixDossier = ouvreExercice("animaux");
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

TEST(TForm1, PastingNothingOrAPictureIntoTheAnswerAddsNothing)
{
    Quillthink p;
    Robot robot;
    robot.surChoixDossier = ouvreExercice("animaux");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    QApplication::setActiveWindow(&p.form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form1));
    p.form1.eSaisie->setFocus();
    ASSERT_NO_FATAL_FAILURE(colleRien(p.form1.eSaisie));
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "");
    robot.vus.clear();
    tape(p.form1.eSaisie, "cat");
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

TEST(TForm1, FolderGoneMidRunKeepsTheResultsOnThisComputerUntilItIsBack)
{
    Quillthink p;
    p.dossier.ecrit("quillthink.ini", "Bruitage = Non\r\nActif = Non\r\nRepertoire Textes = \r\nRepertoire Bilans = \r\n");
    p.dossier.ecritLignes("_Bilans/CM1/Léa_Pwd.txt", {"soleil"});
    auto attente = std::make_shared<ResultatsEnAttente>(p.dossier.chemin("attente"));
    p.form1.reussites().utiliseAttente(attente);
    Robot robot;
    const auto exercice = ouvreExercice("animaux");
    robot.surChoixDossier = [=](QWidget *w) {
        auto *f = static_cast<TForm2 *>(w);
        f->cChoixGroupe->setFocus();
        QTest::keyClick(f->cChoixGroupe, Qt::Key_Down);
        f->cChoixUtilisateur->setFocus();
        QTest::keyClick(f->cChoixUtilisateur, Qt::Key_Down);
        exercice(w);
    };
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eMotATraduire->toPlainText() == "chat"; }));
    ASSERT_EQ(p.form1.windowTitle(), "Quillthink - Version 3.7 - Elève : Léa");
    const QString groupe = p.dossier.chemin("_Bilans/CM1");
    const QString detail = p.dossier.chemin("_Bilans/CM1/Léa_QTK_Detail.txt");
    ASSERT_TRUE(QFileInfo::exists(detail));
    const QByteArray debut = p.dossier.lit("_Bilans/CM1/Léa_QTK_Detail.txt");
    ASSERT_FALSE(debut.isEmpty());

    // The share drops: the pupil is told once that the results are kept, and
    // goes on to the end of the exercise.
    ASSERT_TRUE(QDir().rename(groupe, groupe + "-parti"));
    tape(p.form1.eSaisie, "cat");
    EXPECT_EQ(p.form1.eMotATraduire->toPlainText(), "chien");
    tape(p.form1.eSaisie, "dog");
    EXPECT_EQ(p.messages.textes().filter(kResultatsGardes).size(), 1) << p.messages.textes().join('\n').toStdString();
    EXPECT_TRUE(p.messages.textes().filter("ne peut enregistrer").isEmpty());
    EXPECT_FALSE(attente->vide());
    EXPECT_EQ(attente->partiesEnAttente(), 1);

    // Back: the kept lines arrive after the ones written before, once.
    ASSERT_TRUE(QDir().rename(groupe + "-parti", groupe));
    EXPECT_EQ(attente->rejoue().restants, 0);
    EXPECT_EQ(attente->rejoue().envoyes, 0);
    const QByteArray apres = p.dossier.lit("_Bilans/CM1/Léa_QTK_Detail.txt");
    EXPECT_TRUE(apres.startsWith(debut));
    EXPECT_EQ(apres.count("Item r\xE9ussi"), 2) << apres.toStdString();
    EXPECT_EQ(p.dossier.lit("_Bilans/CM1/Léa_QTK_Exos.txt").count("animaux"), 1);
    const QStringList table = p.dossier.litLignes("_Bilans/CM1/Léa_QTK_Reussites.txt");
    EXPECT_TRUE(table.contains("chat|1") && table.contains("chien|1")) << table.join(',').toStdString();
}
