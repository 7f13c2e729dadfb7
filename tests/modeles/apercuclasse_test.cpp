// The overview of a group: the table of runs read from the _Exos files with
// their times from _Detail, the items missed at a first try, what is skipped
// when a file is damaged, the CSV file and its export. The files are written
// by the programs' own writers (the journal, the success table), but for the
// lines edited by hand.

#include "base/fichiertexte.h"
#include "classe/eleves.h"
#include "classe/journal.h"
#include "classe/reussites.h"
#include "modeles/apercuclasse.h"
#include "modeles/exportapercu.h"
#include "support/classegeneree.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>

using namespace quill;

namespace {

// A pupil's runs written as a program writes them, through the journal and
// the success table: the overview reads what the programs write.
struct Eleve {
    const test::Dossier &dossier;
    const Programme &programme;
    FichiersEleve fichiers;
    test::FakeHorloge horloge;
    JournalEleve journal{fichiers, programme, horloge};

    Eleve(const test::Dossier &d, const QString &nom, const Programme &p = Programme::quillthink())
        : dossier(d), programme(p), fichiers{d.chemin(QStringLiteral("CM1/")), nom, p.abreviation}
    {
        d.ecritLignes(QStringLiteral("CM1/") + nom + kSuffixeMotDePasse, {QStringLiteral("x")});
        eleves::CreeFichiersResultats(fichiers.RepertoireGroupe, nom, p);
    }
    // A run starts at this date and time.
    const JournalEleve &a(const QDate &date, const QTime &heure)
    {
        horloge.instant = QDateTime(date, heure);
        return journal;
    }
    // The success table: each item as often as it was right at a first try,
    // "-" for a failure at a first try.
    void reussites(const QStringList &evenements)
    {
        TableReussites table(programme);
        table.ChargeReussites(fichiers);
        for (const QString &e : evenements) {
            if (e.startsWith(u'-'))
                table.MarqueEchec(e.mid(1));
            else
                table.AjouteReussite(e);
        }
        test::FakeMessages messages;
        ASSERT_TRUE(table.EnregistreReussites(messages));
    }
};

// Léa: "Les animaux" run twice (the second time interrupted, then finished),
// "Homophones" once; Hugo has a password and nothing else.
struct Groupe {
    test::Dossier dossier;
    QString chemin = dossier.chemin(QStringLiteral("CM1/"));

    Groupe()
    {
        dossier.ecritLignes(QStringLiteral("CM1/Léa_Pwd.txt"), {QStringLiteral("chat")});
        dossier.ecritLignes(QStringLiteral("CM1/Hugo_Pwd.txt"), {QStringLiteral("lune")});
        Eleve lea(dossier, QStringLiteral("Léa"));
        const QString animaux = QStringLiteral("Les animaux");
        const JournalEleve &j1 = lea.a(QDate(2026, 12, 1), QTime(10, 12, 5));
        j1.DebutPartie(12, animaux);
        j1.ItemReussi(QStringLiteral("dog"), 5);
        j1.PremierEchec(QStringLiteral("éléphant"), QStringLiteral("elefant"));
        j1.EchecSuivant(QStringLiteral("elephan"));
        j1.ItemReussi(QStringLiteral("Elephant"), 14);
        j1.ItemReussi(QStringLiteral("elephant"), 3);
        j1.FinPartie(80, 58, 60, animaux);
        const JournalEleve &j2 = lea.a(QDate(2026, 12, 3), QTime(14, 3, 40));
        j2.DebutPartie(10, QStringLiteral("Homophones"));
        j2.ItemReussi(QStringLiteral("Il va … l'école."), 7);
        j2.FinPartie(50, 48, 50, QStringLiteral("Homophones"));
        // A run that never ended (the post was switched off): no _Exos line.
        const JournalEleve &j3 = lea.a(QDate(2026, 12, 5), QTime(9, 0));
        j3.DebutPartie(3, animaux);
        j3.ItemReussi(QStringLiteral("dog"), 2);
        const JournalEleve &j4 = lea.a(QDate(2026, 12, 8), QTime(10, 20, 11));
        j4.DebutPartie(12, animaux);
        j4.PremierEchec(QStringLiteral("vache"), QString());
        j4.Interruption(125, 18, 60, animaux);
        const JournalEleve &j5 = lea.a(QDate(2026, 12, 10), QTime(11, 0));
        j5.DebutPartie(12, animaux);
        j5.PremierEchec(QStringLiteral("éléphant"), QStringLiteral("elefan"));
        j5.ItemReussi(QStringLiteral("elephant"), 9);
        j5.FinPartie(3601, 45, 60, animaux);
        lea.reussites({QStringLiteral("dog"), QStringLiteral("dog"), QStringLiteral("elephant"),
                       QStringLiteral("-elephant"), QStringLiteral("cow"), QStringLiteral("cow"),
                       QStringLiteral("cow")});
    }

