// The text rules of the classroom: case changes of A to Z only, trimming of
// the codes 32 and below, the whole numbers of the configuration.

#include "base/texte.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace quill;

TEST(Texte, CaseChangesOnlyAToZ)
{
    struct Case {
        const char16_t *texte, *majuscules, *minuscules;
    };
    // The characters on either side of both ranges stay as they are.
    const Case cases[] = {
        {u"", u"", u""},
        {u"Lea Zoe", u"LEA ZOE", u"lea zoe"},
        {u"@AZ[`az{", u"@AZ[`AZ{", u"@az[`az{"},
        {u"élève Élan straße ÿ", u"éLèVE ÉLAN STRAßE ÿ", u"élève Élan straße ÿ"},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf16(c.texte);
        EXPECT_EQ(texte::majuscules(t), QString::fromUtf16(c.majuscules)) << t.toStdString();
        EXPECT_EQ(texte::minuscules(t), QString::fromUtf16(c.minuscules)) << t.toStdString();
    }
    // One character, in a text or in Windows-1252 bytes (0xC9 is É there).
    EXPECT_EQ(texte::minuscule(QChar(u'Q')), QChar(u'q'));
    EXPECT_EQ(texte::minuscule(QChar(u'É')), QChar(u'É'));
    EXPECT_EQ(texte::minuscule('Q'), 'q');
    EXPECT_EQ(texte::minuscule('['), '[');
    EXPECT_EQ(texte::minuscule('\xC9'), '\xC9');
}

TEST(Texte, TrimsEveryCodeOf32OrLessAndNothingElse)
{
    EXPECT_EQ(texte::rogne(QStringLiteral(" \t\r\n chat noir \x01\x1F ")), QStringLiteral("chat noir"));
    EXPECT_EQ(texte::rogne(QString(QChar(0)) + QStringLiteral("x") + QChar(0)), QStringLiteral("x"));
    EXPECT_EQ(texte::rogne(QStringLiteral("   ")), QString());
    EXPECT_EQ(texte::rogne(QString()), QString());
    // The no-break space and the other blanks above 32 are kept.
    const QString insecables = QStringLiteral("\u00A0x\u2002");
    EXPECT_EQ(texte::rogne(insecables), insecables);

    // On a view: a slice of the same text, nothing copied.
    const QString s = QStringLiteral("  cm1\t");
    const QStringView vue = texte::rogne(QStringView(s));
    EXPECT_EQ(vue.toString(), QStringLiteral("cm1"));
    EXPECT_EQ(vue.data(), s.constData() + 2);

    // Windows-1252 bytes: 0xA0 (the no-break space) and 0xE9 (é) are above 32.
    const QByteArray octets("\x01 \xA0" "caf\xE9 \xA0\t\n");
    EXPECT_EQ(texte::rogne(QByteArrayView(octets)).toByteArray(), QByteArray("\xA0" "caf\xE9 \xA0"));
    EXPECT_TRUE(texte::rogne(QByteArrayView("\r\n ")).isEmpty());
}

TEST(Texte, IndexInAListWithoutRegardToCase)
{
    const QStringList liste{QStringLiteral("Lea"), QStringLiteral("LÉO"), QStringLiteral("zoe"), QStringLiteral("LEA")};
    EXPECT_EQ(texte::indexSansCasse(liste, QStringLiteral("lEA")), 0);  // the first of two
    EXPECT_EQ(texte::indexSansCasse(liste, QStringLiteral("ZOE")), 2);
    EXPECT_EQ(texte::indexSansCasse(liste, QStringLiteral("LÉO")), 1);
    EXPECT_EQ(texte::indexSansCasse(liste, QStringLiteral("léo")), -1);  // é is not É
    EXPECT_EQ(texte::indexSansCasse(liste, QString()), -1);
    EXPECT_EQ(texte::indexSansCasse({}, QStringLiteral("lea")), -1);
}

TEST(Texte, WholeNumbers)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char *texte;
        std::optional<int> debut, entier;
    };
    const Case cases[] = {
        {"42", 42, 42},
        {"+42", 42, 42},
        {"-42", -42, -42},
        {"007", 7, 7},
        {"  +18pt", 18, std::nullopt},  // a leading number: blanks, a sign, digits
        {"12 ans", 12, std::nullopt},
        {" 4", 4, std::nullopt},  // the whole text must be the number
        {"4 ", 4, std::nullopt},
        {"\t5", std::nullopt, std::nullopt},  // only spaces lead
        {"2,5", 2, std::nullopt},
        {"1e3", 1, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"pt", std::nullopt, std::nullopt},
        {"99999999999", kMax, std::nullopt},  // beyond 32 bits: held at the top, or no number
        {"2147483647", kMax, kMax},
        {"-2147483648", -kMax, kMin},
        {"2147483648", kMax, std::nullopt},
        // Hexadecimal after "$" or "0x"; 32 bits are the signed code they write.
        {"$FF", std::nullopt, 255},
        {"0x10", 0, 16},
        {"0X1a", 0, 26},
        {"-$10", std::nullopt, -16},
        {"$FFFFFFFF", std::nullopt, -1},
        {"$80000000", std::nullopt, kMin},
        {"-$80000000", std::nullopt, std::nullopt},
        {"$100000000", std::nullopt, std::nullopt},
        {"$", std::nullopt, std::nullopt},
        {"0x", 0, std::nullopt},
        {"$G", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.texte);
        EXPECT_EQ(texte::entierDeDebut(t), c.debut) << c.texte;
        EXPECT_EQ(texte::entier(t), c.entier) << c.texte;
    }
}
