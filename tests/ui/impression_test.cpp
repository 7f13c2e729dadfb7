// Quillcopy's printing dialogs driven with real clicks offscreen, from the
// teacher module to the exported file; a real printout into a PDF file read
// back with pdftotext (poppler-utils); the print preview.

#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fausseimprimante.h"
#include "support/fixtures.h"
#include "support/modales.h"
#include "ui/dialoguesqt.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetresimpression.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Group CE1 with Léa (successes, personal items) and Tom; an exercise.
struct Classe {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeHorloge horloge;
    test::FausseImprimantePages imprimante;
    test::FakeDialoguesFichiers fichiers;
    EtatSession etat;
    ServicesImpression services{messages, bureau, horloge, imprimante, fichiers};
    impression::ChoixBilan choix{QStringLiteral("CE1"), QStringLiteral("Léa")};
    // The choice is read through this lambda each time a window asks for it, so a test can change
    // c.choix after construction and the windows will see the new group and pupil.
    LectureChoixBilan lecture = [this] { return choix; };

    Classe()
    {
        // Léa and Tom each get a password file with one empty line, which puts them in group CE1.
        // Only Léa gets a successes file.
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Léa_Pwd.txt"), {QString()});
        // Each success line is "item|scores". The empty line and the line without a bar are there
        // so that reading this file has to cope with badly formed input.
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Léa_QCY_Reussites.txt"),
                            {QStringLiteral("le chat|1-3"), QStringLiteral("la maison|2"), QString(),
                             QStringLiteral("sans barre")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Tom_Pwd.txt"), {QString()});
        const QString ex = QStringLiteral("_Exercices_QCY/");
        // The exercise repeats one word in two cases, has an empty line, and has an item with a
        // capital and a trailing space. The "1 item éliminé sur 3" expected by the export depends
        // on how these lines are matched against Léa's successes.
        dossier.ecritLignes(ex + QStringLiteral("CE1/Les sons.txt"),
                            {QStringLiteral("ORDRE"), QStringLiteral("le chat"), QString(), QStringLiteral("La Maison "),
                             QStringLiteral("ordre")});
        dossier.ecritLignes(ex + QStringLiteral("[Tous les exercices personnels]/CE1/Léa.txt"),
                            {QStringLiteral("le chat"), QStringLiteral("un oiseau"), QString(),
                             QStringLiteral("la maison")});
        etat.RepertoireBilans = dossier.chemin(QStringLiteral("_Bilans/"));
        etat.RepertoireExercices = dossier.chemin(ex);
        // With three answers needed, the score strings in the successes decide which items the
        // exports treat as eliminated.
        etat.ReponsesNecessaires = 3;
        fichiers.aEcrire = dossier.chemin(QStringLiteral("export.txt"));
        // This is the only answer queued for a question. The tests expect the one question to be
        // "Export terminé, le visualiser ?", so it is answered No.
        messages.reponses = {Messages::Non};
    }
};

template <class T>
T *enfant(QWidget *w, const char *nom)
{
    // EXPECT_NE rather than ASSERT, so a missing child is reported by name but the test goes on.
    // Callers then get a null pointer.
    T *e = w->findChild<T *>(QString::fromLatin1(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e;
}

// The click lands 8 pixels from the left edge, on the indicator of a check box or radio button. A
// wide box clicked in its centre can miss its hit area if the text ends before the middle.
void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

QString texteDuPdf(const QString &pdf)
{
    QProcess p;
    // With -layout, text in columns stays side by side on one line, and "-" sends the text to
    // standard output. pdftotext ends each page with a form feed, which the page counts rely on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the process cannot start. Either way the text is
    // empty and the checks fail instead of hanging past 30 seconds.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(TfChoixTypeImpression, LeadsToTheExerciseExport)
{
    Classe c;
    TfChoixTypeImpression choix(c.etat, Programme::quillcopy(), c.dossier.chemin(), c.services, c.lecture);
    EXPECT_EQ(choix.windowTitle(), QStringLiteral("Choix du type d'impression"));
    EXPECT_TRUE(choix.ckReussites->isChecked());
    QStringList vus;
    // The callback gets each window that opens modally while the robot exists. Here that is first
    // the choice window, then the exercise window that validating it opens.
    test::SurChaqueModale robot([&](QWidget *w) {
        vus << w->objectName();
        if (w == &choix) {
            clic(choix.ckExercice);
            clic(choix.bValider);
        } else if (auto *exo = qobject_cast<TfImpressionExo *>(w)) {
            EXPECT_EQ(exo->windowTitle(), QStringLiteral("Impression d'un exercice"));
            // The first exercise of the fixture folder is preselected under its relative name
            // "/CE1/Les sons".
            EXPECT_EQ(exo->cChoixExercice->currentText(), QStringLiteral("/CE1/Les sons"));
            EXPECT_TRUE(exo->RadioButton4->isChecked());
            EXPECT_FALSE(exo->ckChgtPage->isEnabled());
            EXPECT_EQ(exo->RadioButton3->text(), QStringLiteral("Avec les réussites de Léa"));
            // Picking "with Léa's successes" before exporting is what puts her user header and
            // score lines in the file.
            clic(exo->RadioButton3);
            clic(exo->bExport);
        }
    });
    choix.Ouvre();
    // This exact list shows that no other modal came up, such as a message box, between the two
    // windows.
    EXPECT_EQ(vus, (QStringList{QStringLiteral("TfChoixTypeImpression"), QStringLiteral("TfImpressionExo")}));
    EXPECT_FALSE(choix.isVisible());
    EXPECT_FALSE(choix.fImpressionExo->isVisible());
    const QStringList lignes = c.dossier.litLignes(QStringLiteral("export.txt"));
    ASSERT_GE(lignes.size(), 5);
    EXPECT_TRUE(lignes[0].contains(QStringLiteral("[Utilisateur : Léa]")));
    EXPECT_EQ(lignes[2], QStringLiteral("1 item éliminé sur 3"));
    EXPECT_EQ(lignes[4], QStringLiteral("le chat | 1-3"));
    // The choice stays for the next opening.
    EXPECT_TRUE(choix.ckExercice->isChecked());
}

TEST(TfImpressionReussites, RadiosRuleThePageBreakBoxAndPrintingCloses)
{
    Classe c;
    TfImpressionReussites f(c.etat, Programme::quillcopy(), c.dossier.chemin(), c.services, c.lecture);
    test::SurChaqueModale robot([&](QWidget *w) {
        if (w != &f)
            return;
        EXPECT_EQ(f.RadioButton2->text(), QStringLiteral("Pour les utilisateurs du groupe CE1"));
        EXPECT_EQ(f.RadioButton3->text(), QStringLiteral("Pour l'utilisateur Léa"));
        EXPECT_EQ(f.ckMulticol->text(), QStringLiteral("Impression mutlicolonnes"));
        clic(f.RadioButton3);
        // Page breaks only make sense when several pupils are printed, so the box is disabled for
        // a single pupil and enabled again for the group.
        EXPECT_FALSE(f.ckChgtPage->isEnabled());
        clic(f.RadioButton2);
        EXPECT_TRUE(f.ckChgtPage->isEnabled());
        clic(f.ckChgtPage);
        // The model follows the check box as soon as it is clicked, before anything is printed.
        EXPECT_TRUE(f.modele().ckChgtPage);
        // SpeedButton1 prints and closes the window. The single recorded printout below comes from
        // this click.
        clic(f.SpeedButton1);
    });
    f.Ouvre();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(c.imprimante.impressions.size(), 1);
    // Léa, then Tom on a page of his own.
    const test::FausseSurface &s = c.imprimante.impressions[0];
    // The page break was ticked with group scope, so Tom's header starts a new page (page 1)
    // instead of following Léa's items.
    EXPECT_EQ(s.trouve(QStringLiteral("[Groupe : CE1]        [Utilisateur : Tom]"))->page, 1);
}

TEST(TfImpression, ExportsWithoutTheEliminatedItemsAndStaysOpen)
{
    Classe c;
    TfImpression f(c.etat, Programme::quillcopy(), c.dossier.chemin(), c.services, c.lecture);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Impression des items personnels"));
    bool ouverteApresExport = false;
    test::SurChaqueModale robot([&](QWidget *w) {
        if (w != &f)
            return;
        EXPECT_EQ(f.RadioButton3->text(), QStringLiteral("Tous les items personnels de Léa"));
        clic(f.ckItemsElimines);
        clic(f.RadioButton3);
        EXPECT_FALSE(f.ckChgtPage->isEnabled());
        clic(f.bExporter);
        // The visibility is taken between the export and the close. This shows the export alone
        // leaves the window open.
        ouverteApresExport = f.isVisible();
        clic(f.SpeedButton2);
    });
    f.Ouvre();
    EXPECT_TRUE(ouverteApresExport);
    EXPECT_FALSE(f.isVisible());
    // After the header lines (mid(6)), Léa's personal items follow with their counts. "le chat"
    // (successes "1-3") is left out as eliminated, "un oiseau" has no success (0), the empty line
    // gives " 0", and "la maison" shows 2.
    EXPECT_EQ(c.dossier.litLignes(QStringLiteral("export.txt")).mid(6),
              (QStringList{QStringLiteral("un oiseau 0"), QStringLiteral(" 0"), QStringLiteral("la maison 2")}));
    EXPECT_EQ(c.messages.textes(), QStringList{QStringLiteral("Export terminé, le visualiser ?")});
}

TEST(TfBilans, QuillcopyTeacherModeOpensThePrintTypeChoice)
{
    Classe c;
    c.etat.ModeEnseignant = true;
    c.etat.Groupe = QStringLiteral("CE1");
    c.etat.RepertoireGroupe = c.etat.RepertoireBilans + QStringLiteral("CE1/");
    // An empty ini file is written so the teacher window has a settings file path to use.
    c.etat.FichierIni = c.dossier.ecritLignes(QStringLiteral("quillcopy.ini"), {});
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    TfBilans bilans(c.etat, Programme::quillcopy(), c.dossier.chemin(),
                    [] { return ChoixAccueil{QStringLiteral("CE1"), QStringLiteral("Tom")}; },
                    Bilans::Services{c.messages, c.bureau, imprimante, parametrage});
    // FormActivate sets which buttons show for the current mode. It is called again further down
    // after the mode switches.
    bilans.FormActivate();
    bilans.show();
    ASSERT_NE(bilans.bImprimeItemsPersos, nullptr);
    EXPECT_TRUE(bilans.bImprimeItemsPersos->isVisible());
    // The position and size are fixed in pixels, so this check catches any layout change that
    // moves the button.
    EXPECT_EQ(bilans.bImprimeItemsPersos->geometry(), QRect(251, 404, 25, 25));
    EXPECT_EQ(bilans.bImprimeItemsPersos->toolTip(), QStringLiteral("Impression des exercices"));
    QString titre;
    QString eleve;
    test::SurChaqueModale robot([&](QWidget *w) {
        if (auto *choix = qobject_cast<TfChoixTypeImpression *>(w)) {
            titre = choix->windowTitle();
            clic(choix->ckReussites);
            clic(choix->bValider);
        } else if (auto *r = qobject_cast<TfImpressionReussites *>(w)) {
            // The report window's lists name the scope.
            eleve = r->RadioButton3->text();
            // SpeedButton2 closes the report window without printing.
            clic(r->SpeedButton2);
        }
    });
    clic(bilans.bImprimeItemsPersos);
    EXPECT_EQ(titre, QStringLiteral("Choix du type d'impression"));
    EXPECT_EQ(eleve, QStringLiteral("Pour l'utilisateur Tom"));

    // Not in pupil mode.
    c.etat.ModeEnseignant = false;
    c.etat.Utilisateur = QStringLiteral("Léa");
    // FormActivate is run again so the button's visibility follows pupil mode.
    bilans.FormActivate();
    EXPECT_FALSE(bilans.bImprimeItemsPersos->isVisible());
}

TEST(ImprimanteQt, TheSuccessesIntoAPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    Classe c;
    ImprimanteQt imprimante;
    // The real ImprimanteQt takes the place of the fake printer, while the messages, desktop,
    // clock and file-dialog fakes are kept.
    ServicesImpression services{c.messages, c.bureau, c.horloge, imprimante, c.fichiers};
    const QString pdf = c.dossier.chemin(QStringLiteral("réussites.pdf"));
    // The fake save dialog returns this path, so the PDF lands in the temporary folder.
    c.fichiers.aEcrire = pdf;
    // Enough items for a second page.
    QStringList lignes;
    for (int i = 1; i <= 400; ++i)
        lignes << QStringLiteral("mot numéro %1|1-%2").arg(i).arg(i % 4);
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CE1/Tom_QCY_Reussites.txt"), lignes);
    ImpressionReussites m(c.etat, Programme::quillcopy(), c.dossier.chemin(), services);
    m.Active(c.choix);
    // Radio 1 gives a group-wide printout here: the text holds both Léa's and Tom's items under
    // the group header.
    m.ChoisitRadio(1);
    ASSERT_TRUE(m.ImprimeReussites(Sortie::Pdf));
    EXPECT_EQ(c.messages.textes(), QStringList{QStringLiteral("Export terminé, le visualiser ?")});

    const QString texte = texteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("[Groupe : CE1]"))) << texte.left(400).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("[Utilisateur : Léa]")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Date : 09/03/2026")));
    EXPECT_TRUE(texte.contains(QStringLiteral("le chat | 1-3")));
    EXPECT_TRUE(texte.contains(QStringLiteral("mot numéro 400 | 1-0")));
    // Several columns: two items of Tom side by side on one line.
    EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("mot numéro 1 \\| 1-1 +mot numéro 2 \\| 1-2"))));
    // There is one form feed per page. The range 2 to 6 lets the page count vary with font metrics
    // while still proving the 400 items did not fit on one page.
    const qsizetype pages = texte.count(u'\f');
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 6);
}

