#include "base/fichiertexte.h"
#include "base/fichierwav.h"
#include "base/sanslien.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// A classroom folder as the classroom's accounts share it (group-writable),
// and a file of another account's outside it.
struct Classe {
    test::Dossier d;
    QString partage = d.creeDossier(QStringLiteral("classe/CM1"));
    QString ailleurs = d.ecrit(QStringLiteral("maison/secret.txt"), "secret de Léa\r\n");
    Classe()
    {
        for (const QString &dossier : {d.chemin(QStringLiteral("classe")), partage})
            ::chmod(QFile::encodeName(dossier).constData(), 02770);
    }
    QString dans(const QString &nom) const { return partage + u'/' + nom; }
    QByteArray secret() const { return d.lit(QStringLiteral("maison/secret.txt")); }
};

bool estLien(const QString &chemin) { return QFileInfo(chemin).isSymLink(); }

}  // namespace

// Every way the suite writes, reads to rewrite, creates or deletes a file
// refuses a symbolic link planted in a shared folder: the other file is not
// touched, the link stays, and the reason is said in French.
TEST(SansLien, ALinkInASharedFolderIsNeverFollowed)
{
    struct Cas {
        const char *nom;
        std::function<bool(const QString &)> operation;
    };
    const Cas cas[] = {
        {"rewrite", [](const QString &f) { return fichiertexte::ecritLignes(f, {QStringLiteral("maison|1")}); }},
        {"append", [](const QString &f) { return fichiertexte::ajouteLigne(f, QStringLiteral("ligne")); }},
        {"read", [](const QString &f) { return fichiertexte::litOctets(f).has_value(); }},
        {"create empty", [](const QString &f) { return sanslien::creeVide(f); }},
        {"delete", [](const QString &f) { return sanslien::supprime(f); }},
        {"new sound", [](const QString &f) { return fichierwav::creeNouveau(f, fichierwav::Son{8000, {1, 2}}); }},
        {"sound", [](const QString &f) { return fichierwav::remplace(f, fichierwav::Son{8000, {1, 2}}); }},
    };
    for (const Cas &c : cas) {
        Classe classe;
        const QString lien = classe.dans(QStringLiteral("Lea_QTK_Reussites.old"));
        ASSERT_TRUE(QFile::link(classe.ailleurs, lien));
        EXPECT_FALSE(c.operation(lien)) << c.nom;
        EXPECT_TRUE(estLien(lien)) << c.nom;
        EXPECT_EQ(classe.secret(), "secret de Léa\r\n") << c.nom;
        EXPECT_TRUE(sanslien::raison().contains(QStringLiteral("lien symbolique"))) << c.nom;
        EXPECT_TRUE(fichiertexte::raisonRefus().startsWith(u'\n')) << c.nom;
    }
}

// A group folder replaced by a link (CM9 -> ../CM1, or to a folder outside):
// nothing is written, created or deleted through it.
TEST(SansLien, AFolderLinkLeadsNowhere)
{
    Classe classe;
    const QString autre = classe.d.creeDossier(QStringLiteral("maison/dossier"));
    classe.d.ecrit(QStringLiteral("maison/dossier/vide.txt"), "");
    const QString cm9 = classe.d.chemin(QStringLiteral("classe/CM9"));
    ASSERT_TRUE(QFile::link(autre, cm9));

    EXPECT_FALSE(fichiertexte::ecritLignes(cm9 + QStringLiteral("/Lea.txt"), {QStringLiteral("a")}));
    EXPECT_FALSE(sanslien::creeVide(cm9 + QStringLiteral("/Lea_Pwd.txt")));
    EXPECT_FALSE(sanslien::creeDossiers(cm9 + QStringLiteral("/sous")));
    EXPECT_FALSE(sanslien::supprime(cm9 + QStringLiteral("/vide.txt")));
    EXPECT_FALSE(sanslien::supprimeDossier(cm9));
    EXPECT_FALSE(fichiertexte::litOctets(cm9 + QStringLiteral("/vide.txt")));
    EXPECT_TRUE(sanslien::lienRefuse(cm9));
    EXPECT_TRUE(sanslien::lienRefuse(cm9 + QStringLiteral("/vide.txt")));
    EXPECT_EQ(QDir(autre).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"vide.txt"});
    EXPECT_TRUE(estLien(cm9));
}

