// The forms of the result files, written then read back: durations, dates
// and times (formats.h), the lines of the success tables
// (lignesreussites.h), of _Detail and _Exos (lignesjournal.h).

#include "base/cp1252.h"
#include "classe/formats.h"
#include "classe/journal.h"
#include "classe/lignesreussites.h"
#include "classe/reussites.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Encodes through cp1252 so that the readers get the bytes the files hold on disk, not Qt's UTF-16
// text.
QByteArray octets(const QString &texte) { return cp1252::encode(texte); }

}  // namespace

TEST(Formats, DureesEcritesPuisRelues)
{
    // Every compact duration, including those with a zero hour or minute field, must read back as
    // the same number of seconds.
    for (const qint64 s : {0, 1, 59, 60, 61, 600, 3599, 3600, 3601, 3660, 86399, 360000})
        EXPECT_EQ(LitDuree(octets(FormateDuree(s, FormeDuree::Compacte))), s) << s;
    // A clock's padded form, or anything else, is no duration of the files.
    for (const char *texte : {"", "12", "s", "12 sec", "1 h", "1 h 2 min", "1 min  2 s", " 1 s", "1 s ", "1 s.",
                              "-1 s", "1h 2 s", "1 j 2 s", " 1 h  1 min  1 s"})
        EXPECT_EQ(LitDuree(texte), std::nullopt) << texte;
}

TEST(Formats, DatesEtHeuresEcritesPuisRelues)
{
    const QDate date(2026, 3, 9);
    // `LitDate` reads only the leading date and ignores the cp1252-encoded " à 09:30:00" that
    // follows it.
    EXPECT_EQ(LitDate(octets(FormateDate(date) + QStringLiteral(" à 09:30:00"))), date);
    EXPECT_EQ(LitHeure(octets(FormateHeure(QTime(9, 5, 7)))), QTime(9, 5, 7));
    // A single-digit day, an impossible 31 February, dashes, a two-digit year and letters all give
    // an invalid date; hour 24 and minute 60 give an invalid time.
    for (const char *texte : {"", "9/03/2026", "31/02/2026", "09-03-2026", "09/03/26", "aa/bb/cccc"})
        EXPECT_FALSE(LitDate(texte).isValid()) << texte;
    for (const char *texte : {"", "9:30:00", "24:00:00", "09:60:00", "09h30m00"})
        EXPECT_FALSE(LitHeure(texte).isValid()) << texte;
}

// A success table as TableReussites writes it, read back line by line.
TEST(Formats, LignesDeReussitesEcritesPuisRelues)
{
    test::Dossier d;
    // The pupil's files are named from the folder, the pupil name and the program's abbreviation;
    // `eleve.nom(suffix)` gives the name read back below.
    const FichiersEleve eleve{d.chemin(), QStringLiteral("Léa"), Programme::quillthink().abreviation};
    TableReussites table;
    table.ChargeReussites(eleve);
    // The first two spellings merge into one line counted 2 and written trimmed. "chat" counts 1,
    // `MarqueEchec` starts a new count, and "CHAT" adds to that count under the first spelling,
    // giving "1-1".
    for (const char *item : {" Éléphant ", "Éléphant", "chat"})
        table.AjouteReussite(QString::fromUtf8(item));
    table.MarqueEchec(QStringLiteral("chat"));
    table.AjouteReussite(QStringLiteral("CHAT"));
    test::FakeMessages messages;
    ASSERT_TRUE(table.EnregistreReussites(messages));

    const QStringList lignes = d.litLignes(eleve.nom(kSuffixeReussites));
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("Éléphant|2"), QStringLiteral("chat|1-1")}));
    // `CleItem` trims surrounding blanks, tabs included, and lowercases only A to Z. That is why "
    // Éléphant\t" finds the line but "  éléphant" does not.
    const QHash<QString, QString> historiques = PremiersHistoriques(lignes);
    EXPECT_EQ(historiques.value(CleItem(QStringLiteral("  éléphant"))), QString());  // É is no A to Z letter
    EXPECT_EQ(historiques.value(CleItem(QStringLiteral(" Éléphant\t"))), QStringLiteral("2"));
    EXPECT_EQ(historiques.value(CleItem(QStringLiteral("Chat"))), QStringLiteral("1-1"));
    const QByteArray chat = octets(lignes.at(1));
    // The same line is split at '|' over its bytes. For "1-1" the last count is 1 and the total is
    // 2.
    const LigneReussiteCoupee<QByteArrayView> coupee = CoupeLigneReussite(QByteArrayView(chat));
    EXPECT_EQ(CleItem(coupee.cle), QStringLiteral("chat"));
    EXPECT_EQ(DernierCompte(coupee.historique), 1);
    EXPECT_EQ(TotalComptes(coupee.historique), 2);
}

