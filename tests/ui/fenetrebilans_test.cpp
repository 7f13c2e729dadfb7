// The report window and the settings dialog, driven with real clicks and
// keys offscreen.

#include "classe/motdepasse.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"
#include "ui/fenetrebilans.h"
#include "ui/dialoguesqt.h"
#include "ui/fenetreparametrage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;

namespace {

// Fixture of one classroom in a temporary folder: CM1 holds Léa, with a password, a detail file
// and a successes file, and Hugo, with a password only; CE2 holds only Zoé, whose password file
// has one empty line. The session state points at that folder with CM1 as the current group. Fakes
// stand in for messages, the desktop, the printer and the settings dialog, and each test reads
// back what they record.
struct Classe {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    EtatSession etat;
    ChoixAccueil accueil;
    // Taken at construction so that the destructor puts the process's working directory back, and
    // a change made during one test cannot reach the next.
    QString courantAvant = QDir::currentPath();

    explicit Classe(const Programme &p = Programme::quillthink())
    {
        // The program's abbreviation is part of every report file name: for Quillthink the tests
        // below expect "Léa_QTK_Detail.txt", so here it is "QTK".
        const QString ab = p.abreviation;
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), {QStringLiteral("chat")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_") + ab + QStringLiteral("_Detail.txt"),
                            {QStringLiteral("ligne 1"), QStringLiteral("ligne 2"), QStringLiteral("ligne 3")});
        // Each successes line is "word|count". With a threshold of 3, "chat|3" is the line drawn
        // in red and "chien|2" is not.
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_") + ab + QStringLiteral("_Reussites.txt"),
                            {QStringLiteral("chat|3"), QStringLiteral("chien|2")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Hugo_Pwd.txt"), {QStringLiteral("lune")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CE2/Zoé_Pwd.txt"), {QString()});
        // The ini file and `etat.ReponsesNecessaires` carry the same threshold of 3, so the window
        // and the settings dialog read the same value.
        etat.FichierIni = dossier.ecritLignes(p.fichierIni(), {QStringLiteral("Reponses necessaires = 3")});
        etat.RepertoireBilans = dossier.chemin(QStringLiteral("_Bilans/"));
        etat.RepertoireExercices = dossier.chemin();
        etat.ReponsesNecessaires = 3;
        etat.Groupe = QStringLiteral("CM1");
        // Kept with its trailing slash; the group change tested below expects it to become the
        // bilans folder plus "CE2/".
        etat.RepertoireGroupe = etat.RepertoireBilans + QStringLiteral("CM1/");
        accueil = {QStringLiteral("CM1"), QStringLiteral("Léa")};
    }
    ~Classe() { QDir::setCurrent(courantAvant); }

    // The lambda captures `this` and returns `accueil` each time it is called, so a test may
    // change `accueil` after the window is built. It also means the Classe must outlive the window
    // it returns.
    std::unique_ptr<TfBilans> fenetre(const Programme &p = Programme::quillthink())
    {
        return std::make_unique<TfBilans>(etat, p, dossier.chemin(), [this] { return accueil; },
                                          Bilans::Services{messages, bureau, imprimante, parametrage});
    }
};

// Acts on the modal window once its exec() runs.
void pendantExec(std::function<void()> action)
{
    // A zero-delay timer queued before `Ouvre()` fires only once the window's exec() loop is
    // running, so `action` finds the window shown and modal. Every check in a test therefore sits
    // inside this callback, and the callback must close the window or exec() never returns.
    QTimer::singleShot(0, qApp, std::move(action));
}

// Clicks the centre of the tab's rectangle on the bar instead of setting the index, so the tab
// bar's own mouse handling and the window's reaction to it both run.
void clicOnglet(QTabWidget *onglets, int index)
{
    QTabBar *barre = onglets->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
}

