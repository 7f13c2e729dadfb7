// The teacher module's actions on a group's personal data: each asked, told,
// and done on a real folder.

#include "modeles/donneesgroupe.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quill;

TEST(DonneesGroupe, ArchiveThenEraseAsked)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), "chat\r\n");
    d.ecrit(QStringLiteral("_Bilans/CM1/Tom_Pwd.txt"), "chien\r\n");
    test::FakeMessages messages;
    test::FakeDialoguesFichiers fichiers;
    test::FakeHorloge horloge;
    DonneesGroupe donnees(d.chemin(QStringLiteral("_Bilans")), QStringLiteral("CM1"), {}, {messages, fichiers, horloge});

    // Cancelled save dialog: nothing; the name proposed carries the date.
    EXPECT_FALSE(donnees.Archive());
    EXPECT_EQ(fichiers.proposes, QStringList{QStringLiteral("CM1_2026-03-09.tar")});
    fichiers.aEcrire = d.chemin(QStringLiteral("CM1_2026-03-09.tar"));
    EXPECT_TRUE(donnees.Archive());
    EXPECT_GT(QFile(*fichiers.aEcrire).size(), 2048);
    ASSERT_EQ(messages.recus.size(), 1);
    EXPECT_TRUE(messages.recus.last().texte.startsWith(QStringLiteral("Les bilans du groupe CM1 sont archivés")));

    // Erasing a pupil, then the group: "Non" keeps everything.
    messages.reponses = {Messages::Non, Messages::Oui, Messages::Oui};
    EXPECT_FALSE(donnees.EffaceEleve(QStringLiteral("Léa")));
    EXPECT_TRUE(d.existe(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt")));
    EXPECT_TRUE(donnees.EffaceEleve(QStringLiteral("Léa")));
    EXPECT_FALSE(d.existe(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("_Bilans/CM1/Tom_Pwd.txt")));
    EXPECT_TRUE(donnees.EffaceGroupe());
    EXPECT_FALSE(d.existe(QStringLiteral("_Bilans/CM1")));
    EXPECT_TRUE(messages.recus.at(1).texte.startsWith(QStringLiteral("Voulez-vous vraiment effacer toutes les données de Léa")));
    EXPECT_TRUE(messages.recus.last().texte.startsWith(QStringLiteral("Voulez-vous vraiment effacer le groupe CM1")));

    // A group already gone: said.
    messages.reponses = {Messages::Oui};
    EXPECT_FALSE(donnees.EffaceGroupe());
    EXPECT_EQ(messages.recus.last().icone, Messages::Icone::Erreur);
}
