// Quillthink's exercise window as a pupil uses it: the start window, the
// item-count dialog, typing with Enter and Escape, the feedback windows and
// the end-of-exercise box, all real windows under the offscreen platform.
#include "quillthink/fenetreexercice.h"

#include "classe/attente.h"
#include "support/accessibilite.h"
#include "support/classeexercice.h"
#include "support/disposition.h"
#include "ui/paletteaccents.h"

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
    // The controls' window, and the strip of writing aids that it grows by.
    EXPECT_EQ(p.form1.hauteurSansAides(), 431);
    EXPECT_EQ(p.form1.size(), QSize(631, 431 + PaletteAccents::kHauteur + 8));
    // A screen reader finds a French name on every control the pupil can reach.
    EXPECT_EQ(controlesSansNom(&p.form1), QStringList());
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
    EXPECT_TRUE(p.messages.textes().filter("ne peut enregistrer").isEmpty()) << p.messages.textes().join(QLatin1Char('\n')).toStdString();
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

// A US keyboard has no accents: the palette types them where the pupil
// writes, one click each, and what it types is judged as typed.
TEST(TForm1, ThePaletteTypesAccentsIntoTheWritingArea)
{
    Quillthink p;
    p.dossier.ecritLignes("_Exercices_QTK/phrase.txt",
                          {"Recopie la phrase.", "##", "la phrase|« À côté, Émile mange un œuf. »"});
    FakeSynthese synthese;
    p.form1.remplaceSynthese(synthese);
    Robot robot;
    robot.surChoixDossier = ouvreExercice("phrase");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.eSaisie->isEnabled(); }));
    QApplication::setActiveWindow(&p.form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.form1));
    ASSERT_EQ(p.form1.focusWidget(), p.form1.eSaisie);

    // F2 reads the instruction and the prompt, never the answer, and types nothing.
    QTest::keyClick(p.form1.eSaisie, Qt::Key_F2);
    EXPECT_EQ(synthese.dits, QStringList{QStringLiteral("Recopie la phrase.\nla phrase")});
    ASSERT_EQ(p.sons.joues.size(), 1);
    EXPECT_TRUE(p.sons.joues.at(0).endsWith(QStringLiteral(".wav")));
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    QTest::mouseClick(p.form1.bLireAVoixHaute, Qt::LeftButton);
    EXPECT_EQ(synthese.dits.size(), 2);
    EXPECT_EQ(p.form1.focusWidget(), p.form1.eSaisie);

    PaletteAccents *palette = p.form1.palette;
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->y(), p.form1.hauteurSansAides() + 4);
    EXPECT_LE(p.form1.bLireAVoixHaute->geometry().right(), p.form1.width());
    auto clique = [&](QChar c, bool capitale = false) {
        if (capitale)
            QTest::mouseClick(palette->bMaj, Qt::LeftButton);
        QTest::mouseClick(palette->bouton(c), Qt::LeftButton);
        EXPECT_EQ(p.form1.focusWidget(), p.form1.eSaisie);  // the buttons never take it
    };
    clique(u'«');
    QTest::keyClicks(p.form1.eSaisie, " ");
    clique(u'à', true);
    QTest::keyClicks(p.form1.eSaisie, " c");
    clique(u'ô');
    QTest::keyClicks(p.form1.eSaisie, "t");
    clique(u'é');
    QTest::keyClicks(p.form1.eSaisie, ", ");
    clique(u'é', true);
    QTest::keyClicks(p.form1.eSaisie, "mile mange un ");
    clique(u'œ');
    QTest::keyClicks(p.form1.eSaisie, "uf. ");
    clique(u'»');
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), QStringLiteral("« À côté, Émile mange un œuf. »"));
    EXPECT_FALSE(palette->bMaj->isChecked());  // "Maj" for one letter
    robot.vus.clear();
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Return);
    ASSERT_FALSE(robot.vus.isEmpty());
    EXPECT_EQ(robot.vus.at(0), "C'est bien, item réussi, continue.");
    EXPECT_EQ(p.form1.lNote->text(), "5");

    // A click while no area can be written in types nothing anywhere.
    QTest::mouseClick(palette->bouton(u'ç'), Qt::LeftButton);
    EXPECT_FALSE(p.form1.eMotATraduire->toPlainText().contains(u'ç'));
}

// bClavier hides and shows the palette; when the teacher has turned the
// palette off, it opens the keyboard chart as before and the window keeps the
// strip only for the reading button.
TEST(TForm1, KeyboardButtonAndTeacherSettingOfThePalette)
{
    Quillthink p;
    const int avecBande = p.form1.height();
    QTest::mouseClick(p.form1.bClavier, Qt::LeftButton);
    EXPECT_TRUE(p.form1.palette->isHidden());
    EXPECT_EQ(p.form1.bClavier->toolTip(), QStringLiteral("Montrer la palette d'accents"));
    QTest::mouseClick(p.form1.bClavier, Qt::LeftButton);
    EXPECT_FALSE(p.form1.palette->isHidden());

    p.etat.PaletteAccents = false;
    p.etat.LectureVoixHaute = false;
    QTest::mouseClick(p.form1.bClavier, Qt::LeftButton);
    EXPECT_TRUE(p.form1.palette->isHidden());
    EXPECT_TRUE(p.form1.bLireAVoixHaute->isHidden());
    EXPECT_EQ(p.form1.height(), p.form1.hauteurSansAides());
    EXPECT_LT(p.form1.height(), avecBande);
}