// True only when one format range of the block's layout starts the line and covers all its text in
// red. `length()` of a QTextBlock counts the paragraph separator, hence the `- 1`: for "chat|3"
// the block length is 7 and the range must be 0 and 6.
bool ligneRouge(QPlainTextEdit *boite, int ligne)
{
    const QTextBlock bloc = boite->document()->findBlockByNumber(ligne);
    for (const QTextLayout::FormatRange &f : bloc.layout()->formats())
        if (f.format.foreground().color() == QColor(Qt::red) && f.start == 0 && f.length == bloc.length() - 1)
            return true;
    return false;
}

}  // namespace

// Teacher mode with no logged-in user: the pupil shown comes from `accueil`, which is why the
// title names Léa.
TEST(TfBilans, TeacherModeWithRealClicks)
{
    Classe c;
    c.etat.ModeEnseignant = true;
    c.etat.Utilisateur.clear();
    auto f = c.fenetre();
    // Set inside the callback and checked after `Ouvre()`, proving the checks really ran in the
    // modal loop.
    bool vu = false;
    pendantExec([&] {
        vu = true;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->size(), QSize(637, 436));
        EXPECT_EQ(f->lTitre->text(), QStringLiteral("MODULE ENSEIGNANT"));
        EXPECT_EQ(f->lMessage->text(),
                  QStringLiteral("Pour protéger l'accès \"Enseignant\", cliquer sur le bouton <Configurer>"));
        // Every teacher control is expected visible here; the pupil-mode test checks most of the
        // same list for the opposite.
        for (QWidget *w : std::initializer_list<QWidget *>{f->cChoixGroupe, f->cChoixEleve, f->Tcadre, f->bSupprimer,
                                                           f->bGererGroupes, f->bConfigurer, f->bImprime, f->bModifier,
                                                           f->bTextes, f->bBanque, f->bAide, f->bRafraichir,
                                                           f->bApropos, f->bQuitterBilan})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Bilans \"Quillthink\" de Léa"));
        EXPECT_EQ(f->cChoixGroupe->currentText(), QStringLiteral("CM1"));
        EXPECT_EQ(f->BilanDetail->toPlainText(), QStringLiteral("ligne 1\nligne 2\nligne 3"));

        // The successes tab: the line at the threshold in red.
        clicOnglet(f->PageControl1, Bilans::ItemsReussis);
        EXPECT_EQ(f->PageControl1->currentIndex(), int(Bilans::ItemsReussis));
        EXPECT_TRUE(ligneRouge(f->ItemReussis, 0));
        EXPECT_FALSE(ligneRouge(f->ItemReussis, 1));
        // The cursor stays at 0 after filling, so the box shows its first line.
        EXPECT_EQ(f->ItemReussis->textCursor().position(), 0);

        // The password tab disables printing.
        clicOnglet(f->PageControl1, Bilans::MotDePasse);
        EXPECT_FALSE(f->bImprime->isEnabled());
        clicOnglet(f->PageControl1, Bilans::Detail);
        EXPECT_TRUE(f->bImprime->isEnabled());

        // Print with two lines selected by the keyboard.
        f->BilanDetail->setFocus();
        // Ctrl+Home goes to the start, Shift+Down extends to the start of the second line,
        // Shift+End to its end: the selection is "ligne 1" and "ligne 2", so the third line must
        // not be printed.
        QTest::keyClick(f->BilanDetail, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(f->BilanDetail, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(f->BilanDetail, Qt::Key_End, Qt::ShiftModifier);
        QTest::mouseClick(f->bImprime, Qt::LeftButton);
        ASSERT_EQ(c.imprimante.travaux.size(), 1);
        // The one job is three empty lines, the tab-indented title, a tab, then each selected line
        // indented by a tab.
        EXPECT_EQ(c.imprimante.travaux.at(0),
                  (QStringList{QString(), QString(), QString(), QStringLiteral("\tBilan détaillé de : Léa"),
                               QStringLiteral("\t"), QStringLiteral("\tligne 1"), QStringLiteral("\tligne 2")}));

        // Right click on a box opens its file.
        QTest::mouseClick(f->BilanDetail->viewport(), Qt::RightButton);
        // `value(0)` yields an empty string when nothing was opened, so a miss fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(c.bureau.ouverts.value(0), c.dossier.chemin(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt")));

        // Another group with the keyboard: CE2 comes first.
        f->cChoixGroupe->setFocus();
        // Key Up from CM1 gives CE2; the pupil list then follows the group, the group folder is
        // updated, and the detail box is empty because Zoé has no detail file.
        QTest::keyClick(f->cChoixGroupe, Qt::Key_Up);
        EXPECT_EQ(f->cChoixGroupe->currentText(), QStringLiteral("CE2"));
        EXPECT_EQ(f->cChoixEleve->currentText(), QStringLiteral("Zoé"));
        EXPECT_EQ(c.etat.RepertoireGroupe, c.etat.RepertoireBilans + QStringLiteral("CE2/"));
        EXPECT_TRUE(f->BilanDetail->toPlainText().isEmpty());

        // Delete Zoé ("Oui" by default): the group is empty.
        QTest::mouseClick(f->bSupprimer, Qt::LeftButton);
        EXPECT_EQ(f->cChoixEleve->count(), 0);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Bilans \"Quillthink\" de "));

        QTest::mouseClick(f->bConfigurer, Qt::LeftButton);
        // The fake settings dialog only counts how many times it was opened.
        EXPECT_EQ(c.parametrage.ouvertures, 1);
        // Quitting closes the window, which ends the exec() of `Ouvre()`; the last check confirms
        // it is hidden.
        QTest::mouseClick(f->bQuitterBilan, Qt::LeftButton);
    });
    f->Ouvre();
    EXPECT_TRUE(vu);
    EXPECT_FALSE(f->isVisible());
}

