/*
 * Tests the pupil's success table and run journal against files in a temporary folder.
 * TableReussites is loaded by ChargeReussites for one pupil and program, changed in memory by
 * AjouteReussite and MarqueEchec, and queried by cherche and ItemAReviser. EnregistreReussites
 * writes it back by applying the session's changes to what the file holds at that moment and,
 * except for the quillhear form, keeping a .old backup. JournalEleve appends each run's lines to
 * the pupil's _Detail and _Exos files, with a fake clock fixing the time stamp, and writes nothing
 * for the visitor or for a file that is missing.
 */
#include "base/fichiertexte.h"
#include "classe/fichiers.h"
#include "classe/journal.h"
#include "classe/reussites.h"
#include "classe/session.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quill;
using quill::test::Dossier;
using quill::test::FakeHorloge;
using quill::test::FakeMessages;

namespace {

const QString lea = QStringLiteral("Léa");
const QString alerte = QStringLiteral(
    "Attention, le programme ne peut enregistrer tes résultats et va récupérer la sauvegarde");

// One temporary group folder and a fake message sink; its helpers default to the pupil Léa and the
// QTK files.
struct Groupe {
    Dossier dossier;
    FakeMessages messages;

    FichiersEleve eleve(const Programme &p = Programme::quillthink(), const QString &nom = lea) const
    {
        return {dossier.chemin(), nom, p.abreviation};
    }
    // Name, underscore, abbreviation, then the suffix: lea, "QTK" and "_Reussites.txt" give
    // Léa_QTK_Reussites.txt.
    QString fichier(const QString &suffixe, const QString &abrev = QStringLiteral("QTK")) const
    {
        return lea + u'_' + abrev + suffixe;
    }
    // Writes the lines as the success file first, then loads a fresh table from it, so each test
    // starts from a known file.
    TableReussites table(const QStringList &lignes, const Programme &p = Programme::quillthink())
    {
        dossier.ecritLignes(fichier(QStringLiteral("_Reussites.txt"), p.abreviation), lignes);
        TableReussites t(p);
        t.ChargeReussites(eleve(p));
        return t;
    }
};

// Flattens a table into key|history strings in entry order, so whole tables compare at once.
QStringList historiques(const TableReussites &t)
{
    QStringList r;
    for (const EntreeReussite &e : t.entrees())
        r << e.Cle + u'|' + e.Historique;
    return r;
}

}  // namespace

TEST(TableReussites, LoadingKeepsEveryLine)
{
    Groupe g;
    // Keys are trimmed and lower-cased while the history keeps its trailing blank. A line without
    // a bar gets an empty key and the whole line as history. Only the first bar splits a line, and
    // duplicate keys stay separate entries.
    const TableReussites t = g.table({"  Chat |3-0-2 ", "sans barre", "", "a|b|c", "chat|9"});
    EXPECT_EQ(t.entrees(), (QList<EntreeReussite>{{"chat", "3-0-2 "},
                                                  {"", "sans barre"},
                                                  {"", ""},
                                                  {"a", "b|c"},
                                                  {"chat", "9"}}));
    EXPECT_EQ(t.cherche("chat")->Historique, "3-0-2 ");  // the first entry of a key
}

TEST(TableReussites, NothingForTheVisitorOrAMissingFile)
{
    Groupe g;
    g.dossier.ecritLignes(g.fichier("_Reussites.txt"), {"chat|1"});
    TableReussites t;
    // An empty name is the visitor: nothing is loaded though the file exists, the success adds
    // nothing, and saving reports true without touching the file.
    t.ChargeReussites(g.eleve(Programme::quillthink(), QString()));
    EXPECT_TRUE(t.entrees().isEmpty());
    t.AjouteReussite("chien");
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    EXPECT_TRUE(t.entrees().isEmpty());
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), QStringList({"chat|1"}));

    // A pupil with no success file gets an empty table.
    t.ChargeReussites(g.eleve(Programme::quillthink(), "Tom"));
    EXPECT_TRUE(t.entrees().isEmpty());
}

