/*
 * Tests the display profile kept for each pupil. profil::fichier builds the profile path inside a
 * class folder, profil::ecrit writes a ProfilAffichage as CRLF-ended "key = value" lines, and
 * profil::lit reads it back. Reading keeps hand-edited values within range, and it falls back to
 * the usual display on a missing, unreadable or oversized file. A write that the disk refuses must
 * leave the earlier file as it was, and profil::messageEchec must say the profile could not be
 * saved.
 */
#include "classe/profilaffichage.h"

#include "support/fixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quill;

TEST(ProfilAffichage, WrittenAndReadBack)
{
    test::Dossier d;
    const QString fichier = profil::fichier(d.creeDossier(QStringLiteral("CM1")), QStringLiteral("Léa"));
    EXPECT_EQ(fichier, d.chemin(QStringLiteral("CM1/Léa_Affichage.txt")));
    EXPECT_TRUE(profil::lit(fichier).usuel());  // no file: the usual display

    // Size 175, the OpenDyslexic font and both switches on; the expected bytes show each true
    // switch written as Oui.
    const ProfilAffichage p{175, ProfilAffichage::Police::OpenDyslexic, true, true};
    ASSERT_TRUE(profil::ecrit(fichier, p));
    EXPECT_EQ(d.lit(QStringLiteral("CM1/Léa_Affichage.txt")),
              "Taille = 175\r\nPolice = OpenDyslexic\r\nEspacement = Oui\r\nContraste = Oui\r\n");
    EXPECT_EQ(profil::lit(fichier), p);
}

TEST(ProfilAffichage, HandEditedValuesStayInRange)
{
    struct Cas {
        const char *lignes;
        ProfilAffichage attendu;
    };
    // Each case gives file content and the profile lit must return. A size of 900 comes down to
    // 200 and 50 goes up to 100. Keys and values match whatever their case, bare LF line ends
    // work, and values that cannot be read leave the defaults.
    const QList<Cas> cas = {
        {"Taille = 900\r\n", {200}},
        {"taille=50\npolice = andika\n", {100, ProfilAffichage::Police::Andika}},
        {"Taille = grand\r\nPolice = Comic\r\nContraste = peut-être\r\n", {}},
        {"Espacement = OUI\r\n", {100, ProfilAffichage::Police::Configuree, true}},
        {"\xff\xfe garbage", {}},
    };
    test::Dossier d;
    for (const Cas &c : cas) {
        const QString f = d.ecrit(QStringLiteral("p.txt"), c.lignes);
        EXPECT_EQ(profil::lit(f), c.attendu) << c.lignes;
    }
    // Too big to be a profile: the usual display.
    EXPECT_TRUE(profil::lit(d.ecrit(QStringLiteral("gros.txt"), QByteArray(100000, 'a'))).usuel());
}

TEST(ProfilAffichage, ARefusedWriteLeavesTheOldFile)
{
    test::PetitDisque disque;
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    const QString fichier = profil::fichier(disque.chemin(), QStringLiteral("Hugo"));
    ASSERT_TRUE(profil::ecrit(fichier, ProfilAffichage{150}));
    // Once the disk is full and its file entries are used up, the test expects the write to fail
    // and the file to still hold the first profile.
    disque.remplit();
    disque.epuiseFichiers();
    EXPECT_FALSE(profil::ecrit(fichier, ProfilAffichage{200, ProfilAffichage::Police::Andika, true, true}));
    EXPECT_EQ(profil::lit(fichier), ProfilAffichage{150});
    EXPECT_TRUE(profil::messageEchec(fichier).contains(QStringLiteral("n'a pas pu être enregistré")));
}
