// The start window driven as a pupil drives it: keys in the lists, clicks on
// the exercise browser, the real password prompt, Enter to start.
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetrenouveleleve.h"

#include "support/accessibilite.h"
#include "support/disposition.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;

namespace {

using test::FakeBilans;

// Runs `action` once the next modal dialog is up.
void quandModal(std::function<void(QWidget *)> action)
{
    // A zero timer runs on the next pass of whichever event loop is running; called just before
    // the action that opens the dialog, it fires inside the dialog's own loop, when the active
    // modal widget is that dialog.
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

// Fails the test unless exactly one row has this text, then clicks the centre of that row on the
// viewport, where a mouse would.
void cliqueEntree(QListWidget *liste, const QString &texte)
{
    const QList<QListWidgetItem *> trouves = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1) << texte.toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouves.first()).center());
}

// Builds a classroom in a fresh folder: one exercise inside "Anglais" and one at the root of Ex/,
// and two pupils in CM1, Léa with a password file holding "soleil" and Hugo with an empty one.
class FenetreChoixDossierTest : public ::testing::Test
{
protected:
    test::Dossier d;
    EtatSession etat;
    test::FakeMessages messages;
    test::FakeSons sons;
    test::FakeAttente attente;
    FakeBilans bilans;
    TableReussites reussites;
    // Parent of the dialogs; validating an exercise sets its title.
    QWidget fenetreExercice;

    void SetUp() override
    {
        d.ecritLignes(QStringLiteral("Ex/Anglais/animaux.txt"), {QStringLiteral("Consigne"), QStringLiteral("cat|chat")});
        d.ecritLignes(QStringLiteral("Ex/couleurs.txt"), {QStringLiteral("red|rouge")});
        d.ecritLignes(QStringLiteral("B/CM1/Léa_Pwd.txt"), {QStringLiteral("soleil")});
        d.ecrit(QStringLiteral("B/CM1/Hugo_Pwd.txt"), {});
        etat.RepertoireExercices = d.chemin(QStringLiteral("Ex/"));
        etat.RepertoireBilans = d.chemin(QStringLiteral("B/"));
        etat.EcritureAutorisee = true;
    }
};

}  // namespace

TEST_F(FenetreChoixDossierTest, PupilChoosesGroupNameAndExerciseThenPressesEnter)
{
    const Programme &programme = Programme::quillthink();
    TfMotDePasse motDePasse(messages, &fenetreExercice);
    TfNouvelEleve nouvelEleve(programme, messages, &fenetreExercice);
    TForm2 f(etat, programme, reussites, d.chemin(),
             ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans}, &fenetreExercice);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Choix dossier"));
    // The expected size is fixed at 297 by 426.
    EXPECT_EQ(f.size(), QSize(297, 426));
    EXPECT_TRUE(f.bExoPerso->isHidden());

    QStringList vus;
    // Queued before Ouvre, so it runs inside Ouvre's loop; the texts recorded in `vus` are checked
    // after Ouvre returns.
    QTimer::singleShot(0, [&] {
        vus << f.cChoixGroupe->currentText() << f.cChoixUtilisateur->currentText();
        EXPECT_FALSE(f.bValider->isEnabled());
        EXPECT_FALSE(f.bRemonter->isEnabled());

        f.cChoixGroupe->setFocus();
        // The group box starts on its prompt entry; one step down reaches CM1, the only group
        // folder under B/.
        QTest::keyClick(f.cChoixGroupe, Qt::Key_Down);  // "CM1"
        EXPECT_TRUE(f.bNouvelEleve->isEnabled());
        f.cChoixUtilisateur->setFocus();
        QTest::keyClick(f.cChoixUtilisateur, Qt::Key_End);  // "Léa", last of the list
        vus << f.cChoixGroupe->currentText() << f.cChoixUtilisateur->currentText();
        EXPECT_TRUE(f.bBilan->isEnabled());

        // Return with no row chosen leaves the window open; otherwise Ouvre would return before
        // the password step.
        QTest::keyClick(f.eRepertoires, Qt::Key_Return);  // nothing clicked yet: nothing happens
        cliqueEntree(f.eRepertoires, QStringLiteral("[+] Anglais"));
        EXPECT_TRUE(f.bRemonter->isEnabled());
        cliqueEntree(f.eRepertoires, QStringLiteral("animaux"));
        EXPECT_TRUE(f.bValider->isEnabled());

        // Set up before Return so that it runs inside the password prompt's loop.
        quandModal([&](QWidget *prompt) {
            auto *p = qobject_cast<TfMotDePasse *>(prompt);
            ASSERT_NE(p, nullptr);
            vus << p->windowTitle();
            // Typed with a capital although the file holds "soleil"; the expectations below show
            // it is accepted with no message.
            QTest::keyClicks(p->eMotDePasse, QStringLiteral("Soleil"));
            QTest::keyClick(p->eMotDePasse, Qt::Key_Return);
        });
        QTest::keyClick(f.eRepertoires, Qt::Key_Return);
    });
    EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Valide);
    EXPECT_EQ(vus, (QStringList{QStringLiteral("Choisis ton groupe"), QStringLiteral("Visiteur"),
                                QStringLiteral("CM1"), QStringLiteral("Léa"),
                                QStringLiteral("Saisie du mot de passe")}));
    EXPECT_EQ(etat.Utilisateur, QStringLiteral("Léa"));
    EXPECT_EQ(etat.Groupe, QStringLiteral("CM1"));
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Anglais/animaux.txt")));
    // The exercise window's title is built from the program's name, its version and the pupil.
    EXPECT_EQ(fenetreExercice.windowTitle(), QStringLiteral("Quillthink - Version 3.7 - Elève : Léa"));
    // Validating creates Léa's detail file with the program's QTK mark.
    EXPECT_TRUE(d.existe(QStringLiteral("B/CM1/Léa_QTK_Detail.txt")));
    EXPECT_TRUE(messages.recus.isEmpty());

    // The next opening starts again at the exercise root, with Léa chosen and
    // not asked for her password again; the buttons quit.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(f.cChoixUtilisateur->currentText(), QStringLiteral("Léa"));
        EXPECT_NE(f.eRepertoires->findItems(QStringLiteral("couleurs"), Qt::MatchExactly).size(), 0);
        cliqueEntree(f.eRepertoires, QStringLiteral("couleurs"));
        // The fake's answers are used in order: Annuler keeps the window open, Ok lets the second
        // click quit.
        messages.reponses = {Messages::Annuler, Messages::Ok};
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);  // not confirmed
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    // A file named quitter.wav in the base folder makes quitting play it and then wait 3000 ms, as
    // the two last expectations check.
    d.ecrit(QStringLiteral("quitter.wav"), "RIFF");
    EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Quitte);
    EXPECT_EQ(sons.joues, QStringList{d.chemin(QStringLiteral("quitter.wav"))});
    EXPECT_EQ(attente.attentes, QList<int>{3000});
}

