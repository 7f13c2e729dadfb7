/*
 * Tests a resolver that maps a path typed in any letter case onto the entry that really exists,
 * lists a folder's entries by case-insensitive patterns in Windows order, and tells files from
 * folders. Each test builds a temporary folder with test::Dossier, writes entries into it, and
 * checks the resolver's answers against their exact on-disk names. A lookup that finds nothing of
 * the requested Genre returns an empty string. fichierExistantOu instead falls back to the path as
 * built, ready for creating a new file.
 */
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

    // Every component of the path is matched regardless of case, not just the last one.
    EXPECT_EQ(r.resout(d.chemin(QStringLiteral("cm1/LEA_pwd.TXT")), Genre::Fichier),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    // Case folding reaches beyond A to Z here, so "É" and "é" match.
    EXPECT_EQ(r.resout(d.chemin(QStringLiteral("exercices/étÉ")), Genre::Dossier),
              d.chemin(QStringLiteral("Exercices/Été")));
    EXPECT_EQ(r.trouve(d.chemin(QStringLiteral("CM1")), QStringLiteral("lea_pwd.txt")),
              d.chemin(QStringLiteral("CM1/Lea_Pwd.txt")));
    // Genre matters: a folder is no file.
    EXPECT_TRUE(r.resout(d.chemin(QStringLiteral("cm1")), Genre::Fichier).isEmpty());
    // With no Genre given, a missing folder along the way still gives an empty result.
    EXPECT_TRUE(r.resout(d.chemin(QStringLiteral("cm2/lea_pwd.txt"))).isEmpty());
}

TEST(ResolveurNoms, OneFileByItsNameOrAsBuilt)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("CM1/Lea_Reussites.txt"), "x");
    d.creeDossier(QStringLiteral("CM1/Dossier.txt"));
    const QString groupe = d.chemin(QStringLiteral("CM1/"));
    const QString existant = d.chemin(QStringLiteral("CM1/Lea_Reussites.txt"));

    EXPECT_EQ(ResolveurNoms::fichierExistant(d.chemin(QStringLiteral("cm1/LEA_reussites.TXT"))), existant);
    EXPECT_EQ(ResolveurNoms::fichierExistantOu(d.chemin(QStringLiteral("cm1/LEA_reussites.TXT"))), existant);
    EXPECT_EQ(ResolveurNoms::fichierExistantOu(groupe, QStringLiteral("lea_REUSSITES.txt")), existant);
    EXPECT_TRUE(ResolveurNoms::fichierExiste(d.chemin(QStringLiteral("CM1/LEA_REUSSITES.TXT"))));
    // None (a folder is no file): empty, or the name as built for a new file.
    for (const QString &nom : {QStringLiteral("Zoe_Reussites.txt"), QStringLiteral("dossier.TXT")}) {
        EXPECT_TRUE(ResolveurNoms::fichierExistant(groupe + nom).isEmpty());
        EXPECT_FALSE(ResolveurNoms::fichierExiste(groupe + nom));
        EXPECT_EQ(ResolveurNoms::fichierExistantOu(groupe + nom), groupe + nom);
        EXPECT_EQ(ResolveurNoms::fichierExistantOu(groupe, nom), groupe + nom);
    }
}

TEST(ResolveurNoms, SeesEntriesCreatedAfterAListing)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("a.txt"), "x");
    ResolveurNoms r;
    // This first lookup lists the folder while b.txt is still absent; the second must still find
    // it once it has been written.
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

    // Names are compared folded; of two names with one fold, the uppercase one comes first (A.TXT
    // before a.txt).
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*.txt"), Genre::Fichier),
              (QStringList{"A.TXT", "a.txt", "b.txt", "lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*_Pwd.txt"), Genre::Fichier),
              (QStringList{"lea_PWD.TXT", "Zoe_Pwd.txt"}));
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Dossier), (QStringList{"dossier.txt"}));
    // A folder that does not exist lists as empty rather than failing.
    EXPECT_TRUE(r.liste(d.chemin(QStringLiteral("absent")), QStringLiteral("*"), Genre::Tout).isEmpty());
}

TEST(ResolveurNoms, SortsByFoldedNameThenExactName)
{
    test::Dossier d;
    const QStringList noms = {"été.txt", "Été.txt", "ETE.txt", "ete.txt", "Straße.txt", "STRASSE.txt",
                              "ΣΟΦΙΑ.txt", "σοφια.txt", "b.txt", "B.txt", "_a.txt", "[x].txt", "Zoé.txt"};
    for (const QString &n : noms)
        d.ecrit(n, "x");
    QStringList attendu = noms;
    // trieNoms gives the expected order, so the listing must agree with the resolver's own sort
    // rather than with a fixed list.
    ResolveurNoms::trieNoms(attendu);
    ResolveurNoms r;
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Fichier), attendu);
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*.TXT"), Genre::Tout), attendu);
    // "É*" matches Été and été but not ETE or ete: accented and plain letters stay distinct.
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("É*"), Genre::Fichier), (QStringList{"Été.txt", "été.txt"}));
    // "?" stands for one character, and Greek capitals match their small letters.
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("Σ?φΙΑ.*"), Genre::Fichier), (QStringList{"ΣΟΦΙΑ.txt", "σοφια.txt"}));
    // Brackets are not taken as literal characters: "[x].txt" exists yet is not matched.
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("[x]*"), Genre::Fichier), QStringList{});
}