TEST(TableReussites, SuccessesAndFailuresChangeTheLastCount)
{
    Groupe g;
    TableReussites t = g.table({"trois|3", "zero|3-0", "deux|3-0-2", "paris|2", "edite|4-x"});
    // Lookups ignore case and surrounding blanks, and a success adds 1 to the count after the last
    // dash. So 3 gives 4, 3-0 gives 3-1 and 3-0-2 gives 3-0-3. In 4-x the last part is no number
    // and counts as 0, giving 4-1. Chat and chat, absent from the file, make one new entry with 2.
    for (const char *p : {"trois", "ZERO", " deux ", "edite", "Chat", "chat"})
        t.AjouteReussite(p);
    // A failure appends -0 to the history of a key already in the table, so paris|2 becomes
    // paris|2-0.
    t.MarqueEchec("Paris");
    t.MarqueEchec("paris");  // a single "-0"
    t.MarqueEchec("cheval");  // never counted: no trace
    // An empty item adds no entry.
    t.AjouteReussite("");
    EXPECT_EQ(historiques(t), QStringList({"trois|4", "zero|3-1", "deux|3-0-3", "paris|2-0", "edite|4-1", "chat|2"}));
    // A success after a failure raises the new last count, so 2-0 becomes 2-1.
    t.AjouteReussite("paris");
    EXPECT_EQ(t.cherche("paris")->Historique, "2-1");
}

TEST(TableReussites, Elimination)
{
    Groupe g;
    const TableReussites t = g.table({"deux|2", "trois|3-1", "un|1-2", "edite|3-x", "qu#int#|5", "mot|0"});
    struct Cas {
        const char *ligne;
        int reponsesNecessaires;
        bool aReviser;
    };
    // The expected answers follow one rule: false when the key is found and its last count reaches
    // the answers needed. deux|2 with 2 needed is done, trois|3-1 ends in 1 and is to revise, and
    // mot|0 with 0 needed is done.
    const Cas cas[] = {
        {"Deux |two", 2, false}, {"trois|three", 2, true}, {"un|one", 2, false},
        {"edite|x", 2, true},  // a last count that is no number counts 0
        {"qu#int#|what", 2, true},  // looked up decoded, stored undecoded
        {"nouveau|new", 2, true},   {"deux|two", 999, true}, {"deux|two", 3, true},
        {"mot|word", 0, false},     {"sans barre", 2, true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(t.ItemAReviser(c.ligne, c.reponsesNecessaires), c.aReviser) << c.ligne;

    // A table never loaded finds no entry, so the item is to be revised.
    TableReussites visiteur;
    EXPECT_TRUE(visiteur.ItemAReviser("deux|two", 2));
}

// A table is looked up as read until its entries are needed: both ways must
// agree on duplicate keys, blanks and capitals, accented keys, lines without
// a bar, lone CRs and histories that end in no number.
TEST(TableReussites, LookupsAgreeBeforeAndAfterTheEntriesAreMade)
{
    Groupe g;
    // The content holds 11 lines: the lone CR in the chien line ends no line, and fin|3 counts
    // though nothing ends it.
    g.dossier.ecrit(g.fichier("_Reussites.txt"),
                    "  \xC9t\xE9 |3\r\n\xE9t\xE9|0\r\nchat|1\r\nCHAT|5\r\nsans barre 7\r\n|4\r\n"
                    "ch\rien|2-3\r\nedite|2-x\r\ngrand|1234567890\r\n\x9Cuf|3\nfin|3");
    TableReussites t;
    t.ChargeReussites(g.eleve());
    const QStringList items = {"été|summer", "Été |summer", "chat|cat", "Chat |cat", "chien|dog",
                               "edite|x",  "grand|big", "|empty", "sans barre 7", "\u0153uf|egg", "fin|end",
                               "absent|none"};
    // Answers are recorded before anything asks for the entries.
    QList<bool> avant;
    for (const QString &item : items)
        avant << t.ItemAReviser(item, 3);
    // Asking for the entries builds them; the loop below must then give the same answers as
    // before.
    EXPECT_EQ(t.entrees().size(), 11);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(t.ItemAReviser(items.at(i), 3), avant.at(i)) << items.at(i).toStdString();
    // Pins the answers themselves, so both ways cannot agree on a wrong result.
    EXPECT_EQ(avant, QList<bool>({true, false, true, true, false, true, false, true, true, false, false, true}));
}

TEST(TableReussites, KeysOfEachProgram)
{
    // For quillthink the key is the trimmed, lower-cased part before the bar, with #int# read as
    // ?.
    EXPECT_EQ(CleDeRecherche(" Qu#int# | quoi", Programme::quillthink()), "qu?");
    // For quillcopy the item is trimmed and lower-cased, inner blanks and the slash stay, and the
    // .WAV extension is dropped whatever its case.
    EXPECT_EQ(CleDeRecherche(" Le chat/ dort.WAV ", Programme::quillcopy()), "le chat/ dort");
    // quillhear drops the audio extension too and reads #apo# as an apostrophe.
    EXPECT_EQ(CleDeRecherche("L#apo#arbre.Mp3", Programme::quillhear()), "l'arbre");
    // quillthink leaves the extension and #apo# as they are and only lowers the case.
    EXPECT_EQ(CleDeRecherche("L#apo#arbre.wav", Programme::quillthink()), "l#apo#arbre.wav");

    Groupe g;
    const TableReussites copie = g.table({"le chat dort|3"}, Programme::quillcopy());
    // With the extension dropped, the item finds le chat dort|3 and, with 3 needed, is done; the
    // next item finds no entry.
    EXPECT_FALSE(copie.ItemAReviser("Le chat dort.wav", 3));
    EXPECT_TRUE(copie.ItemAReviser("Le chat|dort", 3));
}

TEST(EnregistreReussites, RewritesWithABackupCopy)
{
    Groupe g;
    TableReussites t = g.table({"chat|1", "sans barre"});
    t.AjouteReussite("chien");
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    // The line without a bar comes back with an empty key in front, as |sans barre, and the new
    // success is appended as chien|1.
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), QStringList({"chat|1", "|sans barre", "chien|1"}));
    // The backup holds the file as it was before this save.
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.old")), QStringList({"chat|1", "sans barre"}));
    EXPECT_TRUE(g.messages.recus.isEmpty());
    // The last line is ended by CR LF too.
    EXPECT_TRUE(g.dossier.lit(g.fichier("_Reussites.txt")).endsWith("chien|1\r\n"));
}

