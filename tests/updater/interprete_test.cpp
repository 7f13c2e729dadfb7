// The script language: line reading, every command, the placeholders, CMV and
// its nested update script, error reporting.

#include "banc.h"

#include "base/cp1252.h"
#include "updater/core/langue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {

// The error box of GenericErrorDialog for this error text and command line.
QString erreurGenerique(const QString &erreur, const QString &ligne)
{
    return QStringLiteral("Erreur\r\n") + erreur + QStringLiteral("\r\n") + ligne;
}

}  // namespace

// An empty line is skipped without error and VER still runs. OFF sets ArretDemande and ends the
// reading, so "TIT Jamais" never reaches Titre. Stopping this way is not a failure, so
// EchecMiseAJour stays false.
TEST(Lecture, lignesCrLfVidesIgnoreesEtArretSurOff)
{
    Banc banc;
    banc.lance({QStringLiteral("TIT Premier"), QString(), QStringLiteral("VER 3.7"), QStringLiteral("OFF"),
                QStringLiteral("TIT Jamais")});
    Interprete &it = banc.interprete();
    EXPECT_EQ(it.Titre, QStringLiteral("Premier"));
    EXPECT_EQ(it.VersionLocale, QStringLiteral("3.7"));
    EXPECT_TRUE(it.ArretDemande);
    EXPECT_FALSE(it.EchecMiseAJour);
}

// Without any CR the interpreter finds no line end, so the whole text is one TIT line. The title
// takes everything after "TIT ", including the LFs and the later commands, and ADR never runs, so
// AdresseInfos stays empty.
TEST(Lecture, unScriptAFinsDeLigneLfNeFaitQuUneLigne)
{
    Banc banc;
    banc.interprete().Text1 = QStringLiteral("TIT A\nTIT B\nADR x");
    banc.interprete().InterpreteScript(Origine::Locale);
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("A\nTIT B\nADR x"));
    EXPECT_TRUE(banc.interprete().AdresseInfos.isEmpty());
}

TEST(Lecture, leCaractereQuiSuitUnCrEstToujoursOte)
{
    Banc banc;
    // "\rX" drops X as if it were the LF; the last line needs no line break.
    banc.interprete().Text1 = QStringLiteral("TIT A\rXVER 1\r\nADR u");
    banc.interprete().InterpreteScript(Origine::Locale);
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("A"));
    EXPECT_EQ(banc.interprete().VersionLocale, QStringLiteral("1"));
    EXPECT_EQ(banc.interprete().AdresseInfos, QStringLiteral("u"));
}

// The test expects the bytes 0xC9, 0xE8 and 0x80 to come out as É, è and €. So ChargeFichier
// decodes the file as Windows-1252, not as UTF-8.
TEST(Lecture, fichierLuEnAnsi)
{
    Banc banc;
    banc.ecrit(QStringLiteral("s.fws"), QByteArray("TIT \xC9l\xE8ve \x80\r\n"));
    banc.interprete().ChargeFichier(banc.chemin(QStringLiteral("s.fws")));
    banc.interprete().InterpreteScript(Origine::Locale);
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Élève €"));
}

// Lowercase, mixed case, unknown names, a name that is too short and a leading space are all
// unknown commands. Each one shows a single UnknownCommand box quoting the whole line and stops
// before "TIT Apres". It also sets both ResultatSignale and EchecMiseAJour.
TEST(Commandes, lesCommandesInconnuesOuEnMinusculesArretentLeScript)
{
    for (const QString &ligne : {QStringLiteral("adr http://x"), QStringLiteral("Tit x"), QStringLiteral("XYZ"),
                                 QStringLiteral("AD"), QStringLiteral(" TIT x")}) {
        SCOPED_TRACE(ligne.toStdString());
        Banc banc;
        banc.lance({QStringLiteral("TIT Avant"), ligne, QStringLiteral("TIT Apres")}, Origine::Locale);
        EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Avant"));
        EXPECT_EQ(banc.boites.erreurs(), QStringList{erreurGenerique(QStringLiteral("UnknownCommand"), ligne)});
        EXPECT_TRUE(banc.interprete().ResultatSignale);
        EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    }
}

