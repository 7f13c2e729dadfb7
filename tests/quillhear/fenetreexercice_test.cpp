// Quillhear's exercise window as a pupil uses it: the start window, listening,
// writing with Enter and Escape, the answer area after wrong answers, the
// item's text and picture, the feedback windows and the end-of-exercise box,
// all real windows under the offscreen platform; the sounds go to a fake
// player.
#include "quillhear/fenetreexercice.h"

#include "exercices/exercicequillhear.h"

#include "support/accessibilite.h"
#include "support/classeexercice.h"
#include "support/disposition.h"
#include "ui/paletteaccents.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

void ecritImage(const QString &fichier, QSize taille, const char *format)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(fichier, format)) << fichier.toStdString();
}

// What the answer area held each time a feedback window showed.
class ReponsesVues : public QObject
{
public:
    explicit ReponsesVues(const QTextEdit *eModele) : m_eModele(eModele) { qApp->installEventFilter(this); }
    ~ReponsesVues() override { qApp->removeEventFilter(this); }
    QStringList vues;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TfMessagePerso *>(objet))
            vues << m_eModele->toPlainText();
        return false;
    }

private:
    const QTextEdit *m_eModele;
};

// Quillhear over a scratch classroom: a dictation "dictee" of two sounds,
// "chat" with its text and picture, and "chien"; the pupil Léa of CM1, whose
// password is not asked.
struct Quillhear : ClasseExercice<TForm1> {
    Quillhear() : ClasseExercice(Programme::quillhear())
    {
        dossier.ecrit("quillhear.ini", "Bruitage = Non\r\nActif = Non\r\nTemps Lecture = 2\r\nRepertoire = \r\n"
                                          "Bilan = \r\n");
        dossier.ecrit("_Exercices_QHR/dictee/chien.wav", "RIFF");
        dossier.ecrit("_Exercices_QHR/dictee/chat.wav", "RIFF");
        dossier.ecritLignes("_Exercices_QHR/dictee/CHAT.TXT", {"Le chat dort.", "Il rêve de souris."});
        ecritImage(dossier.chemin("_Exercices_QHR/dictee/chat.jpg"), {100, 400}, "JPG");
        ecritImage(dossier.chemin("qll_pardefaut.bmp"), {40, 40}, "BMP");
        dossier.ecritLignes("_Bilans/CM1/Léa_Pwd.txt", {"soleil"});
    }

    // The window opened on "dictee", waiting for the pupil to listen; Léa of
    // CM1 chosen with the keyboard when `eleve`.
    void ouvre(Robot &robot, bool eleve)
    {
        const auto exercice = ouvreExercice("dictee");
        robot.surChoixDossier = [=](QWidget *w) {
            if (eleve) {
                auto *f = static_cast<TForm2 *>(w);
                f->cChoixGroupe->setFocus();
                QTest::keyClick(f->cChoixGroupe, Qt::Key_Down);
                f->cChoixUtilisateur->setFocus();
                QTest::keyClick(f->cChoixUtilisateur, Qt::Key_Down);
            }
            exercice(w);
        };
        form1.show();
        ASSERT_TRUE(attendsQue([&] { return form1.bJEcoute->isEnabled(); })) << robot.vus.join(',').toStdString();
        QApplication::setActiveWindow(&form1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1));
    }

    QString son(const QString &nom) const { return dossier.chemin("_Exercices_QHR/dictee/" + nom); }
};

using Etat = std::tuple<bool, bool, bool>;  // bJEcoute, bJaiEcrit, eSaisie enabled
Etat etat(const TForm1 &f) { return {f.bJEcoute->isEnabled(), f.bJaiEcrit->isEnabled(), f.eSaisie->isEnabled()}; }
const Etat kAttenteEcoute{true, false, false};
const Etat kEcriture{true, true, true};
const Etat kArret{false, false, false};

}  // namespace