// A second name of another pupil's file (a hard link) is neither appended to
// nor rewritten: Léa's answers never land in the file of whoever made it.
TEST(SansLien, AFileWithTwoNamesIsNotWritten)
{
    Classe classe;
    const QString sien = classe.d.ecrit(QStringLiteral("classe/CM1/Tom_QTK_Detail.txt"), "Tom\r\n");
    const QString detail = classe.dans(QStringLiteral("Lea_QTK_Detail.txt"));
    ASSERT_TRUE(::link(QFile::encodeName(sien).constData(), QFile::encodeName(detail).constData()) == 0);

    EXPECT_FALSE(fichiertexte::ajouteLigne(detail, QStringLiteral("réponse de Léa")));
    EXPECT_TRUE(sanslien::raison().contains(QStringLiteral("plusieurs noms")));
    EXPECT_FALSE(fichiertexte::ecritLignes(detail, {QStringLiteral("réponse de Léa")}));
    EXPECT_FALSE(sanslien::creeVide(detail));
    EXPECT_EQ(classe.d.lit(QStringLiteral("classe/CM1/Tom_QTK_Detail.txt")), "Tom\r\n");
    // Reading it is harmless: whoever made it could read it.
    EXPECT_TRUE(fichiertexte::litOctets(detail));
}

// Where only this account (or root) can write, links are followed as usual:
// an administrator's link to a share, a teacher's own folders.
TEST(SansLien, LinksInAPrivateFolderAreFollowed)
{
    test::Dossier d;
    const QString vrai = d.creeDossier(QStringLiteral("partage/classe"));
    ::chmod(QFile::encodeName(d.chemin()).constData(), 0700);
    const QString lien = d.chemin(QStringLiteral("classe"));
    ASSERT_TRUE(QFile::link(vrai, lien));
    ASSERT_TRUE(fichiertexte::ecritLignes(lien + QStringLiteral("/a.txt"), {QStringLiteral("x")}));
    EXPECT_EQ(d.lit(QStringLiteral("partage/classe/a.txt")), "x\r\n");
    ASSERT_TRUE(sanslien::creeDossiers(lien + QStringLiteral("/CM1/sous")));
    EXPECT_TRUE(QFileInfo(vrai + QStringLiteral("/CM1/sous")).isDir());
    EXPECT_TRUE(sanslien::raison().isEmpty());
}

// A pipe planted under a pupil's file name ends neither the read nor the
// append by blocking the program: both are refused at once.
TEST(SansLien, APipeIsNoFile)
{
    Classe classe;
    const QString tube = classe.dans(QStringLiteral("Lea_QTK_Exos.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0666), 0);
    EXPECT_FALSE(fichiertexte::litOctets(tube));
    EXPECT_FALSE(fichiertexte::ajouteLigne(tube, QStringLiteral("x")));
    EXPECT_FALSE(fichiertexte::ecritLignes(tube, {QStringLiteral("x")}));
}

// A rewrite keeps the rights of the file it replaces; a new file gets those
// of the folder's new files; a renaming never replaces what is there.
TEST(SansLien, RightsAndRenaming)
{
    Classe classe;
    const QString f = classe.d.ecrit(QStringLiteral("classe/CM1/Lea_Pwd.txt"), "a\r\n");
    ::chmod(QFile::encodeName(f).constData(), 0640);
    ASSERT_TRUE(fichiertexte::ecritLignes(f, {QStringLiteral("b")}));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const mode_t ancien = ::umask(007);
    const QString neuf = classe.dans(QStringLiteral("Tom_Pwd.txt"));
    ASSERT_TRUE(fichiertexte::ecritLignes(neuf, {QStringLiteral("c")}));
    ::umask(ancien);
    ASSERT_EQ(::stat(QFile::encodeName(neuf).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0007, 0u) << "lisible par les autres comptes";

    EXPECT_FALSE(sanslien::renommeSansRemplacer(neuf, f));
    EXPECT_EQ(classe.d.lit(QStringLiteral("classe/CM1/Lea_Pwd.txt")), "b\r\n");
    ASSERT_TRUE(sanslien::renommeSansRemplacer(neuf, classe.dans(QStringLiteral("Zoé_Pwd.txt"))));
    EXPECT_EQ(QDir(classe.partage).entryList(QDir::Files, QDir::Name), (QStringList{"Lea_Pwd.txt", "Zoé_Pwd.txt"}));
}