    ApercuClasse charge(const Programme &p = Programme::quillthink()) const
    {
        return ApercuClasse::charge(chemin, p);
    }
};

QString texteLigne(const LigneApercu &l)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(l.eleve, l.exercice)
        .arg(l.passages)
        .arg(l.interrompus)
        .arg(l.dernierScore ? QString::number(*l.dernierScore) : QStringLiteral("-"))
        .arg(l.tempsConnu ? QString::number(l.temps) : QStringLiteral("-"))
        .arg(l.dernierPassage.toString(QStringLiteral("dd/MM")));
}

QStringList textes(const ApercuClasse &a)
{
    QStringList r;
    for (const LigneApercu &l : a.lignes())
        r << texteLigne(l);
    return r;
}

// Every file of the folder with its bytes and its modification time.
QStringList empreinte(const QString &dossier)
{
    QStringList r;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile fichier(f);
        fichier.open(QIODevice::ReadOnly);
        r << f + u' ' + QString::number(qHash(fichier.readAll())) + u' '
                 + QString::number(QFileInfo(f).lastModified().toMSecsSinceEpoch());
    }
    r.sort();
    return r;
}

TEST(ApercuClasse, UneLigneParEleveEtExercice)
{
    const Groupe g;
    const ApercuClasse a = g.charge();
    EXPECT_EQ(textes(a), (QStringList{
                             // Hugo has no run: one row, no exercise.
                             QStringLiteral("Hugo||0|0|-|-|"),
                             QStringLiteral("Léa|Homophones|1|0|96|50|03/12"),
                             // Run three times, one interrupted: the last score is the
                             // last finished run's (45/60); the time adds the three
                             // runs (80 s, 125 s, 3601 s).
                             QStringLiteral("Léa|Les animaux|3|1|75|3806|10/12"),
                         }));
    EXPECT_TRUE(a.messageIgnores().isEmpty());
    EXPECT_EQ(a.lignesIgnorees(), 0);
}

TEST(ApercuClasse, ChaquePassageGardeSonDebutEtSaDuree)
{
    const Groupe g;
    const ApercuClasse a = g.charge();
    ASSERT_EQ(a.eleves().size(), 2);
    const QList<Passage> &p = a.eleves().at(1).passages;
    ASSERT_EQ(p.size(), 4);
    // The run that never ended (05/12) is passed over: the interrupted run
    // of 08/12 gets its own start.
    EXPECT_EQ(p.at(2).instant(), QDateTime(QDate(2026, 12, 8), QTime(10, 20, 11)));
    EXPECT_FALSE(p.at(2).termine);
    EXPECT_EQ(p.at(2).duree, 125);
    EXPECT_EQ(p.at(2).pourcentage(), 30);
    EXPECT_EQ(p.at(3).duree, 3601);
    EXPECT_EQ(p.at(3).instant(), QDateTime(QDate(2026, 12, 10), QTime(11, 0)));
}

