// What a downloaded script may touch: the program folder and nothing else.

#include "banc.h"

#include "signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sodium.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {
const QString refus = QStringLiteral("Erreur\r\nForbiddenPathError\r\n");

void prepare(Banc &banc)
{
    QFile f(banc.dehors(QStringLiteral("garde.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garde");
    f.close();
    QDir().mkpath(banc.dehors(QStringLiteral("vide")));
    QFile::link(banc.dehors(), banc.chemin(QStringLiteral("lien")));
    banc.client.corps[QStringLiteral("http://s/f")] = "pirate";
}
}  // namespace

TEST(Chemins, unScriptTelechargeNeSortPasDuDossierDuProgramme)
{
    // %D is the outside folder, %P the program folder.
    const QStringList lignes = {
        QStringLiteral("MKD \\..\\dehors\\nouveau"),
        QStringLiteral("MKD \\../dehors/nouveau"),
        QStringLiteral("MKD %D/nouveau"),
        QStringLiteral("RMD \\..\\dehors\\vide"),
        QStringLiteral("RMD \\"),
        QStringLiteral("RMD %P"),
        QStringLiteral("ERD \\"),
        QStringLiteral("ERD \\.\\Sous\\..\\"),
        QStringLiteral("ERD /"),
        QStringLiteral("ERD C:\\"),
        QStringLiteral("ERD \\..\\dehors"),
        QStringLiteral("ERD \\lien"),
        QStringLiteral("DEL \\..\\dehors\\garde.txt"),
        QStringLiteral("DEL %D/garde.txt"),
        QStringLiteral("DEL \\lien\\garde.txt"),
        QStringLiteral("DEL \\QLL-Maj.pub"),
        QStringLiteral("DWN http://s/f;\\..\\dehors\\garde.txt"),
        QStringLiteral("DWN http://s/f;%D/garde.txt"),
        QStringLiteral("DWN http://s/f;\\lien\\garde.txt"),
        QStringLiteral("DWN http://s/f;C:\\Quill\\garde.txt"),
        QStringLiteral("DWN http://s/f;c:garde.txt"),
        QStringLiteral("DWN http://s/f;\\\\serveur\\partage\\garde.txt"),
        QStringLiteral("DWN http://s/f;//serveur/partage/garde.txt"),
        QStringLiteral("DWN http://s/f;\\QLL-Maj.pub"),
        QStringLiteral("DWN http://s/f;garde.txt"),
        QStringLiteral("EXE WAIT:\\..\\dehors\\outil.sh"),
        QStringLiteral("EXE %D/outil.sh"),
        QStringLiteral("EXE sh -c true"),
        QStringLiteral("EXE \\lien\\outil.sh"),
    };
    for (QString ligne : lignes) {
        Banc banc;
        prepare(banc);
        QDir().mkpath(banc.chemin(QStringLiteral("Sous")));
        ligne.replace(QLatin1String("%D"), QDir::cleanPath(banc.dehors()))
            .replace(QLatin1String("%P"), banc.programme());
        SCOPED_TRACE(ligne.toStdString());
        banc.lance({ligne, QStringLiteral("TIT Jamais")});
        EXPECT_EQ(banc.boites.erreurs(), QStringList{refus + ligne});
        EXPECT_TRUE(banc.interprete().EchecMiseAJour);
        EXPECT_TRUE(banc.interprete().Titre.isEmpty());
        EXPECT_TRUE(banc.journal.lignes.isEmpty());
        EXPECT_TRUE(banc.processus.appels.isEmpty());
        EXPECT_TRUE(banc.client.demandes.isEmpty());
        QFile garde(banc.dehors(QStringLiteral("garde.txt")));
        ASSERT_TRUE(garde.open(QIODevice::ReadOnly));
        EXPECT_EQ(garde.readAll(), QByteArray("garde"));
        EXPECT_TRUE(QFileInfo(banc.dehors(QStringLiteral("vide"))).isDir());
        EXPECT_FALSE(QFileInfo::exists(banc.dehors(QStringLiteral("nouveau"))));
        EXPECT_TRUE(QFileInfo(banc.programme()).isDir());
    }
}

TEST(Chemins, lesCheminsQuiRestentDedansSontPermis)
{
    Banc banc;
    prepare(banc);
    QDir().mkpath(banc.chemin(QStringLiteral("Sous")));
    const QString p = banc.programme();
    banc.lance({QStringLiteral("MKD \\Sous\\..\\Nouveau"), QStringLiteral("MKD ") + p + QStringLiteral("/Autre"),
                QStringLiteral("DWN http://s/f;\\Sous/./f.txt"), QStringLiteral("EXE WAIT:\\Sous\\outil.sh"),
                QStringLiteral("ERD \\Sous"), QStringLiteral("MKD \\")});
    EXPECT_TRUE(banc.boites.erreurs().isEmpty()) << banc.boites.erreurs().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(banc.chemin(QStringLiteral("Nouveau"))).isDir());
    EXPECT_TRUE(QFileInfo(banc.chemin(QStringLiteral("Autre"))).isDir());
    EXPECT_FALSE(banc.existe(QStringLiteral("Sous")));
    ASSERT_EQ(banc.processus.appels.size(), 1);
    EXPECT_EQ(banc.processus.appels[0].programme, p + QStringLiteral("/Sous/outil.sh"));
}