TEST(ImprimanteQt, ThePreviewShowsThePagesAndCancelPrintsNothing)
{
    ImprimanteQt imprimante;
    int pages = -1;
    test::SurChaqueModale robot([&](QWidget *w) {
        auto *apercu = qobject_cast<QPrintPreviewDialog *>(w);
        if (!apercu)
            return;
        EXPECT_EQ(apercu->windowTitle(), QStringLiteral("Aperçu avant impression"));
        // The preview widget renders the pages from the callback, so its count matches the
        // nouvellePage calls.
        if (auto *vue = apercu->findChild<QPrintPreviewWidget *>())
            pages = vue->pageCount();
        // Rejecting the preview is a cancel, and ImprimePages reports it as Annulee.
        apercu->reject();
    });
    const IssueImpression issue = imprimante.ImprimePages([](SurfaceImpression &s) {
        s.dessineTexte(200, 200, QStringLiteral("page 1"));
        s.nouvellePage();
        s.dessineTexte(200, 200, QStringLiteral("page 2"));
    });
    EXPECT_EQ(issue, IssueImpression::Annulee);
    EXPECT_EQ(pages, 2);
}

TEST(ImprimanteQt, APdfThatCannotBeWrittenLeavesNothing)
{
    test::Dossier dossier;
    ImprimanteQt imprimante;
    // The "absent" folder is never created, so writing the PDF fails.
    const QString pdf = dossier.chemin(QStringLiteral("absent/bilan.pdf"));
    EXPECT_EQ(imprimante.EnregistrePdf(pdf, [](SurfaceImpression &s) { s.dessineTexte(200, 200, QStringLiteral("x")); }),
              IssueImpression::Echouee);
    // A failed write also does not create the missing folder.
    EXPECT_FALSE(dossier.existe(QStringLiteral("absent")));
}

// The print-type choice for the documentation:
//   QUILL_CAPTURES=docs build/tests/test_ui --gtest_filter=CapturesImpression.*
// Skipped in ordinary runs.
TEST(CapturesImpression, ChoixDuType)
{
    if (qEnvironmentVariableIsEmpty("QUILL_CAPTURES"))
        GTEST_SKIP() << "QUILL_CAPTURES names the output folder";
    // The capture is saved under the absolute path from QUILL_CAPTURES.
    const QString sortie = QDir(qEnvironmentVariable("QUILL_CAPTURES")).absolutePath();
    Classe c;
    TfChoixTypeImpression choix(c.etat, Programme::quillcopy(), c.dossier.chemin(), c.services, c.lecture);
    test::SurChaqueModale robot([&](QWidget *w) {
        if (w != &choix)
            return;
        EXPECT_TRUE(choix.grab().save(sortie + QStringLiteral("/impression-choix.png")));
        // Quitting closes the window once it has been captured, so Ouvre returns.
        clic(choix.bQuitter);
    });
    choix.Ouvre();
}
