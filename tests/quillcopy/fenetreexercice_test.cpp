// Quillcopy's exercise window as a pupil uses it: the start window, the model
// with its part in red, "J'ai lu." and "J'ai écrit." with Enter and Escape,
// the feedback windows and the end-of-exercise box, all real windows under
// the offscreen platform.
#include "quillcopy/fenetreexercice.h"

#include "support/accessibilite.h"
#include "support/classeexercice.h"
#include "support/disposition.h"
#include "ui/affichage.h"
#include "ui/apparence.h"
#include "ui/paletteaccents.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Quillcopy over a scratch classroom, with one exercise of two items taken in
// file order: a sentence cut in two parts, then a single part.
struct Quillcopy : ClasseExercice<TForm1> {
    Quillcopy() : ClasseExercice(Programme::quillcopy())
    {
        dossier.ecritLignes("_Exercices_QCY/copie.txt", {"ORDRE", "Le chat/ dort.", "Il pleut."});
    }

    // The window opened on "copie", showing its first item.
    void ouvre(Robot &robot)
    {
        robot.surChoixDossier = ouvreExercice("copie");
        form1.show();
        ASSERT_TRUE(attendsQue([&] { return !form1.eModele->toPlainText().isEmpty(); }));
        QApplication::setActiveWindow(&form1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    }
};

// The characters of the area drawn in red, as [start, end) ranges.
QList<std::pair<int, int>> partiesRouges(QTextEdit *e)
{
    QList<std::pair<int, int>> rouges;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().foreground().color() == QColor(Qt::red))
                rouges << std::pair{f.position(), f.position() + f.length()};
        }
    }
    return rouges;
}

using Etat = std::tuple<bool, bool, bool>;  // bJEcoute, bJaiEcrit, eSaisie enabled
Etat etat(const TForm1 &f) { return {f.bJEcoute->isEnabled(), f.bJaiEcrit->isEnabled(), f.eSaisie->isEnabled()}; }
const Etat kObservation{true, false, false};
const Etat kEcriture{false, true, true};
const Etat kArret{false, false, false};

}  // namespace

TEST(TForm1Quillcopy, ControlsInTheirPlaces)
{
    Quillcopy p;
    // The controls' window, and the strip of writing aids that it grows by.
    EXPECT_EQ(p.form1.hauteurSansAides(), 431);
    EXPECT_EQ(p.form1.size(), QSize(631, 431 + PaletteAccents::kHauteur + 8));
    // A screen reader finds a French name on every control the pupil can reach.
    EXPECT_EQ(controlesSansNom(&p.form1), QStringList());
    const std::pair<const char *, QRect> places[] = {
        {"eModele", {134, 104, 491, 123}}, {"eSaisie", {134, 289, 491, 123}}, {"bJEcoute", {135, 234, 185, 47}},
        {"bClavier", {345, 234, 73, 47}},  {"bJaiEcrit", {441, 234, 185, 47}}, {"bStop", {586, 11, 39, 41}},
    };
    for (const auto &[nom, place] : places) {
        const auto *controle = p.form1.findChild<QWidget *>(QLatin1String(nom));
        ASSERT_NE(controle, nullptr) << nom;
        EXPECT_EQ(controle->geometry(), place) << nom;
    }
    EXPECT_TRUE(p.form1.eModele->isReadOnly());
    EXPECT_FALSE(p.form1.eSaisie->isReadOnly());
    EXPECT_EQ(p.form1.bJEcoute->toolTip(), "Observe la partie écrite en rouge, puis clique sur ce bouton.");
    EXPECT_EQ(p.form1.bClavier->toolTip(), "Comment saisir un accent ?");
    EXPECT_EQ(etat(p.form1), (Etat{false, false, true}));
    EXPECT_EQ(p.form1.Timer1->interval(), 1000);
    EXPECT_EQ(p.form1.findChild<QTextEdit *>("eMotATraduire"), nullptr);
}

