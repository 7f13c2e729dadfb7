// The same pupil on two posts at once, and a program killed in the middle of
// a rewrite: real processes (tests/aide/ecrivain.cpp) on a local folder, on a
// small disk of its own and on a real SMB share.

#include "base/fichiertexte.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <csignal>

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

// A real SMB share on this machine (smb-share.sh: root, Samba and smbnetfs),
// which a test may stop and start again. QUILL_TEST_SMB=0 skips it. One test
// at a time on this machine uses it (the server listens on port 445).
struct PartageSmb {
    const QString script = QStringLiteral("/work/shared/tools/smb-share.sh");
    QLockFile seul{QDir::tempPath() + QStringLiteral("/quill-partage-smb.lck")};
    QTemporaryDir travail;
    QString dossier;  // the share as a post sees it, with a trailing separator
    QString raison;   // why it did not start
    bool demarre_ = false;

    bool demarre()
    {
        if (qEnvironmentVariable("QUILL_TEST_SMB") == QLatin1String("0"))
            return (raison = QStringLiteral("QUILL_TEST_SMB=0")), false;
        if (!QFileInfo(script).isExecutable())
            return (raison = QStringLiteral("no SMB share tool on this machine (") + script + u')'), false;
        if (getuid() != 0)
            return (raison = QStringLiteral("an SMB server on this machine needs root")), false;
        for (const char *outil : {"smbd", "smbnetfs", "smbclient"})
            if (QStandardPaths::findExecutable(QLatin1String(outil), {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}).isEmpty())
                return (raison = QLatin1String(outil) + QStringLiteral(" is not installed")), false;
        seul.setStaleLockTime(0);
        if (!seul.tryLock(300'000))
            return (raison = QStringLiteral("another test holds the SMB share")), false;
        for (int i = 0; i < 50 && QProcess::execute(QStringLiteral("pgrep"), {QStringLiteral("-x"), QStringLiteral("smbd")}) == 0; ++i)
            QThread::msleep(100);
        if (QProcess::execute(QStringLiteral("pgrep"), {QStringLiteral("-x"), QStringLiteral("smbd")}) == 0)
            return (raison = QStringLiteral("another SMB server runs on this machine")), false;
        QProcess p;
        p.start(script, {QStringLiteral("start"), travail.path()});
        if (!p.waitForFinished(300'000) || p.exitCode() != 0)
            return (raison = QStringLiteral("the SMB share did not start: ") + QString::fromLocal8Bit(p.readAllStandardError())), false;
        demarre_ = true;
        dossier = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() + u'/';
        return true;
    }
    // The server stops (a restart at noon); the posts keep their mount.
    void coupe() const
    {
        QFile f(travail.filePath(QStringLiteral("run/smbd.pid")));
        const qint64 pid = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
        if (pid <= 0)
            return;
        ::kill(pid_t(pid), SIGTERM);
        for (int i = 0; i < 100 && ::kill(pid_t(pid), 0) == 0; ++i)
            QThread::msleep(50);
    }
    void relance() const
    {
        QProcess::execute(QStringLiteral("smbd"), {QStringLiteral("-D"), QStringLiteral("-s"), travail.filePath(QStringLiteral("run/smb.conf"))});
    }
    ~PartageSmb()
    {
        if (demarre_)
            QProcess::execute(script, {QStringLiteral("stop"), travail.path()});
    }
};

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
    // post waits for it to grow stale.
    PartageSmb partage;
    if (!partage.demarre())
        GTEST_SKIP() << partage.raison.toStdString();
    const QString groupe = partage.dossier + QStringLiteral("CM1/");
    ASSERT_TRUE(QDir().mkpath(groupe));
    deuxPostesSansPerte(groupe, 50);
    unSeulPremierMotDePasse(groupe);
}

// Not passing yet: after the server comes back, some posts' kept successes
// are still not merged when they stop retrying (60 s), and tables miss them.
// Run it with --gtest_also_run_disabled_tests.
TEST(Salle, DISABLED_TwentyFivePostsOnAShareThatDropsLoseAndDoubleNothing)
{
    // 25 posts: 15 pupils alone, 5 pupils on two posts at once, 10 exercises
    // each, through the real storage code; the server stops for 3 s in the
    // middle and comes back. Each post keeps what the share did not take in
    // its own folder and sends it once the share is back.
    PartageSmb partage;
    if (!partage.demarre())
        GTEST_SKIP() << partage.raison.toStdString();
    const QString groupe = partage.dossier + QStringLiteral("CM2/");
    ASSERT_TRUE(QDir().mkpath(groupe));
    QTemporaryDir postes;
    constexpr int kExercices = 10;
    struct Poste {
        QString eleve, prefixe;
        std::shared_ptr<QProcess> p;
    };
    QList<Poste> salle;
    for (int i = 0; i < 25; ++i) {
        const QString eleve = QStringLiteral("Eleve%1").arg(i < 15 ? i : 15 + (i - 15) / 2);
        for (const QString &suffixe : {QStringLiteral("_QTK_Detail.txt"), QStringLiteral("_QTK_Exos.txt")}) {
            if (!QFileInfo::exists(groupe + eleve + suffixe)) {
                ASSERT_TRUE(fichiertexte::remplace(groupe + eleve + suffixe, {}));
            }
        }
        salle.append({eleve, QStringLiteral("p%1x").arg(i), nullptr});
    }
    for (Poste &poste : salle) {
        poste.p = std::make_shared<QProcess>();
        poste.p->setProgram(QStringLiteral(QUILL_ECRIVAIN));
        poste.p->setArguments({QStringLiteral("charge"), groupe, poste.eleve, poste.prefixe,
                               QString::number(kExercices), postes.filePath(poste.prefixe)});
        poste.p->setStandardErrorFile(QProcess::nullDevice());
        poste.p->start();
    }
    // The first exercises are saved by then (about 5 s an exercise for each
    // post, the 25 posts at once on one SMB client).
    QThread::msleep(12'000);
    partage.coupe();
    QThread::msleep(3'000);
    partage.relance();
    int gardees = 0;
    for (Poste &poste : salle) {
        ASSERT_TRUE(poste.p->waitForFinished(250'000)) << poste.prefixe.toStdString();
        EXPECT_EQ(poste.p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(poste.p->exitCode(), 0) << poste.prefixe.toStdString() << ": results still unwritten";
        gardees += poste.p->readAllStandardOutput().trimmed().toInt();
    }
    std::printf("[ INFO     ] %d of %d runs waited on their post while the share was away\n", gardees,
                25 * kExercices);

    // Every run once in _Detail and _Exos, every success once in the table.
    QMap<QString, int> parEleve;
    for (const Poste &poste : salle)
        ++parEleve[poste.eleve];
    for (auto it = parEleve.cbegin(); it != parEleve.cend(); ++it) {
        const QString eleve = it.key();
        const std::optional<QString> detail = fichiertexte::litTexte(groupe + eleve + QStringLiteral("_QTK_Detail.txt"));
        const std::optional<QStringList> exos = fichiertexte::litLignes(groupe + eleve + QStringLiteral("_QTK_Exos.txt"));
        const std::optional<QStringList> table =
            fichiertexte::litLignes(groupe + eleve + QStringLiteral("_QTK_Reussites.txt"));
        ASSERT_TRUE(detail && exos && table) << eleve.toStdString();
        EXPECT_EQ(exos->size(), it.value() * kExercices) << eleve.toStdString();
        EXPECT_EQ(table->size(), it.value() * kExercices * 3 + 1) << eleve.toStdString();
        EXPECT_TRUE(table->contains(QStringLiteral("commun|%1").arg(it.value() * kExercices))) << eleve.toStdString();
        for (const Poste &poste : salle) {
            if (poste.eleve != eleve)
                continue;
            for (int i = 0; i < kExercices; ++i) {
                const QString titre = QStringLiteral("[%1%2]").arg(poste.prefixe).arg(i);
                EXPECT_EQ(detail->count(titre), 1) << eleve.toStdString() << ' ' << titre.toStdString();
                const QString fin = titre.mid(1, titre.size() - 2);
                EXPECT_EQ(std::count_if(exos->cbegin(), exos->cend(), [&](const QString &l) { return l.endsWith(fin); }), 1)
                    << eleve.toStdString() << ' ' << titre.toStdString();
                for (int k = 0; k < 3; ++k)
                    EXPECT_TRUE(table->contains(QStringLiteral("%1%2-%3|1").arg(poste.prefixe).arg(i).arg(k)));
            }
        }
        EXPECT_EQ(detail->count(QStringLiteral("Item réussi")), it.value() * kExercices * 3);
    }
    EXPECT_TRUE(QDir(groupe).entryList({QStringLiteral("*.lck"), QStringLiteral("*.rm")}, QDir::Files).isEmpty());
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
