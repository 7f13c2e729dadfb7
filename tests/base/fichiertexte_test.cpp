#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(Cp1252, EveryByteRoundTrips)
{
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
    EXPECT_EQ(cp1252::encode(QStringLiteral("aāb")), QByteArray("a?b"));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one ? per character
    EXPECT_EQ(cp1252::encode(QStringLiteral("Œuvre €")), QByteArray("\x8Cuvre \x80"));
}

TEST(TextFile, LineEndRules)
{
    struct Case {
        const char *bytes;
        QStringList lines;
    };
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
        EXPECT_EQ(fichiertexte::coupeLignes(cp1252::decode(c.bytes)), c.lines) << c.bytes;
        // The whole-text reading gives the same lines.
        d.ecrit(QStringLiteral("f.txt"), c.bytes);
        EXPECT_EQ(fichiertexte::litTexte(d.chemin(QStringLiteral("f.txt"))), c.lines.join(u'\n')) << c.bytes;
    }
}

TEST(TextFile, ByteOrderMarkIsReadAsCharacters)
{
    test::Dossier d;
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
    ASSERT_TRUE(fichiertexte::ecritLignes(f, {QStringLiteral("élève"), QString()}));
    EXPECT_EQ(d.lit(QStringLiteral("f.txt")), QByteArray("\xE9l\xE8ve\r\n\r\n"));
    EXPECT_TRUE(fichiertexte::ajouteLigne(f, QStringLiteral("fin")));
    EXPECT_EQ(d.lit(QStringLiteral("f.txt")), QByteArray("\xE9l\xE8ve\r\n\r\nfin\r\n"));

    EXPECT_FALSE(fichiertexte::ajouteLigne(d.chemin(QStringLiteral("absent.txt")), QStringLiteral("x")));
    EXPECT_FALSE(d.existe(QStringLiteral("absent.txt")));
    EXPECT_FALSE(fichiertexte::litLignes(d.chemin(QStringLiteral("absent.txt"))));
}