TEST(Formats, HistoriquesDeReussites)
{
    // `DernierCompte` gives 0 when the last field is unreadable, yet a readable last field
    // survives a bad earlier one ("1 -2" gives 2). `TotalComptes` gives no total if any field is
    // bad, and it tolerates blanks only around the whole history.
    const struct {
        const char *historique;
        int dernier;
        std::optional<int> total;
    } cas[] = {
        {"3-0-2", 2, 5},
        {" 4 ", 4, 4},  // blanks around the whole history
        {"2-0", 0, 2},
        {"7-x", 0, std::nullopt},
        {"1-", 0, std::nullopt},
        {"1 -2", 2, std::nullopt},
        {"", 0, std::nullopt},
        {"99999999999", 0, std::nullopt},  // beyond 32 bits: no count
        {"5000000-1", 1, 1'000'001},       // each count taken up to a million
    };
    for (const auto &c : cas) {
        // The QString and byte-view overloads must agree on every case.
        EXPECT_EQ(DernierCompte(QString::fromLatin1(c.historique)), c.dernier) << c.historique;
        EXPECT_EQ(DernierCompte(QByteArrayView(c.historique)), c.dernier) << c.historique;
        EXPECT_EQ(TotalComptes(c.historique), c.total) << c.historique;
    }
}

namespace {

// What reading a _Detail file told, one text an event.
class Recit : public lignes::LectureDetail
{
public:
    QStringList evenements;
    // Called once for each run that `LitDetail` finds. It records date, time, title, finished or
    // interrupted, and the duration, or "?" when none could be read.
    void partie(const lignes::PartieDetail &p) override
    {
        evenements << QStringLiteral("%1 %2 [%3] %4 %5")
                          .arg(FormateDate(p.date), FormateHeure(p.heure), cp1252::decode(p.titre))
                          .arg(p.termine ? QStringLiteral("terminé") : QStringLiteral("interrompu"))
                          .arg(p.duree ? QString::number(*p.duree) : QStringLiteral("?"));
    }
    // `partie` is the zero-based index of the run that the missed item belongs to; in the
    // expectations below, misses are reported before their run's own line.
    void itemRate(QByteArrayView item, qint64 partie) override
    {
        evenements << QStringLiteral("raté %1 (%2)").arg(cp1252::decode(item)).arg(partie);
    }
    void dureeIllisible() override { evenements << QStringLiteral("illisible"); }
};

// Members are initialised in declaration order: `eleve` reads `dossier` and `programme`, and
// `journal` reads `eleve`, `programme` and `horloge`. Moving a field above what it reads would use
// it uninitialised.
struct Journal {
    test::Dossier dossier;
    test::FakeHorloge horloge;
    const Programme &programme;
    FichiersEleve eleve{dossier.chemin(), QStringLiteral("Léa"), programme.abreviation};
    JournalEleve journal{eleve, programme, horloge};

    explicit Journal(const Programme &p) : programme(p)
    {
        // Both files must exist beforehand, because an append to a missing file is dropped rather
        // than creating it.
        dossier.ecrit(eleve.nom(kSuffixeDetail), {});
        dossier.ecrit(eleve.nom(kSuffixeExos), {});
    }
    QStringList detail() const
    {
        Recit recit;
        lignes::LitDetail(dossier.lit(eleve.nom(kSuffixeDetail)), recit);
        return recit.evenements;
    }
    QStringList exos() const
    {
        QStringList r;
        for (const QString &ligne : dossier.litLignes(eleve.nom(kSuffixeExos))) {
            const QByteArray l = octets(ligne);
            // A line that `LitExos` cannot parse shows as "illisible", so a bad line stays visible
            // in the comparison.
            const std::optional<lignes::LigneExos> e = lignes::LitExos(l);
            r << (e ? QStringLiteral("%1 %2 %3/%4 [%5]")
                          .arg(FormateDate(e->date), e->termine ? QStringLiteral("terminé") : QStringLiteral("interrompu"))
                          .arg(e->note)
                          .arg(e->noteMaxi)
                          .arg(cp1252::decode(e->titre))
                    : QStringLiteral("illisible"));
        }
        return r;
    }
};

}  // namespace