// One read of a folder for several requests gives what each would alone;
// among names of one fold, a lookup finds the first in Windows order.
TEST(ResolveurNoms, OneReadServesSeveralRequests)
{
    test::Dossier d;
    for (const char *n : {"b.txt", "A.TXT", "a.txt", "Zoe_Pwd.txt", "notes.rtf"})
        d.ecrit(QString::fromLatin1(n), "x");
    for (const QString &n : {QStringLiteral("ete.txt"), QStringLiteral("ETE.TXT"), QStringLiteral("Ete.txt")})
        d.ecrit(n, "x");
    d.creeDossier(QStringLiteral("dossier.txt"));
    d.creeDossier(QStringLiteral("Sons"));
    ResolveurNoms r;
    const QList<std::pair<QString, Genre>> demandes = {
        {QStringLiteral("*"), Genre::Dossier}, {QStringLiteral("*.TXT"), Genre::Fichier}, {QStringLiteral("*"), Genre::Tout}};
    // One list per request, in the order of the requests.
    const QList<QStringList> listes = r.listes(d.chemin(), demandes);
    ASSERT_EQ(listes.size(), 3);
    for (qsizetype k = 0; k < demandes.size(); ++k)
        EXPECT_EQ(listes.at(k), r.liste(d.chemin(), demandes.at(k).first, demandes.at(k).second)) << k;
    EXPECT_EQ(listes.at(0), (QStringList{"dossier.txt", "Sons"}));
    // ete.txt, ETE.TXT and Ete.txt share one fold; the first in Windows order, ETE.TXT, wins.
    EXPECT_EQ(r.trouve(d.chemin(), QStringLiteral("eTe.txt")), d.chemin(QStringLiteral("ETE.TXT")));
    EXPECT_EQ(r.trouve(d.chemin(), QStringLiteral("SONS"), Genre::Dossier), d.chemin(QStringLiteral("Sons")));
    EXPECT_TRUE(r.trouve(d.chemin(), QStringLiteral("SONS"), Genre::Fichier).isEmpty());
    // An absent folder still gives one empty list per request.
    EXPECT_EQ(r.listes(d.chemin(QStringLiteral("absent")), demandes), QList<QStringList>(3));
}

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

// Links count as what they point to; what is neither file nor folder (a
// broken link, a pipe) is listed with the files, and with the folders too.
TEST(ResolveurNoms, ListsLinksAndSpecialEntriesByWhatTheyAre)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("fichier.txt"), "x");
    d.creeDossier(QStringLiteral("dossier"));
    const QByteArray racine = QFile::encodeName(d.chemin());
    ASSERT_EQ(::symlink("fichier.txt", (racine + "/lienfichier").constData()), 0);
    ASSERT_EQ(::symlink("dossier", (racine + "/liendossier").constData()), 0);
    ASSERT_EQ(::symlink("absent", (racine + "/lienrompu").constData()), 0);
    // A named pipe, neither file nor folder.
    ASSERT_EQ(::mkfifo((racine + "/tube").constData(), 0600), 0);
    ResolveurNoms r;
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Fichier),
              (QStringList{"fichier.txt", "lienfichier", "lienrompu", "tube"}));
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Dossier),
              (QStringList{"dossier", "liendossier", "lienrompu", "tube"}));
    // Tout keeps all six entries: two real ones, three links and the pipe.
    EXPECT_EQ(r.liste(d.chemin(), QStringLiteral("*"), Genre::Tout).size(), 6);
    EXPECT_EQ(r.trouve(d.chemin(), QStringLiteral("LIENDOSSIER"), Genre::Dossier), d.chemin(QStringLiteral("liendossier")));
    // A broken link is listed, yet a lookup does not resolve it.
    EXPECT_TRUE(r.trouve(d.chemin(), QStringLiteral("LIENROMPU"), Genre::Tout).isEmpty());

    // A walk that stops at the first fitting entry tells them apart the same way.
    const auto dossiers = [&](Genre genre) {
        QStringList vus;
        // Returning false keeps the walk going, so every fitting entry is seen; estDossier marks
        // those that count as folders.
        ResolveurNoms::contientUn(d.chemin(), genre, [&vus](const QString &nom, bool estDossier) {
            vus << nom + (estDossier ? QStringLiteral("/") : QString());
            return false;
        });
        // Sorted because the walk's order is not the listing's order.
        vus.sort();
        return vus;
    };
    EXPECT_EQ(dossiers(Genre::Fichier), (QStringList{"fichier.txt", "lienfichier", "lienrompu", "tube"}));
    // The broken link and the pipe come with estDossier false, even in a walk over folders.
    EXPECT_EQ(dossiers(Genre::Dossier), (QStringList{"dossier/", "liendossier/", "lienrompu", "tube"}));
    // The walk reports true as soon as the callback accepts an entry.
    EXPECT_TRUE(ResolveurNoms::contientUn(d.chemin(), Genre::Tout, [](const QString &nom, bool) { return nom == u"tube"; }));
}
#endif