TEST(EnregistreReussites, EmptyTableLeavesTheFileAlone)
{
    Groupe g;
    TableReussites t = g.table({});
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    EXPECT_TRUE(g.dossier.existe(g.fichier("_Reussites.txt")));
    // Nothing to write: the file stays in place and the backup reads as empty.
    EXPECT_EQ(g.dossier.lit(g.fichier("_Reussites.old")), QByteArray());
    EXPECT_TRUE(g.messages.recus.isEmpty());
}

TEST(EnregistreReussites, AnotherPostsEntriesAndCountsAreMerged)
{
    Groupe g;
    TableReussites t = g.table({"chat|1", "paris|2", "rome|1"});
    // Meanwhile the same pupil worked on another post.
    g.dossier.ecritLignes(g.fichier("_Reussites.txt"), {"chat|1", "paris|3", "rome|2", "", "cheval|3"});
    t.AjouteReussite("chat");
    t.AjouteReussite("paris");
    t.MarqueEchec("rome");
    t.AjouteReussite("loup");
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    // chat 1+1 gives 2, paris gets the other post's 3 plus 1, and rome's failure follows its 2.
    // The blank line comes back as a lone bar, cheval is kept, and loup, being new, comes last.
    const QStringList attendu = {"chat|2", "paris|4", "rome|2-0", "|", "cheval|3", "loup|1"};
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), attendu);
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.old")),
              QStringList({"chat|1", "paris|3", "rome|2", "", "cheval|3"}));
    EXPECT_TRUE(g.messages.recus.isEmpty());
    // The table holds what was written, and a second writing adds nothing.
    EXPECT_EQ(historiques(t), attendu);
    // The changes are applied once: a save with nothing new rewrites the same lines.
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), attendu);
}

TEST(EnregistreReussites, LargestCountDoesNotOverflow)
{
    Groupe g;
    TableReussites t = g.table({"chat|2147483647", "chien|1-4294967296"});
    // 2147483647 is the largest signed 32-bit count, and a success leaves it there rather than
    // wrapping.
    t.AjouteReussite("chat");
    t.AjouteReussite("chien");  // beyond 32 bits: counts 0
    EXPECT_EQ(historiques(t), QStringList({"chat|2147483647", "chien|1-1"}));
    // That count reaches 998 needed answers, so chat is done.
    EXPECT_FALSE(t.ItemAReviser("chat|cat", 998));
}

