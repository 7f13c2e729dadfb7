// What a run could not write: kept in memory while the folder refuses it,
// kept on this computer while the folder does not answer, and sent once.

#include "base/fichiertexte.h"
#include "classe/attente.h"
#include "classe/journal.h"
#include "classe/reussites.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace quill;
using quill::test::FakeHorloge;
using quill::test::FakeMessages;

namespace {

const QString kLea = QStringLiteral("Lea");

// A pupil's three result files, empty, in `groupe`.
FichiersEleve creeEleve(const QString &groupe, const QString &nom = kLea)
{
    const FichiersEleve eleve{groupe, nom, QStringLiteral("QTK")};
    for (const QString &f : {eleve.detail(), eleve.exos(), eleve.reussites()})
        EXPECT_TRUE(fichiertexte::remplace(f, {}));
    return eleve;
}

QByteArray lit(const QString &chemin) { return fichiertexte::litOctets(chemin).value_or("<absent>"); }

// A group folder that disappears and comes back, as a share that drops.
struct Partage {
    QString groupe, ailleurs;
    void coupe() const { ASSERT_TRUE(QDir().rename(groupe, ailleurs)); }
    void retablit() const { ASSERT_TRUE(QDir().rename(ailleurs, groupe)); }
};

}  // namespace

TEST(Attente, ReadOnlyFolderKeepsLinesAndSuccessesUntilAWriteSucceeds)
{
    test::PetitDisque disque(QStringLiteral("size=1m"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const FichiersEleve eleve = creeEleve(disque.chemin());
    FakeHorloge horloge;
    FakeMessages messages;
    TableReussites table;
    table.ChargeReussites(eleve);
    JournalEleve journal(eleve, Programme::quillthink(), horloge);
    journal.utiliseAttente(&table.attente());
    QStringList refuses;
    journal.surEchec([&](const QString &f) { refuses << f; });

    EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("un")}));
    ASSERT_TRUE(disque.lectureSeule());
    EXPECT_FALSE(journal.AjouteDetail({QStringLiteral("deux")}));
    EXPECT_FALSE(journal.AjouteExos(QStringLiteral("exo")));
    EXPECT_EQ(refuses.size(), 2);
    table.AjouteReussite(QStringLiteral("chat"));
    EXPECT_FALSE(table.EnregistreReussites(messages));
    // The pupil chooses another exercise: the success is not dropped.
    table.ChargeReussites(eleve);
    EXPECT_FALSE(table.ItemAReviser(QStringLiteral("chat"), 1));

    ASSERT_TRUE(disque.ecriture());
    // The next line goes after the ones that waited; the rest at the replay.
    EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("trois")}));
    EXPECT_EQ(lit(eleve.detail()), "un\r\ndeux\r\ntrois\r\n");
    EXPECT_EQ(table.attente().rejoue().restants, 0);
    EXPECT_EQ(lit(eleve.exos()), "exo\r\n");
    EXPECT_TRUE(table.EnregistreReussites(messages));
    EXPECT_EQ(lit(eleve.reussites()), "chat|1\r\n");
    EXPECT_TRUE(table.attente().vide());
}

TEST(Attente, GoneFolderKeepsRunOnThisComputerAndSendsItOnce)
{
    test::Dossier d;
    const Partage partage{d.creeDossier(QStringLiteral("CM1")), d.chemin(QStringLiteral("CM1-parti"))};
    const FichiersEleve eleve = creeEleve(partage.groupe + u'/');
    ASSERT_TRUE(fichiertexte::ecritLignes(eleve.reussites(), {QStringLiteral("chien|2")}));
    auto attente = std::make_shared<ResultatsEnAttente>(d.chemin(QStringLiteral("attente")));
    FakeHorloge horloge;
    FakeMessages messages;
    TableReussites table;
    table.utiliseAttente(attente);
    table.ChargeReussites(eleve);
    JournalEleve journal(eleve, Programme::quillthink(), horloge);
    journal.utiliseAttente(attente.get());
    int gardes = 0;
    journal.surGarde([&] {
        ++gardes;
        attente->annonce(messages);
    });
    attente->partieCourante(QStringLiteral("Lea|1"));

    EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("avant")}));
    partage.coupe();
    EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("pendant")}));
    EXPECT_TRUE(journal.AjouteExos(QStringLiteral("exo")));
    table.AjouteReussite(QStringLiteral("chat"));
    table.AjouteReussite(QStringLiteral("chien"));
    EXPECT_TRUE(table.EnregistreReussites(messages));
    EXPECT_EQ(gardes, 2);
    EXPECT_EQ(messages.textes(), QStringList{kResultatsGardes}) << "told once, never as an error";
    EXPECT_EQ(attente->partiesEnAttente(), 1);
    // Nothing is sent while the folder is away.
    EXPECT_EQ(attente->rejoue().envoyes, 0);

    partage.retablit();
    // A line written before the replay waits behind the kept ones.
    EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("après")}));
    EXPECT_EQ(lit(eleve.detail()), "avant\r\n");
    const ResultatsEnAttente::Bilan bilan = attente->rejoue();
    EXPECT_EQ(bilan.envoyes, 4);
    EXPECT_EQ(bilan.restants, 0);
    EXPECT_EQ(lit(eleve.detail()), "avant\r\npendant\r\napr\xE8s\r\n");
    EXPECT_EQ(lit(eleve.exos()), "exo\r\n");
    EXPECT_EQ(lit(eleve.reussites()), "chien|3\r\nchat|1\r\n");
    EXPECT_EQ(attente->partiesEnAttente(), 0);
    EXPECT_EQ(attente->rejoue().envoyes, 0);
    EXPECT_EQ(lit(eleve.detail()), "avant\r\npendant\r\napr\xE8s\r\n");
}

