/*
 * Checks the Windows-1252 codec and the text-file helpers: splitting into lines, reading, writing
 * with CR LF, appending, rewriting a file whole or not at all, refusing oversized files and
 * reading a teacher's text in either encoding. The disk-fault tests fill or starve a small mounted
 * disk from test::PetitDisque and are skipped with its reason when it cannot be mounted. The other
 * tests work in a test::Dossier.
 */
#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quill;

TEST(Cp1252, EveryByteRoundTrips)
{
    // Every byte value from 0 to 255 in order, so the round trip proves that each byte decodes to
    // exactly one character and encodes back unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    // The undefined bytes are the control characters of the same code.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b).unicode(), b);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9C), QChar(0x0153));  // œ
    EXPECT_EQ(text.at(0x92), QChar(0x2019));  // right single quote
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    // A character outside Windows-1252 becomes "?". The four-byte UTF-8 sequence is one character
    // taking two QChar units, yet it still gives a single "?".
    EXPECT_EQ(cp1252::encode(QStringLiteral("aāb")), QByteArray("a?b"));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one ? per character
    // Œ and € are part of Windows-1252, so each encodes to a single byte rather than "?".
    EXPECT_EQ(cp1252::encode(QStringLiteral("Œuvre €")), QByteArray("\x8Cuvre \x80"));
}

TEST(TextFile, LineEndRules)
{
    struct Case {
        const char *bytes;
        QStringList lines;
    };
    // CR LF and LF both end a line, and a final line end adds no empty trailing line. Empty input
    // gives no lines, while a lone "\r\n" gives one empty line. A lone CR is dropped even at the
    // very end, as in "x\r".
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n", {"ab"}},           // a lone CR is dropped
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"x\r", {"x"}},
    };
    test::Dossier d;
    for (const Case &c : cases) {
        // The bytes are decoded first, so coupeLignes splits characters, not bytes.
        EXPECT_EQ(fichiertexte::coupeLignes(cp1252::decode(c.bytes)), c.lines) << c.bytes;
        // The whole-text reading gives the same lines.
        d.ecrit(QStringLiteral("f.txt"), c.bytes);
        // litTexte joins the lines with LF and adds no final LF: "a\r\nb\r\n" reads as "a\nb".
        EXPECT_EQ(fichiertexte::litTexte(d.chemin(QStringLiteral("f.txt"))), c.lines.join(u'\n')) << c.bytes;
    }
}

TEST(TextFile, ByteOrderMarkIsReadAsCharacters)
{
    test::Dossier d;
    // The UTF-8 mark is not stripped here; its three bytes decode as three Windows-1252 characters
    // in front of the first word.
    d.ecrit(QStringLiteral("bom.txt"), QByteArray("\xEF\xBB\xBFpremi\xE8re\r\nsuite\r\n"));
    const auto lines = fichiertexte::litLignes(d.chemin(QStringLiteral("bom.txt")));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0), QStringLiteral("ï»¿première"));
}

TEST(TextFile, WritesCrLfAndAppendsOnlyToExistingFiles)
{
    test::Dossier d;
    const QString f = d.chemin(QStringLiteral("f.txt"));
    // Each line, the last empty one included, ends with CR LF, so two lines give two CR LF pairs.
    ASSERT_TRUE(fichiertexte::ecritLignes(f, {QStringLiteral("élève"), QString()}));
    EXPECT_EQ(d.lit(QStringLiteral("f.txt")), QByteArray("\xE9l\xE8ve\r\n\r\n"));
    // Appending adds one line with its own CR LF after the existing bytes.
    EXPECT_TRUE(fichiertexte::ajouteLigne(f, QStringLiteral("fin")));
    EXPECT_EQ(d.lit(QStringLiteral("f.txt")), QByteArray("\xE9l\xE8ve\r\n\r\nfin\r\n"));

    // Appending to a missing file fails and creates no file.
    EXPECT_FALSE(fichiertexte::ajouteLigne(d.chemin(QStringLiteral("absent.txt")), QStringLiteral("x")));
    EXPECT_FALSE(d.existe(QStringLiteral("absent.txt")));
    EXPECT_FALSE(fichiertexte::litLignes(d.chemin(QStringLiteral("absent.txt"))));
}