// A path that starts with a backslash is resolved under programme(), with its backslashes turned
// into slashes. A path without that leading backslash, such as "/usr/x", comes back unchanged. TIT
// keeps its semicolon and what follows it, and VER stores "3.10" as plain text.
TEST(Commandes, reglagesEtRegleDesChemins)
{
    Banc banc;
    banc.lance({QStringLiteral("ADR http://serveur/infos.fws"), QStringLiteral("LOC \\Donnees\\version.fws"),
                QStringLiteral("TIT Quill; la suite"), QStringLiteral("VER 3.10")},
               Origine::Locale);
    Interprete &it = banc.interprete();
    EXPECT_EQ(it.AdresseInfos, QStringLiteral("http://serveur/infos.fws"));
    EXPECT_EQ(it.FichierVersion, banc.programme() + QStringLiteral("/Donnees/version.fws"));
    EXPECT_EQ(it.Titre, QStringLiteral("Quill; la suite"));
    EXPECT_EQ(it.VersionLocale, QStringLiteral("3.10"));
    EXPECT_EQ(it.appliqueRegleChemin(QStringLiteral("/usr/x")), QStringLiteral("/usr/x"));
}

// MSG turns each %CRLF% into CR LF and passes the tags and accented letters through unchanged. It
// shows one information box and writes nothing to the journal.
TEST(Commandes, msgRemplaceCrlfEtNeJournaliseRien)
{
    Banc banc;
    banc.lance({QStringLiteral("MSG Bonjour%CRLF%<b>les</b> élèves")});
    EXPECT_EQ(banc.boites.informations(), QStringList{QStringLiteral("Bonjour\r\n<b>les</b> élèves")});
    EXPECT_TRUE(banc.journal.lignes.isEmpty());
}

TEST(Commandes, mkdCreeUnNiveauEtJournalise)
{
    Banc banc;
    // The same MKD twice leaves one folder and raises no error, and the journal holds exactly
    // these two lines.
    banc.lance({QStringLiteral("MKD \\Sons"), QStringLiteral("MKD \\Sons")});
    EXPECT_TRUE(QFileInfo(banc.chemin(QStringLiteral("Sons"))).isDir());
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("CreateDirectory"), QStringLiteral("DirectoryCreated")}));

    // MKD creates a single level, so it fails while \Manque is missing. The error box ends with
    // the command line, and the script stops before TIT.
    banc.lance({QStringLiteral("MKD \\Manque\\Sous"), QStringLiteral("TIT Jamais")});
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("Impossible de créer le dossier")));
    EXPECT_TRUE(banc.boites.erreurs().at(0).endsWith(QStringLiteral("MKD \\Manque\\Sous")));
    EXPECT_NE(banc.interprete().Titre, QStringLiteral("Jamais"));
}

TEST(Commandes, rmdNeSupprimeQuUnDossierVide)
{
    Banc banc;
    banc.ecrit(QStringLiteral("Plein/f.txt"), "x");
    QDir().mkpath(banc.chemin(QStringLiteral("Vide")));
    // RMD on a missing folder is silent: no box appears, and the journal shows only one delete
    // pair.
    banc.lance({QStringLiteral("RMD \\Vide"), QStringLiteral("RMD \\Absent")});
    EXPECT_FALSE(banc.existe(QStringLiteral("Vide")));
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("DeleteMessage"), QStringLiteral("EndDeleteMessage")}));
    EXPECT_TRUE(banc.boites.boites.isEmpty());

    // A folder that still holds a file is left whole, and RMD reports exactly one "n'est pas vide"
    // error.
    banc.lance({QStringLiteral("RMD \\Plein")});
    EXPECT_TRUE(banc.existe(QStringLiteral("Plein/f.txt")));
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("n'est pas vide")));
}

TEST(Commandes, erdSupprimeToutMemeCacheEtEnLectureSeule)
{
    Banc banc;
    banc.ecrit(QStringLiteral("Arbre/.cache"), "x");
    const QString protege = banc.ecrit(QStringLiteral("Arbre/Sous/protege.txt"), "x");
    // Owner-read-only permissions make the file read-only, yet ERD must still remove it along with
    // the dot-file.
    QFile::setPermissions(protege, QFileDevice::ReadOwner);
    // The second ERD names a missing folder with a trailing backslash, and it must not raise an
    // error. Over both commands the journal holds only one delete pair.
    banc.lance({QStringLiteral("ERD \\Arbre"), QStringLiteral("ERD \\Absent\\")});
    EXPECT_FALSE(banc.existe(QStringLiteral("Arbre")));
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("DeleteMessage"), QStringLiteral("EndDeleteMessage")}));
}