TEST(JournalEleve, AFailedLineIsReportedWithItsFileAndAMissingFileIsNot)
{
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    FakeHorloge horloge;
    const FichiersEleve eleve{disque.chemin(), lea, QStringLiteral("QTK")};
    // The detail file must exist beforehand, since the journal writes only into files already
    // there.
    ASSERT_TRUE(CreeFichierVide(eleve.detail()));
    QStringList signales;
    JournalEleve j(eleve, Programme::quillthink(), horloge);
    // The callback receives the path of each file whose write failed.
    j.surEchec([&](const QString &fichier) { signales << fichier; });

    EXPECT_TRUE(j.ItemReussi(QStringLiteral("chat"), 3));
    EXPECT_FALSE(j.AjouteExos(QStringLiteral("x")));  // no _Exos file: nothing to write, nothing to say
    EXPECT_TRUE(signales.isEmpty());

    // The file's bytes are kept to show that the refused append leaves nothing behind.
    const QByteArray avant = fichiertexte::litOctets(eleve.detail()).value();
    disque.remplit();
    // More than the page the file already holds: the full disk refuses it.
    EXPECT_FALSE(j.AjouteDetail({QString(3 * 4096, u'x')}));
    EXPECT_EQ(signales, QStringList{eleve.detail()});
    EXPECT_EQ(fichiertexte::litOctets(eleve.detail()).value(), avant);  // no half line left behind
}

TEST(EnregistreReussites, FullDiskKeepsTheTableAndSaysSo)
{
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    ASSERT_TRUE(fichiertexte::ecritLignes(disque.chemin(QStringLiteral("Léa_QTK_Reussites.txt")), {"chat|1"}));
    FakeMessages messages;
    TableReussites t;
    // The table is loaded and changed before the disk fills, so only the save meets the full disk.
    t.ChargeReussites({disque.chemin(), lea, QStringLiteral("QTK")});
    t.AjouteReussite("chat");
    t.AjouteReussite("chien");
    disque.remplit();

    // The save fails with a single Erreur message naming the success file; the file keeps its old
    // line and no backup is made.
    EXPECT_FALSE(t.EnregistreReussites(messages));
    ASSERT_EQ(messages.recus.size(), 1);
    EXPECT_EQ(messages.recus.first().titre, "Erreur");
    EXPECT_EQ(messages.recus.first().texte,
              kReussitesNonEnregistrees.arg(disque.chemin(QStringLiteral("Léa_QTK_Reussites.txt"))));
    EXPECT_EQ(fichiertexte::litLignes(disque.chemin(QStringLiteral("Léa_QTK_Reussites.txt"))),
              QStringList{"chat|1"});
    EXPECT_FALSE(QFileInfo::exists(disque.chemin(QStringLiteral("Léa_QTK_Reussites.old"))));

    // Room again: the next writing (end of the run, closing) keeps everything.
    QFile::remove(disque.chemin(QStringLiteral("remplissage.bin")));
    // The changes stayed in the table, so this save writes both chat 1+1 and the new chien.
    EXPECT_TRUE(t.EnregistreReussites(messages));
    EXPECT_EQ(fichiertexte::litLignes(disque.chemin(QStringLiteral("Léa_QTK_Reussites.txt"))),
              QStringList({"chat|2", "chien|1"}));
}

TEST(EnregistreReussites, MissingFileWithABackupIsRestored)
{
    Groupe g;
    g.dossier.ecritLignes(g.fichier("_Reussites.old"), {"chat|1"});
    TableReussites t;
    // Only the backup exists, so the table loads empty from the missing file.
    t.ChargeReussites(g.eleve());
    // Said and put back from the backup: the save itself did not go through.
    EXPECT_FALSE(t.EnregistreReussites(g.messages));
    EXPECT_EQ(g.messages.recus.size(), 1);
    // The success file is put back with the backup's lines.
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), QStringList({"chat|1"}));
}

TEST(EnregistreReussites, ExistingFilesAreFoundWithoutRegardToCase)
{
    Groupe g;
    // Both files exist under letter cases other than the usual names.
    g.dossier.ecritLignes(QStringLiteral("Léa_qtk_REUSSITES.TXT"), {"chat|1"});
    g.dossier.ecritLignes(QStringLiteral("Léa_QTK_reussites.OLD"), {"vieux|1"});
    TableReussites t;
    t.ChargeReussites(g.eleve());
    t.AjouteReussite("chat");
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    EXPECT_EQ(g.dossier.litLignes(QStringLiteral("Léa_qtk_REUSSITES.TXT")), QStringList({"chat|2"}));
    // The backup is written under the existing .OLD name, replacing vieux|1 with the file's
    // content before this save.
    EXPECT_EQ(g.dossier.litLignes(QStringLiteral("Léa_QTK_reussites.OLD")), QStringList({"chat|1"}));
    // No second file with the usual spelling is created.
    EXPECT_FALSE(g.dossier.existe(g.fichier("_Reussites.txt")));
}