TEST(ApercuClasse, SansDetailLesTempsSontInconnus)
{
    Groupe g;
    QFile::remove(g.chemin + QStringLiteral("Léa_QTK_Detail.txt"));
    const ApercuClasse a = g.charge();
    EXPECT_EQ(textes(a).at(2), QStringLiteral("Léa|Les animaux|3|1|75|-|10/12"));
    EXPECT_EQ(a.eleves().at(1).passages.at(0).instant(), QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
}

// Each program shows its own files of a shared group folder.
TEST(ApercuClasse, LesTroisLogicielsSontDistingues)
{
    Groupe g;
    Eleve(g.dossier, QStringLiteral("Léa"), Programme::quillcopy())
        .journal.AjouteExos(lignes::Exos(QDate(2026, 12, 2), true, 19, 20, QStringLiteral("Le chat de Léa")));
    Eleve(g.dossier, QStringLiteral("Hugo"), Programme::quillhear())
        .journal.AjouteExos(lignes::Exos(QDate(2026, 12, 7), true, 34, 35, QStringLiteral("Les jours")));
    // A file of an older naming, without the program's mark, is no one's.
    g.dossier.ecritLignes(QStringLiteral("CM1/Hugo_Exos.txt"),
                          {QStringLiteral("07/12/2026 | Terminé    |   1 /  35 | Ancien")});
    const struct {
        const Programme &programme;
        QStringList attendu;
    } cas[] = {
        {Programme::quillthink(),
         {QStringLiteral("Hugo||0|0|-|-|"), QStringLiteral("Léa|Homophones|1|0|96|50|03/12"),
          QStringLiteral("Léa|Les animaux|3|1|75|3806|10/12")}},
        {Programme::quillcopy(), {QStringLiteral("Hugo||0|0|-|-|"), QStringLiteral("Léa|Le chat de Léa|1|0|95|-|02/12")}},
        {Programme::quillhear(), {QStringLiteral("Hugo|Les jours|1|0|97|-|07/12"), QStringLiteral("Léa||0|0|-|-|")}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(textes(g.charge(c.programme)), c.attendu) << c.programme.nom.toStdString();
}

// Hand-edited, truncated, re-saved or foreign lines are skipped one by one
// and counted; the good lines around them are kept.
TEST(ApercuClasse, UneLigneIllisibleEstIgnoreeEtComptee)
{
    const QByteArray bonne = "01/12/2026 | Termin\xE9    |   14 /  15 | animaux";
    const QByteArray cas[] = {
        "n'importe quoi",
        "01/12/2026 | Termin\xE9    |   14 /",                        // cut short
        "32/13/2026 | Termin\xE9    |   14 /  15 | animaux",          // no such date
        "01/12/2026 | Fini       |   14 /  15 | animaux",              // unknown state
        "01/12/2026 | Termin\xC3\xA9    |   14 /  15 | animaux",      // saved again as UTF-8
        "01/12/2026 | Termin\xE9    |   quatorze /  15 | animaux",
        "01/12/2026 | Termin\xE9    |   14 |  15 | animaux",
        "01/12/2026 \xE0 10:15:32 - 3 items - Exercice [animaux]",  // a _Detail line
        "1/12/2026 | Termin\xE9    |   14 /  15 | animaux",
    };
    for (const QByteArray &mauvaise : cas) {
        Groupe g;
        g.dossier.ecrit(QStringLiteral("CM1/Léa_QTK_Exos.txt"), bonne + "\r\n" + mauvaise + "\r\n\r\n" + bonne);
        const ApercuClasse a = g.charge();
        EXPECT_EQ(a.lignesIgnorees(), 1) << mauvaise.toStdString();
        EXPECT_EQ(a.eleves().at(1).passages.size(), 2) << mauvaise.toStdString();
        EXPECT_EQ(a.messageIgnores(), QStringLiteral("Illisibles, donc ignorés : 1 ligne (Léa_QTK_Exos.txt)."));
    }
}

TEST(ApercuClasse, LesFichiersAbimesSontComptesSansArreterLaLecture)
{
    Groupe g;
    // A success table with a broken history, a _Detail end with a broken
    // time, and a pupil whose _Exos is far too big to be a result file.
    g.dossier.ecritLignes(QStringLiteral("CM1/Léa_QTK_Reussites.txt"),
                          {QStringLiteral("dog|2"), QStringLiteral("sans barre"), QStringLiteral("cat|2-x")});
    g.dossier.ecritLignes(QStringLiteral("CM1/Léa_QTK_Detail.txt"),
                          {QStringLiteral("01/12/2026 à 10:12:05 - 12 items - Exercice [Les animaux]"), QString(),
                           QStringLiteral("Temps exercice : longtemps."), QStringLiteral("Score : 58/60.")});
    g.dossier.ecritLignes(QStringLiteral("CM1/Zoé_Pwd.txt"), {QStringLiteral("x")});
    {
        QFile gros(g.dossier.ecritLignes(QStringLiteral("CM1/Zoé_QTK_Exos.txt"), {}));
        ASSERT_TRUE(gros.resize(fichiertexte::kTailleMax + 1));
    }
    const ApercuClasse a = g.charge();
    EXPECT_EQ(a.lignesIgnorees(), 3);
    EXPECT_EQ(a.fichiersIgnores(), 1);
    EXPECT_EQ(a.messageIgnores(),
              QStringLiteral("Illisibles, donc ignorés : 3 lignes et 1 fichier (Léa_QTK_Detail.txt, "
                             "Léa_QTK_Reussites.txt, Zoé_QTK_Exos.txt)."));
    EXPECT_EQ(textes(a).last(), QStringLiteral("Zoé||0|0|-|-|"));
    // The run whose time could not be read still has its row.
    EXPECT_EQ(textes(a).at(2), QStringLiteral("Léa|Les animaux|3|1|75|-|10/12"));
}

// The pupils are read on several threads: whatever their number, the
// overview is the one that reading them in order gives.
TEST(ApercuClasse, LeMemeApercuQuelQueSoitLeNombreDeFils)
{
    Groupe g;
    Eleve hugo(g.dossier, QStringLiteral("Hugo"));
    const JournalEleve &j = hugo.a(QDate(2026, 12, 2), QTime(10, 0));
    j.DebutPartie(2, QStringLiteral("Les animaux"));
    j.PremierEchec(QStringLiteral("cheval"), QStringLiteral("chevale"));
    j.ItemReussi(QStringLiteral("Horse"), 4);
    j.AjouteDetail({QString(), lignes::FinPartie(13, 6, 10).at(1)});  // no _Exos line
    // A history edited by hand.
    g.dossier.ecritLignes(QStringLiteral("CM1/Hugo_QTK_Reussites.txt"), {QStringLiteral("horse|1-x")});
    // More pupils, each with Léa's files under a name of their own, some of
    // them damaged: the order of the names in the message must not change.
    for (int n = 0; n < 7; ++n) {
        const QString eleve = QStringLiteral("CM1/Eleve%1").arg(n);
        g.dossier.ecritLignes(eleve + QStringLiteral("_Pwd.txt"), {QStringLiteral("x")});
        for (const char *suffixe : {"_QTK_Exos.txt", "_QTK_Detail.txt", "_QTK_Reussites.txt"})
            QFile::copy(g.chemin + QStringLiteral("Léa") + QLatin1String(suffixe),
                        g.dossier.chemin(eleve + QLatin1String(suffixe)));
        if (n % 3 == 1) {
            ASSERT_TRUE(fichiertexte::ajouteLigne(g.dossier.chemin(eleve + QStringLiteral("_QTK_Exos.txt")),
                                                  QStringLiteral("pas une ligne")));
        }
    }
    const auto empreinteApercu = [&](int fils) {
        ChargementApercu suivi;
        suivi.fils = fils;
        const std::optional<ApercuClasse> a = ApercuClasse::charge(g.chemin, Programme::quillthink(), suivi);
        QStringList r = textes(*a);
        for (const ItemRate &i : a->itemsRates())
            r << QStringLiteral("%1 %2 %3 %4").arg(i.item).arg(i.rates).arg(i.eleves).arg(i.reussites);
        r << a->messageIgnores() << QString::fromUtf8(CsvApercu(*a));
        return r;
    };
    const QStringList seul = empreinteApercu(1);
    EXPECT_EQ(seul.size(), 17 + 3 + 2);  // rows, items missed, message and CSV
    EXPECT_TRUE(seul.contains(QStringLiteral("Horse 1 1 0")));
    for (int fils : {2, 3, 8})
        EXPECT_EQ(empreinteApercu(fils), seul) << fils;
    EXPECT_EQ(textes(g.charge()), textes(*ApercuClasse::charge(g.chemin, Programme::quillthink(), {})));
}

// The window loads in the background: it is told how far the load is, and
// can stop it, which gives nothing rather than half a class.
TEST(ApercuClasse, UnChargementSuitSaProgressionEtSArrete)
{
    Groupe g;
    g.dossier.ecritLignes(QStringLiteral("CM1/Zoé_Pwd.txt"), {QStringLiteral("x")});
    std::atomic<bool> annule = false;
    QList<std::pair<int, int>> etapes;
    ChargementApercu suivi;
    suivi.fils = 1;
    suivi.annule = &annule;
    suivi.progres = [&](int lus, int total) { etapes.append({lus, total}); };
    EXPECT_TRUE(ApercuClasse::charge(g.chemin, Programme::quillthink(), suivi));
    EXPECT_EQ(etapes, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    etapes.clear();
    suivi.progres = [&](int lus, int total) {
        etapes.append({lus, total});
        annule = true;
    };
    EXPECT_FALSE(ApercuClasse::charge(g.chemin, Programme::quillthink(), suivi));
    EXPECT_EQ(etapes, (QList<std::pair<int, int>>{{1, 3}}));
    EXPECT_FALSE(ApercuClasse::charge(g.chemin, Programme::quillthink(), suivi));
    EXPECT_EQ(etapes.size(), 1);  // stopped before the first pupil
}

TEST(ApercuClasse, LaLectureNEcritRien)
{
    Groupe g;
    g.dossier.ecritLignes(QStringLiteral("CM1/Léa_QTK_Reussites.txt"), {QStringLiteral("sans barre")});
    const QStringList avant = empreinte(g.dossier.chemin());
    (void)g.charge();
    (void)g.charge(Programme::quillhear());  // Quillhear renames old files; not here
    EXPECT_EQ(empreinte(g.dossier.chemin()), avant);
}

// Misses at a first try, counted once per run and pupil, named as the item's
// success line names them; Quillhear's one-line form too.
TEST(ApercuClasse, ItemsLesPlusRatesAuPremierEssai)
{
    Groupe g;
    Eleve hugo(g.dossier, QStringLiteral("Hugo"));
    const JournalEleve &j = hugo.a(QDate(2026, 12, 2), QTime(10, 0));
    j.DebutPartie(2, QStringLiteral("Les animaux"));
    j.PremierEchec(QStringLiteral("éléphant"), QStringLiteral("elefan"));
    j.ItemReussi(QStringLiteral("elephant"), 9);
    j.PremierEchec(QStringLiteral("cheval"), QStringLiteral("chevale"));
    j.ItemReussi(QStringLiteral("horse"), 4);
    j.AjouteDetail(lignes::FinPartie(13, 6, 10));  // no _Exos line
    const ApercuClasse a = g.charge();
    ASSERT_EQ(a.itemsRates().size(), 3);
    // elephant: twice by Léa ("Elephant" once), once by Hugo, who is read
    // first; 1 first-try success in Léa's table.
    const ItemRate &e = a.itemsRates().at(0);
    EXPECT_EQ(e.item, QStringLiteral("elephant"));
    EXPECT_EQ(e.rates, 3);
    EXPECT_EQ(e.eleves, 2);
    EXPECT_EQ(e.reussites, 1);
    EXPECT_EQ(a.itemsRates().at(1).item, QStringLiteral("horse"));
    // Missed in an interrupted run before its item was answered: named by
    // its answers.
    EXPECT_EQ(a.itemsRates().at(2).item, QStringLiteral("vache"));

    Groupe h;
    {
        Eleve lea(h.dossier, QStringLiteral("Léa"), Programme::quillhear());
        const JournalEleve &j = lea.a(QDate(2026, 12, 4), QTime(15, 10, 44));
        j.DebutPartie(3, QStringLiteral("Les animaux"));
        j.AjouteDetail({lignes::DicteeReussie(QStringLiteral("chat"), 3, true)});
        j.ContinueDetail(lignes::DicteePremierEchec(QStringLiteral("éléphant"), QStringLiteral("elefan")));
        j.AjouteDetail({lignes::DicteeFin(9, 2)});
        j.AjouteDetail({lignes::DicteeReussie(QStringLiteral("éléphant"), 3, false)});
        j.ContinueDetail(lignes::DicteePremierEchec(QStringLiteral("l'ours"), QStringLiteral("lours")));
        j.ContinueDetail(lignes::DicteeEchecSuivant(QStringLiteral("l ours")));
        j.Interruption(49, 6, 15, QStringLiteral("Les animaux"));
    }
    const ApercuClasse q = h.charge(Programme::quillhear());
    QStringList items;
    for (const ItemRate &i : q.itemsRates())
        items << i.item;
    EXPECT_EQ(items, (QStringList{QStringLiteral("éléphant"), QStringLiteral("l'ours")}));
    EXPECT_EQ(textes(q).at(1), QStringLiteral("Léa|Les animaux|1|1|-|49|04/12"));

    // Items told apart only by their case: one order, whatever the table's.
    Groupe c;
    {
        Eleve lea(c.dossier, QStringLiteral("Léa"), Programme::quillhear());
        const JournalEleve &j = lea.a(QDate(2026, 12, 4), QTime(15, 10, 44));
        j.DebutPartie(4, QStringLiteral("Saisons"));
        for (const QString &item : {QStringLiteral("été"), QStringLiteral("ÉTÉ"), QStringLiteral("Été")}) {
            j.ContinueDetail(lignes::DicteePremierEchec(item, QStringLiteral("ete")));
            j.AjouteDetail({lignes::DicteeFin(5, 2)});
        }
        j.ContinueDetail(lignes::DicteePremierEchec(QStringLiteral("hiver"), QStringLiteral("ivers")));
        j.Interruption(20, 0, 20, QStringLiteral("Saisons"));
    }
    items.clear();
    const ApercuClasse saisons = c.charge(Programme::quillhear());
    for (const ItemRate &i : saisons.itemsRates())
        items << i.item;
    EXPECT_EQ(items, (QStringList{QStringLiteral("ÉTÉ"), QStringLiteral("Été"), QStringLiteral("été"),
                                  QStringLiteral("hiver")}));
}

TEST(ApercuClasse, ChampsCsv)
{
    const struct {
        QString texte;
        QString champ;
    } cas[] = {
        {QStringLiteral("Léa"), QStringLiteral("Léa")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("le \"chat\""), QStringLiteral("\"le \"\"chat\"\"\"")},
        {QStringLiteral("deux\nlignes"), QStringLiteral("\"deux\nlignes\"")},
        {QStringLiteral(" blanc"), QStringLiteral("\" blanc\"")},
        // What a spreadsheet would run as a formula stays text.
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("-2"), QStringLiteral("'-2")},
        {QStringLiteral("@SOMME(A1)"), QStringLiteral("'@SOMME(A1)")},
        {QStringLiteral("+33;1"), QStringLiteral("\"'+33;1\"")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ChampCsv(c.texte), c.champ) << c.texte.toStdString();
}

TEST(ApercuClasse, CsvOctetPourOctet)
{
    Groupe g;
    Eleve(g.dossier, QStringLiteral("Hugo"))
        .journal.AjouteExos(lignes::Exos(QDate(2026, 12, 7), true, 34, 35, QStringLiteral("Dictée; \"les jours\"")));
    const QByteArray attendu =
        "\xEF\xBB\xBF"
        "\xC3\x89l\xC3\xA8ve;Exercice;Passages;Interrompus;Dernier score (%);Temps;Dernier passage\r\n"
        "Hugo;\"Dict\xC3\xA9" "e; \"\"les jours\"\"\";1;0;97;;07/12/2026\r\n"
        "L\xC3\xA9" "a;Homophones;1;0;96;0:00:50;03/12/2026\r\n"
        "L\xC3\xA9" "a;Les animaux;3;1;75;1:03:26;10/12/2026\r\n"
        // The items most often missed follow the table.
        "\r\n"
        "Items difficiles;Rat\xC3\xA9s au premier essai;\xC3\x89l\xC3\xA8ves;R\xC3\xA9ussites au premier essai\r\n"
        "Elephant;2;1;1\r\n"
        "vache;1;1;0\r\n";
    EXPECT_EQ(CsvApercu(g.charge()), attendu);
}

struct Export {
    test::FakeMessages messages;
    test::FakeDialoguesFichiers dialogues;
    ExportApercu exporte{messages, dialogues};
};

TEST(ApercuClasse, ExportAtomiqueAvecExtension)
{
    const Groupe g;
    const ApercuClasse a = g.charge();
    Export e;
    e.dialogues.aEcrire = g.dossier.chemin(QStringLiteral("CM1 Quillthink"));
    const std::optional<QString> ecrit = e.exporte.Exporte(a, QStringLiteral("CM1 - Quillthink.csv"));
    ASSERT_EQ(ecrit, g.dossier.chemin(QStringLiteral("CM1 Quillthink.csv")));
    EXPECT_EQ(e.dialogues.proposes, QStringList{QStringLiteral("CM1 - Quillthink.csv")});
    EXPECT_EQ(g.dossier.lit(QStringLiteral("CM1 Quillthink.csv")), CsvApercu(a));
    EXPECT_TRUE(e.messages.recus.isEmpty());

    // Cancelled: nothing written, nothing said.
    Export annule;
    EXPECT_FALSE(annule.exporte.Exporte(a, QStringLiteral("x.csv")));
    EXPECT_TRUE(annule.messages.recus.isEmpty());
}

TEST(ApercuClasse, ExportImpossibleDitPourquoi)
{
    const Groupe g;
    const ApercuClasse a = g.charge();
    Export e;
    e.dialogues.aEcrire = g.dossier.chemin(QStringLiteral("absent/classe.csv"));
    EXPECT_FALSE(e.exporte.Exporte(a, QStringLiteral("classe.csv")));
    ASSERT_EQ(e.messages.recus.size(), 1);
    EXPECT_EQ(e.messages.recus.at(0).icone, Messages::Icone::Erreur);
    EXPECT_TRUE(e.messages.recus.at(0).texte.startsWith(QStringLiteral("Le tableau n'a pas pu être enregistré dans « ")));
    EXPECT_FALSE(g.dossier.existe(QStringLiteral("absent/classe.csv")));
}

// A full disk: the old export stays whole, and the teacher is told.
TEST(ApercuClasse, ExportSurDisquePleinGardeLAncienFichier)
{
    test::PetitDisque disque(QStringLiteral("size=64k"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const Groupe g;
    const ApercuClasse a = g.charge();
    const QString chemin = disque.chemin(QStringLiteral("classe.csv"));
    ASSERT_TRUE(fichiertexte::remplace(chemin, "ancien"));
    disque.remplit();
    Export e;
    e.dialogues.aEcrire = chemin;
    EXPECT_FALSE(e.exporte.Exporte(a, QStringLiteral("classe.csv")));
    EXPECT_EQ(e.messages.recus.size(), 1);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ancien"));
}

}  // namespace

// A class of 28 pupils × a year of mistakes, two of whom struggle on known
// kinds: they come first in the mistakes table, with their kinds named; the
// class's most frequent kinds follow them; the CSV says the same figures.
TEST(ApercuClasse, ThePupilsWhoStruggleComeFirstWithTheirKindsOfMistakes)
{
    using analyse::Categorie;
    test::Dossier dossier;
    test::ClasseGeneree classe;
    classe.difficultes = {{test::ClasseGeneree::nomEleve(6), {Categorie::Accord}},
                          {test::ClasseGeneree::nomEleve(19), {Categorie::Homophone, Categorie::Accent}}};
    const QString groupe = dossier.chemin(QStringLiteral("CM1/"));
    ASSERT_TRUE(classe.ecrit(groupe));
    const ApercuClasse a = ApercuClasse::charge(groupe, Programme::quillhear());
    ASSERT_EQ(a.eleves().size(), 28);
    EXPECT_EQ(a.lignesIgnorees(), 0);
    // Five periods from September to June.
    const QList<int> periodes = a.periodes();
    ASSERT_EQ(periodes.size(), 5);
    EXPECT_EQ(periodes.first(), 20261);
    EXPECT_EQ(periodes.last(), 20265);

    for (const int periode : {0, periodes.at(2)}) {
        const QList<LigneErreurs> lignes = a.lignesErreurs(periode);
        ASSERT_EQ(lignes.size(), 28);
        EXPECT_EQ((QStringList{lignes.at(0).eleve, lignes.at(1).eleve}),
                  (QStringList{test::ClasseGeneree::nomEleve(6), test::ClasseGeneree::nomEleve(19)}))
            << periode;
        EXPECT_EQ(lignes.at(0).aTravailler, QList<Categorie>{Categorie::Accord}) << periode;
        QList<Categorie> deux = lignes.at(1).aTravailler;
        std::sort(deux.begin(), deux.end());
        EXPECT_EQ(deux, (QList<Categorie>{Categorie::Accent, Categorie::Homophone})) << periode;
        // The others' occasional mistakes name no kind of theirs.
        for (qsizetype i = 2; i < lignes.size(); ++i)
            EXPECT_TRUE(lignes.at(i).aTravailler.isEmpty()) << lignes.at(i).eleve.toStdString() << " " << periode;
        // Pupil 7's agreements outweigh the rest; pupil 20's two kinds come next.
        const QList<Categorie> chantiers = a.chantiers(periode);
        ASSERT_EQ(chantiers.size(), 3);
        EXPECT_EQ(chantiers.at(0), Categorie::Accord);
        EXPECT_TRUE(chantiers.contains(Categorie::Homophone) && chantiers.contains(Categorie::Accent));
    }

    // The CSV's mistakes block: each pupil's row of each period says the
    // figures of the model.
    const QStringList csv = QString::fromUtf8(CsvApercu(a)).split(QStringLiteral("\r\n"));
    const qsizetype debut = csv.indexOf(QStringLiteral("Erreurs pour 100 mots écrits"));
    ASSERT_GE(debut, 0);
    int lues = 0;
    for (qsizetype i = debut + 2; i < csv.size() && !csv.at(i).isEmpty(); ++i) {
        const QStringList champs = csv.at(i).split(u';');
        ASSERT_EQ(champs.size(), 3 + analyse::kNbCategories + 4) << csv.at(i).toStdString();
        const EleveApercu *e = nullptr;
        for (const EleveApercu &x : a.eleves())
            if (x.nom == champs.at(0))
                e = &x;
        ASSERT_NE(e, nullptr);
        int cle = 0;
        for (const int p : e->erreurs.keys())
            if (periodes::PeriodeDeCle(p).libelle() == champs.at(1))
                cle = p;
        ASSERT_NE(cle, 0) << champs.at(1).toStdString();
        const CompteErreurs &c = e->erreurs[cle];
        EXPECT_EQ(champs.at(2).toInt(), c.motsEcrits);
        for (int k = 0; k < analyse::kNbCategories; ++k) {
            const double lu = QString(champs.at(3 + k)).replace(u',', u'.').toDouble();
            EXPECT_NEAR(lu, *c.pour100(analyse::kCategories.at(size_t(k))), 0.05) << csv.at(i).toStdString();
        }
        ++lues;
    }
    EXPECT_EQ(lues, 28 * 5);
    const QStringList chantiers = csv.filter(QStringLiteral(";Période 3 (05/01 – 22/02/2027);accord;"));
    EXPECT_EQ(chantiers.size(), 1) << csv.join('\n').toStdString();
}
