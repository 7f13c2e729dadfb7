// The group overview, driven with real clicks and keys offscreen, and the
// button of the teacher module that opens it.

#include "modeles/apercuclasse.h"
#include "support/classegeneree.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"
#include "support/modales.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetrevueclasse.h"
#include "ui/modules.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// A line of 68 dashes, written after the run's score in the _Detail fixture.
const QString kTirets(68, u'-');

// CM1: Léa with four runs of Quillthink (one interrupted) and a line that
// cannot be read; Hugo with none.
struct Groupe {
    // dossier is declared before chemin, so the temporary folder exists when chemin's initializer
    // asks it for a path.
    test::Dossier dossier;
    QString chemin = dossier.chemin(QStringLiteral("_Bilans/CM1/"));
    test::FakeMessages messages;
    test::FakeDialoguesFichiers dialogues;

    Groupe()
    {
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), {QStringLiteral("chat")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Hugo_Pwd.txt"), {QStringLiteral("lune")});
        // Three finished runs, one interrupted run, and one line that cannot be parsed. As
        // percentages: 30/60 = 50, 48/50 = 96, 60/60 = 100, and the interrupted 18/60 = 30.
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Exos.txt"),
                            {QStringLiteral("01/12/2026 | Terminé    |   30 /  60 | Les animaux"),
                             QStringLiteral("03/12/2026 | Terminé    |   48 /  50 | Homophones"),
                             QStringLiteral("08/12/2026 | Interrompu |   18 /  60 | Les animaux"),
                             QStringLiteral("ligne abîmée à la main"),
                             QStringLiteral("10/12/2026 | Terminé    |   60 /  60 | Les animaux")});
        // Only the first run has detail: its start time 10:12:05, one item answered "elephant" in
        // 14 s, and a run time of 1 min 20 s.
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt"),
                            {QStringLiteral("01/12/2026 à 10:12:05 - 12 items - Exercice [Les animaux]"), QString(),
                             QStringLiteral("éléphant"), QStringLiteral("  elefant"),
                             QStringLiteral("Item réussi elephant en 14 s."), QString(),
                             QStringLiteral("Temps exercice : 1 min 20 s."), QStringLiteral("Score : 30/60."),
                             kTirets});
    }

    // Waits until the window is exposed, so the clicks that follow land on laid-out geometry.
    std::unique_ptr<FenetreVueClasse> fenetre()
    {
        auto f = std::make_unique<FenetreVueClasse>(chemin, QStringLiteral("CM1"), Programme::quillthink(), messages,
                                                    dialogues);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
};

