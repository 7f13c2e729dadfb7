// The modules the programs load at their first use: the ones the build makes,
// and a folder where they are missing (a broken installation), where every
// window goes on and says once what is missing.

#include "support/fakes.h"
#include "support/fixtures.h"
#include "ui/modules.h"
#include "ui/plateformeqt.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Reads the modules from another folder for the time of a test.
class AutresModules
{
public:
    explicit AutresModules(const QString &dossier) { modules::fixeDossier(dossier); }
    ~AutresModules() { modules::fixeDossier(QStringLiteral(QUILL_DOSSIER_MODULES)); }
};

}  // namespace

TEST(Modules, TheBuiltModulesLoadAndMakeTheirObjects)
{
    QString erreur;
    ModuleMedias *medias = modules::medias(&erreur);
    ASSERT_NE(medias, nullptr) << erreur.toStdString();
    EXPECT_NE(medias->creeLecteur({}), nullptr);
    EXPECT_NE(medias->creeCapture(), nullptr);
    ASSERT_NE(modules::graphique(&erreur), nullptr) << erreur.toStdString();
    ModuleVoix *voix = modules::voix(&erreur);
    ASSERT_NE(voix, nullptr) << erreur.toStdString();
    EXPECT_FALSE(voix->creeSynthese()->voix().isEmpty()) << "no French voice from espeak-ng";
}

TEST(Modules, WithoutThemTheProgramsGoOnAndSaySo)
{
    test::Dossier vide;
    const QString son = vide.ecrit(QStringLiteral("juste.wav"), QByteArray("RIFF"));
    AutresModules absents(vide.chemin());

    QString erreur;
    EXPECT_EQ(modules::medias(&erreur), nullptr);
    EXPECT_TRUE(erreur.contains(QStringLiteral("quill_medias"))) << erreur.toStdString();

    // Sounds: nothing played, one message however many sounds, and only
    // once the call that played it has returned.
    test::FakeMessages messages;
    SonsQt sons;
    sons.signaleIllisibles(messages);
    sons.joue(son);
    EXPECT_TRUE(messages.recus.isEmpty());
    sons.joue(son);
    QTest::qWait(50);
    ASSERT_EQ(messages.recus.size(), 1);
    EXPECT_TRUE(messages.recus.first().texte.startsWith(QStringLiteral("Les sons ne peuvent pas être joués.")));
    EXPECT_EQ(sons.lecteur(), nullptr);
    sons.arrete();

    // The recorder: no recording, and why.
    CaptureDifferee capture;
    EXPECT_FALSE(capture.demarre());
    EXPECT_TRUE(capture.erreur().contains(QStringLiteral("quill_medias"))) << capture.erreur().toStdString();
    EXPECT_TRUE(capture.lit().isEmpty());

    // Speech: no voice, nothing said.
    SyntheseDifferee synthese;
    EXPECT_TRUE(synthese.voix().isEmpty());
    EXPECT_FALSE(synthese.dit(QStringLiteral("chat"), QStringLiteral("fr"), 150).has_value());
}