TEST(TForm1Quillhear, ControlsInTheirPlaces)
{
    Quillhear p;
    // The controls' window, and the strip of writing aids that it grows by.
    EXPECT_EQ(p.form1.hauteurSansAides(), 429);
    EXPECT_EQ(p.form1.size(), QSize(628, 429 + PaletteAccents::kHauteur + 8));
    // A screen reader finds a French name on every control the pupil can reach.
    EXPECT_EQ(controlesSansNom(&p.form1), QStringList());
    const std::pair<const char *, QRect> places[] = {
        {"eModele", {223, 101, 402, 44}},  {"eSaisie", {131, 215, 494, 44}},    {"bJEcoute", {131, 155, 185, 47}},
        {"bClavier", {340, 155, 73, 47}},  {"bJaiEcrit", {439, 155, 185, 47}},  {"mMessage", {131, 267, 329, 161}},
        {"iExplication", {467, 267, 160, 160}}, {"bStop", {586, 11, 39, 41}},
    };
    for (const auto &[nom, place] : places) {
        const auto *controle = p.form1.findChild<QWidget *>(QLatin1String(nom));
        ASSERT_NE(controle, nullptr) << nom;
        EXPECT_EQ(controle->geometry(), place) << nom;
    }
    EXPECT_EQ(p.form1.Label3->text(), "J'observe");
    EXPECT_EQ(p.form1.Label3->pos(), QPoint(132, 114));
    EXPECT_EQ(p.form1.bClavier->toolTip(), "Comment écrire un accent ?");
    EXPECT_EQ(etat(p.form1), kArret);
    EXPECT_FALSE(p.form1.eModele->isEnabled());
    EXPECT_TRUE(p.form1.mMessage->isReadOnly());
    EXPECT_EQ(p.form1.mMessage->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(p.form1.Timer1->interval(), 1000);
    // No start-up picture beside the program: hidden.
    EXPECT_TRUE(p.form1.iExplication->isHidden());
}

TEST(TForm1Quillhear, AtCreationTheStartUpPictureShowsAndNothingMovesOnDisk)
{
    Dossier d;
    d.ecrit("_Exercices_QHR/ancienne/chat.wav", "RIFF");
    d.ecrit("_medias/nouvelle/loup.wav", "RIFF");
    ecritImage(d.chemin("qll_pardefaut.jpg"), {320, 200}, "JPG");
    EtatSession etat;
    FakeMessages messages;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeAttente attente;
    FakeBureau bureau;
    TForm1 form1(etat, Programme::quillhear(), d.chemin(), {messages, horloge, hasard, attente, bureau});

    // The folders of sounds take their places at the first activation.
    EXPECT_TRUE(d.existe("_medias/nouvelle/loup.wav"));
    EXPECT_FALSE(d.existe("_Exercices_QHR/nouvelle"));
    // Scaled down in proportion to the 160 x 160 square.
    ASSERT_FALSE(form1.iExplication->isHidden());
    EXPECT_EQ(form1.iExplication->pixmap().size(), QSize(160, 100));
    EXPECT_TRUE(form1.mMessage->toPlainText().isEmpty());
    EXPECT_TRUE(messages.recus.isEmpty());
}

TEST(TForm1Quillhear, AtTheFirstActivationTheMediasFolderTakesItsPlaceBeforeTheRootIsRead)
{
    Quillhear p;
    p.dossier.ecrit("_medias/nouvelle/loup.wav", "RIFF");
    Robot robot;
    robot.surChoixDossier = ouvreExercice("nouvelle");
    p.form1.show();
    ASSERT_TRUE(attendsQue([&] { return p.form1.bJEcoute->isEnabled(); })) << robot.vus.join(',').toStdString();
    EXPECT_EQ(p.form1.lDossierCourant->text(), "nouvelle");
    EXPECT_FALSE(p.dossier.existe("_medias"));
    EXPECT_TRUE(p.dossier.existe("_Exercices_QHR/nouvelle/loup.wav"));
    EXPECT_TRUE(p.dossier.existe("_Exercices_QHR/dictee/chat.wav"));
    EXPECT_TRUE(p.messages.recus.isEmpty());
}

TEST(TForm1Quillhear, ASoundTheWindowsPlayerCannotReadIsToldToThePupil)
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    Quillhear p;
    const QString faux = p.dossier.ecrit("faux.wav", QByteArray("pas un son\r\n").repeated(40));
    p.form1.son.joue(faux);
    ASSERT_TRUE(attendsQue([&] { return !p.messages.recus.isEmpty(); }));
    EXPECT_EQ(p.messages.textes(), QStringList{MessageSonIllisible(faux)});
}