TEST(Commandes, erdQuiEchoueSignaleEraseDirectoryError)
{
    Banc banc;
    banc.ecrit(QStringLiteral("Arbre/f.txt"), "x");
    // This flag on the test file layer makes the folder removal fail. The journal then stops after
    // DeleteMessage and EndDeleteMessage is never written.
    banc.fichiers.echecSuppressionRepertoire = true;
    banc.lance({QStringLiteral("ERD \\Arbre"), QStringLiteral("TIT Jamais")});
    EXPECT_EQ(banc.boites.erreurs(), QStringList{erreurGenerique(QStringLiteral("EraseDirectoryError"),
                                                                 QStringLiteral("ERD \\Arbre"))});
    EXPECT_EQ(banc.journal.lignes, QStringList{QStringLiteral("DeleteMessage")});
}

TEST(Commandes, erdNeSuitPasLesLiensQuiSortent)
{
    Banc banc;
    const QString temoin = banc.dehors(QStringLiteral("garde.txt"));
    QFile f(temoin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir().mkpath(banc.chemin(QStringLiteral("Arbre")));
    // The link inside the tree points at a folder outside the program folder. ERD removes the tree
    // together with the link, but the witness file the link leads to must survive.
    ASSERT_TRUE(QFile::link(banc.dehors(), banc.chemin(QStringLiteral("Arbre/lien"))));
    banc.lance({QStringLiteral("ERD \\Arbre")});
    EXPECT_FALSE(banc.existe(QStringLiteral("Arbre")));
    EXPECT_TRUE(QFileInfo::exists(temoin));
}

// A link named as the folder to erase: the link goes, its target stays whole,
// whoever wrote the script and wherever the link points.
TEST(Commandes, erdDUnLienEnleveLeLienSansViderSaCible)
{
    // There are four cases: each script origin, each with and without a trailing backslash. All of
    // them must end with no error, the link gone and the target file untouched.
    for (const Origine origine : {Origine::Locale, Origine::Telechargee}) {
        for (const char *argument : {"ERD \\lien", "ERD \\lien\\"}) {
            SCOPED_TRACE(argument);
            Banc banc;
            banc.ecrit(QStringLiteral("Cible/garde.txt"), "garde");
            ASSERT_TRUE(QFile::link(banc.chemin(QStringLiteral("Cible")), banc.chemin(QStringLiteral("lien"))));
            banc.lance({QString::fromLatin1(argument)}, origine);
            EXPECT_TRUE(banc.boites.erreurs().isEmpty());
            EXPECT_FALSE(QFileInfo(banc.chemin(QStringLiteral("lien"))).isSymLink());
            EXPECT_EQ(banc.lit(QStringLiteral("Cible/garde.txt")), QByteArray("garde"));
        }
    }
}

TEST(Commandes, laRacineDuSystemeDeFichiersEstReconnue)
{
    // A root is a lone slash or a drive letter followed by a colon and either separator, and the
    // drive letter may be lowercase. Any folder below a root is not a root.
    EXPECT_TRUE(FichiersDisque::estRacine(QStringLiteral("/")));
    EXPECT_TRUE(FichiersDisque::estRacine(QStringLiteral("C:/")));
    EXPECT_TRUE(FichiersDisque::estRacine(QStringLiteral("d:\\")));
    EXPECT_FALSE(FichiersDisque::estRacine(QStringLiteral("/tmp/")));
    EXPECT_FALSE(FichiersDisque::estRacine(QStringLiteral("C:/Quill/")));
}

TEST(Commandes, delSupprimeLesFichiersCachesEtProteges)
{
    Banc banc;
    const QString cache = banc.ecrit(QStringLiteral(".cache.dat"), "x");
    // The file is both a dot-file and read-only. DEL must still remove it, and DEL of a missing
    // file must stay silent.
    QFile::setPermissions(cache, QFileDevice::ReadOwner);
    banc.lance({QStringLiteral("DEL \\.cache.dat"), QStringLiteral("DEL \\absent.txt")});
    EXPECT_FALSE(banc.existe(QStringLiteral(".cache.dat")));
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("DeleteMessage"), QStringLiteral("EndDeleteMessage")}));
}