TEST(TfBilans, PupilListOpensWhereverItIsClicked)
{
    // The tab control overlaps the lists: a click in the middle of the pupil
    // list must reach it, and the tabs, five in Quillcopy, stay clear of the
    // lists' frame with their captions whole.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        // Names the program in each failure, since the same checks run for all three.
        SCOPED_TRACE(p->nom.toStdString());
        Classe c(*p);
        c.etat.ModeEnseignant = true;
        auto f = c.fenetre(*p);
        bool vu = false;
        pendantExec([&] {
            vu = true;
            for (QComboBox *liste : {f->cChoixEleve, f->cChoixGroupe}) {
                const QPoint milieu = liste->geometry().center();
                // `childAt` returns the topmost widget at the point, so if the tab control covered
                // the list there it would be returned and the next check would fail.
                QWidget *cible = f->childAt(milieu);
                ASSERT_NE(cible, nullptr);
                EXPECT_TRUE(cible == liste || liste->isAncestorOf(cible)) << cible->metaObject()->className();
                // The click goes to the widget found, at the same spot converted to its own
                // coordinates, as a real click would.
                QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(f.get(), milieu));
                // `qWaitFor` keeps processing events for up to 2000 ms, since the popup need not
                // be visible as soon as the click returns; `hidePopup` closes it before the next
                // list.
                EXPECT_TRUE(QTest::qWaitFor([&] { return liste->view()->isVisible(); }, 2000));
                liste->hidePopup();
            }
            // The pupil's "Mes erreurs" tab, last, is hidden in teacher mode.
            QTabBar *barre = f->PageControl1->tabBar();
            // Five visible tabs when the program has personal exercises, four otherwise, plus the
            // hidden "Mes erreurs" tab at index `visibles`. For Quillcopy that is six tabs, index
            // 5 hidden.
            const int visibles = p->exercicesPersonnels ? 5 : 4;
            EXPECT_EQ(barre->count(), visibles + 1);
            EXPECT_FALSE(barre->isTabVisible(visibles));
            const QRect derniere = barre->tabRect(visibles - 1);
            // The right edge of the last visible tab, mapped into the window, must lie left of the
            // frame holding the lists.
            EXPECT_LT(barre->mapTo(f.get(), derniere.topRight()).x(), f->Tcadre->x());
            // Each visible tab is at least as wide as its caption in the bar's font, so no caption
            // is clipped.
            for (int i = 0; i < visibles; ++i)
                EXPECT_GE(barre->tabRect(i).width(), barre->fontMetrics().horizontalAdvance(barre->tabText(i)))
                    << barre->tabText(i).toStdString();
            QTest::mouseClick(f->bQuitterBilan, Qt::LeftButton);
        });
        f->Ouvre();
        EXPECT_TRUE(vu);
    }
}

