// What a downloaded script may touch: the program folder and nothing else.

#include "banc.h"

#include "updater/core/signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sodium.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {
// Box text for a refused path: GenericErrorDialog from the test language with ForbiddenPathError
// as the error; the tests append the offending line in place of %CML%.
const QString refus = QStringLiteral("Erreur\r\nForbiddenPathError\r\n");

// Sets bait outside the program folder: a file whose content shows any overwrite or deletion, an
// empty folder for RMD to hit, a link named lien inside the program folder that leads to dehors,
// and a body the download lines could fetch.
void prepare(Banc &banc)
{
    QFile f(banc.dehors(QStringLiteral("garde.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garde");
    f.close();
    QDir().mkpath(banc.dehors(QStringLiteral("vide")));
    // Paths through lien look as if they stay inside the program folder but lead to dehors, so the
    // checks must follow the link.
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
        QStringLiteral("DWN http://s/f;\\..\\dehors\\garde.txt"),
        QStringLiteral("DWN http://s/f;%D/garde.txt"),
        QStringLiteral("DWN http://s/f;\\lien\\garde.txt"),
        QStringLiteral("DWN http://s/f;C:\\Quill\\garde.txt"),
        QStringLiteral("DWN http://s/f;c:garde.txt"),
        QStringLiteral("DWN http://s/f;\\\\serveur\\partage\\garde.txt"),
        QStringLiteral("DWN http://s/f;//serveur/partage/garde.txt"),
        QStringLiteral("DWN http://s/f;garde.txt"),
        QStringLiteral("EXE WAIT:\\..\\dehors\\outil.sh"),
        QStringLiteral("EXE %D/outil.sh"),
        QStringLiteral("EXE sh -c true"),
        QStringLiteral("EXE \\lien\\outil.sh"),
    };
    // Each line gets a fresh bench, so no refusal can depend on state left by another line.
    for (QString ligne : lignes) {
        Banc banc;
        prepare(banc);
        QDir().mkpath(banc.chemin(QStringLiteral("Sous")));
        // %D becomes a cleaned absolute path to dehors and %P the program folder itself, so
        // absolute spellings are tried as well as relative ones.
        ligne.replace(QLatin1String("%D"), QDir::cleanPath(banc.dehors()))
            .replace(QLatin1String("%P"), banc.programme());
        SCOPED_TRACE(ligne.toStdString());
        // TIT Jamais comes after the forbidden line; an empty Titre then shows the script stopped
        // at the refusal.
        banc.lance({ligne, QStringLiteral("TIT Jamais")});
        // Exactly one error box, naming this line, shows that the refusal came from the path check
        // and not from a later failure.
        EXPECT_EQ(banc.boites.erreurs(), QStringList{refus + ligne});
        EXPECT_TRUE(banc.interprete().EchecMiseAJour);
        EXPECT_TRUE(banc.interprete().Titre.isEmpty());
        EXPECT_TRUE(banc.journal.lignes.isEmpty());
        // No process run, no request and no log line, so the refusal came before any side effect.
        EXPECT_TRUE(banc.processus.appels.isEmpty());
        EXPECT_TRUE(banc.client.demandes.isEmpty());
        // The bait is intact: garde.txt keeps its content, vide still exists, nouveau was never
        // made, and the program folder survived RMD %P and ERD \.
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
    // The EXE path is resolved against the program folder with forward slashes, and WAIT: is not
    // part of it.
    EXPECT_EQ(banc.processus.appels[0].programme, p + QStringLiteral("/Sous/outil.sh"));
}

TEST(Chemins, lesScriptsLocauxGardentLeursDroits)
{
    Banc banc;
    prepare(banc);
    // With Origine::Locale, lines of the kinds refused for a downloaded script are carried out.
    banc.lance({QStringLiteral("MKD \\..\\dehors\\nouveau"), QStringLiteral("DEL \\..\\dehors\\garde.txt"),
                QStringLiteral("EXE sh -c true")},
               Origine::Locale);
    EXPECT_TRUE(banc.boites.erreurs().isEmpty());
    EXPECT_TRUE(QFileInfo(banc.dehors(QStringLiteral("nouveau"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(banc.dehors(QStringLiteral("garde.txt"))));
    ASSERT_EQ(banc.processus.appels.size(), 1);
    // A bare command is passed on as given and is not resolved against the program folder.
    EXPECT_EQ(banc.processus.appels[0].programme, QStringLiteral("sh"));
}

TEST(Chemins, aucunScriptNeToucheALaCle)
{
    // Both origins are tried, because even a local script may not delete or overwrite the key
    // file.
    for (const Origine origine : {Origine::Locale, Origine::Telechargee}) {
        Banc banc;
        banc.ecrit(QStringLiteral("QLL-Maj.pub"), "cle");
        banc.client.corps[QStringLiteral("http://s/f")] = "autre";
        banc.lance({QStringLiteral("DEL \\QLL-Maj.pub")}, origine);
        banc.lance({QStringLiteral("DWN http://s/f;\\QLL-Maj.pub")}, origine);
        // One error box per line, and the key file still holds cle.
        EXPECT_EQ(banc.boites.erreurs().size(), 2);
        EXPECT_EQ(banc.lit(QStringLiteral("QLL-Maj.pub")), QByteArray("cle"));
    }
}

// The system cuts a file name at its first NUL; the checks must see the name
// it will use. Without a key file yet, a script could otherwise plant one.
TEST(Chemins, unNulDansUnNomNeTrompePasLesControles)
{
    const QChar nul(u'\0');
    for (const Origine origine : {Origine::Locale, Origine::Telechargee}) {
        Banc banc;
        banc.client.corps[QStringLiteral("http://s/f")] = "autre";
        // NULs after \QLL-Maj.pub would leave the key file's name, a NUL and x after \QLL-Maj.lng
        // the language file's name, and a tab inside a name is refused as well.
        const QStringList lignes = {QStringLiteral("DWN http://s/f;\\QLL-Maj.pub") + nul + nul,
                                    QStringLiteral("DWN http://s/f;\\QLL-Maj.lng") + nul + QStringLiteral("x"),
                                    QStringLiteral("DWN http://s/f;\\Lisez-moi") + QChar(u'\t') + QStringLiteral(".txt")};
        for (const QString &ligne : lignes) {
            // The runs build up on one bench, so each check looks at the latest box with
            // constLast.
            banc.lance({ligne}, origine);
            ASSERT_FALSE(banc.boites.erreurs().isEmpty());
            EXPECT_EQ(banc.boites.erreurs().constLast(), refus + ligne);
        }
        EXPECT_FALSE(banc.existe(QStringLiteral("QLL-Maj.pub")));
        EXPECT_EQ(banc.lit(QStringLiteral("QLL-Maj.lng")), langueDeTest());
        // Every line is refused before downloading, so the client never saw a request.
        EXPECT_TRUE(banc.client.demandes.isEmpty());
        // Only the two files the bench wrote remain; QDir::Hidden counts dot files too, so a
        // planted file cannot slip past the count.
        EXPECT_EQ(QDir(banc.programme()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // .cfg, .lng
    }
}

TEST(Chemins, unScriptSigneLancePartout)
{
    Banc banc;
    // A fresh key pair; only the public half is written, hex-encoded, as the key file.
    unsigned char publique[crypto_sign_PUBLICKEYBYTES], secrete[crypto_sign_SECRETKEYBYTES];
    ASSERT_EQ(sodium_init() >= 0, true);
    crypto_sign_keypair(publique, secrete);
    banc.ecrit(QStringLiteral("QLL-Maj.pub"), QByteArray(reinterpret_cast<char *>(publique), sizeof publique).toHex());
    // This call builds the program, after the key file exists, and confirms that signatures are
    // now required.
    ASSERT_TRUE(banc.miseAJour().telechargeur().cle().exigeSignature());
    // With a key in force, EXE may name a program anywhere, here a bare sh, while MKD outside the
    // program folder is still refused.
    banc.lance({QStringLiteral("EXE WAIT:sh -c true"), QStringLiteral("MKD \\..\\dehors\\nouveau")});
    ASSERT_EQ(banc.processus.appels.size(), 1);
    EXPECT_EQ(banc.processus.appels[0].programme, QStringLiteral("sh"));
    // Only the program may be elsewhere: the files stay confined.
    EXPECT_EQ(banc.boites.erreurs(), QStringList{refus + QStringLiteral("MKD \\..\\dehors\\nouveau")});
}

// What the program runs or reads as settings: a downloaded script may not
// change it, so that it cannot run unconfined at the next check.
TEST(Chemins, unScriptTelechargeNeToucheNiAuxReglagesNiAuxFichiersQuiLesPortent)
{
    // There are two kinds of refusal: a settings command is forbidden outright, and a path to a
    // file that holds settings or the key is protected.
    const QString interdit = QStringLiteral("Erreur\r\nForbiddenCommandError\r\n");
    const QString protege = QStringLiteral("Erreur\r\nProtectedFileError\r\n");
    // Each case pairs a line with the refusal expected for it: ADR and LOC are forbidden commands,
    // and writing, deleting or erasing the configuration, language, key or version files, by any
    // spelling or through a link, is protected.
    const struct
    {
        const char *ligne;
        const QString &refus;
    } cas[] = {
        {"ADR http://ailleurs/infos.fws", interdit},
        {"LOC /etc/passwd", interdit},
        {"LOC \\Autre.fws", interdit},
        {"DWN http://s/f;\\QLL-Maj.cfg", protege},
        {"DWN http://s/f;\\qll-maj.LNG", protege},
        {"DWN http://s/f;\\QLL-Maj.pub", protege},
        {"DWN http://s/f;\\Sous\\..\\QLL-Maj.cfg", protege},
        {"DWN http://s/f;\\lien-cfg", protege},
        {"DEL \\QLL-Maj.cfg", protege},
        {"DEL \\QLL-Maj.lng", protege},
        {"DEL \\QLL-Maj.pub", protege},
        {"DEL \\Reglages\\Version.fws", protege},
        {"RMD \\Reglages\\Version.fws", protege},
        {"MKD \\Reglages\\Version.fws", protege},
        {"ERD \\Reglages", protege},
        {"ERD \\Reglages\\Version.fws", protege},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ligne);
        // Built without the default configuration, so that the version file can live under
        // Reglages.
        Banc banc(false);
        // The version file is where the configuration's LOC names it.
        banc.ecrit(QStringLiteral("QLL-Maj.cfg"), script({QStringLiteral("TIT Quill"),
                                                          QStringLiteral("LOC \\Reglages\\Version.fws")}));
        banc.ecrit(QStringLiteral("Reglages/Version.fws"), "VER 3.7\r\nADR http://s/infos.fws\r\n");
        banc.ecrit(QStringLiteral("QLL-Maj.pub"), "cle");
        QDir().mkpath(banc.chemin(QStringLiteral("Sous")));
        // lien-cfg is a link to the configuration, so protection has to follow links.
        QFile::link(banc.chemin(QStringLiteral("QLL-Maj.cfg")), banc.chemin(QStringLiteral("lien-cfg")));
        // The served body would erase everything if any download got through.
        banc.client.corps[QStringLiteral("http://s/f")] = "ERD /\r\n";
        // Starting reads the configuration, so Titre and FichierVersion take the values the checks
        // compare against.
        banc.miseAJour().demarre();
        // AdresseInfos is set to the expected value, so any change made by an ADR line would show.
        banc.interprete().AdresseInfos = QStringLiteral("http://s/infos.fws");
        const QString ligne = QString::fromLatin1(c.ligne);
        banc.lance({ligne, QStringLiteral("TIT Jamais")});
        EXPECT_EQ(banc.boites.erreurs(), QStringList{c.refus + ligne});
        // The settings are unchanged: TIT Jamais never ran, and neither ADR nor LOC took effect.
        EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Quill"));
        EXPECT_EQ(banc.interprete().AdresseInfos, QStringLiteral("http://s/infos.fws"));
        EXPECT_EQ(banc.interprete().FichierVersion, banc.chemin(QStringLiteral("Reglages/Version.fws")));
        EXPECT_EQ(banc.lit(QStringLiteral("Reglages/Version.fws")), QByteArray("VER 3.7\r\nADR http://s/infos.fws\r\n"));
        EXPECT_EQ(banc.lit(QStringLiteral("QLL-Maj.pub")), QByteArray("cle"));
        EXPECT_TRUE(banc.existe(QStringLiteral("QLL-Maj.lng")));
        // The configuration must still be the bench's and not the served body.
        EXPECT_TRUE(banc.lit(QStringLiteral("QLL-Maj.cfg")).startsWith("TIT Quill"));
        EXPECT_TRUE(banc.client.demandes.isEmpty());
    }
}

// An update may still bring its new version number: the version file it
// downloads holds nothing but VER, TIT and the settings in force.
TEST(Chemins, unNouveauFichierDeVersionNeDitQueLaVersion)
{
    // The version file before the update; a refused download must leave exactly these bytes.
    const QByteArray avant = script({QStringLiteral("VER 3.7"), QStringLiteral("ADR http://s/infos.fws")});
    // Accepted: VER with the same ADR, a title and a LOC naming the current version file. Refused:
    // any other command, or ADR or LOC pointing elsewhere.
    const struct
    {
        QByteArray nouveau;
        bool accepte;
    } cas[] = {
        {script({QStringLiteral("VER 3.8"), QStringLiteral("ADR http://s/infos.fws"), QStringLiteral("TIT Quill 3.8"),
                 QStringLiteral("LOC \\Version.fws")}),
         true},
        {script({QStringLiteral("VER 3.8"), QStringLiteral("ERD /")}), false},
        {script({QStringLiteral("VER 3.8"), QStringLiteral("EXE sh -c true")}), false},
        {script({QStringLiteral("VER 3.8"), QStringLiteral("ADR http://ailleurs/infos.fws")}), false},
        {script({QStringLiteral("VER 3.8"), QStringLiteral("LOC /etc/passwd")}), false},
        // One line for the interpreter, whatever an editor shows.
        {"VER 3.8\nERD /\n", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nouveau.toStdString());
        Banc banc;
        banc.ecrit(QStringLiteral("Version.fws"), avant);
        // The program starts before the download, so the settings in force are known when the new
        // file is judged.
        banc.miseAJour().demarre();
        banc.interprete().AdresseInfos = QStringLiteral("http://s/infos.fws");
        banc.client.corps[QStringLiteral("http://s/v")] = c.nouveau;
        // The download targets the version file itself, the one settings file an update may still
        // rewrite.
        banc.lance({QStringLiteral("DWN http://s/v;\\Version.fws")});
        EXPECT_EQ(banc.boites.erreurs().isEmpty(), c.accepte);
        // Accepted content is stored exactly as served; a refusal leaves the old bytes.
        EXPECT_EQ(banc.lit(QStringLiteral("Version.fws")), c.accepte ? c.nouveau : avant);
    }
}