TEST(EnregistreReussites, QuillhearFormHasNoBackupAndWritesAnEmptyTable)
{
    Groupe g;
    const Programme &qhr = Programme::quillhear();
    TableReussites t = g.table({"chat|1", "chien|2"}, qhr);
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    // For quillhear the file is rewritten unchanged and no backup is made.
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt", "QHR")), QStringList({"chat|1", "chien|2"}));
    EXPECT_FALSE(g.dossier.existe(g.fichier("_Reussites.old", "QHR")));

    TableReussites vide(qhr);
    QFile::remove(g.dossier.chemin(g.fichier("_Reussites.txt", "QHR")));
    vide.ChargeReussites(g.eleve(qhr));
    // With no file at all, an empty quillhear table still creates one, and it is empty.
    EXPECT_TRUE(vide.EnregistreReussites(g.messages));
    EXPECT_EQ(g.dossier.lit(g.fichier("_Reussites.txt", "QHR")), QByteArray());
    // What another post wrote meanwhile is not wiped by an empty table.
    g.dossier.ecritLignes(g.fichier("_Reussites.txt", "QHR"), {"chat|1", "chien|2"});
    EXPECT_TRUE(vide.EnregistreReussites(g.messages));
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt", "QHR")), QStringList({"chat|1", "chien|2"}));
    EXPECT_TRUE(g.messages.recus.isEmpty());
}

TEST(EnregistreReussites, WritesForThePupilItWasReadFor)
{
    Groupe g;
    EtatSession etat;
    etat.RepertoireGroupe = g.dossier.chemin();
    etat.Utilisateur = lea;
    TableReussites t;
    // FichiersEleve::de takes the pupil's name from the session as it is at loading.
    t.ChargeReussites(FichiersEleve::de(etat, Programme::quillthink()));
    t.AjouteReussite("chat");
    etat.Utilisateur = "Tom";  // the next pupil is chosen before the table goes back
    // The save still goes to Léa's file, since the name was fixed when the table was loaded.
    EXPECT_TRUE(t.EnregistreReussites(g.messages));
    EXPECT_EQ(g.dossier.litLignes(g.fichier("_Reussites.txt")), QStringList({"chat|1"}));
}

// ---------------------------------------------------------------------------

namespace {

// Journal fixture: a group folder, a fake clock set to one fixed instant, and empty _Detail and
// _Exos files for Léa, which the journal needs before it writes.
struct Journal {
    Groupe g;
    FakeHorloge horloge;

    Journal(const Programme &p = Programme::quillthink())
    {
        horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(10, 15, 32));
        g.dossier.ecrit(g.fichier("_Detail.txt", p.abreviation), {});
        g.dossier.ecrit(g.fichier("_Exos.txt", p.abreviation), {});
    }
    // Builds a journal for one pupil and program over the fixture's folder and clock.
    JournalEleve journal(const Programme &p = Programme::quillthink(), const QString &nom = lea)
    {
        return JournalEleve(g.eleve(p, nom), p, horloge);
    }
    // Read the pupil's detail or _Exos file back as lines, for QTK by default.
    QStringList detail(const QString &abrev = "QTK") const { return g.dossier.litLignes(g.fichier("_Detail.txt", abrev)); }
    QStringList exos(const QString &abrev = "QTK") const { return g.dossier.litLignes(g.fichier("_Exos.txt", abrev)); }
};

}  // namespace

