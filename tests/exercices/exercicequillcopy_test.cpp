/*
 * Tests Quillcopy's loading: a line cut into parts at slashes, and a file read into a list of
 * items. Loading reads lines in several encodings and line endings, skips empty lines, and turns
 * an exact "ORDRE" line into a fixed order. Against a named pupil's success table it drops the
 * lines already passed often enough. The Chargement fixture writes the bytes to one file and loads
 * it with the fixture's table, pupil and messages.
 */
#include "chargement.h"
#include "exercices/exercicequillcopy.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quill;
using quill::test::textes;

namespace {

struct Chargement : test::BancChargement {
    // The same bench as the other loaders, with Quillcopy's programme in place of the default one.
    Chargement() : BancChargement(Programme::quillcopy()) {}

    // Each call rewrites "copie.txt", so calls made one after another load the new contents. The
    // default 999 answers needed keeps every line.
    std::optional<quillcopy::Exercice> charge(const QByteArray &octets, int reponsesNecessaires = 999)
    {
        dossier.ecrit("copie.txt", octets);
        return quillcopy::ChargeExercice(dossier.chemin("copie.txt"), table, eleve, reponsesNecessaires, messages);
    }
};

}  // namespace

TEST(DecoupeParties, SlashesCutTheLine)
{
    const struct {
        const char *ligne;
        QStringList parties;
    } cas[] = {
        {"Le chat/ dort/ sur le lit.", {"Le chat", " dort", " sur le lit."}},
        {"Il pleut.", {"Il pleut."}},
        {"Un//deux", {"Un", "", "deux"}},   // two in a row: an empty part
        {"/Un", {"", "Un"}},                 // a leading one: an empty first part
        {"chat/", {"chat"}},                 // a trailing one adds none
        {"chat//", {"chat", ""}},
        {"/", {""}},
        {"  a / b  ", {"  a ", " b  "}},      // blanks belong to the parts
        {"http://x", {"http:", "", "x"}},
    };
    // Only one trailing slash is dropped, so "chat//" still ends with an empty part.
    for (const auto &c : cas)
        EXPECT_EQ(quillcopy::DecoupeParties(QString::fromUtf8(c.ligne)), c.parties) << c.ligne;
}