TEST(TForm1Quillhear, ADictationFromTheStartWindowToTheEnd)
{
    Quillhear p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot, true));
    ReponsesVues reponses(p.form1.eModele);
    // Two items: no item-count dialog.
    EXPECT_EQ(robot.vus, QStringList{"TForm2"});
    EXPECT_EQ(p.form1.lDossierCourant->text(), "dictee");
    EXPECT_EQ(p.form1.lNoteMaxi->text(), "10");
    EXPECT_EQ(etat(p.form1), kAttenteEcoute);
    EXPECT_FALSE(p.form1.Timer1->isActive());
    EXPECT_EQ(p.form1.iExplication->pixmap().size(), QSize(40, 40));
    robot.vus.clear();

    // Listening plays the item's sound from its folder, brings its text and
    // picture and starts the clock; listening again adds nothing.
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    EXPECT_EQ(p.sons.joues, (QStringList{p.son("chat.wav"), p.son("chat.wav")}));
    EXPECT_EQ(p.form1.mMessage->toPlainText(), "Le chat dort.\nIl rêve de souris.");
    EXPECT_EQ(p.form1.iExplication->pixmap().size(), QSize(40, 160));
    EXPECT_TRUE(p.form1.Timer1->isActive());
    EXPECT_EQ(etat(p.form1), kEcriture);
    EXPECT_TRUE(p.form1.eSaisie->hasFocus());

    // Right at once, with a capital.
    p.horloge.avance(4);
    tape(p.form1.eSaisie, "Chat", Qt::Key_Enter);
    EXPECT_EQ(robot.vus, QStringList{"C'est bien, continue."});
    EXPECT_EQ(p.form1.lNote->text(), "5");
    EXPECT_TRUE(p.form1.eSaisie->toPlainText().isEmpty());
    EXPECT_EQ(etat(p.form1), kAttenteEcoute);
    // The next item starts bare: no text, the item's default picture.
    EXPECT_TRUE(p.form1.mMessage->toPlainText().isEmpty());
    EXPECT_EQ(p.form1.iExplication->pixmap().size(), QSize(40, 40));

    // Enter on the window listens while nothing is to be written.
    QTest::keyClick(&p.form1, Qt::Key_Return);
    EXPECT_EQ(p.sons.joues.last(), p.son("chien.wav"));
    ASSERT_EQ(etat(p.form1), kEcriture);

    // A wrong answer: Enter validates without a line break, the answer area
    // stays empty, and the text is selected so that typing replaces it.
    robot.vus.clear();
    tape(p.form1.eSaisie, "chein");
    EXPECT_EQ(robot.vus, QStringList{"Ce n'est pas la bonne réponse. Essaie encore."});
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "chein");
    EXPECT_EQ(p.form1.eSaisie->textCursor().selectedText(), "chein");
    EXPECT_EQ(p.form1.lBonus->text(), "3");

    // Wrong answers two, three and four: the answer shows for a while, then
    // until the item is right. An empty answer counts: the pupil rubs out
    // the selected attempt.
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Backspace);
    tape(p.form1.eSaisie, "");
    EXPECT_EQ(p.attente.attentes, QList<int>{2000});
    EXPECT_TRUE(p.form1.eModele->toPlainText().isEmpty());
    tape(p.form1.eSaisie, "chiens");
    tape(p.form1.eSaisie, "shien");
    EXPECT_EQ(robot.vus, (QStringList{"Ce n'est pas la bonne réponse. Essaie encore.",
                                      "Non, la bonne réponse va s'afficher puis disparaître.",
                                      "Observe la réponse, puis clique sur <OK>.", "J'essaie encore.",
                                      "Observe bien la réponse."}));
    EXPECT_EQ(reponses.vues, (QStringList{"", "", "", "", "chien", ""}));
    EXPECT_EQ(p.form1.eModele->toPlainText(), "chien");
    EXPECT_EQ(p.form1.lBonus->text(), "0");
    EXPECT_EQ(etat(p.form1), kEcriture);

    // Right at last: the answer area empties; the item comes back, worth one
    // point.
    tape(p.form1.eSaisie, "chien");
    EXPECT_TRUE(p.form1.eModele->toPlainText().isEmpty());
    EXPECT_EQ(p.form1.lBonus->text(), "1");
    EXPECT_EQ(p.form1.lNote->text(), "5");

    // Escape on the window opens the quit dialog; "Reprendre" goes back.
    robot.vus.clear();
    QTest::keyClick(&p.form1, Qt::Key_Escape);
    EXPECT_EQ(robot.vus, QStringList{"TfQuitter"});
    EXPECT_TRUE(p.form1.isVisible());
    EXPECT_EQ(etat(p.form1), kAttenteEcoute);

    // The last item ends the exercise; "Non" closes the program.
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    EXPECT_EQ(p.sons.joues.last(), p.son("chien.wav"));
    robot.vus.clear();
    QTest::keyClicks(p.form1.eSaisie, "chien");
    QTest::mouseClick(p.form1.bJaiEcrit, Qt::LeftButton);
    ASSERT_EQ(robot.vus.size(), 2);
    EXPECT_EQ(robot.vus.at(0), "C'est bien, continue.");
    EXPECT_TRUE(robot.vus.at(1).startsWith("Bravo Léa !")) << robot.vus.at(1).toStdString();
    EXPECT_TRUE(robot.vus.at(1).endsWith("avec un score de 6 points sur 10.")) << robot.vus.at(1).toStdString();
    EXPECT_FALSE(p.form1.isVisible());
    EXPECT_FALSE(p.form1.Timer1->isActive());
    EXPECT_EQ(etat(p.form1), kArret);

    // What the run left in Léa's files.
    const QStringList detail = p.dossier.litLignes("_Bilans/CM1/Léa_QHR_Detail.txt");
    ASSERT_GE(detail.size(), 4) << detail.join('\n').toStdString();
    EXPECT_EQ(detail.at(0), "09/03/2026 à 09:30:00 - 2 items - Exercice sur [dictee]");
    EXPECT_TRUE(detail.at(1).startsWith("Chat : [")) << detail.at(1).toStdString();
    EXPECT_TRUE(detail.at(1).endsWith(" - 1 essai]")) << detail.at(1).toStdString();
    EXPECT_TRUE(detail.at(2).startsWith("chien : chein - ... - chiens - shien [")) << detail.at(2).toStdString();
    EXPECT_TRUE(detail.at(2).endsWith(" - 5 essais]")) << detail.at(2).toStdString();
    EXPECT_TRUE(detail.at(3).startsWith("chien : [")) << detail.at(3).toStdString();
    EXPECT_TRUE(detail.at(3).endsWith(" - 1 essai (déjà tenté)]")) << detail.at(3).toStdString();
    EXPECT_TRUE(detail.contains("Score : 6/10.")) << detail.join('\n').toStdString();
    const QStringList exos = p.dossier.litLignes("_Bilans/CM1/Léa_QHR_Exos.txt");
    ASSERT_FALSE(exos.isEmpty());
    EXPECT_TRUE(exos.last().endsWith("dictee")) << exos.last().toStdString();
    // The success table, keyed by what Léa typed: "chat", right at once;
    // "chien" had no entry to mark.
    EXPECT_EQ(p.dossier.litLignes("_Bilans/CM1/Léa_QHR_Reussites.txt"), QStringList{"chat|1"});
}