TEST(JournalEleve, LinesOfARun)
{
    Journal j;
    const JournalEleve journal = j.journal();
    journal.DebutPartie(3, "animaux");
    journal.ItemReussi("chat", 4);
    journal.PremierEchec("dog", "dgo");
    journal.EchecSuivant("");
    journal.ItemReussi("chien", 12);
    journal.FinPartie(75, 14, 15, "animaux");
    // A run opens with date, time, item count and exercise. A first failure writes a blank line,
    // the expected word and the attempt indented by two blanks, and the empty later attempt shows
    // as "...". FinPartie adds a blank line, the time (75 s as 1 min 15 s), the score and a rule
    // of 68 dashes.
    EXPECT_EQ(j.detail(), QStringList({QStringLiteral("14/12/2026 à 10:15:32 - 3 items - Exercice [animaux]"),
                                       QStringLiteral("Item réussi chat en 4 s."), "", "dog", "  dgo", "  ...",
                                       QStringLiteral("Item réussi chien en 12 s."), "",
                                       "Temps exercice : 1 min 15 s.", "Score : 14/15.", QString(68, u'-')}));
    // One runs-file line per run: date, status padded to a column, score and total right-aligned,
    // then the exercise.
    EXPECT_EQ(j.exos(), QStringList({QStringLiteral("14/12/2026 | Terminé    |   14 /  15 | animaux")}));
}

TEST(JournalEleve, InterruptionLines)
{
    Journal j;
    const JournalEleve journal = j.journal();
    // With a single item the header says item, with no s.
    journal.DebutPartie(1, "animaux");
    // 3661 s splits into 1 h 1 min 1 s. An interruption writes a blank line, this line and the
    // dashes, but no time or score lines.
    journal.Interruption(3661, 7, 25, "animaux");
    journal.Interruption(0, 0, 0, "vide");  // every item eliminated
    EXPECT_EQ(j.detail(),
              QStringList({QStringLiteral("14/12/2026 à 10:15:32 - 1 item - Exercice [animaux]"), "",
                           QStringLiteral("Exercice interrompu après 1 h 1 min 1 s."), QString(68, u'-'), "",
                           QStringLiteral("Exercice interrompu après 0 s."), QString(68, u'-')}));
    EXPECT_EQ(j.exos(), QStringList({"14/12/2026 | Interrompu |    7 /  25 | animaux",
                                     "14/12/2026 | Interrompu |    0 /   0 | vide"}));
}

TEST(JournalEleve, OtherProgramsForms)
{
    Journal copie(Programme::quillcopy());
    const JournalEleve jc = copie.journal(Programme::quillcopy());
    jc.PremierEchec("Le chat dort.", "");
    EXPECT_EQ(copie.detail("QCY"), QStringList({"", "Le chat dort.", "  "}));  // an empty attempt is two blanks

    Journal son(Programme::quillhear());
    const JournalEleve jh = son.journal(Programme::quillhear());
    // The quillhear header reads Exercice sur before the name.
    jh.DebutPartie(5, "dictee");
    // ContinueDetail adds to the current line instead of starting a new one.
    jh.ContinueDetail("la maison : la meson");
    jh.ContinueDetail(" - ...");
    jh.Interruption(8, 0, 25, "dictee");  // its empty line ends the open line
    EXPECT_EQ(son.detail("QHR"),
              QStringList({QStringLiteral("14/12/2026 à 10:15:32 - 5 items - Exercice sur [dictee]"),
                           "la maison : la meson - ...", QStringLiteral("Exercice interrompu après 8 s."),
                           QString(68, u'-')}));
}

TEST(JournalEleve, NothingForTheVisitorNorForMissingFiles)
{
    Journal j;
    // The visitor's journal writes nothing into Léa's files either.
    j.journal(Programme::quillthink(), QString()).FinPartie(1, 5, 5, "x");
    EXPECT_TRUE(j.detail().isEmpty());
    EXPECT_TRUE(j.exos().isEmpty());

    // Tom has no detail or runs file, and none are created.
    const JournalEleve tom = j.journal(Programme::quillthink(), "Tom");
    tom.DebutPartie(2, "x");
    tom.ContinueDetail("x");
    tom.Interruption(1, 0, 10, "x");
    EXPECT_FALSE(j.g.dossier.existe("Tom_QTK_Detail.txt"));
    EXPECT_FALSE(j.g.dossier.existe("Tom_QTK_Exos.txt"));
}

TEST(JournalEleve, FilesFoundWithoutRegardToCase)
{
    Journal j;
    j.g.dossier.ecrit(QStringLiteral("léa_QTK_DETAIL.TXT"), {});
    // Only the file spelled in other letters is left, and the journal writes into it.
    QFile::remove(j.g.dossier.chemin(j.g.fichier("_Detail.txt")));
    j.journal().ItemReussi("chat", 1);
    EXPECT_EQ(j.g.dossier.litLignes(QStringLiteral("léa_QTK_DETAIL.TXT")),
              QStringList({QStringLiteral("Item réussi chat en 1 s.")}));
}
