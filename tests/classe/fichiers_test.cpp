/*
 * Checks the storage helpers on plain values and on a scratch folder. It covers the compact and
 * column-aligned forms of a duration, left padding, the decoding of `#code#` escapes in file
 * names, and dates and clock times. It also covers the trailing separator of a folder path, and
 * truncating and appending to text files. Each case table is walked in a loop whose failure
 * message carries the input.
 */
#include "base/fichiertexte.h"
#include "classe/fichiers.h"
#include "classe/formats.h"
#include "classe/nomsfichiers.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(Storage, FormateDuree)
{
    struct Case {
        qint64 s;
        const char *compacte;
        const char *alignee;
    };
    // The compact form drops a zero hour or minute field but always ends in seconds, so 3600 gives
    // "1 h 0 s". The aligned form pads each field to two columns and grows past that only when
    // needed, as 360000 s = 100 h shows.
    const Case cases[] = {
        {0, "0 s", " 0 h  0 min  0 s"},
        {59, "59 s", " 0 h  0 min 59 s"},
        {60, "1 min 0 s", " 0 h  1 min  0 s"},
        {75, "1 min 15 s", " 0 h  1 min 15 s"},
        {3600, "1 h 0 s", " 1 h  0 min  0 s"},
        {3661, "1 h 1 min 1 s", " 1 h  1 min  1 s"},
        {360000, "100 h 0 s", "100 h  0 min  0 s"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormateDuree(c.s, FormeDuree::Compacte), QString::fromUtf8(c.compacte)) << c.s;
        EXPECT_EQ(FormateDuree(c.s, FormeDuree::Alignee), QString::fromUtf8(c.alignee)) << c.s;
    }
}

TEST(Storage, CompleteAGauche)
{
    // Spaces are added on the left up to the width; a longer text is kept whole, never cut. The
    // int overload formats the number first, so 25 at width 3 gives " 25".
    EXPECT_EQ(CompleteAGauche(QStringLiteral("7"), 4), QStringLiteral("   7"));
    EXPECT_EQ(CompleteAGauche(QStringLiteral("12345"), 4), QStringLiteral("12345"));
    EXPECT_EQ(CompleteAGauche(25, 3), QStringLiteral(" 25"));
}

TEST(Storage, DecodeNomFichier)
{
    struct Case {
        const char16_t *nom;
        const char16_t *standard;
        const char16_t *avecApostrophe;
    };
    // The codes match case-sensitively, so "#AST#" stays as it is. "#apo#" becomes an apostrophe
    // only with `DecodageNoms::AvecApostrophe`; the standard decoding leaves it encoded.
    const Case cases[] = {
        {u"qu#int#", u"qu?", u"qu?"},
        {u"#ast##ast#", u"**", u"**"},
        {u"#AST#", u"#AST#", u"#AST#"},
        {u"l#apo#arbre", u"l#apo#arbre", u"l'arbre"},
        {u"#eur##liv##exc##aro#", u"€£!@", u"€£!@"},
        {u"#sla##ant##2po##gui##inf##sup##pip#", u"/\\:\"<>|", u"/\\:\"<>|"},
        {u"chat noir", u"chat noir", u"chat noir"},
        // Two codes sharing a "#": the one earlier in the table is replaced first.
        {u"#eur#ast#", u"#eur*", u"#eur*"},
        {u"#aro#apo#", u"@apo#", u"@apo#"},
    };
    for (const Case &c : cases) {
        const QString nom = QString::fromUtf16(c.nom);
        EXPECT_EQ(DecodeNomFichier(nom), QString::fromUtf16(c.standard)) << nom.toStdString();
        EXPECT_EQ(DecodeNomFichier(nom, DecodageNoms::AvecApostrophe), QString::fromUtf16(c.avecApostrophe));
    }
}

TEST(Storage, DatesAndTimes)
{
    // Day and month take a leading zero (9 March gives "09/03"), and so does each clock field
    // (8:05:03 gives "08:05:03").
    EXPECT_EQ(FormateDate(QDate(2026, 3, 9)), QStringLiteral("09/03/2026"));
    EXPECT_EQ(FormateHeure(QTime(8, 5, 3)), QStringLiteral("08:05:03"));
    EXPECT_EQ(FormateHeure(QTime(17, 45, 59)), QStringLiteral("17:45:59"));
}

TEST(Storage, AvecSeparateur)
{
    // A separator is appended only when none ends the path; a trailing backslash counts as one. An
    // empty path stays empty rather than becoming "/".
    EXPECT_EQ(AvecSeparateur(QStringLiteral("/srv/Bilans")), QStringLiteral("/srv/Bilans/"));
    EXPECT_EQ(AvecSeparateur(QStringLiteral("/srv/Bilans/")), QStringLiteral("/srv/Bilans/"));
    EXPECT_EQ(AvecSeparateur(QStringLiteral("C:\\Bilans\\")), QStringLiteral("C:\\Bilans\\"));
    EXPECT_EQ(AvecSeparateur(QString()), QString());
}

TEST(Storage, CreeFichierVideAndAjouteLigne)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("plein.txt"), "contenu");
    // `CreeFichierVide` truncates an existing file to nothing. It fails when the parent folder
    // does not exist.
    EXPECT_TRUE(CreeFichierVide(d.chemin(QStringLiteral("plein.txt"))));
    EXPECT_TRUE(d.lit(QStringLiteral("plein.txt")).isEmpty());
    EXPECT_FALSE(CreeFichierVide(d.chemin(QStringLiteral("absent/x.txt"))));

    // Even an empty text adds a line end. Lines end in CR LF, and é is written as the single byte
    // 0xE9, so the file is not UTF-8.
    EXPECT_TRUE(fichiertexte::ajouteLigne(d.chemin(QStringLiteral("plein.txt")), QString()));
    EXPECT_TRUE(fichiertexte::ajouteLigne(d.chemin(QStringLiteral("plein.txt")), QStringLiteral("Item réussi")));
    EXPECT_EQ(d.lit(QStringLiteral("plein.txt")), QByteArray("\r\nItem r\xE9ussi\r\n"));

    // A line for a missing file is lost and the file is not created.
    EXPECT_FALSE(fichiertexte::ajouteLigne(d.chemin(QStringLiteral("Lea_QTK_Detail.txt")), QStringLiteral("x")));
    // Confirms the failed append left no file behind.
    EXPECT_FALSE(d.existe(QStringLiteral("Lea_QTK_Detail.txt")));
}
