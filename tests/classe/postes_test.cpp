// The same pupil on two posts at once, and a program killed in the middle of
// a rewrite: real processes (tests/aide/ecrivain.cpp) on a local folder, on a
// small disk of its own and on a real SMB share.

#include "base/fichiertexte.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace quill;

namespace {

const QString kEleve = QStringLiteral("Léa");

std::unique_ptr<QProcess> lance(const QStringList &arguments)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(QUILL_ECRIVAIN));
    p->setArguments(arguments);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    return p;
}

// Two posts each run `n` exercises for the same pupil; every success of both
// must be in the table afterwards.
void deuxPostesSansPerte(const QString &groupe, int n)
{
    auto a = lance({QStringLiteral("reussites"), groupe, kEleve, QStringLiteral("a"), QString::number(n)});
    auto b = lance({QStringLiteral("reussites"), groupe, kEleve, QStringLiteral("b"), QString::number(n)});
    for (QProcess *p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(240'000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << "failed writes";
    }
    const std::optional<QStringList> lignes = fichiertexte::litLignes(groupe + kEleve + QStringLiteral("_QTK_Reussites.txt"));
    ASSERT_TRUE(lignes);
    QSet<QString> attendu{QStringLiteral("commun|") + QString::number(2 * n)};
    for (int i = 0; i < n; ++i)
        attendu << QStringLiteral("a%1|1").arg(i) << QStringLiteral("b%1|1").arg(i);
    EXPECT_EQ(QSet<QString>(lignes->cbegin(), lignes->cend()), attendu);
    EXPECT_EQ(lignes->size(), 2 * n + 1);
    EXPECT_FALSE(QFileInfo::exists(groupe + kEleve + QStringLiteral("_QTK_Reussites.lck")));
}

// Two posts choose the pupil's first password at once: one wins, the other
// is told, and the stored password is the winner's.
void unSeulPremierMotDePasse(const QString &groupe)
{
    auto a = lance({QStringLiteral("motdepasse"), groupe, kEleve, QStringLiteral("soleil")});
    auto b = lance({QStringLiteral("motdepasse"), groupe, kEleve, QStringLiteral("lune")});
    ASSERT_TRUE(a->waitForFinished(60'000));
    ASSERT_TRUE(b->waitForFinished(60'000));
    EXPECT_EQ(a->exitCode() + b->exitCode(), 1);
    const QString gagnant = a->exitCode() == 0 ? QStringLiteral("soleil") : QStringLiteral("lune");
    EXPECT_EQ(fichiertexte::litLignes(groupe + kEleve + QStringLiteral("_Pwd.txt")), QStringList{gagnant});
}

// The table of 3000 items as it stands before the runs.
QStringList tableDeDepart()
{
    QStringList lignes;
    for (int i = 0; i < 3000; ++i)
        lignes << QStringLiteral("item%1|1").arg(i);
    return lignes;
}

// Kills a post at several moments of its rewrites; the table must always be
// whole: the 3000 items, and "commun" with a plain count once it exists.
void tuePendantLesReecritures(const QString &groupe)
{
    const QString table = groupe + kEleve + QStringLiteral("_QTK_Reussites.txt");
    for (int attente : {0, 15, 40, 90, 160}) {
        auto p = lance({QStringLiteral("boucle"), groupe, kEleve});
        ASSERT_TRUE(p->waitForReadyRead(60'000));
        QThread::msleep(attente);
        p->kill();  // SIGKILL
        ASSERT_TRUE(p->waitForFinished(10'000));
        const std::optional<QStringList> lignes = fichiertexte::litLignes(table);
        ASSERT_TRUE(lignes);
        ASSERT_GE(lignes->size(), 3000) << "after " << attente << " ms";
        EXPECT_EQ(lignes->mid(0, 3000), tableDeDepart());
        for (const QString &l : lignes->mid(3000))
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^commun\\|\\d+$")).match(l).hasMatch()) << l.toStdString();
    }
}

}  // namespace

TEST(DeuxPostes, LocalFolderLosesNoSuccess)
{
    QTemporaryDir dossier;
    deuxPostesSansPerte(dossier.path() + u'/', 100);
    unSeulPremierMotDePasse(dossier.path() + u'/');
}

TEST(DeuxPostes, SmbShareLosesNoSuccess)
{
    // Under contention the share refuses to remove a lock file while the
    // other post reads it: the lock's release must try again, or the other
    // post waits for it to grow stale. Runs wherever a share can be started
    // (root, Samba and smbnetfs installed); QUILL_TEST_SMB=0 skips it.
    if (qEnvironmentVariable("QUILL_TEST_SMB") == QLatin1String("0"))
        GTEST_SKIP() << "QUILL_TEST_SMB=0";
    const QString script = QStringLiteral("/work/shared/tools/smb-share.sh");
    if (!QFileInfo(script).isExecutable())
        GTEST_SKIP() << "no SMB share tool on this machine (" << script.toStdString() << ")";
    if (getuid() != 0)
        GTEST_SKIP() << "an SMB server on this machine needs root";
    for (const char *outil : {"smbd", "smbnetfs", "smbclient"})
        if (QStandardPaths::findExecutable(QLatin1String(outil), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty())
            GTEST_SKIP() << outil << " is not installed";
    QTemporaryDir travail;
    QProcess demarre;
    demarre.start(script, {QStringLiteral("start"), travail.path()});
    if (!demarre.waitForFinished(300'000) || demarre.exitCode() != 0)
        GTEST_SKIP() << "the SMB share did not start: " << demarre.readAllStandardError().toStdString();
    const QString partage = QString::fromLocal8Bit(demarre.readAllStandardOutput()).trimmed() + u'/';
    struct Arret {
        QString script, travail;
        ~Arret() { QProcess::execute(script, {QStringLiteral("stop"), travail}); }
    } arret{script, travail.path()};
    const QString groupe = partage + QStringLiteral("CM1/");
    ASSERT_TRUE(QDir().mkpath(groupe));
    deuxPostesSansPerte(groupe, 50);
    unSeulPremierMotDePasse(groupe);
}

TEST(Interruption, KilledMidRewriteLeavesAWholeTable)
{
    QTemporaryDir dossier;
    const QString groupe = dossier.path() + u'/';
    ASSERT_TRUE(fichiertexte::ecritLignes(groupe + kEleve + QStringLiteral("_QTK_Reussites.txt"), tableDeDepart()));
    tuePendantLesReecritures(groupe);
}

TEST(Interruption, FolderRefusingNewFilesIsNeverWrittenInPlace)
{
    // The table and its backup exist, but the disk has room for no more file:
    // no temporary file and no lock, so no rewrite at all (each one says so).
    test::PetitDisque disque(QStringLiteral("size=1m,nr_inodes=32"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString table = disque.chemin(kEleve + QStringLiteral("_QTK_Reussites.txt"));
    ASSERT_TRUE(fichiertexte::ecritLignes(table, tableDeDepart()));
    ASSERT_TRUE(fichiertexte::ecritLignes(disque.chemin(kEleve + QStringLiteral("_QTK_Reussites.old")), tableDeDepart()));
    disque.epuiseFichiers();
    tuePendantLesReecritures(disque.chemin());
    EXPECT_EQ(fichiertexte::litLignes(table), tableDeDepart());
}