// ---------------------------------------------------------------------------
// Faults of a real disk

TEST(TextFile, FullDiskLeavesTheFileWholeAndSaysSo)
{
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString f = disque.chemin(QStringLiteral("Lea_QTK_Reussites.txt"));
    const QString journal = disque.chemin(QStringLiteral("Lea_QTK_Detail.txt"));
    ASSERT_TRUE(fichiertexte::ecritLignes(f, {QStringLiteral("chat|1"), QStringLiteral("chien|2")}));
    ASSERT_TRUE(fichiertexte::ecritLignes(journal, {QStringLiteral("début")}));
    // The disk is filled only after both files exist, so later writes have no room.
    disque.remplit();

    // A small rewrite stays in QSaveFile's buffer until the commit.
    EXPECT_FALSE(fichiertexte::ecritLignes(f, {QStringLiteral("chat|2"), QStringLiteral("chien|2")}));
    // Creating a new file fails on the full disk and leaves no file behind, as checked below.
    EXPECT_FALSE(fichiertexte::remplace(disque.chemin(QStringLiteral("nouveau.txt")), "x"));
    // A 5000-character line cannot fit, and the failed append must not leave part of it in the
    // log.
    EXPECT_FALSE(fichiertexte::ajouteLignes(journal, {QString(5000, u'x'), QStringLiteral("fin")}));

    // The old contents survive byte for byte after the failed rewrite.
    EXPECT_EQ(fichiertexte::litOctets(f), QByteArray("chat|1\r\nchien|2\r\n"));
    EXPECT_EQ(fichiertexte::litOctets(journal), QByteArray("d\xE9" "but\r\n"));  // no half-written line
    EXPECT_FALSE(QFileInfo::exists(disque.chemin(QStringLiteral("nouveau.txt"))));
}