TEST_F(FenetreChoixDossierTest, DoubleClickOnAFolderOpensItOnce)
{
    // A subfolder inside Anglais puts "[+] Niveau 2" at row 0 once Anglais is open, under the same
    // place as the double click, so a second opening would show in the entries.
    d.ecrit(QStringLiteral("Ex/Anglais/Niveau 2/a.txt"), "a|b\r\n");
    const Programme &programme = Programme::quillthink();
    TfMotDePasse motDePasse(messages);
    TfNouvelEleve nouvelEleve(programme, messages);
    TForm2 f(etat, programme, reussites, d.chemin(),
             ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans});
    QStringList entrees;
    QTimer::singleShot(0, [&] {
        // "[+] Anglais" is the first row; so is "[+] Niveau 2" inside it.
        const QRect place = f.eRepertoires->visualItemRect(f.eRepertoires->item(0));
        // What the system sends for a double click: a click, then the
        // double-click press and its release.
        QTest::mouseClick(f.eRepertoires->viewport(), Qt::LeftButton, {}, place.center());
        // The double-click press and its release come after the first click, in the order the
        // system sends them.
        QTest::mouseDClick(f.eRepertoires->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(f.eRepertoires->viewport(), Qt::LeftButton, {}, place.center());
        for (int i = 0; i < f.eRepertoires->count(); ++i)
            entrees << f.eRepertoires->item(i)->text();
        messages.reponses = {Messages::Ok};
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Quitte);
    // Only Anglais's contents: the double click opened one level, not two.
    EXPECT_EQ(entrees, (QStringList{QStringLiteral("[+] Niveau 2"), QStringLiteral("animaux")}));
}

TEST_F(FenetreChoixDossierTest, ButtonRowsOfTheOtherPrograms)
{
    TfMotDePasse motDePasse(messages);
    const Programme &copy = Programme::quillcopy();
    TfNouvelEleve nouvelEleve(copy, messages);
    ServicesChoixDossier services{messages, sons, attente, motDePasse, nouvelEleve, bilans};
    // Quillcopy's row shows the personal-exercise button, at the place checked next.
    TForm2 f(etat, copy, reussites, d.chemin(), services);
    EXPECT_EQ(f.bBilan->geometry(), QRect(150, 398, 25, 25));
    EXPECT_EQ(f.bSuperviseur->pos(), QPoint(85, 398));
    EXPECT_FALSE(f.bExoPerso->isHidden());
    EXPECT_EQ(f.bExoPerso->geometry(), QRect(182, 398, 25, 25));

    // The same services serve a second form, made for Quillhear.
    TForm2 h(etat, Programme::quillhear(), reussites, d.chemin(), services);
    EXPECT_EQ(h.bQuitter->pos(), QPoint(8, 392));
    EXPECT_EQ(h.bNouvelEleve->toolTip(), QStringLiteral("Nouvel élève"));
    EXPECT_TRUE(h.bValider->toolTip().isEmpty());
    EXPECT_TRUE(h.bExoPerso->isHidden());
}

TEST_F(FenetreChoixDossierTest, OpensOverTheExerciseWindowWithEveryEntryWhole)
{
    // The folder of personal exercises has the longest name a browser shows.
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt"), "une phrase\r\n");
    // A fixed size and place for the parent make the centre check below independent of the
    // desktop.
    fenetreExercice.setFixedSize(631, 431);
    fenetreExercice.move(40, 30);
    fenetreExercice.show();
    // New dialogs for each program, since both are made for one Programme.
    for (const Programme *programme : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        TfMotDePasse motDePasse(messages, &fenetreExercice);
        TfNouvelEleve nouvelEleve(*programme, messages, &fenetreExercice);
        TForm2 f(etat, *programme, reussites, d.chemin(),
                 ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans}, &fenetreExercice);
        bool vu = false;
        QTimer::singleShot(0, [&] {
            vu = true;
            // Where Qt places a dialog: over its parent (the program does not
            // move it, see TForm2::Ouvre).
            EXPECT_TRUE(fenetreExercice.frameGeometry().contains(f.frameGeometry().center()))
                << programme->nom.toStdString();
            QListWidget *liste = f.eRepertoires;
            ASSERT_GT(liste->count(), 0);
            for (int i = 0; i < liste->count(); ++i) {
                const QListWidgetItem *item = liste->item(i);
                // The row's own font when it sets one, else the list's.
                const QFont police = item->data(Qt::FontRole).isValid() ? item->font() : liste->font();
                // One focus-frame margin plus a pixel, counted on both sides of the row.
                const int marge = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
                // Each row's text must fit the viewport's width less that margin, so no entry is
                // cut.
                EXPECT_LE(QFontMetrics(police).horizontalAdvance(item->text()), liste->viewport()->width() - marge)
                    << programme->nom.toStdString() << " " << item->text().toStdString();
            }
            messages.reponses = {Messages::Ok};
            QTest::mouseClick(f.bQuitter, Qt::LeftButton);
        });
        EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Quitte);
        // Shows the timer ran before Ouvre returned, so the checks above were made.
        EXPECT_TRUE(vu);
    }
}