TEST(TfBilans, PupilModeHidesTheTeacherControls)
{
    Classe c;
    c.etat.ModeEnseignant = false;
    c.etat.Utilisateur = QStringLiteral("Léa");
    // Printing of the report is turned off for this pupil, and `bImprime` is in the list expected
    // hidden.
    c.etat.ImpressionBilan = false;
    auto f = c.fenetre();
    pendantExec([&] {
        EXPECT_EQ(f->lTitre->text(), QStringLiteral("MON BILAN"));
        EXPECT_TRUE(f->lMessage->text().isEmpty());
        for (QWidget *w : std::initializer_list<QWidget *>{f->cChoixGroupe, f->cChoixEleve, f->Tcadre, f->bSupprimer,
                                                           f->bGererGroupes, f->bConfigurer, f->bImprime, f->bModifier,
                                                           f->bTextes, f->bBanque, f->bAide})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(f->bRafraichir->isVisible());
        EXPECT_TRUE(f->bApropos->isVisible());
        // The password box shows the content of Léa's own password file.
        EXPECT_EQ(f->MotDePasse->toPlainText(), QStringLiteral("chat"));

        // Right click: the boxes of the results do nothing, the password box
        // opens the pupil's own password file.
        QTest::mouseClick(f->BilanExo->viewport(), Qt::RightButton);
        // No file was handed to the desktop after a right click on the exercises box.
        EXPECT_TRUE(c.bureau.ouverts.isEmpty());
        clicOnglet(f->PageControl1, Bilans::MotDePasse);
        QTest::mouseClick(f->MotDePasse->viewport(), Qt::RightButton);
        EXPECT_EQ(c.bureau.ouverts, QStringList{c.dossier.chemin(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"))});

        // Refresh stays on the pupil's own files.
        c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), {QStringLiteral("tigre")});
        QTest::mouseClick(f->bRafraichir, Qt::LeftButton);
        EXPECT_EQ(f->MotDePasse->toPlainText(), QStringLiteral("tigre"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Bilans \"Quillthink\" de Léa"));
        f->close();
    });
    f->Ouvre();
}

TEST(TfBilans, QuillhearLayout)
{
    Classe c(Programme::quillhear());
    c.etat.ModeEnseignant = true;
    auto f = c.fenetre(Programme::quillhear());
    // Called directly, without `Ouvre()`, so the window is filled and checked without a modal
    // loop.
    f->FormActivate();
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("Résultats des exercices"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Bilan détaillé"));
    EXPECT_EQ(f->bTextes, nullptr);
    ASSERT_NE(f->bMagneto, nullptr);
    // The recorder button exists in Quillhear but stays hidden.
    EXPECT_TRUE(f->bMagneto->isHidden());  // no recorder program set
    EXPECT_EQ(f->bModifier->text(), QStringLiteral("Modifier"));
    EXPECT_EQ(f->BilanDetail->toolTip(), QStringLiteral("Clic droit pour modifier"));
    EXPECT_EQ(f->MotDePasse->toolTip(), QStringLiteral("Clic droit pour modifier le mot de passe"));
    EXPECT_EQ(f->bConfigurer->toolTip(), QStringLiteral("Modifier le fichier de configuration quillhear.ini"));
    EXPECT_EQ(f->PageControl1->geometry(), QRect(12, 60, 618, 341));
}

// The window is built without services, so the real settings dialog opens when Configurer is
// clicked.
TEST(TfBilans, ConfigurerOpensTheSettingsDialog)
{
    Classe c;
    c.etat.ModeEnseignant = true;
    // The desktop's own services, settings dialog included.
    TfBilans f(c.etat, Programme::quillthink(), c.dossier.chemin(), [&c] { return c.accueil; });
    bool ouvert = false;
    pendantExec([&] {
        // The click blocks inside the settings dialog's own exec(); `ouvert` and `close()` run
        // only after that dialog has been cancelled.
        QTest::mouseClick(f.bConfigurer, Qt::LeftButton);  // runs after the next timer
        ouvert = true;
        f.close();
    });
    // Close the settings dialog as soon as it is up, then the window.
    QTimer::singleShot(0, qApp, [&] {
        // The outer timer fires inside the settings dialog's loop, behind the blocked click; it
        // queues this inner one so the check runs a turn later, with the dialog up as the active
        // modal widget.
        QTimer::singleShot(0, qApp, [&] {
            auto *dialogue = qobject_cast<TfParametrage *>(QApplication::activeModalWidget());
            // `qobject_cast` gives null when the active modal widget is not a TfParametrage, which
            // stops the test here.
            ASSERT_NE(dialogue, nullptr);
            EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Paramétrage"));
            // The 3 comes from "Reponses necessaires = 3" in the fixture's ini file.
            EXPECT_EQ(dialogue->eNbReponsesNecessaires->text(), QStringLiteral("3"));
            QTest::mouseClick(dialogue->bAnnule, Qt::LeftButton);
        });
    });
    f.Ouvre();
    EXPECT_TRUE(ouvert);
}

TEST(TfParametrage, SettingsDialogWithRealClicks)
{
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeDialoguesFichiers fichiers;
    test::FakeDialoguePolice police;
    EtatSession etat;
    // "Bruitage = O" leaves the sounds box unchecked, so it is saved as "Non"; "Respect majuscules
    // = OUI" is read as checked and saved as "Oui"; the texts folder "/ancien" is replaced by the
    // one chosen below.
    etat.FichierIni = dossier.ecritLignes(QStringLiteral("quillthink.ini"),
                                          {QStringLiteral("Bruitage = O"), QStringLiteral("Respect majuscules = OUI"),
                                           QStringLiteral("Reponses necessaires = 3"),
                                           QStringLiteral("Repertoire Textes = /ancien")});
    TfParametrage d(etat, Programme::quillthink(), {messages, fichiers, police});
    // Set before the click on `bChoixRepExo`, whose fake file dialog returns this folder.
    fichiers.dossier = dossier.chemin();
    pendantExec([&] {
        EXPECT_TRUE(d.isVisible());
        // The settings in their places, the shared password's rows and the
        // writing aids in strips below.
        EXPECT_EQ(d.size(), QSize(497, 356 + 40));
        EXPECT_GE(d.ckPaletteAccents->y(), 356);
        EXPECT_FALSE(d.ckMemeMotDePasse->isChecked());  // an older classroom: no shared file
        // Checking the shared-password box makes the save also write quill-enseignant.ini, checked
        // at the end.
        QTest::mouseClick(d.ckMemeMotDePasse, Qt::LeftButton);
        EXPECT_TRUE(d.ckPaletteAccents->isChecked());  // no key: on
        EXPECT_TRUE(d.ckLectureVoixHaute->isChecked());
        QTest::mouseClick(d.ckLectureVoixHaute, Qt::LeftButton);
        EXPECT_FALSE(d.ckSons->isChecked());
        EXPECT_TRUE(d.ckRespectMaj->isChecked());
        EXPECT_EQ(d.eMotDePasseEnseignant->echoMode(), QLineEdit::Password);
        // Impression has no key in the file, so the box starts unchecked and this click saves
        // "Impression = Oui".
        QTest::mouseClick(d.ckImpress, Qt::LeftButton);  // unchecked at first: no key in the file
        QTest::mouseClick(d.eMotDePasseEnseignant, Qt::LeftButton);
        QTest::keyClicks(d.eMotDePasseEnseignant, QStringLiteral("Tableau"));
        QTest::mouseClick(d.bChoixRepExo, Qt::LeftButton);
        // The chosen folder is shown cleaned and with the platform's separators, the same form
        // later written to the ini file.
        EXPECT_EQ(d.eRepertoireExercice->text(), QDir::toNativeSeparators(QDir::cleanPath(dossier.chemin())));
        QTest::mouseClick(d.bSauve, Qt::LeftButton);
    });
    d.Ouvre();
    EXPECT_FALSE(d.isVisible());
    const QStringList lignes = dossier.litLignes(QStringLiteral("quillthink.ini"));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Bruitage = Non")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Impression = Oui")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Respect majuscules = Oui")));
    // A writing aid is written only when it is turned off: the file of the
    // default settings stays as it was.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Lecture voix haute = Non")));
    // Turning off voice reading writes its key; the accents palette, left on, writes nothing.
    EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("Palette accents")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Repertoire Textes = ")
                                + QDir::toNativeSeparators(QDir::cleanPath(dossier.chemin()))));
    // "Mot de passe = " is 15 characters, so this keeps the stored hash from the second line of
    // the file; `value` gives an empty string if the file is shorter.
    const QString stocke = lignes.value(1).mid(15);
    // "Tableau" was typed, yet the lower-case word matches the stored value.
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("tableau"), stocke)) << stocke.toStdString();
    // The box checked: the same password for the three programs.
    const QStringList commun = dossier.litLignes(QStringLiteral("quill-enseignant.ini"));
    EXPECT_TRUE(commun.contains(QStringLiteral("Meme mot de passe = Oui")));
    // The shared file carries the same hash as the program's own ini file.
    EXPECT_TRUE(commun.contains(QStringLiteral("Mot de passe = ") + stocke));
}