TEST(TForm1Quillcopy, AShortExerciseFromTheStartWindowToTheEnd)
{
    Quillcopy p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    EXPECT_EQ(robot.vus, (QStringList{"TForm2", "TfChoixNbItems"}));
    EXPECT_EQ(p.form1.windowTitle(), "Quillcopy - Version 3.7 - Elève : Visiteur");
    EXPECT_EQ(p.form1.lDossierCourant->text(), "copie");
    EXPECT_EQ(p.form1.lNoteMaxi->text(), "10");

    // Observing: the first part is red, nothing else.
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Le chat dort.");
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{0, 7}}));
    EXPECT_FALSE(p.form1.eModele->textCursor().hasSelection());
    EXPECT_EQ(etat(p.form1), kObservation);
    EXPECT_FALSE(p.form1.Timer1->isActive());

    // Enter on the window is "J'ai lu.": the model disappears, the clock starts.
    robot.vus.clear();
    QTest::keyClick(&p.form1, Qt::Key_Return);
    EXPECT_TRUE(p.form1.eModele->toPlainText().isEmpty());
    EXPECT_EQ(etat(p.form1), kEcriture);
    EXPECT_TRUE(p.form1.eSaisie->hasFocus());
    EXPECT_TRUE(p.form1.Timer1->isActive());

    // A wrong part: Enter validates without typing a line break; the attempt
    // stays, selected, so that typing replaces it.
    tape(p.form1.eSaisie, "Le cha");
    EXPECT_EQ(robot.vus, QStringList{"As-tu bien saisi la partie écrite en rouge ? Essaie encore."});
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "Le cha");
    EXPECT_EQ(p.form1.eSaisie->textCursor().selectedText(), "Le cha");
    EXPECT_EQ(p.form1.lBonus->text(), "3");
    EXPECT_EQ(etat(p.form1), kEcriture);

    // Right: back to observing, the second part in red behind the first,
    // which stays written.
    robot.vus.clear();
    tape(p.form1.eSaisie, "Le chat", Qt::Key_Enter);
    EXPECT_EQ(robot.vus, QStringList{"C'est bien, continue."});
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "Le chat");
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Le chat dort.");
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{7, 13}}));
    EXPECT_EQ(etat(p.form1), kObservation);

    // Enter in the model area is "J'ai lu." too; the pupil writes behind
    // what is written.
    QTest::keyClick(p.form1.eModele, Qt::Key_Return);
    EXPECT_EQ(etat(p.form1), kEcriture);
    EXPECT_EQ(p.form1.eSaisie->textCursor().position(), 7);
    robot.vus.clear();
    tape(p.form1.eSaisie, " dort.");
    EXPECT_EQ(robot.vus, QStringList{"C'est bien, item réussi, continue."});
    EXPECT_EQ(p.form1.lNote->text(), "3");
    // ORDRE: the item comes back at once, for one point; its second part,
    // right at the first attempt, is filled in behind the first.
    EXPECT_EQ(p.form1.lBonus->text(), "1");
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{0, 7}}));
    QTest::keyClick(&p.form1, Qt::Key_Enter);
    robot.vus.clear();
    tape(p.form1.eSaisie, "Le chat");
    EXPECT_EQ(robot.vus, QStringList{"C'est bien, item réussi, continue."});
    EXPECT_EQ(p.form1.lNote->text(), "4");
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Il pleut.");
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{0, 9}}));
    EXPECT_EQ(etat(p.form1), kObservation);

    // Escape opens the quit dialog; "Reprendre l'exercice" goes back.
    robot.vus.clear();
    QTest::keyClick(p.form1.eModele, Qt::Key_Escape);
    EXPECT_EQ(robot.vus, QStringList{"TfQuitter"});
    EXPECT_TRUE(p.form1.isVisible());
    EXPECT_EQ(etat(p.form1), kObservation);

    // The last item ends the exercise; "Non, je quitte le logiciel" closes.
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    robot.vus.clear();
    tape(p.form1.eSaisie, "Il pleut.");
    ASSERT_EQ(robot.vus.size(), 2);
    EXPECT_EQ(robot.vus.at(0), "C'est bien, item réussi, continue.");
    EXPECT_TRUE(robot.vus.at(1).startsWith("Bravo  !")) << robot.vus.at(1).toStdString();
    EXPECT_TRUE(robot.vus.at(1).endsWith("avec un score de 9 points sur 10.")) << robot.vus.at(1).toStdString();
    EXPECT_FALSE(p.form1.isVisible());
    EXPECT_FALSE(p.form1.Timer1->isActive());
    EXPECT_EQ(etat(p.form1), kArret);
}