TEST(TForm1Quillhear, AStrangePictureHidesAndNoLineBreakGetsIntoTheWritingArea)
{
    Quillhear p;
    // Not a picture: the item's picture area hides without a fault.
    p.dossier.ecrit("_Exercices_QHR/dictee/chat.jpg", "pas une image");
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot, false));
    EXPECT_FALSE(p.form1.iExplication->isHidden());
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    EXPECT_TRUE(p.form1.iExplication->isHidden());

    QGuiApplication::clipboard()->setText("le\nchien\r\n");
    p.form1.eSaisie->paste();
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "le chien ");
    // The visitor leaves nothing in the results folder.
    EXPECT_FALSE(p.dossier.existe("_Bilans/CM1/Léa_QHR_Detail.txt"));
}

// The writing area takes a paste as the run reads the answer, tabs and
// paragraph breaks included; nothing without text gets in, and the run goes
// on.
TEST(TForm1Quillhear, APasteArrivesAsOneLineAndNothingWithoutTextGetsIn)
{
    Quillhear p;
    Robot robot;
    ASSERT_NO_FATAL_FAILURE(p.ouvre(robot, false));
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    ASSERT_TRUE(p.form1.eSaisie->hasFocus());
    ASSERT_NO_FATAL_FAILURE(colleRien(p.form1.eSaisie));
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "");
    QGuiApplication::clipboard()->setText(QStringLiteral("le\tchat\u2029"));
    QTest::keyClick(p.form1.eSaisie, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p.form1.eSaisie->toPlainText(), "le chat ");
    EXPECT_EQ(p.form1.eSaisie->document()->blockCount(), 1);
}