TEST(Attente, ReplayInterruptedAtEachStepSendsOnce)
{
    // The states a replay killed at a bad moment leaves: its note written,
    // then nothing, half the bytes or all of them appended (or the table
    // rewritten), the records not yet removed.
    struct Cas {
        const char *nom;
        int ajoutes;  // bytes of "pendant\r\n" already in _Detail; -1: no note
        bool tableEcrite;
    };
    const Cas cas[] = {{"no note", -1, false}, {"note only", 0, false}, {"half appended", 4, false},
                       {"all appended", 9, true}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        test::Dossier d;
        const Partage partage{d.creeDossier(QStringLiteral("CM1")), d.chemin(QStringLiteral("CM1-parti"))};
        const FichiersEleve eleve = creeEleve(partage.groupe + u'/');
        ASSERT_TRUE(fichiertexte::remplace(eleve.detail(), "avant\r\n"));
        const QString dossier = d.chemin(QStringLiteral("attente"));
        auto attente = std::make_shared<ResultatsEnAttente>(dossier);
        FakeHorloge horloge;
        FakeMessages messages;
        JournalEleve journal(eleve, Programme::quillthink(), horloge);
        journal.utiliseAttente(attente.get());
        TableReussites table;
        table.utiliseAttente(attente);
        table.ChargeReussites(eleve);
        partage.coupe();
        EXPECT_TRUE(journal.AjouteDetail({QStringLiteral("pendant")}));  // record 1
        table.AjouteReussite(QStringLiteral("chat"));                     // record 2
        EXPECT_TRUE(table.EnregistreReussites(messages));
        partage.retablit();

        if (c.ajoutes >= 0) {
            ASSERT_TRUE(fichiertexte::remplace(dossier + QStringLiteral("/000000000001.encours"),
                                               R"({"debut":7,"jusqua":1})"));
            ASSERT_TRUE(fichiertexte::ajouteOctets(eleve.detail(), QByteArray("pendant\r\n").left(c.ajoutes)));
        }
        if (c.tableEcrite) {
            ASSERT_TRUE(fichiertexte::remplace(eleve.reussites(), "chat|1\r\n"));
            const QByteArray note = R"({"attendu":")"
                                    + QCryptographicHash::hash("chat|1\r\n", QCryptographicHash::Sha256).toHex()
                                    + R"(","jusqua":2})";
            ASSERT_TRUE(fichiertexte::remplace(dossier + QStringLiteral("/000000000002.encours"), note));
        }
        EXPECT_EQ(attente->rejoue().restants, 0);
        EXPECT_EQ(lit(eleve.detail()), "avant\r\npendant\r\n");
        EXPECT_EQ(lit(eleve.reussites()), "chat|1\r\n");
        EXPECT_TRUE(QDir(dossier).entryList(QDir::Files).filter(QStringLiteral(".encours")).isEmpty());
    }
}

TEST(Attente, ReplayKilledByTheSystemDoublesNothing)
{
    // A real process replays 40 pupils' runs and is killed (SIGKILL) at
    // several moments; whatever it did, the next replays end with each line
    // and each success there exactly once.
    test::Dossier d;
    const Partage partage{d.creeDossier(QStringLiteral("CM1")), d.chemin(QStringLiteral("CM1-parti"))};
    const QString dossier = d.chemin(QStringLiteral("attente"));
    auto attente = std::make_shared<ResultatsEnAttente>(dossier);
    FakeHorloge horloge;
    FakeMessages messages;
    QList<FichiersEleve> eleves;
    for (int i = 0; i < 40; ++i)
        eleves << creeEleve(partage.groupe + u'/', QStringLiteral("Eleve%1").arg(i));
    partage.coupe();
    for (const FichiersEleve &eleve : std::as_const(eleves)) {
        JournalEleve journal(eleve, Programme::quillthink(), horloge);
        journal.utiliseAttente(attente.get());
        TableReussites table;
        table.utiliseAttente(attente);
        table.ChargeReussites(eleve);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(journal.AjouteDetail({eleve.Utilisateur + QStringLiteral(" ligne %1").arg(k)}));
        EXPECT_TRUE(journal.AjouteExos(eleve.Utilisateur));
        table.AjouteReussite(QStringLiteral("chat"));
        EXPECT_TRUE(table.EnregistreReussites(messages));
    }
    partage.retablit();

    // A replay of them all takes about two seconds here.
    for (int delai : {0, 10, 40, 120, 300, 700}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(QUILL_ECRIVAIN), {QStringLiteral("rejoue"), dossier});
        ASSERT_TRUE(p.waitForReadyRead(10'000));
        QThread::msleep(delai);
        p.kill();
        ASSERT_TRUE(p.waitForFinished(10'000));
    }
    // The last killed replay may have left its lock; this post takes it over.
    const ResultatsEnAttente::Bilan bilan = ResultatsEnAttente(dossier).rejoue();
    EXPECT_EQ(bilan.restants, 0);
    for (const FichiersEleve &eleve : std::as_const(eleves)) {
        const QString n = eleve.Utilisateur;
        EXPECT_EQ(lit(eleve.detail()), QStringLiteral("%1 ligne 0\r\n%1 ligne 1\r\n%1 ligne 2\r\n").arg(n).toLatin1());
        EXPECT_EQ(lit(eleve.exos()), (n + QStringLiteral("\r\n")).toLatin1());
        EXPECT_EQ(lit(eleve.reussites()), "chat|1\r\n") << n.toStdString();
    }
}