TEST(TfParametrage, QuillhearLeavesOnlyThroughItsButtons)
{
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeDialoguesFichiers fichiers;
    test::FakeDialoguePolice police;
    EtatSession etat;
    const QByteArray avant = "Bilan = /b\r\n";
    etat.FichierIni = dossier.ecrit(QStringLiteral("quillhear.ini"), avant);
    TfParametrage d(etat, Programme::quillhear(), {messages, fichiers, police});
    // No close button: the dialog can be left only with its buttons.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d.ckRespectEspaces, nullptr);
    ASSERT_NE(d.ckEnregSon, nullptr);
    ASSERT_NE(d.eLogSon, nullptr);
    pendantExec([&] {
        EXPECT_EQ(d.eRepertoireBilans->text(), QStringLiteral("/b"));
        QTest::keyClick(&d, Qt::Key_Escape);
        // Neither Escape nor `reject()` closes this dialog; only Cancel does, and the file's
        // bytes, CRLF included, stay as they were.
        d.reject();
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.bAnnule, Qt::LeftButton);
    });
    d.Ouvre();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(dossier.lit(QStringLiteral("quillhear.ini")), avant);
}

TEST(TfBilans, LongFilesShowAtOnceAndFillBetweenEvents)
{
    Classe c;
    QStringList lignes;
    // 25,000 detail lines and 12,000 successes are more than one slice of filling, so the window
    // shows a first part at once and adds the rest between events.
    for (int i = 0; i < 25'000; ++i)
        lignes << QStringLiteral("Item réussi %1 en 3 s.").arg(i);
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt"), lignes);
    QStringList reussites;
    for (int i = 0; i < 12'000; ++i)
        reussites << QStringLiteral("mot %1|%2").arg(i).arg(i % 4);
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.txt"), reussites);
    c.etat.ModeEnseignant = true;
    auto f = c.fenetre();
    f->FormActivate();
    EXPECT_FALSE(f->boitesCompletes());
    // Right after `FormActivate()` only part of the detail is in the box, with the cursor already
    // at the start.
    EXPECT_LT(f->BilanDetail->blockCount(), 25'000);
    EXPECT_EQ(f->BilanDetail->textCursor().position(), 0);

    // At most 100 turns of the event loop; the assertion that follows stops the test if filling
    // never ends.
    for (int tour = 0; tour < 100 && !f->boitesCompletes(); ++tour)
        QCoreApplication::processEvents();
    ASSERT_TRUE(f->boitesCompletes());
    EXPECT_EQ(f->BilanDetail->toPlainText(), lignes.join(u'\n'));
    EXPECT_EQ(f->ItemReussis->toPlainText(), reussites.join(u'\n'));
    EXPECT_EQ(f->BilanDetail->textCursor().position(), 0);
    // Counts of 3 and more are red, past the first slice too.
    EXPECT_TRUE(ligneRouge(f->ItemReussis, 11'999));
    EXPECT_FALSE(ligneRouge(f->ItemReussis, 11'998));

    // Another pupil while a box is still filling: nothing of the first one stays.
    f->FormActivate();
    EXPECT_FALSE(f->boitesCompletes());
    QTest::keyClick(f->cChoixEleve, Qt::Key_Up);
    EXPECT_EQ(f->cChoixEleve->currentText(), QStringLiteral("Hugo"));
    EXPECT_TRUE(f->boitesCompletes());
    EXPECT_TRUE(f->BilanDetail->toPlainText().isEmpty());
}

TEST(TfParametrage, FontDialogOpensOnTheConfiguredFont)
{
    // "Times New Roman" is drawn with a substitute: the dialog opens on that
    // family, and "OK" gives back the configured font unchanged.
    Police depart;
    // Size 14 and bold must reach the dialog; the colour cannot be chosen there and must come back
    // unchanged.
    depart.taille = 14;
    depart.gras = true;
    depart.couleur = 255;
    DialoguePoliceQt dialogue;
    QString ouverteSur;
    pendantExec([&] {
        auto *d = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ouverteSur = d->currentFont().family();
        EXPECT_EQ(d->currentFont().pointSize(), 14);
        EXPECT_TRUE(d->currentFont().bold());
        d->accept();
    });
    // The dialog opens on the substitute family Qt draws for "Times New Roman", yet OK returns
    // `depart` with the configured name.
    EXPECT_EQ(dialogue.ChoisitPolice(depart), depart);
    EXPECT_EQ(ouverteSur, QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());

    // Another family chosen is taken under its own name.
    Police arial = depart;
    arial.nom = QStringLiteral("DejaVu Sans Mono");
    // `depuisQFont` takes name, size and weight from the QFont and keeps the rest, the colour
    // included, from `depart`.
    EXPECT_EQ(DialoguePoliceQt::depuisQFont(QFont(arial.nom, 14, QFont::Bold), depart), arial);
}

TEST(TfParametrage, TypingReplacesTheStoredPassword)
{
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeDialoguesFichiers fichiers;
    test::FakeDialoguePolice police;
    EtatSession etat;
    // A fixed salt and fixed parameters give a known hash, to compare against what is written
    // back.
    const QString hache = motdepasse::hache(QStringLiteral("tableau"), QByteArray(16, 's'), 1000);
    etat.FichierIni = dossier.ecritLignes(QStringLiteral("quillthink.ini"), {QStringLiteral("Mot de passe = ") + hache});
    TfParametrage d(etat, Programme::quillthink(), {messages, fichiers, police});

    // Untouched: the stored hash is written back as it was.
    pendantExec([&] { QTest::mouseClick(d.bSauve, Qt::LeftButton); });
    d.Ouvre();
    // The second line of the file is the password line; saving without touching the field rewrites
    // the same hash.
    EXPECT_EQ(dossier.litLignes(QStringLiteral("quillthink.ini")).value(1), QStringLiteral("Mot de passe = ") + hache);

    // A click at the end of the masked field, then a new password.
    pendantExec([&] {
        QTest::mouseClick(d.eMotDePasseEnseignant, Qt::LeftButton);
        QTest::keyClick(d.eMotDePasseEnseignant, Qt::Key_End);
        QTest::keyClicks(d.eMotDePasseEnseignant, QStringLiteral("Craie"));
        // The field then holds only the typed text: no stored characters sit before the cursor.
        EXPECT_EQ(d.eMotDePasseEnseignant->text(), QStringLiteral("Craie"));
        QTest::mouseClick(d.bSauve, Qt::LeftButton);
    });
    d.Ouvre();
    const QString stocke = dossier.litLignes(QStringLiteral("quillthink.ini")).value(1).mid(15);
    // The new hash matches the lower-case form of the typed word.
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("craie"), stocke));

    // Backspace on a stored password removes it.
    pendantExec([&] {
        // The same dialog is opened again with a stored password; one Backspace empties the field
        // and the save writes an empty password.
        QTest::keyClick(d.eMotDePasseEnseignant, Qt::Key_Backspace);
        EXPECT_TRUE(d.eMotDePasseEnseignant->text().isEmpty());
        QTest::mouseClick(d.bSauve, Qt::LeftButton);
    });
    d.Ouvre();
    EXPECT_EQ(dossier.litLignes(QStringLiteral("quillthink.ini")).value(1), QStringLiteral("Mot de passe = "));
}

// The pupil's own report shows the mistakes file in its last tab, "Mes
// erreurs", in the pupil's words.
TEST(TfBilans, ThePupilReadsTheirMistakesInTheirWords)
{
    Classe c;
    c.etat.ModeEnseignant = false;
    c.etat.Utilisateur = QStringLiteral("Léa");
    // Tab-separated fields: date and time, exercise, item, one more field, the kind of mistake,
    // the expected word and then the written one; "accord" with "petits" then "petit" becomes
    // "petit" written instead of "petits".
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Erreurs.txt"),
                          {QStringLiteral("09/03/2026 09:30:04\tLes animaux\tLe chat\t1\tessai faux\t3\t3"),
                           QStringLiteral("09/03/2026 09:30:04\tLes animaux\tLe chat\t1\taccord\tpetits\tpetit"),
                           QStringLiteral("09/03/2026 09:31:10\tLes animaux\tLa porte\t1\tessai faux\t9\t9"),
                           QStringLiteral("09/03/2026 09:31:10\tLes animaux\tLa porte\t1\thomophone\tsont\tson"),
                           QStringLiteral("09/03/2026 09:31:10\tLes animaux\tLa porte\t1\thomophone\tà\ta"),
                           QStringLiteral("09/03/2026 09:31:10\tLes animaux\tLa porte\t1\taccent\tcôté\tcoté")});
    auto f = c.fenetre();
    pendantExec([&] {
        const int onglet = f->PageControl1->indexOf(f->TabSheetErreurs);
        // The mistakes tab is the last one, and visible in pupil mode.
        ASSERT_EQ(onglet, f->PageControl1->count() - 1);
        EXPECT_TRUE(f->PageControl1->isTabVisible(onglet));
        EXPECT_EQ(f->PageControl1->tabText(onglet), QStringLiteral("Mes erreurs"));
        clicOnglet(f->PageControl1, onglet);
        EXPECT_TRUE(f->MesErreurs->isVisible());
        const QString texte = f->MesErreurs->toPlainText();
        EXPECT_TRUE(texte.startsWith(QStringLiteral("Ton dernier exercice : Les animaux, le 09/03/2026"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Tu as oublié des accords : 1 fois"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("tu as écrit « petit » au lieu de « petits »")));
        // On this tab printing is either disabled or hidden.
        EXPECT_FALSE(f->bImprime->isEnabled() && f->bImprime->isVisible());
        // The picture of the README:
        //   QUILL_CAPTURES=docs build/tests/test_ui --gtest_filter=TfBilans.ThePupilReads*
        if (!qEnvironmentVariableIsEmpty("QUILL_CAPTURES"))
            EXPECT_TRUE(f->grab().save(QDir(qEnvironmentVariable("QUILL_CAPTURES")).absoluteFilePath(
                QStringLiteral("mon-bilan-erreurs.png"))));
        // Quitting ends the exec() of `Ouvre()` below.
        QTest::mouseClick(f->bQuitterBilan, Qt::LeftButton);
    });
    f->Ouvre();
}