// Nothing cut, nothing out of the window, with the usual text and with the
// largest text a display profile gives (the ctest "..._echelle2" runs it
// again under QT_SCALE_FACTOR=2).
TEST(Disposition, QuillhearNothingCutAtTheUsualAndTheLargestText)
{
    Quillhear p;
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
    p.form1.appliqueProfil(ProfilAffichage{ProfilAffichage::kTailleMax, ProfilAffichage::Police::OpenDyslexic, true, true});
    EXPECT_EQ(defautsDeDisposition(&p.form1), QStringList());
}

namespace {

// The dictation played by Léa with real keys, the mistakes analysed or not:
// every file of her group folder afterwards, by name.
QMap<QString, QByteArray> dicteeJouee(bool analyse)
{
    Quillhear p;
    p.etat.AnalyseErreurs = analyse;
    Robot robot;
    p.ouvre(robot, true);
    if (testing::Test::HasFatalFailure())
        return {};
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    p.horloge.avance(4);
    tape(p.form1.eSaisie, "Chat");
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    tape(p.form1.eSaisie, "chein");
    QTest::keyClick(p.form1.eSaisie, Qt::Key_Backspace);
    tape(p.form1.eSaisie, "chiens");
    tape(p.form1.eSaisie, "chien");
    QTest::mouseClick(p.form1.bJEcoute, Qt::LeftButton);
    tape(p.form1.eSaisie, "chien");
    EXPECT_FALSE(p.form1.isVisible());
    QMap<QString, QByteArray> fichiers;
    for (const QString &nom : QDir(p.dossier.chemin("_Bilans/CM1")).entryList(QDir::Files))
        fichiers.insert(nom, p.dossier.lit("_Bilans/CM1/" + nom));
    return fichiers;
}

}  // namespace

// The mistakes file is the only difference the analysis makes: the result
// files are the same bytes with it on and off.
TEST(TForm1Quillhear, TheMistakesFileIsAllTheAnalysisAddsToADictation)
{
    QMap<QString, QByteArray> avec = dicteeJouee(true);
    const QMap<QString, QByteArray> sans = dicteeJouee(false);
    ASSERT_TRUE(avec.contains("Léa_QHR_Erreurs.txt")) << avec.keys().join(',').toStdString();
    const QStringList lignes = QString::fromLatin1(avec.take("Léa_QHR_Erreurs.txt")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(avec, sans);
    EXPECT_TRUE(avec.contains("Léa_QHR_Detail.txt"));
    // The item as _Detail names it; without the libraries, what could not
    // be decided is said at the end of a mistake's line.
    const QStringList attendues = {
        "09/03/2026 09:30:04\tdictee\tchat\t1\tessai juste\t1",
        "09/03/2026 09:30:04\tdictee\tchat\t1\técoutes\t1\t0",
        "09/03/2026 09:30:04\tdictee\tchien\t1\tessai faux\t1\t1",
        "09/03/2026 09:30:04\tdictee\tchien\t1\torthographe\tchien\tchein\thomophone, accord",
        "09/03/2026 09:30:04\tdictee\tchien\t2\tessai faux\t1\t1",
        "09/03/2026 09:30:04\tdictee\tchien\t2\taccord\tchien\tchiens\taccord",
        "09/03/2026 09:30:04\tdictee\tchien\t3\tessai juste\t1",
        "09/03/2026 09:30:04\tdictee\tchien\t3\técoutes\t2\t0",
        "09/03/2026 09:30:04\tdictee\tchien\t1\tessai juste\t1",
        "09/03/2026 09:30:04\tdictee\tchien\t1\técoutes\t1\t0",
    };
    EXPECT_EQ(lignes, attendues) << lignes.join('\n').toStdString();
}
