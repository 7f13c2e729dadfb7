/*
 * Checks the start-up steps. CreeFenetre chooses the INI file from the first command-line argument
 * or the program's default name, PremiereActivation reads that configuration and probes whether
 * results can be written, and DossierProgramme builds the program folder path. The Programme_
 * fixture holds a temporary folder, fake messages, a fake random source whose draws name the probe
 * file Bilan_<n>.txt, and a session state, and it restores the current folder when it ends.
 * PremiereActivation reads etat.FichierIni, so CreeFenetre runs first wherever that path must be
 * chosen.
 */
#include "classe/demarrage.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quill;

namespace {

struct Programme_ {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeHasard hasard;
    EtatSession etat;
    // Taken at construction, because CommandLineArgument moves the current folder and reading a
    // configuration can move it too.
    QString courant = QDir::currentPath();
    ~Programme_() { QDir::setCurrent(courant); }
};

}  // namespace

// A relative argument is looked up from the current folder, and only the first argument is used.
// An absent file gives one warning and falls back to the program folder plus the program's own INI
// name; no argument gives that name directly.
TEST(Demarrage, CommandLineArgument)
{
    Programme_ p;
    const QString autre = p.dossier.ecritLignes(QStringLiteral("ailleurs/ecole.ini"), {});
    QDir::setCurrent(p.dossier.chemin(QStringLiteral("ailleurs")));

    demarrage::CreeFenetre(p.etat, Programme::quillthink(), p.dossier.chemin(), {QStringLiteral("ecole.ini"), QStringLiteral("x")},
                           p.messages);
    EXPECT_EQ(p.etat.FichierIni, autre);
    EXPECT_TRUE(p.messages.recus.isEmpty());

    demarrage::CreeFenetre(p.etat, Programme::quillcopy(), p.dossier.chemin(), {QStringLiteral("absent.ini")}, p.messages);
    EXPECT_EQ(p.etat.FichierIni, p.dossier.chemin(QStringLiteral("quillcopy.ini")));
    ASSERT_EQ(p.messages.recus.size(), 1);
    EXPECT_EQ(p.messages.recus.at(0).texte, QStringLiteral("Le fichier INI passé en paramètre (absent.ini) est introuvable"));
    EXPECT_EQ(p.messages.recus.at(0).icone, Messages::Icone::Avertissement);

    demarrage::CreeFenetre(p.etat, Programme::quillhear(), p.dossier.chemin(), {}, p.messages);
    EXPECT_EQ(p.etat.FichierIni, p.dossier.chemin(QStringLiteral("quillhear.ini")));
}

TEST(Demarrage, FirstActivationReadsConfigurationAndTestsWriting)
{
    Programme_ p;
    p.dossier.ecritLignes(QStringLiteral("quillthink.ini"), {QStringLiteral("Reponses necessaires = 0")});
    demarrage::CreeFenetre(p.etat, Programme::quillthink(), p.dossier.chemin(), {}, p.messages);
    p.hasard.tirages = {4711};
    ASSERT_TRUE(demarrage::PremiereActivation(p.etat, Programme::quillthink(), p.dossier.chemin(), p.messages, p.hasard));
    // The probe number is drawn below 10'000'000, and the probe file is gone again after a
    // successful check.
    EXPECT_EQ(p.hasard.bornes, QList<int>{10'000'000});
    // The file's 0 is not kept: after activation the value is 999.
    EXPECT_EQ(p.etat.ReponsesNecessaires, 999);
    EXPECT_TRUE(p.etat.EcritureAutorisee);
    EXPECT_FALSE(p.dossier.existe(QStringLiteral("Bilan_4711.txt")));

    // A test file that is already there is not created again but deleted.
    p.dossier.ecrit(QStringLiteral("Bilan_12.txt"), "ancien");
    p.hasard.tirages = {12};
    ASSERT_TRUE(demarrage::PremiereActivation(p.etat, Programme::quillthink(), p.dossier.chemin(), p.messages, p.hasard));
    EXPECT_TRUE(p.etat.EcritureAutorisee);
    EXPECT_FALSE(p.dossier.existe(QStringLiteral("Bilan_12.txt")));
}