TEST(TForm1Quillcopy, FromTheFourthWrongPartTheModelStaysWhileThePupilWrites)
{
    Quillcopy p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    for (int essai = 1; essai <= 4; ++essai)
        tape(p.form1.eSaisie, "Le rat");
    ASSERT_EQ(robot.vus.size(), 2 + 5);
    EXPECT_EQ(robot.vus.last(), "Observe bien la partie écrite en rouge et recopie-la.");
    // The second wrong validation showed the model for 3 s.
    EXPECT_EQ(p.attente.attentes, QList<int>{3000});
    EXPECT_EQ(p.form1.eModele->toPlainText(), "Le chat dort.");
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{0, 7}}));
    EXPECT_EQ(etat(p.form1), kEcriture);
    EXPECT_EQ(p.form1.eSaisie->textCursor().selectedText(), "Le rat");

    // Typing replaces the selected attempt.
    robot.vus.clear();
    tape(p.form1.eSaisie, "Le chat");
    EXPECT_EQ(robot.vus, QStringList{"C'est bien, continue."});
    EXPECT_EQ(p.form1.lBonus->text(), "0");
    EXPECT_EQ(partiesRouges(p.form1.eModele), (QList<std::pair<int, int>>{{7, 13}}));
}

TEST(TForm1Quillcopy, LeavingTheModelEmptiesTheClipboard)
{
    Quillcopy p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    QGuiApplication::clipboard()->setText("Le chat");
    p.form1.eModele->setFocus();
    p.form1.eSaisie->setFocus();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(TForm1Quillcopy, TheConfiguredFontAndNonBreakingSpacesAreKept)
{
    Quillcopy p;
    p.dossier.ecrit("quillcopy.ini", "Bruitage = Non\r\nRepertoire Textes = \r\nPOLICE = Arial\r\n"
                                     "TAILLE POLICE = 16\r\nRespect Espaces = Oui\r\n");
    p.dossier.ecritLignes("_Exercices_QCY/copie.txt", {"Bonjour\u00A0!"});
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTextCursor c(p.form1.eModele->document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().font().family(), "Arial");
    EXPECT_EQ(c.charFormat().font().pointSize(), 16);

    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    robot.vus.clear();
    tape(p.form1.eSaisie, "Bonjour\u00A0!");
    ASSERT_FALSE(robot.vus.isEmpty());
    EXPECT_EQ(robot.vus.first(), "C'est bien, item réussi, continue.");
}

TEST(TForm1Quillcopy, ARedPartFarDownALongModelIsScrolledIntoView)
{
    Quillcopy p;
    QStringList lignes;
    for (int i = 1; i <= 12; ++i)
        lignes << QStringLiteral("Ligne numero %1 du long texte a recopier. ").arg(i);
    p.dossier.ecritLignes("_Exercices_QCY/copie.txt", {lignes.join(QString()) + "/La fin."});
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTextEdit *modele = p.form1.eModele;
    // Where the red part starts, in view.
    const auto debutVisible = [modele](int debut) {
        QTextCursor c(modele->document());
        c.setPosition(debut);
        return modele->viewport()->rect().contains(modele->cursorRect(c).center());
    };
    ASSERT_GT(modele->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(debutVisible(0));

    QTest::keyClick(&p.form1, Qt::Key_Return);
    const QString premiere = lignes.join(QString());
    tape(p.form1.eSaisie, premiere);
    ASSERT_EQ(robot.vus.last(), "C'est bien, continue.");
    EXPECT_EQ(partiesRouges(modele), (QList<std::pair<int, int>>{{premiere.size(), premiere.size() + 7}}));
    EXPECT_GT(modele->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(debutVisible(premiere.size()));
    EXPECT_FALSE(modele->textCursor().hasSelection());
}

// Pictures of the window for the documentation, skipped in ordinary runs:
//   QUILL_CAPTURES=docs build/tests/test_quillcopy --gtest_filter=Captures.*
TEST(Captures, Quillcopy)
{
    const QString sortie = qEnvironmentVariable("QUILL_CAPTURES");
    if (sortie.isEmpty())
        GTEST_SKIP() << "QUILL_CAPTURES names the output folder";
    // Absolute now: a run makes the exercise root the current folder.
    const QDir destination(QDir(sortie).absolutePath());
    Quillcopy p;
    p.dossier.ecritLignes("_Exercices_QCY/copie.txt",
                          {"Le petit chat/ dort au soleil/ sur le mur du jardin."});
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    tape(p.form1.eModele, QString());  // "J'ai lu."
    tape(p.form1.eSaisie, "Le petit chat");
    QTest::qWait(100);
    EXPECT_TRUE(p.form1.grab().save(destination.absoluteFilePath("quillcopy-observation.png")));
    tape(p.form1.eModele, QString());
    QTest::keyClicks(p.form1.eSaisie, " dort au soliel");
    QTest::qWait(1200);  // the clock shows a little time
    EXPECT_TRUE(p.form1.grab().save(destination.absoluteFilePath("quillcopy-ecriture.png")));
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_TRUE(p.form1.grab().save(destination.absoluteFilePath("quillcopy-erreur.png")));
}

TEST(TForm1Quillcopy, PastedLinesArriveAsOneLine)
{
    Quillcopy p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    ASSERT_TRUE(p.form1.eSaisie->hasFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("Le\nchat\r\n\tdort"));
    QTest::keyClick(p.form1.eSaisie, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "Le chat  dort");  // CR LF is one break
    EXPECT_EQ(p.form1.eSaisie->document()->blockCount(), 1);
    EXPECT_EQ(p.form1.eSaisie->textCursor().position(), 13);
}

// The program empties the clipboard itself when the pupil leaves the model:
// a paste then, or of something that is not text, adds nothing and the run
// goes on.
TEST(TForm1Quillcopy, PastingNothingOrAPictureAddsNothing)
{
    Quillcopy p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot));
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    ASSERT_TRUE(p.form1.eSaisie->hasFocus());
    ASSERT_NO_FATAL_FAILURE(colleRien(p.form1.eSaisie));
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "");
    tape(p.form1.eSaisie, "Le chat");
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "Le chat");
}

