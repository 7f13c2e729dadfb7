// CMV: the version comparison, the update dialogue and the nested update script.

#include "banc.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {
// Every CMV line built here points at this address, and the tests put the nested update script
// under this same key in the fake client's bodies.
const QString adresseScript = QStringLiteral("http://s/Script.fws");

QString cmv(const QString &version, const QString &description = QStringLiteral("d"))
{
    return QStringLiteral("CMV ") + version + u';' + description + u';' + adresseScript;
}
}  // namespace

// Each case runs a CMV line followed by "TIT Suite", with the install question answered no. An
// offered update is declined and the script stops there, so the title stays unset. A version not
// offered lets the script go on to TIT.
TEST(Cmv, comparaisonDeChainesCommeLesServeursLAttendent)
{
    struct Cas
    {
        QString locale, proposee;
        bool offerte;
    };
    // Both versions lose their dots and are compared as strings. "3.10" against "3.9" becomes
    // "310" against "39"; '9' > '1', so it is offered. "4" against "3.9.9" becomes "4" against
    // "399", which is not offered.
    const Cas cas[] = {
        {QStringLiteral("3.7"), QStringLiteral("3.8"), true},
        {QStringLiteral("3.7"), QStringLiteral("3.7"), false},
        {QStringLiteral("3.7"), QStringLiteral("3.10"), false},  // "310" < "37"
        {QStringLiteral("3.7"), QStringLiteral("3.7.1"), true},  // "371" extends "37"
        {QStringLiteral("3.10"), QStringLiteral("3.9"), true},
        {QStringLiteral("4"), QStringLiteral("3.9.9"), false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE((c.locale + QStringLiteral(" -> ") + c.proposee).toStdString());
        Banc banc;
        // The single queued false answers the install question with no, so an offered update ends
        // without any download.
        banc.boites.reponses = {false};
        banc.interprete().VersionLocale = c.locale;
        banc.lance({cmv(c.proposee), QStringLiteral("TIT Suite")});
        // ResultatSignale is set exactly when the proposed version wins the comparison.
        EXPECT_EQ(banc.interprete().ResultatSignale, c.offerte);
        EXPECT_EQ(banc.interprete().Titre == QStringLiteral("Suite"), !c.offerte);
        EXPECT_FALSE(banc.interprete().EchecMiseAJour);
        // After the run the local version is kept without its dots, the form the comparison works
        // on.
        EXPECT_EQ(banc.interprete().VersionLocale, QString(c.locale).remove(u'.'));
    }
}

// A letter in the proposed version is rejected before any comparison. The error box quotes the
// whole CMV line, the update is marked failed and the script stops before TIT.
TEST(Cmv, uneVersionAvecUneLettreEstInvalide)
{
    Banc banc;
    banc.interprete().VersionLocale = QStringLiteral("3.7");
    banc.lance({cmv(QStringLiteral("3.8b")), QStringLiteral("TIT Jamais")});
    EXPECT_EQ(banc.boites.erreurs(),
              QStringList{QStringLiteral("Erreur\r\nInvalidVersionNumberError\r\n") + cmv(QStringLiteral("3.8b"))});
    EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    EXPECT_TRUE(banc.interprete().Titre.isEmpty());
}

// An empty, lettered or dots-only local version gets its own error box with no CMV line quoted.
// ResultatSignale and EchecMiseAJour are still set, and the script stops.
TEST(Cmv, uneVersionLocaleInvalideASaPropreBoite)
{
    for (const QString &locale : {QString(), QStringLiteral("3.x"), QStringLiteral("...")}) {
        Banc banc;
        banc.interprete().VersionLocale = locale;
        banc.lance({cmv(QStringLiteral("3.8")), QStringLiteral("TIT Jamais")});
        EXPECT_EQ(banc.boites.erreurs(), QStringList{QStringLiteral("InvalidVersionNumberInVersionFileError\r\n!")});
        EXPECT_TRUE(banc.interprete().ResultatSignale);
        EXPECT_TRUE(banc.interprete().EchecMiseAJour);
        EXPECT_TRUE(banc.interprete().Titre.isEmpty());
    }
}

// The title keeps its markup, %PTV% becomes ';' and %CRLF% becomes CRLF. So "a%PTV%b%CRLF%c" is
// shown as "a;b\r\nc" under "Found <i>Quill</i>".
TEST(Cmv, laDescriptionRemplaceCrlfPuisPtvEtResteDuTexteBrut)
{
    Banc banc;
    banc.boites.reponses = {false};
    banc.lance({QStringLiteral("TIT <i>Quill</i>"), QStringLiteral("VER 3.7"),
                cmv(QStringLiteral("3.8"), QStringLiteral("a%PTV%b%CRLF%c"))});
    ASSERT_EQ(banc.boites.informations().size(), 1);
    EXPECT_EQ(banc.boites.informations().at(0), QStringLiteral("Found <i>Quill</i>\r\na;b\r\nc"));
    // The first log line carries the same unescaped title.
    EXPECT_EQ(banc.journal.lignes.first(), QStringLiteral("UpdateFound <i>Quill</i>"));
}

// Declining logs UpdateFound then UpdateCanceledByUser and stops the outer script. It is not
// counted as a failure, and the script address is never requested.
TEST(Cmv, nonAInstallUpdateArreteLeScriptSansScriptFws)
{
    Banc banc;
    banc.boites.reponses = {false};
    banc.client.corps[adresseScript] = "TIT Installe\r\n";
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Jamais")});
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("UpdateFound "), QStringLiteral("UpdateCanceledByUser")}));
    // The install prompt is the last box shown and is a question.
    EXPECT_EQ(banc.boites.boites.last().genre, Boite::Question);
    EXPECT_EQ(banc.boites.boites.last().texte, QStringLiteral("InstallUpdate"));
    EXPECT_TRUE(banc.client.demandes.isEmpty());
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    EXPECT_TRUE(banc.interprete().Titre.isEmpty());
    EXPECT_FALSE(banc.interprete().EchecMiseAJour);
}

