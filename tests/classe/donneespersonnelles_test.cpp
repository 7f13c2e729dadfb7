// A year's data archived and erased, a pupil erased: on a real folder.

#include "classe/donneespersonnelles.h"
#include "classe/exercicesperso.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::donneespersonnelles;

namespace {

// Runs the system tar, waits up to 30 seconds, and fails the test with tar's error output on a
// non-zero exit; the standard output is returned for comparison.
QByteArray tar(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("tar"), arguments);
    EXPECT_TRUE(p.waitForFinished(30'000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

}  // namespace

// Builds a group folder with nested sounds, a file large enough to span several blocks, and a
// symbolic link pointing outside the results folder. It also builds a second group that must
// survive.
TEST(DonneesPersonnelles, AGroupArchiveReadsBackThenTheGroupIsErased)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), "chat\r\n");
    d.ecrit(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.txt"), "maison|2-0-1\r\n");
    const QByteArray gros(70'000, 'x');  // several blocks
    d.ecrit(QStringLiteral("_Bilans/CM1/Tom_QCY_Detail.txt"), gros);
    d.ecrit(QStringLiteral("_Bilans/CM1/sons/Tom.wav"), "RIFF");
    d.ecrit(QStringLiteral("_Bilans/CE2/Zoé_Pwd.txt"), "x\r\n");
    const QString autre = d.ecrit(QStringLiteral("ailleurs/garde.txt"), "garde");
    ASSERT_TRUE(QFile::link(autre, d.chemin(QStringLiteral("_Bilans/CM1/lien.txt"))));

    // Archive names join the group and the date, written year-month-day, with a .tar extension.
    EXPECT_EQ(NomArchive(QStringLiteral("CM1"), QDate(2027, 7, 4)), QStringLiteral("CM1_2027-07-04.tar"));
    const QString archive = d.chemin(QStringLiteral("CM1_2027-07-04.tar"));
    // The group is asked for in lower case and still found, and an empty string means success.
    // Entries are stored under the group's folder name as it is on disk, and the link is left out
    // of the listing.
    ASSERT_EQ(ArchiveGroupe(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("cm1"), archive), QString());
    EXPECT_EQ(QString::fromUtf8(tar({QStringLiteral("-tf"), archive})).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"CM1/Léa_Pwd.txt", "CM1/Léa_QTK_Reussites.txt", "CM1/Tom_QCY_Detail.txt", "CM1/sons/Tom.wav"}));
    // Reading two entries back shows that the CRLF endings and the large file come out byte for
    // byte.
    EXPECT_EQ(tar({QStringLiteral("-xOf"), archive, QStringLiteral("CM1/Léa_QTK_Reussites.txt")}), "maison|2-0-1\r\n");
    EXPECT_EQ(tar({QStringLiteral("-xOf"), archive, QStringLiteral("CM1/Tom_QCY_Detail.txt")}), gros);

    EXPECT_EQ(EffaceGroupe(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CM1")), QString());
    EXPECT_FALSE(d.existe(QStringLiteral("_Bilans/CM1")));
    EXPECT_TRUE(d.existe(QStringLiteral("_Bilans/CE2/Zoé_Pwd.txt")));
    EXPECT_EQ(d.lit(QStringLiteral("ailleurs/garde.txt")), "garde");  // the link went, not its target

    // A group that is not there, an archive that cannot be written.
    EXPECT_FALSE(ArchiveGroupe(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CM1"), archive).isEmpty());
    EXPECT_FALSE(EffaceGroupe(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CM1")).isEmpty());
    EXPECT_TRUE(ArchiveGroupe(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CE2"), d.chemin(QStringLiteral("absent/a.tar")))
                    .startsWith(QStringLiteral("L'archive ")));
}

// Nothing of the pupil remains: password, the three programs' results and
// backups, older names, locks, personal exercise and proposals; the other
// pupils keep everything.
TEST(DonneesPersonnelles, APupilIsErasedEntirely)
{
    // Files match the pupil's name in any case ("léa_Pwd.txt"), but only the whole name, so Léane
    // and Tom keep theirs. The exercise roots are passed in, and the pupil's personal exercise and
    // pending proposal are removed from under each root.
    test::Dossier d;
    const QStringList siens{"léa_Pwd.txt",          "Léa_QTK_Reussites.txt", "Léa_QTK_Reussites.old",
                            "Léa_QTK_Detail.txt",   "Léa_QTK_Exos.txt",      "Léa_QCY_Reussites.txt",
                            "Léa_QCY_Detail.txt",   "Léa_QHR_Exos.txt",      "Léa_QHR_Reussites.lck",
                            "Léa.txt",              "Léa_Detail.txt",        "Léa_Exos.txt"};
    for (const QString &f : siens)
        d.ecrit(QStringLiteral("_Bilans/CM1/") + f, "x");
    d.ecrit(QStringLiteral("_Bilans/CM1/Léane_Pwd.txt"), "x");
    d.ecrit(QStringLiteral("_Bilans/CM1/Tom_QTK_Detail.txt"), "x");
    const QString racine = d.creeDossier(QStringLiteral("_Exercices_QCY"));
    d.ecrit(QStringLiteral("_Exercices_QCY/") + exercicesperso::kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt"), "a\r\n");
    d.ecrit(QStringLiteral("_Exercices_QCY/") + exercicesperso::kItemsAValider + QStringLiteral("/CM1/Léa_AValider.txt"), "b\r\n");
    d.ecrit(QStringLiteral("_Exercices_QCY/") + exercicesperso::kExercicesPersonnels + QStringLiteral("/CM1/Tom.txt"), "c\r\n");

    // An empty list means nothing failed.
    EXPECT_EQ(EffaceEleve(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CM1"), QStringLiteral("Léa"), {racine}),
              QStringList());
    EXPECT_EQ(QDir(d.chemin(QStringLiteral("_Bilans/CM1"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"Léane_Pwd.txt", "Tom_QTK_Detail.txt"}));
    EXPECT_FALSE(d.existe(QStringLiteral("_Exercices_QCY/") + exercicesperso::kExercicesPersonnels + QStringLiteral("/CM1/Léa.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("_Exercices_QCY/") + exercicesperso::kItemsAValider + QStringLiteral("/CM1/Léa_AValider.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("_Exercices_QCY/") + exercicesperso::kExercicesPersonnels + QStringLiteral("/CM1/Tom.txt")));
}
