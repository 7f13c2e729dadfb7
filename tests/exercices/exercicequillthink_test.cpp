#include "exercices/exercicequillthink.h"

#include "chargement.h"

#include <gtest/gtest.h>

using namespace quill;
using quill::test::Dossier;
using quill::test::textes;

namespace {

struct Chargement : test::BancChargement {
    std::optional<Exercice> charge(const QString &relatif, int reponsesNecessaires = 999)
    {
        return ChargeExercice(dossier.chemin(relatif), table, eleve, reponsesNecessaires, messages);
    }
};

}  // namespace

TEST(ChargeExercice, HeaderKeywordsAndItems)
{
    Chargement c;
    c.dossier.ecrit("ex/animaux.txt", test::donneesDeTest("exercices/animaux.txt"));
    const std::optional<Exercice> ex = c.charge("ex/animaux.txt");
    ASSERT_TRUE(ex);

    EXPECT_EQ(ex->Consigne, QStringLiteral("Écris le mot en anglais.\r\nMOT\r\nAttention aux majuscules !"));
    EXPECT_TRUE(ex->ModeMot);      // in the header, and still shown in it
    EXPECT_TRUE(ex->ModePermute);  // with blanks around it
    EXPECT_TRUE(ex->OrdreAleatoire);  // "ordre" in lower case is no keyword
    EXPECT_EQ(textes(ex->ListeItems),
              QStringList({"chat|cat", "maison|house|home", "il mange une pomme|he eats an apple", "chat|",
                           "chat|cat", QStringLiteral("Œuf|egg")}));
    EXPECT_EQ(ex->NbItemsFichier, 6);
    EXPECT_EQ(ex->NbItemsChoisis, 6);
    EXPECT_EQ(ex->Titre, "animaux");
    EXPECT_FALSE(ex->Aide.existe());

    // Lines of the item part without "|", the blank-only line included, once each.
    EXPECT_EQ(c.messages.textes(),
              QStringList({QStringLiteral("Item sans réponse possible (ordre) - Item ignoré"),
                           QStringLiteral("Item sans réponse possible (   ) - Item ignoré"),
                           QStringLiteral("Item sans réponse possible ( ## pas une fin d'en-tête) - Item "
                                          "ignoré")}));
    EXPECT_EQ(c.messages.recus.first().icone, Messages::Icone::Information);
}

TEST(ChargeExercice, WithoutHeaderEndEveryLineIsHeaderAndPossibleItem)
{
    Chargement c;
    c.dossier.ecritLignes("sans.txt", {"Traduis.", " ## pas une fin", "ORDRE", "chien|dog", "", "chat|cat"});
    const std::optional<Exercice> ex = c.charge("sans.txt");
    ASSERT_TRUE(ex);
    EXPECT_EQ(ex->Consigne, "Traduis.\r\n ## pas une fin\r\nORDRE\r\nchien|dog\r\n\r\nchat|cat");
    EXPECT_FALSE(ex->OrdreAleatoire);
    EXPECT_EQ(textes(ex->ListeItems), QStringList({"chien|dog", "chat|cat"}));
    EXPECT_EQ(c.messages.textes().size(), 2);  // "Traduis." and " ## pas une fin"
}

TEST(ChargeExercice, LineBreaksAndLoneCarriageReturns)
{
    // CR LF and LF end a line and a lone CR is dropped, in the header as in
    // the items; a last line without a break counts.
    Chargement c;
    c.dossier.ecrit("cr.txt", "Tra\rduis.\nen anglais\r\n\r##\r\nch\rat|c\rat\r\nORD\rRE\nchien|dog");
    const std::optional<Exercice> ex = c.charge("cr.txt");
    ASSERT_TRUE(ex);
    EXPECT_EQ(ex->Consigne, "Traduis.\r\nen anglais");
    EXPECT_FALSE(ex->OrdreAleatoire);
    EXPECT_EQ(textes(ex->ListeItems), QStringList({"chat|cat", "chien|dog"}));
    EXPECT_TRUE(c.messages.recus.isEmpty());
}

TEST(ChargeExercice, EmptyHeaderAndNoItems)
{
    Chargement c;
    c.dossier.ecritLignes("vide.txt", {"##", "ORDRE"});
    const std::optional<Exercice> ex = c.charge("vide.txt");
    ASSERT_TRUE(ex);
    EXPECT_EQ(ex->Consigne, "");
    EXPECT_FALSE(ex->OrdreAleatoire);
    EXPECT_TRUE(ex->ListeItems.isEmpty());
    EXPECT_EQ(ex->NbItemsFichier, 0);
    EXPECT_TRUE(c.messages.recus.isEmpty());
}

