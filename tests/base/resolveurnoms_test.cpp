#include "base/resolveurnoms.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;
using Genre = ResolveurNoms::Genre;

TEST(ResolveurNoms, FindsEntriesWhateverTheirCase)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("CM1/Lea_Pwd.txt"), "x");
    d.creeDossier(QStringLiteral("Exercices/Été"));
    ResolveurNoms r;

    EXPECT_EQ(r.resout(d.chemin(QStringLiteral("cm1/LEA_pwd.TXT")), Genre::Fichier),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    EXPECT_EQ(r.resout(d.chemin(QStringLiteral("exercices/étÉ")), Genre::Dossier),
              d.chemin(QStringLiteral("Exercices/Été")));
    EXPECT_EQ(r.trouve(d.chemin(QStringLiteral("CM1")), QStringLiteral("lea_pwd.txt")),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    // Genre matters: a folder is no file.
    EXPECT_TRUE(r.resout(d.chemin(QStringLiteral("cm1")), Genre::Fichier).isEmpty());
    EXPECT_TRUE(r.resout(d.chemin(QStringLiteral("cm2/lea_pwd.txt"))).isEmpty());
}

TEST(ResolveurNoms, SeesEntriesCreatedAfterAListing)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("a.txt"), "x");
    ResolveurNoms r;
    EXPECT_TRUE(r.resout(d.chemin(QStringLiteral("B.TXT"))).isEmpty());
    d.ecrit(QStringLiteral("b.txt"), "x");
    EXPECT_EQ(r.resout(d.chemin(QStringLiteral("B.TXT"))), d.chemin(QStringLiteral("b.txt")));
}

TEST(ResolveurNoms, ListsInWindowsOrderWithCaseInsensitivePatterns)
{
    test::Dossier d;
    for (const char *n : {"b.txt", "A.TXT", "a.txt", "Zoe_Pwd.txt", "lea_PWD.TXT", "notes.rtf"})
        d.ecrit(QString::fromLatin1(n), "x");
    d.creeDossier(QStringLiteral("dossier.txt"));
    ResolveurNoms r;

    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*.txt"), Genre::Fichier),
              (QStringList{"A.TXT", "a.txt", "b.txt", "lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*_Pwd.txt"), Genre::Fichier),
              (QStringList{"lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Dossier), (QStringList{"dossier.txt"}));
    EXPECT_TRUE(r.liste(d.chemin(QStringLiteral("absent")), QStringLiteral("*"), Genre::Tout).isEmpty());
}