TEST(ChargeExerciceQuillcopy, LinesOrdreAndCounts)
{
    const struct {
        const char *nom;
        QByteArray octets;
        QStringList items;
        bool ordreAleatoire;
    } cas[] = {
        {"untrimmed lines, empty ones skipped", "\r\n  Le chat/ dort.  \r\n\r\nIl pleut.\r\n", {"  Le chat/ dort.  ", "Il pleut."}, true},
        {"ORDRE exactly", "ORDRE\r\nun\r\ndeux", {"un", "deux"}, false},
        {"ORDRE anywhere", "un\nORDRE\ndeux\n", {"un", "deux"}, false},
        {"ORDRE with a blank or in lower case is an item", " ORDRE\nORDRE \nordre\nOrdre",
         {" ORDRE", "ORDRE ", "ordre", "Ordre"}, true},
        {"CR LF and LF mixed, a lone CR dropped", "un\r\ndeux\ntrois\r\r\nquatre", {"un", "deux", "trois", "quatre"}, true},
        {"blank-only line is an item", "   \n/\n", {"   ", "/"}, true},
        {"Windows-1252", "\x9C" "uf/ \xAB chat \xBB/ l\x92" "arbre", {QStringLiteral("œuf/ « chat »/ l’arbre")}, true},
        {"UTF-8", "\xC5\x93uf/ \xC2\xAB chat \xC2\xBB/ l\xE2\x80\x99" "arbre\r\n",
         {QStringLiteral("œuf/ « chat »/ l’arbre")}, true},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" "Ma\xC3\xAEtresse", {QStringLiteral("Maîtresse")}, true},
        {"empty file", "", {}, true},
        {"ORDRE alone", "ORDRE\r\n", {}, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        Chargement ch;
        const std::optional<quillcopy::Exercice> ex = ch.charge(c.octets);
        ASSERT_TRUE(ex);
        EXPECT_EQ(textes(ex->ListeItems), c.items);
        // With no table entries for the visitor, every line of the file is chosen.
        EXPECT_EQ(ex->NbItemsFichier, c.items.size());
        EXPECT_EQ(ex->NbItemsChoisis, c.items.size());
        EXPECT_EQ(ex->OrdreAleatoire, c.ordreAleatoire);
        EXPECT_TRUE(ch.messages.recus.isEmpty());
    }
}

TEST(ChargeExerciceQuillcopy, EliminationKeysDifferFromTheKeysWritten)
{
    Chargement c;
    c.eleve.Utilisateur = QStringLiteral("Léa");
    c.dossier.ecritLignes(QStringLiteral("Léa_QCY_Reussites.txt"),
                          {"le chat/ dort.|2", "il dit!|3", "cri#exc#|5", "bruit|2", "tonnerre.wav|4", "chien|1",
                           "loup|2-1", "renard|1-2"});
    const QByteArray fichier = "Le chat/ dort.\n"
                               "  LE CHAT/ DORT.  \n"  // the same key, trimmed and lower-cased
                               "Il dit#exc#\n"         // looked up decoded: "il dit!"
                               "Cri#exc#\n"            // the key written undecoded is never found
                               "bruit.wav\n"           // looked up without ".wav"
                               "tonnerre.wav\n"        // the key written with ".wav" is never found
                               "Chien\n"
                               "loup\n"
                               "renard\n"
                               "ORDRE\n";

    // With 2 answers needed, the lines whose key shows 2 or more are dropped, like "bruit|2".
    // "loup|2-1" keeps its line and "renard|1-2" drops it. Nine lines remain besides "ORDRE", and
    // four of them are kept.
    std::optional<quillcopy::Exercice> ex = c.charge(fichier, 2);
    ASSERT_TRUE(ex);
    EXPECT_EQ(textes(ex->ListeItems), QStringList({"Cri#exc#", "tonnerre.wav", "Chien", "loup"}));
    EXPECT_EQ(ex->NbItemsFichier, 9);
    EXPECT_EQ(ex->NbItemsChoisis, 4);
    // Each load reads the success file again into the table.
    EXPECT_EQ(c.table.entrees().size(), 8);  // the table is read again

    // 999 keeps every line; so does the visitor.
    ex = c.charge(fichier, 999);
    EXPECT_EQ(ex->NbItemsChoisis, 9);
    c.eleve.Utilisateur.clear();
    // Clearing the name makes the pupil the visitor: nothing is eliminated and the table is left
    // empty.
    ex = c.charge(fichier, 2);
    EXPECT_EQ(ex->NbItemsChoisis, 9);
    EXPECT_TRUE(c.table.entrees().isEmpty());
}

TEST(ChargeExerciceQuillcopy, UnreadableFile)
{
    Chargement c;
    EXPECT_FALSE(quillcopy::ChargeExercice(c.dossier.chemin("absent.txt"), c.table, c.eleve, 999, c.messages));
    ASSERT_EQ(c.messages.recus.size(), 1);
    EXPECT_EQ(c.messages.recus.at(0).icone, Messages::Icone::Erreur);
    // The path in the message uses the platform's native separators.
    EXPECT_EQ(c.messages.recus.at(0).texte,
              QStringLiteral("Impossible de lire le fichier %1.").arg(QDir::toNativeSeparators(c.dossier.chemin("absent.txt"))));

    // A folder in place of the file cannot be read either.
    c.dossier.creeDossier("dossier.txt");
    // Each failed load adds exactly one message.
    EXPECT_FALSE(quillcopy::ChargeExercice(c.dossier.chemin("dossier.txt"), c.table, c.eleve, 999, c.messages));
    EXPECT_EQ(c.messages.recus.size(), 2);
}

TEST(ChargeExerciceQuillcopy, FoundWithoutRegardToCase)
{
    Chargement c;
    c.dossier.ecrit("Poesie.TXT", "ORDRE\r\nLa Cigale/ ayant chant\xE9\r\n");
    // The file is asked for with a lower-case name, while it was written with capitals.
    const std::optional<quillcopy::Exercice> ex =
        quillcopy::ChargeExercice(c.dossier.chemin("poesie.txt"), c.table, c.eleve, 999, c.messages);
    ASSERT_TRUE(ex);
    EXPECT_EQ(textes(ex->ListeItems), QStringList({QStringLiteral("La Cigale/ ayant chanté")}));
}