// The pupil's display profile, read from the pupil's file when a run starts:
// the model and the writing area twice as big in OpenDyslexic with spaced
// lines, dark on white without the background picture; every control stays
// inside the window.
TEST(TForm1Quillcopy, ThePupilsDisplayProfile)
{
    Quillcopy p;
    affichage::profilVisiteur() = ProfilAffichage{200, ProfilAffichage::Police::OpenDyslexic, true, true};
    Robot robot;
    p.ouvre(robot);
    affichage::profilVisiteur() = ProfilAffichage{};
    EXPECT_EQ(p.form1.profil().taille, 200);
    const QFont configuree = apparence::versQFont(p.etat.FontDialog1);
    QTextCursor c(p.form1.eModele->document());
    c.setPosition(1);
    EXPECT_DOUBLE_EQ(c.charFormat().font().pointSizeF(), 2 * configuree.pointSizeF());
    EXPECT_EQ(c.charFormat().font().families().value(0), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(c.blockFormat().lineHeight(), 150);
    EXPECT_EQ(p.form1.eSaisie->palette().color(QPalette::Base), QColor(Qt::white));
    const QImage fond = p.form1.grab().toImage();
    const QPoint titre = p.form1.lDossierCourant->geometry().topLeft() + QPoint(2, 2);
    EXPECT_EQ(fond.pixelColor(titre), QColor(Qt::white));  // no picture behind the title
    for (QWidget *w : p.form1.findChildren<QWidget *>())
        if (w->parentWidget() == &p.form1 && !w->isHidden())
            EXPECT_TRUE(p.form1.rect().contains(w->geometry())) << w->objectName().toStdString();
    tape(p.form1.eModele, "", Qt::Key_Return);  // "J'ai lu."
    EXPECT_DOUBLE_EQ(p.form1.eSaisie->currentCharFormat().font().pointSizeF(), 2 * configuree.pointSizeF());
}

// Nothing cut, nothing out of the window, with the usual text and with the
// largest text a display profile gives (the ctest "..._echelle2" runs it
// again under QT_SCALE_FACTOR=2).
TEST(Disposition, QuillcopyNothingCutAtTheUsualAndTheLargestText)
{
    Quillcopy p;
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
    p.form1.appliqueProfil(ProfilAffichage{ProfilAffichage::kTailleMax, ProfilAffichage::Police::OpenDyslexic, true, true});
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
}

namespace {

// "copie" copied by Léa of CM1 with real keys, a wrong part on the way, the
// mistakes analysed or not: every file of her group folder afterwards.
QMap<QString, QByteArray> copieJouee(bool analyse)
{
    Quillcopy p;
    p.dossier.ecrit("quillcopy.ini", "Bruitage = Non\r\nActif = Non\r\nRepertoire Textes = \r\n"
                                     "Repertoire Bilans = \r\n");
    p.dossier.ecritLignes("_Bilans/CM1/Léa_Pwd.txt", {"soleil"});
    p.etat.AnalyseErreurs = analyse;
    Robot robot;
    const auto exercice = ouvreExercice("copie");
    robot.surChoixDossier = [=](QWidget *w) {
        auto *f = static_cast<TForm2 *>(w);
        f->cChoixGroupe->setFocus();
        QTest::keyClick(f->cChoixGroupe, Qt::Key_Down);
        f->cChoixUtilisateur->setFocus();
        QTest::keyClick(f->cChoixUtilisateur, Qt::Key_Down);
        exercice(w);
    };
    p.form1.show();
    if (!attendsQue([&] { return !p.form1.eModele->toPlainText().isEmpty(); })) {
        ADD_FAILURE() << robot.vus.join(',').toStdString();
        return {};
    }
    QApplication::setActiveWindow(&p.form1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p.form1));
    EXPECT_EQ(p.form1.windowTitle(), "Quillcopy - Version 3.7 - Elève : Léa");
    // Observed 6 s, then a part written wrong, then right; the second part
    // without its full stop first; the item comes back for its first part.
    p.horloge.avance(6);
    QTest::keyClick(&p.form1, Qt::Key_Return);
    p.horloge.avance(5);
    tape(p.form1.eSaisie, "Le chats");
    tape(p.form1.eSaisie, "Le chat");
    p.horloge.avance(2);
    QTest::keyClick(&p.form1, Qt::Key_Return);
    p.horloge.avance(3);
    tape(p.form1.eSaisie, " dort");
    tape(p.form1.eSaisie, " dort.");
    QTest::keyClick(&p.form1, Qt::Key_Return);
    tape(p.form1.eSaisie, "Le chat");
    QTest::keyClick(&p.form1, Qt::Key_Return);
    tape(p.form1.eSaisie, " dort.");
    QTest::keyClick(&p.form1, Qt::Key_Return);
    tape(p.form1.eSaisie, "Il pleut.");
    EXPECT_FALSE(p.form1.isVisible()) << robot.vus.join(',').toStdString();
    QMap<QString, QByteArray> fichiers;
    for (const QString &nom : QDir(p.dossier.chemin("_Bilans/CM1")).entryList(QDir::Files))
        fichiers.insert(nom, p.dossier.lit("_Bilans/CM1/" + nom));
    return fichiers;
}

}  // namespace