// A folder named like the probe file makes creating it fail. Writing is then marked as not
// allowed, for both programs, without any message.
TEST(Demarrage, WriteTestThatFails)
{
    // Root ignores folder permissions: make the creation fail with a folder
    // that stands where the test file should go.
    for (const Programme *programme : {&Programme::quillthink(), &Programme::quillhear()}) {
        Programme_ p;
        p.dossier.ecritLignes(programme->fichierIni(), {});
        p.dossier.creeDossier(QStringLiteral("Bilan_77.txt"));
        demarrage::CreeFenetre(p.etat, *programme, p.dossier.chemin(), {}, p.messages);
        p.hasard.tirages = {77};
        ASSERT_TRUE(demarrage::PremiereActivation(p.etat, *programme, p.dossier.chemin(), p.messages, p.hasard));
        EXPECT_FALSE(p.etat.EcritureAutorisee) << programme->nom.toStdString();
        EXPECT_TRUE(p.messages.recus.isEmpty());
    }

    // A classroom where pupils write only the results folder: registration
    // stays allowed.
    {
        // An empty results setting points at the default _Bilans beside the program. A writable
        // _Bilans keeps writing allowed even though the probe in the program folder is blocked,
        // and no probe file is left in it.
        Programme_ p;
        p.dossier.ecritLignes(QStringLiteral("quillthink.ini"), {QStringLiteral("Repertoire Bilans = ")});
        p.dossier.creeDossier(QStringLiteral("_Bilans"));
        p.dossier.creeDossier(QStringLiteral("Bilan_78.txt"));
        demarrage::CreeFenetre(p.etat, Programme::quillthink(), p.dossier.chemin(), {}, p.messages);
        p.hasard.tirages = {78};
        ASSERT_TRUE(demarrage::PremiereActivation(p.etat, Programme::quillthink(), p.dossier.chemin(), p.messages, p.hasard));
        EXPECT_TRUE(p.etat.EcritureAutorisee);
        EXPECT_FALSE(p.dossier.existe(QStringLiteral("_Bilans/Bilan_78.txt")));
    }

    // A program folder that cannot be written to at all.
    Programme_ p;
    const QString ini = p.dossier.ecritLignes(QStringLiteral("q.ini"), {});
    p.etat.FichierIni = ini;
    // An absent program folder still lets activation succeed; only writing is refused.
    ASSERT_TRUE(demarrage::PremiereActivation(p.etat, Programme::quillthink(), p.dossier.chemin(QStringLiteral("absent/")),
                                              p.messages, p.hasard));
    EXPECT_FALSE(p.etat.EcritureAutorisee);
}

TEST(Demarrage, MissingConfigurationEndsTheProgram)
{
    Programme_ p;
    demarrage::CreeFenetre(p.etat, Programme::quillthink(), p.dossier.chemin(), {QStringLiteral("absent.ini")}, p.messages);
    // Both the argument warning and the missing-file message are shown, and activation returns
    // false so start-up can stop.
    EXPECT_FALSE(demarrage::PremiereActivation(p.etat, Programme::quillthink(), p.dossier.chemin(), p.messages, p.hasard));
    EXPECT_EQ(p.messages.textes(), (QStringList{QStringLiteral("Le fichier INI passé en paramètre (absent.ini) est introuvable"),
                                                QStringLiteral("Fichier INI non trouvé.")}));
}

// In every case a trailing '/' is added. A non-blank classroom folder, once trimmed, wins over the
// executable's folder, and '..' parts are resolved.
TEST(Demarrage, ProgramFolderFromTheExecutableOrTheClassroom)
{
    const QString courant = QDir::currentPath();
    const struct {
        QString executable, classe, attendu;
    } cas[] = {
        {QStringLiteral("/usr/lib/quill"), QString(), QStringLiteral("/usr/lib/quill/")},
        {QStringLiteral("/opt/quill/"), QString(), QStringLiteral("/opt/quill/")},
        {QStringLiteral("/usr/lib/quill"), QStringLiteral("/var/lib/quill/classe"), QStringLiteral("/var/lib/quill/classe/")},
        {QStringLiteral("/usr/lib/quill"), QStringLiteral(" /mnt/ecole/classe/ "), QStringLiteral("/mnt/ecole/classe/")},
        {QStringLiteral("/usr/lib/quill"), QStringLiteral("   "), QStringLiteral("/usr/lib/quill/")},
        // A relative classroom folder is read from the current folder, not the executable's.
        {QStringLiteral("/usr/lib/quill"), QStringLiteral("classe"), courant + QStringLiteral("/classe/")},
        {QStringLiteral("/usr/lib/quill"), QStringLiteral("/srv/../srv/classe"), QStringLiteral("/srv/classe/")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(demarrage::DossierProgramme(c.executable, c.classe), c.attendu) << qPrintable(c.classe);
}