// A whole run with the keyboard alone, each key sent where the focus is, as
// a pupil who cannot use a mouse (or a screen reader's user) plays: the start
// window's list, the item-count dialog, the answers, the feedback windows,
// F2, the end of the exercise.
TEST(TForm1, AWholeRunWithTheKeyboardAlone)
{
    Quillthink p;
    FakeSynthese synthese;
    p.form1.remplaceSynthese(synthese);
    QStringList vus;
    // The key goes to the control that has the focus in the window.
    QWidget *fenetre = &p.form1;
    auto touche = [&](Qt::Key k) {
        QWidget *focus = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
        if (qEnvironmentVariableIsSet("QUILL_TRACE"))
            std::fprintf(stderr, "key %x to %s %s in %s\n", int(k), focus->metaObject()->className(),
                         qPrintable(focus->objectName()), fenetre->metaObject()->className());
        QTest::keyClick(focus, k);
    };
    SurChaqueModale modales([&](QWidget *w) {
        QWidget *avant = fenetre;
        fenetre = w;
        vus << QString::fromLatin1(w->metaObject()->className());
        if (auto *f = qobject_cast<TForm2 *>(w)) {
            // Tab away from the exercises and round back to them, then down to "animaux".
            touche(Qt::Key_Tab);
            EXPECT_NE(f->focusWidget(), f->eRepertoires);
            for (int i = 0; i < 12 && f->focusWidget() != f->eRepertoires; ++i)
                touche(Qt::Key_Tab);
            ASSERT_EQ(f->focusWidget(), f->eRepertoires);
            for (int i = 0; i < 10 && (!f->eRepertoires->currentItem()
                                       || f->eRepertoires->currentItem()->text() != QStringLiteral("animaux"));
                 ++i)
                touche(Qt::Key_Down);
            touche(Qt::Key_Space);  // chosen, as a click would
            touche(Qt::Key_Return);
        } else if (qobject_cast<TfMsgOuiNonPerso *>(w)) {
            touche(Qt::Key_Tab);  // from "Oui" to "Non, je quitte le logiciel"
            touche(Qt::Key_Space);
        } else {
            touche(Qt::Key_Return);  // OK, the item count
        }
        fenetre = avant;
    });
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.focusWidget() == p.form1.eSaisie; }));
    touche(Qt::Key_F2);
    EXPECT_EQ(synthese.dits, QStringList{QStringLiteral("Traduis en anglais.\nchat")});
    // A wrong answer first, then each prompt's answer until the end.
    QTest::keyClicks(p.form1.eSaisie, QStringLiteral("cta"));
    touche(Qt::Key_Return);
    for (int i = 0; i < 10 && p.form1.isVisible(); ++i) {
        p.form1.eSaisie->clear();
        QTest::keyClicks(p.form1.focusWidget(),
                         p.form1.eMotATraduire->toPlainText() == QStringLiteral("chat") ? QStringLiteral("cat")
                                                                                        : QStringLiteral("dog"));
        touche(Qt::Key_Return);
    }
    EXPECT_TRUE(attendsQue([&] { return !p.form1.isVisible(); }));
    EXPECT_EQ(vus.first(), QStringLiteral("quill::TForm2"));
    EXPECT_EQ(vus.last(), QStringLiteral("quill::TfMsgOuiNonPerso"));
    EXPECT_TRUE(vus.contains(QStringLiteral("quill::TfMessagePerso")));
}

// Nothing cut, nothing out of the window, with the usual text and with the
// largest text a display profile gives (the ctest "..._echelle2" runs it
// again under QT_SCALE_FACTOR=2).
TEST(Disposition, QuillthinkNothingCutAtTheUsualAndTheLargestText)
{
    Quillthink p;
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
    p.form1.appliqueProfil(ProfilAffichage{ProfilAffichage::kTailleMax, ProfilAffichage::Police::OpenDyslexic, true, true});
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
}

// Pictures of the writing aids for the documentation:
//   QUILL_CAPTURES=docs build/tests/test_quillthink --gtest_filter=CapturesAides.*
TEST(CapturesAides, PaletteEtAffichages)
{
    const QString sortie = qEnvironmentVariable("QUILL_CAPTURES");
    if (sortie.isEmpty())
        GTEST_SKIP() << "QUILL_CAPTURES names the output folder";
    const QString destination = QDir(sortie).absolutePath();
    Quillthink p;
    p.dossier.ecritLignes("_Exercices_QTK/phrase.txt",
                          {"Recopie la phrase avec ses accents.", "##", "À côté|« À côté, Émile mange un œuf. »"});
    Robot robot;
    robot.surChoixDossier = ouvreExercice("phrase");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.focusWidget() == p.form1.eSaisie; }));
    QTest::keyClicks(p.form1.eSaisie, "Emile mange un ");
    QTest::mouseClick(p.form1.palette->bouton(u'œ'), Qt::LeftButton);
    QTest::keyClicks(p.form1.eSaisie, "uf");
    QTest::mouseClick(p.form1.palette->bMaj, Qt::LeftButton);
    auto capture = [&](const char *nom) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.form1.grab().save(QDir(destination).absoluteFilePath(QLatin1String(nom))));
    };
    capture("aides-palette.png");
    p.form1.appliqueProfil(ProfilAffichage{200});
    capture("aides-grand-texte.png");
    p.form1.appliqueProfil(ProfilAffichage{150, ProfilAffichage::Police::Configuree, true, true});
    capture("aides-contraste.png");
    p.form1.appliqueProfil(ProfilAffichage{150, ProfilAffichage::Police::OpenDyslexic, true, false});
    capture("aides-opendyslexic.png");
    p.form1.appliqueProfil(ProfilAffichage{});
}