TEST(Commandes, exeAvecEtSansAttente)
{
    Banc banc;
    // "WAIT:" before the path asks the interpreter to wait for the process. The rest of the line
    // is split on spaces, with double quotes holding "deux mots" together as one argument. The
    // program path follows the same leading-backslash rule as the other paths.
    banc.lance({QStringLiteral("EXE WAIT:\\outils\\installe.sh --silencieux \"deux mots\""),
                QStringLiteral("EXE \\lisezmoi.sh")});
    ASSERT_EQ(banc.processus.appels.size(), 2);
    EXPECT_EQ(banc.processus.appels[0].programme, banc.programme() + QStringLiteral("/outils/installe.sh"));
    EXPECT_EQ(banc.processus.appels[0].arguments,
              (QStringList{QStringLiteral("--silencieux"), QStringLiteral("deux mots")}));
    EXPECT_TRUE(banc.processus.appels[0].attendre);
    EXPECT_EQ(banc.processus.appels[1].programme, banc.programme() + QStringLiteral("/lisezmoi.sh"));
    EXPECT_FALSE(banc.processus.appels[1].attendre);
    // EXE writes nothing to the journal, whether it waits or not.
    EXPECT_TRUE(banc.journal.lignes.isEmpty());
}

TEST(Commandes, exeQuiNeDemarrePasSignaleLaunchError)
{
    Banc banc;
    // With lance false the fake process layer refuses to start. The error box quotes the whole EXE
    // line, WAIT: prefix included.
    banc.processus.lance = false;
    banc.lance({QStringLiteral("EXE WAIT:\\absent.sh"), QStringLiteral("TIT Jamais")});
    EXPECT_EQ(banc.boites.erreurs(),
              QStringList{erreurGenerique(QStringLiteral("LaunchError"), QStringLiteral("EXE WAIT:\\absent.sh"))});
}

TEST(Commandes, dwnSuitLaRegleDesCheminsAvecUneBarreInverseEnTete)
{
    Banc banc;
    QDir().mkpath(banc.chemin(QStringLiteral("Data")));
    banc.client.corps[QStringLiteral("http://s/a.txt")] = "contenu";
    // The DWN argument is "address;path". The Data folder is created beforehand because the
    // destination folder must exist.
    banc.lance({QStringLiteral("DWN http://s/a.txt;\\Data\\a.txt")});
    EXPECT_EQ(banc.lit(QStringLiteral("Data/a.txt")), QByteArray("contenu"));
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("DownloadMessage\r\n!"), QStringLiteral("EndDownloadMessage")}));
}

