/*
 * Checks password storage. The PBKDF2-HMAC-SHA256 derivation is tested against fixed hex outputs,
 * and `hache` must produce the "pbkdf2-sha256$iterations$…" form. The tests also cover how
 * `correspond` matches typed text against such a hash or an older clear value, and which form
 * `formeAEcrire` keeps for the settings file.
 */
#include "classe/motdepasse.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(MotDePasse, Pbkdf2KnownVectors)
{
    struct Case {
        const char *mdp;
        const char *sel;
        int c;
        int len;
        const char *hex;
    };
    // The vectors vary the iteration count, so the chained iterations are exercised. The 64-byte
    // case asks for more than one SHA-256 output, so the derivation must join blocks.
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(motdepasse::pbkdf2Sha256(c.mdp, c.sel, c.c, c.len).toHex(), QByteArray(c.hex));
}

TEST(MotDePasse, HashedAndLegacyForms)
{
    // A fixed salt of 16 'x' bytes and 1000 iterations; the count appears in clear after the
    // scheme prefix.
    const QString stocke = motdepasse::hache(QStringLiteral(" Secret "), QByteArray(16, 'x'), 1000);
    EXPECT_TRUE(stocke.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(motdepasse::estHache(stocke));

    struct Case {
        const char16_t *saisie;
        QString stocke;
        bool attendu;
    };
    // Matching trims blanks and folds only A to Z, so " Secret " matches "SECRET  ", but É is not
    // folded to é. An empty stored value matches nothing, not even empty input, and a malformed
    // hash never matches.
    const Case cases[] = {
        {u"secret", stocke, true},
        {u"SECRET  ", stocke, true},
        {u"secrets", stocke, false},
        {u"", stocke, false},
        {u"Clé", QStringLiteral("clé"), true},     // legacy clear value
        {u"CLÉ", QStringLiteral("clé"), false},    // only A to Z are folded
        {u"", QString(), false},                              // no password: nothing opens
        {u"x", QStringLiteral("pbkdf2-sha256$abc"), false},  // damaged hash
    };
    for (const Case &c : cases)
        EXPECT_EQ(motdepasse::correspond(QString::fromUtf16(c.saisie), c.stocke), c.attendu)
            << QString::fromUtf16(c.saisie).toStdString() << " / " << c.stocke.toStdString();

    // An empty password hashes to an empty text, which the cases above show never matches.
    EXPECT_TRUE(motdepasse::hache(QString()).isEmpty());
    // Two hashes of one password differ by their salt.
    EXPECT_NE(motdepasse::hache(QStringLiteral("a"), {}, 10), motdepasse::hache(QStringLiteral("a"), {}, 10));
}

TEST(MotDePasse, WhatTheSettingsFileKeepsOfTheField)
{
    // The flag tells whether the field was typed. An empty field stays empty either way, and an
    // untouched stored hash is kept as it is.
    const QString stocke = motdepasse::hache(QStringLiteral("craie"), QByteArray(16, 'x'), 1000);
    // Kept as it is: nothing, or a stored hash the teacher did not touch.
    EXPECT_EQ(motdepasse::formeAEcrire(QString(), false), QString());
    EXPECT_EQ(motdepasse::formeAEcrire(QString(), true), QString());
    EXPECT_EQ(motdepasse::formeAEcrire(stocke, false), stocke);
    // Hashed: an older clear value, and anything typed, even a text that
    // looks like a stored hash.
    struct Case {
        QString champ;
        bool saisi;
    };
    for (const Case &c : {Case{QStringLiteral("Craie"), false}, Case{QStringLiteral("Craie"), true},
                          Case{stocke, true}}) {
        const QString ecrit = motdepasse::formeAEcrire(c.champ, c.saisi);
        // Whatever gets hashed must still open with the field's own text, even when that text
        // already had the shape of a stored hash.
        EXPECT_TRUE(motdepasse::estHache(ecrit));
        EXPECT_NE(ecrit, c.champ);
        EXPECT_TRUE(motdepasse::correspond(c.champ, ecrit)) << c.champ.toStdString();
    }
}