// Runs as the engines log them, read back: the runs with their start, end
// and time, the items missed at a first try named as the run names them.
TEST(Formats, LignesDuJournalEcritesPuisRelues)
{
    Journal q(Programme::quillthink());
    // Fixes the timestamp of the first run. `avance(86400)` later moves the clock one day, which
    // dates the second run 15/12.
    q.horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(10, 15, 32));
    q.journal.DebutPartie(3, QStringLiteral("Les [vrais] animaux"));
    q.journal.ItemReussi(QStringLiteral("chat"), 4);
    // The miss of "dog" is reported under "chien en 2 mots", the name the next `ItemReussi` gives
    // it. "éléphant", with no success after it, keeps its own name, and "chat", passed at the
    // first try, is not reported.
    q.journal.PremierEchec(QStringLiteral("dog"), QStringLiteral("dgo"));
    q.journal.EchecSuivant(QString());
    q.journal.ItemReussi(QStringLiteral("chien en 2 mots"), 12);
    q.journal.PremierEchec(QStringLiteral("éléphant"), QStringLiteral("elefan"));
    // The duration 3675 and the mark 9/15 come back as written, and the brackets inside the title
    // survive the round trip.
    q.journal.FinPartie(3675, 9, 15, QStringLiteral("Les [vrais] animaux"));
    q.horloge.avance(86400);
    q.journal.DebutPartie(1, QStringLiteral("été"));
    q.journal.PremierEchec(QStringLiteral("soleil"), QStringLiteral("solei"));
    q.journal.Interruption(9, 0, 5, QStringLiteral("été"));
    EXPECT_EQ(q.detail(), (QStringList{QStringLiteral("raté chien en 2 mots (0)"), QStringLiteral("raté éléphant (0)"),
                                       QStringLiteral("14/12/2026 10:15:32 [Les [vrais] animaux] terminé 3675"),
                                       QStringLiteral("raté soleil (1)"),
                                       QStringLiteral("15/12/2026 10:15:32 [été] interrompu 9")}));
    EXPECT_EQ(q.exos(), (QStringList{QStringLiteral("14/12/2026 terminé 9/15 [Les [vrais] animaux]"),
                                     QStringLiteral("15/12/2026 interrompu 0/5 [été]")}));

    Journal h(Programme::quillhear());
    // No instant is set here, so the fake clock's default instant dates this run.
    h.journal.DebutPartie(4, QStringLiteral("dictée"));
    h.journal.AjouteDetail({lignes::DicteeReussie(QStringLiteral("chat"), 3, true)});
    h.journal.AjouteDetail({lignes::DicteeReussie(QStringLiteral("chien"), 3, false)});
    h.journal.ContinueDetail(lignes::DicteePremierEchec(QStringLiteral("l'ours"), QStringLiteral("lours")));
    h.journal.ContinueDetail(lignes::DicteeEchecSuivant(lignes::SaisieNotee(QString(), h.programme)));
    // Both misses belong to run 0. Only the `Interruption` yields a run event, with 80 s; the
    // `DicteeFin` line adds none in what `LitDetail` reports.
    h.journal.AjouteDetail({lignes::DicteeFin(65, 3)});
    h.journal.ContinueDetail(lignes::DicteePremierEchec(QStringLiteral("été"), QStringLiteral("ete")));
    h.journal.Interruption(80, 10, 20, QStringLiteral("dictée"));
    EXPECT_EQ(h.detail(), (QStringList{QStringLiteral("raté l'ours (0)"), QStringLiteral("raté été (0)"),
                                       QStringLiteral("09/03/2026 09:30:00 [dictée] interrompu 80")}));
    EXPECT_EQ(h.exos(), QStringList{QStringLiteral("09/03/2026 interrompu 10/20 [dictée]")});
}