TEST(Commandes, dwnQuiEchoueGardeLeFichierEnPlace)
{
    Banc banc;
    banc.ecrit(QStringLiteral("a.txt"), "ancien");
    // The fake client has no body for this address. The expected error text carries the code 404
    // after the DownloadError line.
    banc.lance({QStringLiteral("DWN http://s/absent.txt;\\a.txt"), QStringLiteral("TIT Jamais")});
    EXPECT_EQ(banc.lit(QStringLiteral("a.txt")), QByteArray("ancien"));
    EXPECT_EQ(banc.boites.erreurs(), QStringList{erreurGenerique(QStringLiteral("DownloadError\r\n404"),
                                                                 QStringLiteral("DWN http://s/absent.txt;\\a.txt"))});
    // Neither a visible nor a hidden ".part" file may be left in the program folder after the
    // failure.
    EXPECT_EQ(QDir(banc.programme()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")),
              QStringList{});
}

TEST(Commandes, argumentsMalFormesSontDesErreursDExecution)
{
    // DWN without ";", CMV with only a version, and CMV with a version and description but no
    // address all need one more field. Each gives the same separator error, stops the script and
    // sends no request.
    for (const QString &ligne : {QStringLiteral("DWN http://s/a.txt"), QStringLiteral("CMV 3.8"),
                                 QStringLiteral("CMV 3.8;description seule")}) {
        SCOPED_TRACE(ligne.toStdString());
        Banc banc;
        banc.interprete().VersionLocale = QStringLiteral("3.7");
        banc.lance({ligne, QStringLiteral("TIT Jamais")});
        ASSERT_EQ(banc.boites.erreurs().size(), 1);
        EXPECT_EQ(banc.boites.erreurs().at(0),
                  erreurGenerique(QStringLiteral("Argument incomplet : le séparateur « ; » manque."), ligne));
        EXPECT_TRUE(banc.client.demandes.isEmpty());
    }
}

TEST(ExtraitChamp, deplaceJusquAuPointVirgule)
{
    // ExtraitChamp appends to champ rather than replacing it, so ">" plus "a" gives ">a". The ";"
    // stays at the front of texte for the next field.
    QString texte = QStringLiteral("a;b"), champ = QStringLiteral(">");
    ExtraitChamp(texte, champ);
    EXPECT_EQ(champ, QStringLiteral(">a"));
    EXPECT_EQ(texte, QStringLiteral(";b"));
    texte = QStringLiteral("sans");
    champ.clear();
    // Without a ";" the whole text moves into champ and texte ends up empty.
    ExtraitChamp(texte, champ);
    EXPECT_EQ(champ, QStringLiteral("sans"));
    EXPECT_TRUE(texte.isEmpty());
}

TEST(Langue, litCleIniCommeLaPlateforme)
{
    // The section is looked up case-insensitively, so [Autre] is skipped and [fetchwell] matches
    // "Fetchwell". Lines starting with ";" are comments, and spaces around key and value are
    // trimmed.
    const QByteArray ini = "[Autre]\r\nCle=non\r\n[fetchwell]\r\n; commentaire\r\n  cle  =  oui  \r\n"
                           "Cle=second\r\nLong=" + QByteArray(1500, 'x') + "\r\nAccent=\xE9t\xE9\r\n";
    // The key also matches case-insensitively, and the first match wins, so "oui" is returned
    // rather than "second".
    EXPECT_EQ(LitCleIni(ini, QStringLiteral("Fetchwell"), QStringLiteral("CLE")), QStringLiteral("oui"));
    // The 1500-character value is cut to 1023 characters.
    EXPECT_EQ(LitCleIni(ini, QStringLiteral("Fetchwell"), QStringLiteral("Long")).size(), 1023);
    // The value bytes are decoded as Windows-1252, giving "été".
    EXPECT_EQ(LitCleIni(ini, QStringLiteral("Fetchwell"), QStringLiteral("Accent")), QStringLiteral("été"));
    EXPECT_TRUE(LitCleIni(ini, QStringLiteral("Fetchwell"), QStringLiteral("Absente")).isEmpty());
}

TEST(Langue, leFichierLivreDonneUnTexteFrancaisAChaqueCle)
{
    const QByteArray livre = [] {
        // The language file shipped with the updater is found relative to the test data folder. If
        // it cannot be opened the result is empty and the next assertion fails.
        QFile f(QDir::cleanPath(QStringLiteral(QUILL_TEST_DATA "/../../updater/QLL-Maj.lng")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(livre.isEmpty());
    // In a file with CR LF line ends, a blank line reads CR LF CR LF. So any LF LF pair points to
    // a file saved with LF-only line ends.
    ASSERT_FALSE(livre.contains("\n\n")) << "lignes terminées par CR LF";
    const QString test = quill::cp1252::decode(langueDeTest());
    // Every key of the test language file must also exist in the shipped file. Section header
    // lines are skipped, and the key is the text before the first "=".
    for (const QString &ligne : test.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (ligne.startsWith(u'['))
            continue;
        const QString cle = ligne.section(u'=', 0, 0);
        const QString texte = LitCleIni(livre, QStringLiteral("Fetchwell"), cle);
        EXPECT_FALSE(texte.isEmpty()) << cle.toStdString();
        // The same placeholders as the test texts, which follow the key table.
        for (const char *marque : {"%TITLE%", "%DESCRIPTION%", "%ERROR%", "%CML%"})
            EXPECT_EQ(texte.contains(QLatin1String(marque)), ligne.contains(QLatin1String(marque)))
                << cle.toStdString() << " " << marque;
    }
}
