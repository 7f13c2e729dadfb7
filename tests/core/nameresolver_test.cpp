/*
 * Tests NameResolver, which maps a path spelled in any letter case, accented letters included, to
 * the entry that exists on disk; Kind limits a match to files, folders or either. resolve works on
 * a whole path, find on one name inside a folder, and list returns a folder's matching names in
 * order. Each call sees the disk as it is at that moment, not an earlier listing.
 */
#include "fixtures.h"
#include "nameresolver.h"

#include <gtest/gtest.h>

using namespace quill;
using Kind = NameResolver::Kind;

TEST(NameResolver, FindsEntriesWhateverTheirCase)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("CM1/Lea_Pwd.txt"), "x");
    d.creeDossier(QStringLiteral("Exercices/\u00C9t\u00E9"));
    NameResolver r;

    EXPECT_EQ(r.resolve(d.chemin(QStringLiteral("cm1/LEA_pwd.TXT")), Kind::File),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    EXPECT_EQ(r.resolve(d.chemin(QStringLiteral("exercices/\u00E9t\u00C9")), Kind::Folder),
              d.chemin(QStringLiteral("Exercices/\u00C9t\u00E9")));
    EXPECT_EQ(r.find(d.chemin(QStringLiteral("CM1")), QStringLiteral("lea_pwd.txt")),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    // Kind matters: a folder is no file.
    EXPECT_TRUE(r.resolve(d.chemin(QStringLiteral("cm1")), Kind::File).isEmpty());
    // A path through a missing folder resolves to an empty string.
    EXPECT_TRUE(r.resolve(d.chemin(QStringLiteral("cm2/lea_pwd.txt"))).isEmpty());
}

TEST(NameResolver, SeesEntriesCreatedAfterAListing)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("a.txt"), "x");
    NameResolver r;
    EXPECT_TRUE(r.resolve(d.chemin(QStringLiteral("B.TXT"))).isEmpty());
    d.ecrit(QStringLiteral("b.txt"), "x");
    EXPECT_EQ(r.resolve(d.chemin(QStringLiteral("B.TXT"))), d.chemin(QStringLiteral("b.txt")));
}

TEST(NameResolver, ListsInWindowsOrderWithCaseInsensitivePatterns)
{
    test::Dossier d;
    for (const char *n : {"b.txt", "A.TXT", "a.txt", "Zoe_Pwd.txt", "lea_PWD.TXT", "notes.rtf"})
        d.ecrit(QString::fromLatin1(n), "x");
    d.creeDossier(QStringLiteral("dossier.txt"));
    NameResolver r;

    // Names that fold alike put the capitals first (A.TXT, then a.txt), and otherwise case is
    // ignored, so lea_PWD.TXT precedes Zoe_Pwd.txt. The folder dossier.txt is left out of a File
    // listing.
    EXPECT_EQ(r.list(d.chemin(), QStringLiteral("*.txt"), Kind::File),
              (QStringList{"A.TXT", "a.txt", "b.txt", "lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.list(d.chemin(), QStringLiteral("*_Pwd.txt"), Kind::File),
              (QStringList{"lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.list(d.chemin(), QStringLiteral("*"), Kind::Folder), (QStringList{"dossier.txt"}));
    EXPECT_TRUE(r.list(d.chemin(QStringLiteral("absent")), QStringLiteral("*"), Kind::Any).isEmpty());
}
