// The lock around a rewrite: who holds it, and when a lock left behind by a
// post that died or was switched off is taken over.

#include "classe/fichiers.h"
#include "support/fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

using namespace quill;

namespace {

void ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(octets), octets.size());
}

// The number of a process that has ended.
qint64 processusTermine()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForFinished(10'000));
    return p.processId() > 0 ? p.processId() : 999'999;
}

}  // namespace

TEST(Verrou, TakenReleasedAndHeldAgainstTheSameMachine)
{
    test::Dossier d;
    const QString table = d.chemin(QStringLiteral("Lea_QTK_Reussites.txt"));
    const QString lck = d.chemin(QStringLiteral("Lea_QTK_Reussites.lck"));
    {
        const Verrou verrou(table);
        ASSERT_TRUE(verrou.pris());
        EXPECT_TRUE(verrou.confirme());
        EXPECT_TRUE(QFileInfo::exists(lck));
        // A live holder on this machine is never taken over, however long
        // the wait and however short the age limit.
        const Verrou second(table, 300, {}, 0);
        EXPECT_FALSE(second.pris());
        EXPECT_EQ(second.echec(), Verrou::Echec::Occupe);
    }
    EXPECT_FALSE(QFileInfo::exists(lck));
}

TEST(Verrou, StaleLocksAreTakenOverByTheRule)
{
    test::Dossier d;
    const QString table = d.chemin(QStringLiteral("Lea_QTK_Reussites.txt"));
    const QString lck = Verrou::cheminVerrou(table);
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (boot.isEmpty())
        GTEST_SKIP() << "this system gives no boot identifier";

    // A process of this machine, during this boot, that is gone: at once.
    ecrit(lck, QByteArray::number(processusTermine()) + "\nposte\n" + boot + "\n1\nabc\n");
    QElapsedTimer montre;
    montre.start();
    {
        const Verrou verrou(table, 5'000);
        EXPECT_TRUE(verrou.pris());
        EXPECT_LT(montre.elapsed(), 2'000);
    }

    // Another post (or an earlier boot): only once the lock has stayed the
    // same for the age limit, as this process measures it.
    const QByteArray autrePoste = "4242\nposte-12\nautre-demarrage\n77\nf00\n";
    ecrit(lck, autrePoste);
    {
        const Verrou impatient(table, 150, {}, 1'000);
        EXPECT_FALSE(impatient.pris());
        EXPECT_EQ(impatient.echec(), Verrou::Echec::Occupe);
    }
    montre.restart();
    QByteArray vuALaReprise;
    {
        const Verrou verrou(table, 5'000, [&](const QByteArray &c) { vuALaReprise = c; return true; }, 300);
        EXPECT_TRUE(verrou.pris());
        EXPECT_GE(montre.elapsed(), 300);
        EXPECT_TRUE(verrou.confirme());
    }
    EXPECT_EQ(vuALaReprise, autrePoste);
    EXPECT_FALSE(QFileInfo::exists(lck));
    EXPECT_FALSE(QFileInfo::exists(lck + QStringLiteral(".rm")));

    // What the dead holder left could not be settled: the lock stays.
    ecrit(lck, autrePoste);
    {
        const Verrou verrou(table, 2'000, [](const QByteArray &) { return false; }, 0);
        EXPECT_FALSE(verrou.pris());
        EXPECT_EQ(verrou.echec(), Verrou::Echec::Refuse);
    }
    EXPECT_TRUE(QFileInfo::exists(lck));
}

TEST(Verrou, GoneFolderIsToldFromARefusingOne)
{
    test::Dossier d;
    const Verrou absent(d.chemin(QStringLiteral("parti/Lea_QTK_Reussites.txt")), 500);
    EXPECT_EQ(absent.echec(), Verrou::Echec::Injoignable);
    EXPECT_FALSE(DossierJoignable(d.chemin(QStringLiteral("parti"))));
    EXPECT_TRUE(DossierJoignable(d.chemin()));
    d.ecrit(QStringLiteral("fichier.txt"), "x");
    EXPECT_FALSE(DossierJoignable(d.chemin(QStringLiteral("fichier.txt/x"))));
}