TEST(TextFile, ARewriteInPiecesIsWholeOrNotAtAll)
{
    // Six 64 KiB pieces make 384 KiB, more than the 256k disk holds, so one write fails along the
    // way, while two pieces fit.
    test::PetitDisque disque(QStringLiteral("size=256k"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString f = disque.chemin(QStringLiteral("export.txt"));
    ASSERT_TRUE(fichiertexte::remplace(f, "ancien"));
    const QByteArray morceau(64 * 1024, 'x');
    {
        // Remplacement writes in pieces and replaces the file only on valide(), so leaving the
        // scope without it keeps the old contents.
        fichiertexte::Remplacement r(f);
        EXPECT_TRUE(r.ecrit(morceau));
        EXPECT_TRUE(r.ecrit(morceau));
        // Left without valide(): nothing changes.
    }
    EXPECT_EQ(fichiertexte::litOctets(f), QByteArray("ancien"));
    {
        // The disk fills up on the way: that write fails, the later ones and
        // the validation too, and the old file stays whole.
        fichiertexte::Remplacement r(f);
        bool tout = true;
        for (int i = 0; i < 6; ++i)
            tout = r.ecrit(morceau) && tout;
        EXPECT_FALSE(tout);
        EXPECT_FALSE(r.bon());
        EXPECT_FALSE(r.valide());
    }
    EXPECT_EQ(fichiertexte::litOctets(f), QByteArray("ancien"));
    // Only export.txt remains in the folder, so the failed rewrite leaves no extra file.
    EXPECT_EQ(QDir(disque.chemin()).entryList(QDir::Files), QStringList{QStringLiteral("export.txt")});
    {
        fichiertexte::Remplacement r(f);
        // The pointer-and-length form writes exactly three bytes after the piece.
        ASSERT_TRUE(r.ecrit(morceau) && r.ecrit("fin", 3) && r.valide());
    }
    EXPECT_EQ(fichiertexte::litOctets(f), morceau + "fin");
}

TEST(TextFile, FolderRefusingNewFilesRefusesTheRewrite)
{
    // No direct write in place: a crash in the middle would leave half a file.
    test::PetitDisque disque(QStringLiteral("size=256k,nr_inodes=16"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString f = disque.chemin(QStringLiteral("table.txt"));
    ASSERT_TRUE(fichiertexte::ecritLignes(f, {QStringLiteral("chat|1")}));
    disque.epuiseFichiers();
    EXPECT_FALSE(fichiertexte::ecritLignes(f, {QStringLiteral("chat|2")}));
    EXPECT_EQ(fichiertexte::litLignes(f), QStringList{QStringLiteral("chat|1")});
    // Appending needs no new file.
    EXPECT_TRUE(fichiertexte::ajouteLigne(f, QStringLiteral("chien|1")));
}

TEST(TextFile, OversizedFilesAreRefusedWithAMessage)
{
    test::Dossier d;
    const QString gros = d.chemin(QStringLiteral("gros.txt"));
    {
        QFile f(gros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past kTailleMax is the smallest size that must be refused.
        ASSERT_TRUE(f.resize(fichiertexte::kTailleMax + 1));  // sparse: no disk used
    }
    // All three readers refuse the oversized file; messageLecture then explains why.
    EXPECT_FALSE(fichiertexte::litLignes(gros));
    EXPECT_FALSE(fichiertexte::litTexte(gros));
    EXPECT_FALSE(fichiertexte::litLignesEnseignant(gros));
    EXPECT_EQ(fichiertexte::messageLecture(gros),
              QStringLiteral("Le fichier %1 est trop gros pour être lu (plus de 16 Mo) : "
                             "ce n'est sans doute pas un fichier de la classe.")
                  .arg(QDir::toNativeSeparators(gros)));

    const QString petit = d.ecrit(QStringLiteral("reglages.ini"), QByteArray(100, 'a'));
    // The second argument is an inclusive byte limit: a 100-byte file passes at 100 and fails at
    // 99.
    EXPECT_TRUE(fichiertexte::litLignes(petit, 100));
    EXPECT_FALSE(fichiertexte::litLignes(petit, 99));
    // A missing file gets the plain read-failure message, not the size one.
    EXPECT_EQ(fichiertexte::messageLecture(d.chemin(QStringLiteral("absent.txt"))),
              QStringLiteral("Impossible de lire le fichier %1.")
                  .arg(QDir::toNativeSeparators(d.chemin(QStringLiteral("absent.txt")))));
}

TEST(TextFile, TeachersTextsInUtf8OrWindows1252)
{
    struct Cas {
        const char *nom;
        QByteArray octets;
        QStringList lignes;
    };
    // French lines with accents and œ, all of which exist in Windows-1252, so one list serves both
    // encodings.
    const QStringList francais = {QStringLiteral("Écris le mot : élève, cœur, août"), QStringLiteral("ça|là")};
    const QByteArray utf8 = francais.join(QStringLiteral("\r\n")).toUtf8();
    // litLignesEnseignant reads the whole file as UTF-8 when every byte forms valid UTF-8,
    // dropping the mark if present; otherwise it reads it as Windows-1252. A mark alone gives no
    // lines.
    const Cas cas[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, francais},
        {"UTF-8 without a mark", utf8, francais},
        {"Windows-1252", fichiertexte::encodeLignes(francais), francais},
        {"ASCII", "chat|cat\r\nchien|dog", {QStringLiteral("chat|cat"), QStringLiteral("chien|dog")}},
        {"mark alone", "\xEF\xBB\xBF", {}},
        // One accented letter breaks UTF-8: the whole text is Windows-1252.
        {"Windows-1252 with a UTF-8 look-alike", "\xC3\xA9t\xE9", {QStringLiteral("Ã©té")}},
        // Every pair forms UTF-8: read as UTF-8, as a file that was saved so.
        {"valid UTF-8 from Windows-1252", "\xC3\xA9t\xC3\xA9", {QStringLiteral("été")}},
        {"undefined byte", "a\x81", {QStringLiteral("a\u0081")}},
    };
    test::Dossier d;
    for (const Cas &c : cas) {
        // The same file name is rewritten for each case, so no case sees another's bytes.
        const QString f = d.ecrit(QStringLiteral("exercice.txt"), c.octets);
        EXPECT_EQ(fichiertexte::litLignesEnseignant(f), c.lignes) << c.nom;
    }
    // The classroom's own files stay Windows-1252, mark and all.
    EXPECT_EQ(fichiertexte::litLignes(d.ecrit(QStringLiteral("t.txt"), utf8))->first(),
              QStringLiteral("Ã‰cris le mot : Ã©lÃ¨ve, cÅ“ur, aoÃ»t"));
}