// With no false answer queued the update goes ahead. The served script runs nested, its MKD
// creates the folder, and then the outer script resumes with its own next line.
TEST(Cmv, leScriptDeMiseAJourTourneImbriquePuisLeResteReprend)
{
    Banc banc;
    // The served script makes a folder, then raises the local version to 3.8.
    banc.client.corps[adresseScript] = script({QStringLiteral("MKD \\Nouveau"), QStringLiteral("VER 3.8")});
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Apres")});
    EXPECT_TRUE(QFileInfo(banc.chemin(QStringLiteral("Nouveau"))).isDir());
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Apres"));
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("UpdateFound "), QStringLiteral("Updating\r\n!"),
                           QStringLiteral("UnverifiedUpdateMessage"), QStringLiteral("CreateDirectory"),
                           QStringLiteral("DirectoryCreated"), QStringLiteral("UpdateFinished")}));
    // After the run, Text3 holds the outer script's lines that follow the CMV line, ending in
    // CRLF.
    EXPECT_EQ(banc.interprete().Text3, QStringLiteral("TIT Apres\r\n"));
}

// An unknown command in the nested script runs its earlier TIT, then stops both levels. Neither
// "TIT Jamais" nor "TIT Apres" runs, no UpdateFinished is logged, and the downloaded script is
// still removed.
TEST(Cmv, uneErreurDansLeScriptImbriqueArreteLesDeuxScripts)
{
    Banc banc;
    banc.client.corps[adresseScript] =
        script({QStringLiteral("TIT Pendant"), QStringLiteral("zzz"), QStringLiteral("TIT Jamais")});
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Apres")});
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Pendant"));
    EXPECT_EQ(banc.boites.erreurs(), QStringList{QStringLiteral("Erreur\r\nUnknownCommand\r\nzzz")});
    EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    EXPECT_FALSE(banc.journal.lignes.contains(QStringLiteral("UpdateFinished")));
}

