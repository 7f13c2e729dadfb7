// The names of new sounds: built from the answers a teacher types, they must
// read back as exactly those answers.

#include "exercices/creationsons.h"
#include "exercices/exercicequillhear.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::creationsons;

TEST(CreationSons, AnswersToFileNames)
{
    struct Cas {
        const char16_t *ligne;
        const char16_t *cle;
        const char16_t *nom;  // empty: refused
    };
    // Alternatives are trimmed and joined with "£", and a key adds a "##key#" prefix. Characters a
    // file name cannot hold are written as codes between "#" signs. ".wav" is always appended,
    // even after a trailing dot.
    const Cas cas[] = {
        {u"chat", u"", u"chat.wav"},
        {u"  vingt |20 | ", u"", u"vingt£20.wav"},
        {u"l'ours", u"", u"l#apo#ours.wav"},
        {u"Il fait beau aujourd'hui", u"5", u"##5#Il fait beau aujourd#apo#hui.wav"},
        {u"mercredi", u"03", u"##03#mercredi.wav"},
        {u"Qui est là ?", u"", u"Qui est là #int#.wav"},
        {u"1/2 | un demi", u"", u"1#sla#2£un demi.wav"},
        {u"a*b:c\"d<e>f\\g", u"", u"a#ast#b#2po#c#gui#d#inf#e#sup#f#ant#g.wav"},
        {u"5 £ | cinq livres", u"", u"5 #liv#£cinq livres.wav"},
        {u"Bravo ! 10 € @ toi", u"", u"Bravo ! 10 € @ toi.wav"},
        {u"œuf.", u"", u"œuf..wav"},
        // Refused: nothing, a code that would read back as another
        // character, an order mark typed by hand, an invisible character.
        {u" | ", u"", u""},
        {u"un #ast# ici", u"", u""},
        {u"##1#lundi", u"", u""},
        {u"tab\tici", u"", u""},
    };
    for (const Cas &c : cas) {
        const QString ligne = QString::fromUtf16(c.ligne);
        // From the "  vingt |20 | " case, SepareReponses splits on "|", trims each answer and
        // drops the empty ones.
        const NomSon n = ConstruitNomSon(SepareReponses(ligne), QString::fromUtf16(c.cle));
        const QString attendu = QString::fromUtf16(c.nom);
        EXPECT_EQ(n.nom, attendu) << ligne.toStdString();
        EXPECT_EQ(n.erreur.isEmpty(), !attendu.isEmpty()) << ligne.toStdString();
        if (!attendu.isEmpty()) {
            // What the exercise will accept.
            EXPECT_EQ(ReponsesAcceptees(n.nom, QString::fromUtf16(c.cle).isEmpty()), SepareReponses(ligne));
        }
    }
    // Too long for a file system.
    EXPECT_FALSE(ConstruitNomSon({QString(200, u'é')}).erreur.isEmpty());
}

TEST(CreationSons, FoldersStayBelowTheRoot)
{
    test::Dossier d;
    d.creeDossier(QStringLiteral("Les Animaux"));
    d.creeDossier(QStringLiteral("CM1/Mots"));
    d.creeDossier(QStringLiteral(".cache"));
    // Subfolders are listed at every depth and in sorted order, and a folder whose name starts
    // with a dot is left out.
    EXPECT_EQ(DossiersExercices(d.chemin()),
              (QStringList{QStringLiteral("CM1"), QStringLiteral("CM1/Mots"), QStringLiteral("Les Animaux")}));

    // The existing folder is matched regardless of case and surrounding blanks, and its own
    // spelling is returned with a trailing slash.
    const Dossier existant = ResoutDossier(d.chemin(), QStringLiteral(" les animaux "));
    EXPECT_TRUE(existant.erreur.isEmpty());
    EXPECT_FALSE(existant.nouveau);
    EXPECT_EQ(existant.chemin, d.chemin(QStringLiteral("Les Animaux/")));
    // "cm1" resolves to the existing "CM1", while the new part keeps the spelling typed.
    const Dossier neuf = ResoutDossier(d.chemin(), QStringLiteral("cm1/Les fruits"));
    EXPECT_TRUE(neuf.nouveau);
    EXPECT_EQ(neuf.chemin, d.chemin(QStringLiteral("CM1/Les fruits/")));
    for (const char *mauvais : {"", "../dehors", "/tmp", "a/../b", ".cache", "deux:points", "CM1//x"})
        EXPECT_FALSE(ResoutDossier(d.chemin(), QString::fromUtf8(mauvais)).erreur.isEmpty()) << mauvais;
}

TEST(CreationSons, OrderKeysGoOnFromTheFolder)
{
    test::Dossier d;
    // With no keyed sound in the folder the last key is 0. The ".txt" file carries a key too, but
    // only the sound files count, so the result is 11.
    EXPECT_EQ(DerniereCleOrdre(d.chemin()), 0);
    d.ecrit(QStringLiteral("##02#mardi.wav"), "x");
    d.ecrit(QStringLiteral("##11#x.mp3"), "x");
    d.ecrit(QStringLiteral("##40#notes.txt"), "x");
    d.ecrit(QStringLiteral("chat.wav"), "x");
    EXPECT_EQ(DerniereCleOrdre(d.chemin()), 11);
    // Keys are padded to two digits by default, the second argument sets another width, and longer
    // numbers are not cut.
    EXPECT_EQ(CleOrdre(3), QStringLiteral("03"));
    EXPECT_EQ(CleOrdre(7, 1), QStringLiteral("7"));
    EXPECT_EQ(CleOrdre(123), QStringLiteral("123"));
}