TEST(TForm1Quillcopy, TheMistakesFileIsAllTheAnalysisAddsToACopy)
{
    QMap<QString, QByteArray> avec = copieJouee(true);
    const QMap<QString, QByteArray> sans = copieJouee(false);
    ASSERT_TRUE(avec.contains("Léa_QCY_Erreurs.txt")) << avec.keys().join(',').toStdString();
    const QStringList lignes = QString::fromLatin1(avec.take("Léa_QCY_Erreurs.txt")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(avec, sans);
    EXPECT_TRUE(avec.contains("Léa_QCY_Detail.txt"));
    // Each validation with its words; the mistakes of the wrong ones, named
    // against the part to write; each part copied right with its seconds
    // observing, models shown again, words and seconds writing. Without the
    // dictionary, "chats" is an agreement by its ending alone, and says so.
    const QStringList attendues = {
        "09/03/2026 09:30:11\tcopie\tLe chat/ dort.\t1\tessai faux\t2\t2",
        "09/03/2026 09:30:11\tcopie\tLe chat/ dort.\t1\taccord\tchat\tchats\taccord",
        "09/03/2026 09:30:11\tcopie\tLe chat/ dort.\t2\tessai juste\t2",
        "09/03/2026 09:30:11\tcopie\tLe chat/ dort.\t2\tpartie\t6\t0\t2\t5",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tessai faux\t1\t1",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tponctuation\t.\t",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t2\tessai juste\t1",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t2\tpartie\t2\t0\t1\t3",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tessai juste\t2",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tpartie\t0\t0\t2\t0",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tessai juste\t1",
        "09/03/2026 09:30:16\tcopie\tLe chat/ dort.\t1\tpartie\t0\t0\t1\t0",
        "09/03/2026 09:30:16\tcopie\tIl pleut.\t1\tessai juste\t2",
        "09/03/2026 09:30:16\tcopie\tIl pleut.\t1\tpartie\t0\t0\t2\t0",
    };
    EXPECT_EQ(lignes, attendues) << lignes.join('\n').toStdString();
}
