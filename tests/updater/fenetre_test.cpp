// The window, driven with real mouse and key events under the offscreen platform.

#include "banc.h"

#include "updater/ui/fenetre.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {

// Fixture: the config sets the title and points LOC at Version.fws. The version file says 3.7 with
// ADR set to infos.fws, and that body holds only "TIT x", so a check finds no update.
class FenetreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        banc.ecrit(QStringLiteral("QLL-Maj.cfg"),
                   script({QStringLiteral("TIT <b>Quill</b>"), QStringLiteral("LOC \\Version.fws")}));
        banc.ecrit(QStringLiteral("Version.fws"),
                   script({QStringLiteral("VER 3.7"), QStringLiteral("ADR http://s/infos.fws")}));
        banc.client.corps[QStringLiteral("http://s/infos.fws")] = script({QStringLiteral("TIT x")});
        fenetre = std::make_unique<Fenetre>();
    }

    // The window writes the log itself: the program is built on it.
    MiseAJour &programme()
    {
        // The program is built only once. demarre must return Pret before the window is attached
        // and shown. The wait for exposure lets the mouse and key events that follow reach the
        // widgets.
        if (!maj) {
            maj = std::make_unique<MiseAJour>(banc.programme(), banc.fichiers, banc.processus, banc.client,
                                              banc.boites, *fenetre, fenetre.get());
            EXPECT_EQ(maj->demarre(), MiseAJour::Demarrage::Pret);
            fenetre->attache(maj.get());
            fenetre->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        }
        return *maj;
    }

    Banc banc;
    // Members are destroyed in reverse order, so maj goes before fenetre and both before banc.
    std::unique_ptr<Fenetre> fenetre;
    std::unique_ptr<MiseAJour> maj;
};

}  // namespace

// The window title is "Caption " plus the config title. The label shows the same title as plain
// text, so "<b>" is not rendered. The context menu holds two actions, a separator first.
TEST_F(FenetreTest, lesTextesViennentDuFichierDeLangue)
{
    programme();
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Caption <b>Quill</b>"));
    EXPECT_EQ(fenetre->lTitle->text(), QStringLiteral("<b>Quill</b>"));
    EXPECT_EQ(fenetre->lTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(fenetre->lTitle->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(fenetre->Text2->toPlainText(), QStringLiteral("Welcome\n<b>Quill</b>"));
    EXPECT_EQ(fenetre->Command1->text(), QStringLiteral("ButtonUpdate"));
    EXPECT_EQ(fenetre->Command2->text(), QStringLiteral("ButtonClose"));
    EXPECT_EQ(fenetre->ProgressBar1->toolTip(), QStringLiteral("ProgressionBar"));
    EXPECT_EQ(fenetre->aApropos->text(), QStringLiteral("SystemMenu.HelpAbout"));
    EXPECT_EQ(fenetre->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(fenetre->actions().size(), 2);
    EXPECT_TRUE(fenetre->actions().at(0)->isSeparator());
}

TEST_F(FenetreTest, pendantLaVerificationBoutonsInactifsEtFermetureRefusee)
{
    programme();
    bool vu = false;
    // pendant runs while the request is open. It checks that buttons and closing are blocked and
    // that the program reports itself unavailable, then clicks again.
    banc.client.pendant = [&](const QString &) {
        vu = true;
        EXPECT_FALSE(fenetre->Command1->isEnabled());
        EXPECT_FALSE(fenetre->Command2->isEnabled());
        EXPECT_FALSE(maj->disponible());
        EXPECT_FALSE(fenetre->close());
        EXPECT_TRUE(fenetre->isVisible());
        // A second click cannot start a second check.
        QTest::mouseClick(fenetre->Command1, Qt::LeftButton);
    };
    QTest::mouseClick(fenetre->Command1, Qt::LeftButton);
    EXPECT_TRUE(vu);
    // The second click during the fetch made no second request.
    EXPECT_EQ(banc.client.demandes.size(), 1);
    EXPECT_TRUE(fenetre->Command1->isEnabled());
    EXPECT_TRUE(fenetre->Command2->isEnabled());
    // One line per log message, in order. The cursor ends after the last character and the
    // progress bar is back at 0.
    EXPECT_EQ(fenetre->Text2->toPlainText(),
              QStringLiteral("UpdateInformationsFileResearchMessage\n") + MiseAJour::messageSansCle()
                  + QStringLiteral("\nUpdateInformationsFileFoundAndDownloadedMessage\n"
                             "UpdateInformationsFileScanMessage\nNoUpdateAvailableMessage\n"
                             "UpdateInformationsFileEndScanMessage"));
    EXPECT_EQ(fenetre->Text2->textCursor().position(), fenetre->Text2->toPlainText().size());
    EXPECT_EQ(fenetre->ProgressBar1->value(), 0);

    // Once the check is over, Command2 closes the window.
    QTest::mouseClick(fenetre->Command2, Qt::LeftButton);
    EXPECT_FALSE(fenetre->isVisible());
}

TEST_F(FenetreTest, sansFichierDeVersionLaFenetreSeFerme)
{
    programme();
    // The file is removed after demarre succeeded, so only the click's check meets the missing
    // version file. It shows VersionFileError and the window closes.
    QFile::remove(banc.chemin(QStringLiteral("Version.fws")));
    QTest::mouseClick(fenetre->Command1, Qt::LeftButton);
    EXPECT_EQ(banc.boites.erreurs(), QStringList{QStringLiteral("VersionFileError\r\n!")});
    EXPECT_FALSE(fenetre->isVisible());
}

TEST_F(FenetreTest, laBoiteAProposSOuvreParF1)
{
    programme();
    QString titre, produit, version;
    // F1 opens the about box modally, so keyClick does not return until it closes. The zero-delay
    // timer fires inside that modal loop, reads the fields and clicks Ok, which lets keyClick
    // return.
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<Form2 *>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        titre = boite->windowTitle();
        produit = boite->ProductName->text();
        version = boite->Version->text();
        QTest::mouseClick(boite->Ok, Qt::LeftButton);
    });
    fenetre->activateWindow();
    QTest::keyClick(fenetre.get(), Qt::Key_F1);
    EXPECT_EQ(titre, QStringLiteral("HelpAbout.Title"));
    EXPECT_EQ(produit, QStringLiteral("Fetchwell"));
    // The version line is major.minor, a literal 0, then the revision.
    EXPECT_EQ(version, QStringLiteral("Version : %1.%2.0.%3")
                           .arg(QLLMAJ_VERSION_MAJEURE)
                           .arg(QLLMAJ_VERSION_MINEURE)
                           .arg(QLLMAJ_REVISION));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