// visualRect is in viewport coordinates, so the click goes to the viewport at the centre of the
// row's column 1.
void clicLigne(QTableWidget *t, int ligne)
{
    const QRect r = t->visualRect(t->model()->index(ligne, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

// Hugo's row comes first with a placeholder. Row 2 is Léa's "Les animaux": its three _Exos lines,
// the interrupted one included, give 3. The best score is 60/60 = 100 %, the time comes from
// _Detail, and the date is the last run's.
TEST(FenetreVueClasse, ChoisirUnEleveMontreSesScores)
{
    Groupe g;
    auto f = g.fenetre();
    ASSERT_EQ(f->tableau->rowCount(), 3);
    EXPECT_EQ(f->tableau->item(0, 0)->text(), QStringLiteral("Hugo"));
    EXPECT_EQ(f->tableau->item(0, 1)->text(), QStringLiteral("(aucun exercice)"));
    EXPECT_EQ(f->tableau->item(2, 1)->text(), QStringLiteral("Les animaux"));
    EXPECT_EQ(f->tableau->item(2, 2)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->tableau->item(2, 4)->text(), QStringLiteral("100 %"));
    EXPECT_EQ(f->tableau->item(2, 5)->text(), QStringLiteral("1 min 20 s"));
    EXPECT_EQ(f->tableau->item(2, 6)->text(), QStringLiteral("10/12/2026"));
    // The item list shows the answer from the "Item réussi" line ("elephant"), not the model word
    // "éléphant".
    EXPECT_EQ(f->listeItems->rowCount(), 1);
    EXPECT_EQ(f->listeItems->item(0, 0)->text(), QStringLiteral("elephant"));
    // The damaged line is told in one line, and the rest is shown.
    EXPECT_EQ(f->lIgnores->text(), QStringLiteral("Illisibles, donc ignorés : 1 ligne (Léa_QTK_Exos.txt)."));

    // The first row's pupil at the start: Hugo, who has no run.
    EXPECT_EQ(f->eleveGraphique(), QStringLiteral("Hugo"));
    EXPECT_TRUE(f->pointsTermines().isEmpty());

    clicLigne(f->tableau, 2);
    EXPECT_EQ(f->eleveGraphique(), QStringLiteral("Léa"));
    const QList<QPointF> termines = f->pointsTermines();
    // Each point's y is the score in percent: 50, 96, then 100. The first x is the exact start
    // from _Detail, in ms since the epoch. The interrupted run, 18/60 = 30, goes into its own
    // series.
    ASSERT_EQ(termines.size(), 3);
    // In the order of the file; the first run at its start in _Detail.
    EXPECT_EQ(termines.at(0), QPointF(double(QDateTime(QDate(2026, 12, 1), QTime(10, 12, 5)).toMSecsSinceEpoch()), 50));
    EXPECT_EQ(termines.at(1).y(), 96);
    EXPECT_EQ(termines.at(2).y(), 100);
    ASSERT_EQ(f->pointsInterrompus().size(), 1);
    EXPECT_EQ(f->pointsInterrompus().at(0).y(), 30);

    // Back to Hugo with the keyboard.
    QTest::keyClick(f->tableau, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home moves the current row back to the first one, and the chart follows the current
    // row, not only mouse clicks.
    EXPECT_EQ(f->eleveGraphique(), QStringLiteral("Hugo"));
    EXPECT_TRUE(f->pointsTermines().isEmpty());
}

TEST(FenetreVueClasse, SansLeModuleDuGraphiqueLeResteSeMontre)
{
    test::Dossier vide;
    // The empty folder is set only while the window is built and restored right after, before any
    // ASSERT can return early and leave later tests without modules.
    modules::fixeDossier(vide.chemin());
    Groupe g;
    auto f = g.fenetre();
    modules::fixeDossier(QStringLiteral(QUILL_DOSSIER_MODULES));
    EXPECT_EQ(f->graphiqueScores(), nullptr);
    // In place of the chart there is a label that names the missing module. The table still works,
    // and choosing Léa gives no points.
    auto *absent = qobject_cast<QLabel *>(f->graphique);
    ASSERT_NE(absent, nullptr);
    EXPECT_TRUE(absent->text().startsWith(QStringLiteral("Le graphique des scores ne peut pas être montré.")));
    EXPECT_TRUE(absent->text().contains(QStringLiteral("quill_graphique")));
    EXPECT_EQ(f->tableau->rowCount(), 3);
    clicLigne(f->tableau, 2);
    EXPECT_EQ(f->eleveGraphique(), QStringLiteral("Léa"));
    EXPECT_TRUE(f->pointsTermines().isEmpty());
}

TEST(FenetreVueClasse, ExporterParLeDialogue)
{
    Groupe g;
    auto f = g.fenetre();
    // The fake dialog answers a path with no extension, and the file is found as export.csv. Its
    // content equals CsvApercu of the window's own overview.
    g.dialogues.aEcrire = g.dossier.chemin(QStringLiteral("export"));
    QTest::mouseClick(f->bExporter, Qt::LeftButton);
    EXPECT_EQ(g.dialogues.proposes, QStringList{QStringLiteral("CM1 - Quillthink.csv")});
    EXPECT_EQ(g.dossier.lit(QStringLiteral("export.csv")), CsvApercu(f->apercu()));
    EXPECT_TRUE(g.messages.recus.isEmpty());

    // A folder that is gone: said in French, nothing written.
    g.dialogues.aEcrire = g.dossier.chemin(QStringLiteral("parti/export.csv"));
    // The chosen folder does not exist: exactly one message, and nothing written.
    QTest::mouseClick(f->bExporter, Qt::LeftButton);
    ASSERT_EQ(g.messages.recus.size(), 1);
    EXPECT_TRUE(g.messages.recus.at(0).texte.startsWith(QStringLiteral("Le tableau n'a pas pu être enregistré")));

    // Fermer hides the window.
    QTest::mouseClick(f->bFermer, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

// "Données personnelles…": the group archived, then the pupil of the chart
// erased, through the button's menu with real keys.
TEST(FenetreVueClasse, DonneesPersonnellesParLeMenu)
{
    Groupe g;
    auto f = g.fenetre();
    EXPECT_EQ(f->bDonnees, nullptr);  // only where the report window asks for it
    test::FakeHorloge horloge;
    // The button exists only after this call.
    f->proposeDonneesPersonnelles(g.dossier.chemin(QStringLiteral("_Bilans/")), {}, horloge);
    ASSERT_NE(f->bDonnees, nullptr);
    EXPECT_TRUE(f->bDonnees->isVisible());
    // Clicking a button with a menu blocks in the popup, so the keys are queued first. From no
    // selection, rang + 1 Down presses reach entry rang: 0 is the archive, 1 is the erasing.
    const auto choisit = [&](int rang) {
        QTimer::singleShot(0, f.get(), [rang] {
            QWidget *menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i <= rang; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(f->bDonnees, Qt::LeftButton);
    };

    // The archive is written at the path the dialog answers, one message follows, and the window
    // stays open.
    g.dialogues.aEcrire = g.dossier.chemin(QStringLiteral("CM1_2026-03-09.tar"));
    choisit(0);
    EXPECT_EQ(g.dialogues.proposes, QStringList{QStringLiteral("CM1_2026-03-09.tar")});
    EXPECT_TRUE(g.dossier.existe(QStringLiteral("CM1_2026-03-09.tar")));
    ASSERT_EQ(g.messages.recus.size(), 1);
    EXPECT_TRUE(f->isVisible());

    // Léa's row chosen: the menu erases her.
    for (int i = 0; i < f->apercu().lignes().size(); ++i)
        if (f->apercu().lignes().at(i).eleve == QStringLiteral("Léa")) {
            // Léa's row is found through the overview's lines rather than a fixed index.
            clicLigne(f->tableau, i);
            break;
        }
    ASSERT_EQ(f->eleveGraphique(), QStringLiteral("Léa"));
    // Oui answers the confirmation. Only Léa's files go, the window records that data was erased,
    // and it closes.
    g.messages.reponses = {Messages::Oui};
    choisit(1);
    EXPECT_FALSE(g.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_QTK_Exos.txt")));
    EXPECT_FALSE(g.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt")));
    EXPECT_TRUE(g.dossier.existe(QStringLiteral("_Bilans/CM1/Hugo_Pwd.txt")));
    EXPECT_TRUE(f->donneesEffacees());
    EXPECT_FALSE(f->isVisible());
}

// The session state TfBilans reads, pointed at the Groupe's folder. The constructor body runs
// after every member is built, so groupe's paths exist there.
struct Module {
    Groupe groupe;
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    EtatSession etat;

    Module()
    {
        etat.RepertoireBilans = groupe.dossier.chemin(QStringLiteral("_Bilans/"));
        etat.RepertoireExercices = groupe.dossier.chemin();
        etat.Groupe = QStringLiteral("CM1");
        etat.RepertoireGroupe = groupe.chemin;
        etat.Utilisateur = QStringLiteral("Léa");
        etat.ReponsesNecessaires = 3;
    }

    std::unique_ptr<TfBilans> fenetre(const Programme &p)
    {
        // FormActivate is called before show, and it reads etat: whether bVueClasse is visible is
        // decided at each activation.
        auto f = std::make_unique<TfBilans>(etat, p, groupe.dossier.chemin(),
                                            [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; },
                                            Bilans::Services{groupe.messages, bureau, imprimante, parametrage});
        f->FormActivate();
        f->show();
        return f;
    }
};

// The button is the teacher's only, and covers none of the window's controls
// in any of the three programs.
TEST(FenetreVueClasse, BoutonDuModuleEnseignant)
{
    // Each of the three programs has its own window layout, so each is checked.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        SCOPED_TRACE(p->nom.toStdString());
        Module m;
        m.etat.ModeEnseignant = true;
        auto f = m.fenetre(*p);
        ASSERT_TRUE(f->bVueClasse);
        EXPECT_TRUE(f->bVueClasse->isVisible());
        EXPECT_EQ(f->bVueClasse->toolTip(), QStringLiteral("Vue de la classe"));
        const QRect r = f->bVueClasse->geometry();
        EXPECT_TRUE(f->rect().contains(r));
        // No other visible direct child may overlap the button. The tab widget is checked apart,
        // just below.
        for (QWidget *w : f->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == f->bVueClasse || w == f->PageControl1 || !w->isVisible())
                continue;
            EXPECT_FALSE(w->geometry().intersects(r)) << w->objectName().toStdString();
        }
        // Over the tab widget, only beside its tabs.
        const QRect tabs = f->PageControl1->tabBar()->geometry().translated(f->PageControl1->pos());
        // The button may only sit right of the tabs, inside the tab widget's top 30 pixels;
        // adjusted(0, 30, 0, 0) drops that strip from the check.
        EXPECT_FALSE(tabs.intersects(r));
        EXPECT_FALSE(f->PageControl1->geometry().adjusted(0, 30, 0, 0).intersects(r));

        // Teacher mode switched off and reactivated hides the button again.
        m.etat.ModeEnseignant = false;
        f->FormActivate();
        EXPECT_FALSE(f->bVueClasse->isVisible());
    }
}

TEST(FenetreVueClasse, OuverteDepuisLeModuleEnseignant)
{
    Module m;
    m.etat.ModeEnseignant = true;
    auto f = m.fenetre(Programme::quillthink());
    QString titre;
    // −1 makes the check fail if no overview was ever seen.
    int lignes = -1;
    // The overview opens as a modal dialog, so the callback reads it and closes it, letting the
    // click return.
    test::SurChaqueModale modale([&](QWidget *w) {
        if (auto *vue = qobject_cast<FenetreVueClasse *>(w)) {
            titre = vue->windowTitle();
            lignes = vue->tableau->rowCount();
            QTest::mouseClick(vue->bFermer, Qt::LeftButton);
        }
    });
    QTest::mouseClick(f->bVueClasse, Qt::LeftButton);
    EXPECT_EQ(titre, QStringLiteral("Vue de la classe CM1 – Quillthink"));
    EXPECT_EQ(lignes, 3);
}

}  // namespace

// The "Erreurs" tab over a class of 28 pupils × a year, two of whom
// struggle: they come first with their kinds named, the class's kinds are
// said above, a click on a column sorts it, and another period fills the
// table again.
TEST(FenetreVueClasse, TheMistakesTabPutsThePupilsWhoStruggleFirst)
{
    test::Dossier dossier;
    test::ClasseGeneree classe;
    // Pupil 6 is generated with mistakes of the Accord kind.
    classe.difficultes = {{test::ClasseGeneree::nomEleve(6), {analyse::Categorie::Accord}}};
    ASSERT_TRUE(classe.ecrit(dossier.chemin(QStringLiteral("CM1/"))));
    test::FakeMessages messages;
    test::FakeDialoguesFichiers dialogues;
    FenetreVueClasse f(dossier.chemin(QStringLiteral("CM1/")), QStringLiteral("CM1"), Programme::quillhear(), messages,
                       dialogues);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTabBar *barre = f.onglets->tabBar();
    // Tab 1 is "Erreurs".
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    ASSERT_TRUE(f.tableErreurs->isVisible());
    // The latest period, then the whole year.
    EXPECT_EQ(f.cPeriode->count(), 6);
    EXPECT_TRUE(f.cPeriode->currentText().startsWith(QStringLiteral("Période 5"))) << f.cPeriode->currentText().toStdString();
    EXPECT_TRUE(f.lChantiers->text().startsWith(QStringLiteral("Chantiers de la classe : accord"))) << f.lChantiers->text().toStdString();
    // All 28 pupils are listed, and the struggling pupil comes first with "accord" in column 3.
    ASSERT_EQ(f.tableErreurs->rowCount(), 28);
    EXPECT_EQ(f.tableErreurs->item(0, 0)->text(), test::ClasseGeneree::nomEleve(6));
    EXPECT_EQ(f.tableErreurs->item(0, 3)->text(), QStringLiteral("accord"));
    // The chosen pupil's periods.
    EXPECT_EQ(f.tableEvolution->rowCount(), 5);
    // The picture of the README:
    //   QUILL_CAPTURES=docs build/tests/test_ui --gtest_filter=FenetreVueClasse.TheMistakes*
    if (!qEnvironmentVariableIsEmpty("QUILL_CAPTURES"))
        EXPECT_TRUE(f.grab().save(
            QDir(qEnvironmentVariable("QUILL_CAPTURES")).absoluteFilePath(QStringLiteral("vue-classe-erreurs.png"))));

    // Sorted by name with a click on its column's title.
    QHeaderView *entete = f.tableErreurs->horizontalHeader();
    // A click 5 pixels into the first header section sorts by name. The test accepts either sort
    // direction, so either end of the names (pupil 0 or pupil 27) comes first.
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                      QPoint(entete->sectionViewportPosition(0) + 5, entete->height() / 2));
    const QString premier = f.tableErreurs->item(0, 0)->text();
    EXPECT_TRUE(premier == test::ClasseGeneree::nomEleve(0) || premier == test::ClasseGeneree::nomEleve(27))
        << premier.toStdString();

    // The whole year, chosen with the keyboard.
    f.cPeriode->setFocus();
    // Down from period 5 reaches the last entry. Filling the table again puts pupil 6 first again,
    // despite the earlier sort by name.
    QTest::keyClick(f.cPeriode, Qt::Key_Down);
    EXPECT_EQ(f.cPeriode->currentText(), QStringLiteral("Toute l'année"));
    EXPECT_EQ(f.tableErreurs->item(0, 0)->text(), test::ClasseGeneree::nomEleve(6));
}