TEST(Chemins, lesScriptsLocauxGardentLeursDroits)
{
    Banc banc;
    prepare(banc);
    banc.lance({QStringLiteral("MKD \\..\\dehors\\nouveau"), QStringLiteral("DEL \\..\\dehors\\garde.txt"),
                QStringLiteral("EXE sh -c true")},
               Origine::Locale);
    EXPECT_TRUE(banc.boites.erreurs().isEmpty());
    EXPECT_TRUE(QFileInfo(banc.dehors(QStringLiteral("nouveau"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(banc.dehors(QStringLiteral("garde.txt"))));
    ASSERT_EQ(banc.processus.appels.size(), 1);
    EXPECT_EQ(banc.processus.appels[0].programme, QStringLiteral("sh"));
}

TEST(Chemins, aucunScriptNeToucheALaCle)
{
    for (const Origine origine : {Origine::Locale, Origine::Telechargee}) {
        Banc banc;
        banc.ecrit(QStringLiteral("QLL-Maj.pub"), "cle");
        banc.client.corps[QStringLiteral("http://s/f")] = "autre";
        banc.lance({QStringLiteral("DEL \\QLL-Maj.pub")}, origine);
        banc.lance({QStringLiteral("DWN http://s/f;\\QLL-Maj.pub")}, origine);
        EXPECT_EQ(banc.boites.erreurs().size(), 2);
        EXPECT_EQ(banc.lit(QStringLiteral("QLL-Maj.pub")), QByteArray("cle"));
    }
}

TEST(Chemins, unScriptSigneLancePartout)
{
    Banc banc;
    unsigned char publique[crypto_sign_PUBLICKEYBYTES], secrete[crypto_sign_SECRETKEYBYTES];
    ASSERT_EQ(sodium_init() >= 0, true);
    crypto_sign_keypair(publique, secrete);
    banc.ecrit(QStringLiteral("QLL-Maj.pub"), QByteArray(reinterpret_cast<char *>(publique), sizeof publique).toHex());
    ASSERT_TRUE(banc.miseAJour().telechargeur().cle().exigeSignature());
    banc.lance({QStringLiteral("EXE WAIT:sh -c true"), QStringLiteral("MKD \\..\\dehors\\nouveau")});
    ASSERT_EQ(banc.processus.appels.size(), 1);
    EXPECT_EQ(banc.processus.appels[0].programme, QStringLiteral("sh"));
    // Only the program may be elsewhere: the files stay confined.
    EXPECT_EQ(banc.boites.erreurs(), QStringList{refus + QStringLiteral("MKD \\..\\dehors\\nouveau")});
}