// Two clicks change the chosen pupil's display: the button, then a choice of
// its menu; the profile is in the pupil's own file at once.
TEST_F(FenetreChoixDossierTest, DisplayProfileInTwoClicks)
{
    const Programme &programme = Programme::quillthink();
    TfMotDePasse motDePasse(messages, &fenetreExercice);
    TfNouvelEleve nouvelEleve(programme, messages, &fenetreExercice);
    TForm2 f(etat, programme, reussites, d.chemin(),
             ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans}, &fenetreExercice);
    EXPECT_EQ(f.size(), QSize(297, 426));  // in the room left of the lists
    EXPECT_TRUE(f.rect().contains(f.bAffichage->geometry()));
    EXPECT_EQ(test::controlesSansNom(&f), QStringList());
    EXPECT_EQ(test::defautsDeDisposition(&f), QStringList());
    for (QWidget *w : {static_cast<QWidget *>(f.cChoixGroupe), static_cast<QWidget *>(f.cChoixUtilisateur),
                       static_cast<QWidget *>(f.Label1)})
        EXPECT_FALSE(f.bAffichage->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    QStringList choisis;
    // Queues the menu handling, then clicks the button; the menu pops up during the click, and the
    // timer runs in its loop. When the text is not found the menu is closed unchosen and `choisis`
    // stays short, so the count check fails.
    auto choisit = [&](const QString &texte) {
        QTimer::singleShot(0, [&, texte] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                if (a->text() == texte) {
                    choisis << texte;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            menu->close();
        });
        QTest::mouseClick(f.bAffichage, Qt::LeftButton);
    };
    // Group and pupil are picked first: the button acts on the chosen pupil.
    QTimer::singleShot(0, [&] {
        f.cChoixGroupe->setFocus();
        QTest::keyClick(f.cChoixGroupe, Qt::Key_Down);  // "CM1"
        f.cChoixUtilisateur->setFocus();
        QTest::keyClick(f.cChoixUtilisateur, Qt::Key_End);  // "Léa"
        choisit(QStringLiteral("Texte très grand"));
        choisit(QStringLiteral("Police OpenDyslexic"));
        choisit(QStringLiteral("Contraste élevé (noir sur blanc)"));
        messages.reponses = {Messages::Ok};
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Quitte);
    EXPECT_EQ(choisis.size(), 3);
    // The three choices add up in one profile instead of replacing one another.
    EXPECT_EQ(profil::lit(d.chemin(QStringLiteral("B/CM1/Léa_Affichage.txt"))),
              (ProfilAffichage{200, ProfilAffichage::Police::OpenDyslexic, false, true}));
    // Only the chosen pupil's file is written; Hugo gets none.
    EXPECT_FALSE(d.existe(QStringLiteral("B/CM1/Hugo_Affichage.txt")));
}