// OFF in the nested script sets ArretDemande. The outer script does not resume, so no title is
// set.
TEST(Cmv, offDansLeScriptImbriqueArreteTout)
{
    Banc banc;
    banc.client.corps[adresseScript] = script({QStringLiteral("OFF"), QStringLiteral("TIT Jamais")});
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Apres")});
    EXPECT_TRUE(banc.interprete().ArretDemande);
    EXPECT_TRUE(banc.interprete().Titre.isEmpty());
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
}

// No body is registered for the script address, so the fetch fails with 404. The error box gives
// that status and quotes the CMV line.
TEST(Cmv, scriptIntrouvableSignaleDownloadUpdateScriptError)
{
    Banc banc;
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Apres")});
    EXPECT_EQ(banc.boites.erreurs(),
              QStringList{QStringLiteral("Erreur\r\nDownloadUpdateScriptError\r\n404\r\n") + cmv(QStringLiteral("3.8"))});
    EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    EXPECT_TRUE(banc.interprete().Titre.isEmpty());
}

TEST(Cmv, chaqueNiveauReprendSonPropreReste)
{
    // An update script that finds a further update: each script resumes where
    // it was, and nothing runs twice.
    Banc banc;
    const QString second = QStringLiteral("http://s/second.fws");
    banc.client.corps[adresseScript] =
        script({QStringLiteral("VER 3.7"), QStringLiteral("CMV 3.9;d;") + second, QStringLiteral("MKD \\Premier")});
    banc.client.corps[second] = script({QStringLiteral("MKD \\Second")});
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("MKD \\Infos")});
    EXPECT_TRUE(banc.boites.erreurs().isEmpty());
    // Three folders from three levels, but only two UpdateFinished, one per nested script.
    EXPECT_EQ(banc.journal.lignes.filter(QStringLiteral("DirectoryCreated")).size(), 3);
    EXPECT_EQ(banc.journal.lignes.filter(QStringLiteral("UpdateFinished")).size(), 2);
    for (const char *dossier : {"Premier", "Second", "Infos"})
        EXPECT_TRUE(QFileInfo(banc.chemin(QLatin1String(dossier))).isDir()) << dossier;
}

// An update script that offers itself again would nest without end.
TEST(Cmv, lImbricationDesScriptsDeMiseAJourEstBornee)
{
    Banc banc;
    // The served script offers 3.8 again without changing the version, so each level opens
    // another. Downloads stop at kImbricationMaximale, and the next offer raises NestingError.
    banc.client.corps[adresseScript] = script({cmv(QStringLiteral("3.8")), QStringLiteral("TIT Jamais")});
    banc.lance({QStringLiteral("VER 3.7"), cmv(QStringLiteral("3.8")), QStringLiteral("TIT Apres")});
    EXPECT_EQ(banc.client.demandes.size(), Interprete::kImbricationMaximale);
    EXPECT_EQ(banc.boites.erreurs(),
              QStringList{QStringLiteral("Erreur\r\nNestingError\r\n") + cmv(QStringLiteral("3.8"))});
    EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    EXPECT_TRUE(banc.interprete().Titre.isEmpty());
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    // The limit counts the levels under way, not the updates of one script.
    Banc suite;
    // Each update here ends before the next CMV line, so at most one level is under way. Each VER
    // 3.7 resets the version, so all kImbricationMaximale + 2 offers are taken without error.
    suite.client.corps[adresseScript] = script({QStringLiteral("VER 3.8")});
    QStringList lignes;
    for (int i = 0; i < Interprete::kImbricationMaximale + 2; ++i)
        lignes << QStringLiteral("VER 3.7") << cmv(QStringLiteral("3.8"));
    suite.lance(lignes);
    EXPECT_TRUE(suite.boites.erreurs().isEmpty());
}