TEST(ChargeExercice, LeavesOutEliminatedItemsButCountsThem)
{
    Chargement c;
    c.eleve.Utilisateur = QStringLiteral("Léa");
    c.dossier.ecritLignes(QStringLiteral("Léa_QTK_Reussites.txt"),
                          {"chat|3-2", "chien|1", "qu#int#|5", "cheval|0-2"});
    c.dossier.ecritLignes("animaux.txt",
                          {"##", "Chat |cat", "chien|dog", "qu#int#|what", "QU?|quoi", "cheval|horse"});
    const std::optional<Exercice> ex = c.charge("animaux.txt", 2);
    ASSERT_TRUE(ex);
    // "qu#int#" is looked up decoded ("qu?"), and the table holds it undecoded:
    // never found, never eliminated.
    EXPECT_EQ(textes(ex->ListeItems), QStringList({"chien|dog", "qu#int#|what", "QU?|quoi"}));
    EXPECT_EQ(ex->NbItemsFichier, 5);
    EXPECT_EQ(ex->NbItemsChoisis, 3);
    EXPECT_EQ(c.table.entrees().size(), 4);  // the table was loaded for the pupil

    // With 999 nothing is eliminated.
    EXPECT_EQ(c.charge("animaux.txt", 999)->NbItemsChoisis, 5);
}

TEST(ChargeExercice, UnreadableFileIsReportedAndNothingLoaded)
{
    Chargement c;
    EXPECT_FALSE(c.charge("absent.txt"));
    ASSERT_EQ(c.messages.recus.size(), 1);
    EXPECT_EQ(c.messages.recus.first().icone, Messages::Icone::Erreur);
    EXPECT_TRUE(c.messages.recus.first().texte.contains("absent.txt"));
}

TEST(ChargeExercice, FileFoundWithoutRegardToCase)
{
    Chargement c;
    c.dossier.ecritLignes("Ex/ANIMAUX.TXT", {"##", "a|b"});
    const std::optional<Exercice> ex = c.charge("ex/animaux.txt");
    ASSERT_TRUE(ex);
    EXPECT_EQ(ex->NbItemsChoisis, 1);
}

TEST(TitreExercice, LastPartWithoutTxt)
{
    EXPECT_EQ(TitreExercice("/ex/cm1/animaux.txt"), "animaux");
    EXPECT_EQ(TitreExercice("animaux.TXT"), "animaux");
    EXPECT_EQ(TitreExercice("/ex/a.Txt.txt"), "a");
    EXPECT_EQ(TitreExercice("/ex/notes.tXt"), "notes.tXt");
    EXPECT_EQ(TitreExercice("/ex/dossier/"), "");
}

TEST(DocumentAide, TheFourLookups)
{
    struct Cas {
        QStringList presents;
        QString exercice;
        GenreAide genre;
        QString attendu;
    };
    const QList<Cas> cas = {
        {{"verbes-1.txt", "verbes-1.rtf", "verbes.jpg"}, "verbes-1.txt", GenreAide::TexteRiche, "verbes-1.rtf"},
        {{"verbes-1.txt", "verbes-1.jpg", "verbes.rtf"}, "verbes-1.txt", GenreAide::Image, "verbes-1.jpg"},
        {{"verbes-1.txt", "verbes.jpg"}, "verbes-1.txt", GenreAide::Image, "verbes.jpg"},
        {{"verbes-1.txt", "verbes.rtf", "verbes.jpg"}, "verbes-1.txt", GenreAide::TexteRiche, "verbes.rtf"},
        {{"verbes-1.txt"}, "verbes-1.txt", GenreAide::Aucune, ""},
        {{"verbes-2.txt", "VERBES-2.RTF"}, "verbes-2.txt", GenreAide::TexteRiche, "VERBES-2.RTF"},
        // A "-" in a folder name, none in the file name: the path is cut there.
        {{"cm1-a/liste.txt", "cm1.jpg"}, "cm1-a/liste.txt", GenreAide::Image, "cm1.jpg"},
        // Every ".txt" of the path is replaced, folders included.
        {{"x.txt.d/liste.txt", "x.rtf.d/liste.rtf"}, "x.txt.d/liste.txt", GenreAide::TexteRiche, "x.rtf.d/liste.rtf"},
        // Without ".txt" in the path the exercise itself is never its help.
        {{"notes.TXT"}, "notes.TXT", GenreAide::Aucune, ""},
    };
    for (const Cas &c : cas) {
        Dossier d;
        for (const QString &p : c.presents)
            d.ecrit(p, "x");
        const AideExercice aide = DocumentAide(d.chemin(c.exercice));
        EXPECT_EQ(aide.genre, c.genre) << c.exercice.toStdString() << " " << c.presents.join(',').toStdString();
        EXPECT_EQ(aide.chemin, c.attendu.isEmpty() ? QString() : d.chemin(c.attendu));
    }
}
