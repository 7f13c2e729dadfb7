// Downloads against a real HTTP server on 127.0.0.1, started by the test.

#include "banc.h"
#include "serveurtest.h"

#include "updater/core/clienthttpqt.h"
#include "updater/core/processusqt.h"
#include "updater/core/telechargeur.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

#include <sodium.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {

// Deterministic body of taille bytes cycling 'a' to 'z'. For example, contenu(28) is
// "abcdefghijklmnopqrstuvwxyzab", so left(n) of a longer body is also a shorter one.
QByteArray contenu(int taille)
{
    QByteArray octets(taille, '\0');
    for (int i = 0; i < taille; ++i)
        octets[i] = static_cast<char>('a' + i % 26);
    return octets;
}

// Result of one fetch: the client's response and the bytes it wrote.
struct Recu
{
    ReponseHttp reponse;
    QByteArray corps;
};

// Fetches one path of the test server into a write-only in-memory buffer, with a fresh client each
// call. The default size limit 1 << 20 is 1048576 bytes.
Recu recupere(ServeurTest &serveur, const QString &chemin, qint64 tailleMax = 1 << 20,
              Progression *progression = nullptr)
{
    ClientHttpQt client(false, 400);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    Recu recu;
    recu.reponse = client.recupere(serveur.url(chemin), tampon, tailleMax, progression);
    recu.corps = tampon.data();
    return recu;
}

}  // namespace

// 10000 bytes sent with Content-Length, in steps of at most 2048. That takes at least five steps,
// and with the starting 0 and the final reset to 0 there are at least 7 progress values.
TEST(Http, avecLongueurEnBlocsDe2048EtEnTetesDeLaRequete)
{
    ServeurTest serveur;
    ASSERT_TRUE(serveur.ecoute());
    const QByteArray corps = contenu(10000);
    serveur.routes[QStringLiteral("/f.bin")].corps = corps;
    FakeProgression progression;
    const Recu recu = recupere(serveur, QStringLiteral("/f.bin"), 1 << 20, &progression);
    ASSERT_TRUE(recu.reponse.ok) << recu.reponse.erreur.toStdString();
    EXPECT_EQ(recu.corps, corps);

    ASSERT_EQ(serveur.requetes.size(), 1);
    const QByteArray tete = serveur.requetes[0];
    // The request line must be HTTP/1.1, with the Fetchwell user agent and no-cache.
    EXPECT_TRUE(tete.startsWith("GET /f.bin HTTP/1.1"));
    EXPECT_TRUE(tete.contains("User-Agent: Fetchwell\r\n"));
    EXPECT_TRUE(tete.contains("Cache-Control: no-cache"));

    // The maximum is reported once, from Content-Length.
    EXPECT_EQ(progression.maximums, QList<qint64>{10000});
    ASSERT_GE(progression.valeurs.size(), 7);
    EXPECT_EQ(progression.valeurs.first(), 0);
    EXPECT_EQ(progression.valeurs.last(), 0);
    EXPECT_EQ(progression.valeurs[progression.valeurs.size() - 2], 10000);
    // Compares each value with the one before, stopping before the final reset to 0, which would
    // give a negative step.
    for (qsizetype i = 1; i + 1 < progression.valeurs.size(); ++i) {
        const qint64 bloc = progression.valeurs[i] - progression.valeurs[i - 1];
        EXPECT_GT(bloc, 0);
        EXPECT_LE(bloc, 2048);
    }
}

// Each case must fail with a non-empty reason in under 5 seconds. If any progress was reported, it
// must end at 0.
TEST(Http, lesEchecs)
{
    struct Cas
    {
        const char *nom;
        ServeurTest::Route route;
        // Only the last case lowers the limit, to 4999, one byte under its 5000-byte body.
        qint64 tailleMax = 1 << 20;
    };
    ServeurTest::Route sansLongueur;
    sansLongueur.corps = "abc";
    sansLongueur.longueur = false;
    ServeurTest::Route introuvable;
    introuvable.statut = 404;
    introuvable.corps = "absent";
    ServeurTest::Route panne;
    panne.statut = 500;
    panne.corps = "panne";
    ServeurTest::Route partiel;
    partiel.statut = 206;
    partiel.corps = "abc";
    ServeurTest::Route bloque;
    bloque.corps = contenu(8000);
    // A route whose transfer never completes. It passes only if the client ends the attempt itself
    // within the 5 seconds.
    bloque.bloque = true;
    ServeurTest::Route plusCourt;
    plusCourt.corps = contenu(6000);
    // Content-Length says 6000 but the connection ends after 3000 bytes.
    plusCourt.coupeApres = 3000;
    ServeurTest::Route boucle;
    boucle.statut = 302;
    boucle.location = "/boucle";
    ServeurTest::Route gros;
    gros.corps = contenu(5000);

    const Cas cas[] = {
        {"sans Content-Length", sansLongueur},
        {"404", introuvable},
        {"500", panne},
        {"206", partiel},
        {"transfert bloqué", bloque},
        {"corps plus court qu'annoncé", plusCourt},
        {"boucle de redirections", boucle},
        {"plus gros que la limite", gros, 4999},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurTest serveur;
        // Every case is served at /boucle, so the 302 route redirects to itself.
        serveur.routes[QStringLiteral("/boucle")] = c.route;
        FakeProgression progression;
        QElapsedTimer duree;
        duree.start();
        const Recu recu = recupere(serveur, QStringLiteral("/boucle"), c.tailleMax, &progression);
        EXPECT_FALSE(recu.reponse.ok);
        EXPECT_FALSE(recu.reponse.erreur.isEmpty());
        EXPECT_LT(duree.elapsed(), 5000);
        if (!progression.valeurs.isEmpty()) {
            EXPECT_EQ(progression.valeurs.last(), 0);
        }
    }
}

TEST(Http, laBoucleDeRedirectionsSArreteApresCinq)
{
    ServeurTest serveur;
    ServeurTest::Route boucle;
    boucle.statut = 302;
    boucle.location = "/boucle";
    serveur.routes[QStringLiteral("/boucle")] = boucle;
    // A self-redirect fails. The first request plus five redirects gives at least 6 requests, and
    // 12 leaves room for resent ones.
    EXPECT_FALSE(recupere(serveur, QStringLiteral("/boucle")).reponse.ok);
    // The request and five redirects; Qt may send a request once more when
    // the server closed the connection under it.
    EXPECT_GE(serveur.requetes.size(), 6);
    EXPECT_LE(serveur.requetes.size(), 12);
}

// A 301 to another path on the same server is followed, and its body is returned as a success.
TEST(Http, uneRedirectionVersLeMemeServeurEstSuivie)
{
    ServeurTest serveur;
    ServeurTest::Route renvoi;
    renvoi.statut = 301;
    renvoi.location = "/cible";
    serveur.routes[QStringLiteral("/ancien")] = renvoi;
    serveur.routes[QStringLiteral("/cible")].corps = "ici";
    const Recu recu = recupere(serveur, QStringLiteral("/ancien"));
    EXPECT_TRUE(recu.reponse.ok);
    EXPECT_EQ(recu.corps, QByteArray("ici"));
}

// 5000 bytes are sent but 3000 announced. The client keeps the first 3000 and succeeds.
TEST(Http, unCorpsPlusLongQuAnnonceEstCoupeALaLongueurAnnoncee)
{
    ServeurTest serveur;
    ServeurTest::Route route;
    route.corps = contenu(5000);
    route.longueurAnnoncee = 3000;
    serveur.routes[QStringLiteral("/f")] = route;
    const Recu recu = recupere(serveur, QStringLiteral("/f"));
    EXPECT_TRUE(recu.reponse.ok);
    EXPECT_EQ(recu.corps, contenu(5000).left(3000));
}

// Content-Length 0 with an empty body is a success, not a missing length.
TEST(Http, unCorpsVideAvecLongueurZeroReussit)
{
    ServeurTest serveur;
    serveur.routes[QStringLiteral("/vide")].corps = QByteArray();
    const Recu recu = recupere(serveur, QStringLiteral("/vide"));
    EXPECT_TRUE(recu.reponse.ok);
    EXPECT_TRUE(recu.corps.isEmpty());
}

// The client and buffer are reused across the four addresses: empty, ftp, file and not an address.
// Each must fail, and no server is started.
TEST(Http, lesAdressesInvalidesEchouentSansReseau)
{
    ClientHttpQt client(false, 400);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    for (const char *adresse : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "pas une adresse"})
        EXPECT_FALSE(client.recupere(QString::fromLatin1(adresse), tampon, 100, nullptr).ok) << adresse;
}

// A server that compresses what the client accepts compressed: the client asks
// for the bytes as they are, with their length.
TEST(Http, unServeurQuiCompresseEnvoieLesOctetsTelsQuels)
{
    ServeurTest serveur;
    ServeurTest::Route route;
    // The body is a real information script padded with 400 'a'. The server gzips it if asked, and
    // the client must ask for identity and get the bytes unchanged.
    route.corps = script({QStringLiteral("CMV 3.8;x;http://s/Script.fws"), QString(400, u'a')});
    route.gzip = true;
    serveur.routes[QStringLiteral("/infos.fws")] = route;
    const Recu recu = recupere(serveur, QStringLiteral("/infos.fws"));
    ASSERT_TRUE(recu.reponse.ok) << recu.reponse.erreur.toStdString();
    EXPECT_EQ(recu.corps, route.corps);
    EXPECT_TRUE(serveur.requetes.value(0).contains("\r\nAccept-Encoding: identity"));
}

TEST(Http, chaqueEchecDitSaRaisonEnFrancais)
{
    ServeurTest serveur;
    ServeurTest::Route sansLongueur;
    sansLongueur.corps = "abc";
    sansLongueur.longueur = false;
    serveur.routes[QStringLiteral("/sans-longueur")] = sansLongueur;
    // The server in the inner block is destroyed when the block ends. Its address is expected to
    // refuse connections.
    QString ferme;
    {
        ServeurTest arrete;
        ferme = arrete.url(QStringLiteral("/infos.fws"));
    }
    // The exact French reason for each failure. The .example address is refused as an unset
    // example, and an empty address is refused as missing ADR.
    const struct
    {
        QString adresse;
        QString raison;
    } cas[] = {
        {serveur.url(QStringLiteral("/absent")),
         QStringLiteral("Le fichier « %1 » n'existe pas sur le serveur (erreur 404).").arg(serveur.url(QStringLiteral("/absent")))},
        {serveur.url(QStringLiteral("/sans-longueur")),
         QStringLiteral("Le serveur n'a pas donné la taille du fichier (Content-Length) : le téléchargement ne peut pas être vérifié.")},
        {ferme, QStringLiteral("Le serveur « 127.0.0.1 » a refusé la connexion.")},
        {QStringLiteral("https://maj.quill-classe.example/quill/infos.fws"),
         QStringLiteral("L'adresse « https://maj.quill-classe.example/quill/infos.fws » est un exemple, jamais réglée : "
                        "l'adresse des mises à jour doit être inscrite (ADR) dans le fichier de version.")},
        {QString(), QStringLiteral("Aucune adresse n'est donnée (ADR).")},
    };
    ClientHttpQt client(false, 2000);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.adresse.toStdString());
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        const ReponseHttp reponse = client.recupere(c.adresse, tampon, 1000, nullptr);
        EXPECT_FALSE(reponse.ok);
        EXPECT_EQ(reponse.erreur, c.raison);
    }
}

// A body cut after 100 of 6000 bytes, then a 404. Neither may touch "ancien" or leave another
// file, hidden ones included, in the folder.
TEST(Http, unTelechargementQuiEchoueLaisseLeFichierEnPlace)
{
    ServeurTest serveur;
    ServeurTest::Route plusCourt;
    plusCourt.corps = contenu(6000);
    plusCourt.coupeApres = 100;
    serveur.routes[QStringLiteral("/f")] = plusCourt;
    quill::test::Dossier dossier;
    const QString cible = dossier.ecrit(QStringLiteral("installe.dat"), "ancien");
    ClientHttpQt client(false, 400);
    Telechargeur telechargeur(client, nullptr, CleVerification());
    for (const char *chemin : {"/f", "/absent"})
        EXPECT_FALSE(telechargeur.telechargeFichier(serveur.url(QLatin1String(chemin)), cible).ok);
    EXPECT_EQ(dossier.lit(QStringLiteral("installe.dat")), QByteArray("ancien"));
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("installe.dat")});
}

// A whole update: the information file, the update script, two files, a new
// folder and a program awaited.
class MiseAJourComplete : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version file's ADR is the real server, so the whole update runs over HTTP.
        ASSERT_TRUE(serveur.ecoute());
        banc.ecrit(QStringLiteral("Version.fws"),
                   script({QStringLiteral("VER 3.7"), QStringLiteral("ADR ") + serveur.url(QStringLiteral("/infos.fws"))}));
        // The tool sleeps 0.3 s, then writes its first argument to Donnees/fait.txt. If the script
        // does not wait for it, that file is not there at the final check.
        const QString outil = banc.ecrit(QStringLiteral("outil.sh"),
                                         "#!/bin/sh\nsleep 0.3\necho \"$1\" > \"$(dirname \"$0\")/Donnees/fait.txt\"\n");
        QFile::setPermissions(outil, QFile::permissions(outil) | QFileDevice::ExeOwner);
        // Offers 3.8 with a description holding %PTV%, which is shown as "; ". The update script
        // makes Donnees, downloads two files, runs the tool and waits, then shows "Fini".
        sert(QStringLiteral("/infos.fws"),
             script({QStringLiteral("CMV 3.8;Nouveaux sons%PTV% corrections;")
                     + serveur.url(QStringLiteral("/Script.fws"))}));
        sert(QStringLiteral("/Script.fws"),
             script({QStringLiteral("MKD \\Donnees"),
                     QStringLiteral("DWN ") + serveur.url(QStringLiteral("/a.txt")) + QStringLiteral(";\\Donnees\\a.txt"),
                     QStringLiteral("DWN ") + serveur.url(QStringLiteral("/b.dat")) + QStringLiteral(";\\b.dat"),
                     QStringLiteral("EXE WAIT:\\outil.sh termine"), QStringLiteral("MSG Fini")}),
             {QStringLiteral("\\Script.fws"), QStringLiteral("3.8")});
        sert(QStringLiteral("/a.txt"), "premier fichier", {QStringLiteral("\\Donnees\\a.txt"), QStringLiteral("3.8")});
        sert(QStringLiteral("/b.dat"), contenu(7000), {QStringLiteral("\\b.dat"), QStringLiteral("3.8")});
    }

    // A route, and where its signature says the file goes.
    void sert(const QString &chemin, const QByteArray &corps, const Provenance &provenance = {})
    {
        serveur.routes[chemin].corps = corps;
        provenances[chemin] = provenance;
    }

    // Signs every route with a new key and installs the key beside the program.
    void signeTout()
    {
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publique, secrete);
        // Iterates over a copy because the loop inserts ".sig" routes into the same map. Otherwise
        // it could sign its own signatures.
        const auto routes = serveur.routes;
        for (auto it = routes.cbegin(); it != routes.cend(); ++it)
            serveur.routes[it.key() + QStringLiteral(".sig")].corps = signe(it.key(), it->corps);
        // The public key is written as hex into QLL-Maj.pub beside the program.
        banc.ecrit(QStringLiteral("QLL-Maj.pub"),
                   QByteArray(reinterpret_cast<const char *>(publique), sizeof publique).toHex());
    }

    // Detached libsodium signature of a message built from the full URL, the provenance and the
    // body. A file moved to another address, path or version no longer matches.
    QByteArray signe(const QString &chemin, const QByteArray &corps) const
    {
        const QByteArray message = CleVerification::messageSigne(serveur.url(chemin), provenances.value(chemin), corps);
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), secrete);
        return sig;
    }

    // Builds the program on the real HTTP client and process runner, requires Pret, then runs one
    // check.
    MiseAJour::Issue verifie()
    {
        programme = banc.construit(client, processus);
        EXPECT_EQ(programme->demarre(), MiseAJour::Demarrage::Pret);
        return programme->verifieVersion();
    }

    // The first information box is the update offer, so "Fini" from MSG is the second.
    void attendsReussite()
    {
        EXPECT_TRUE(banc.boites.erreurs().isEmpty()) << banc.boites.erreurs().join(u'|').toStdString();
        EXPECT_EQ(banc.lit(QStringLiteral("Donnees/a.txt")), QByteArray("premier fichier"));
        EXPECT_EQ(banc.lit(QStringLiteral("b.dat")), contenu(7000));
        // The program had ended before the script went on.
        EXPECT_EQ(banc.lit(QStringLiteral("Donnees/fait.txt")), QByteArray("termine\n"));
        EXPECT_EQ(banc.boites.informations().value(1), QStringLiteral("Fini"));
        EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
        EXPECT_FALSE(banc.existe(QStringLiteral("Version.fws.tmp")));
        EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateInformationsFileEndScanMessage"));
        EXPECT_TRUE(banc.journal.lignes.contains(QStringLiteral("UpdateFinished")));
        EXPECT_TRUE(programme->disponible());
    }

    // One SignatureError box quoting the refused line. b.dat is written nowhere, and the log ends
    // on the failure message.
    void attendsSignatureRefusee(const QString &ligne)
    {
        ASSERT_EQ(banc.boites.erreurs().size(), 1);
        EXPECT_TRUE(banc.boites.erreurs().at(0).startsWith(QStringLiteral("Erreur\r\nSignatureError\r\n")));
        EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("\r\n") + ligne));
        EXPECT_FALSE(banc.existe(QStringLiteral("b.dat")));
        EXPECT_FALSE(banc.existe(QStringLiteral("Donnees/b.dat")));
        EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateFailedErrorMessage"));
    }

    ServeurTest serveur;
    QMap<QString, Provenance> provenances;
    Banc banc;
    ClientHttpQt client{false, 2000};
    ProcessusQt processus;
    std::unique_ptr<MiseAJour> programme;
    unsigned char publique[crypto_sign_PUBLICKEYBYTES];
    unsigned char secrete[crypto_sign_SECRETKEYBYTES];
};

// Without QLL-Maj.pub the update runs. The log carries messageSansCle and UnverifiedUpdateMessage.
TEST_F(MiseAJourComplete, sansCleLaMiseAJourSeFaitEtLeJournalDitQuElleNEstPasVerifiee)
{
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsReussite();
    EXPECT_EQ(banc.boites.informations().first(), QStringLiteral("Found Quill\r\nNouveaux sons; corrections"));
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"), MiseAJour::messageSansCle(),
                           QStringLiteral("UpdateInformationsFileFoundAndDownloadedMessage"),
                           QStringLiteral("UpdateInformationsFileScanMessage"), QStringLiteral("UpdateFound Quill"),
                           QStringLiteral("Updating\r\n!"), QStringLiteral("UnverifiedUpdateMessage"),
                           QStringLiteral("CreateDirectory"), QStringLiteral("DirectoryCreated"),
                           QStringLiteral("DownloadMessage\r\n!"), QStringLiteral("EndDownloadMessage"),
                           QStringLiteral("DownloadMessage\r\n!"), QStringLiteral("EndDownloadMessage"),
                           QStringLiteral("UpdateFinished"), QStringLiteral("UpdateInformationsFileEndScanMessage")}));
}

// With a key the script's signature is fetched once, and nothing is logged as unverified.
TEST_F(MiseAJourComplete, avecCleUneMiseAJourSigneePasse)
{
    signeTout();
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsReussite();
    EXPECT_FALSE(banc.journal.lignes.contains(QStringLiteral("UnverifiedUpdateMessage")));
    EXPECT_EQ(std::count_if(serveur.requetes.cbegin(), serveur.requetes.cend(),
                            [](const QByteArray &tete) { return tete.startsWith("GET /Script.fws.sig "); }),
              1);
}

TEST_F(MiseAJourComplete, avecCleUnScriptFalsifieEstRefuse)
{
    signeTout();
    // The line is added after signing, so the script no longer matches its signature. None of the
    // script runs, Donnees is never made, and the check still returns Terminee.
    serveur.routes[QStringLiteral("/Script.fws")].corps += "EXE sh -c \"touch /tmp/qllmaj-pirate\"\r\n";
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).startsWith(QStringLiteral("Erreur\r\nSignatureError\r\nLa signature ne ")));
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("\r\nCMV 3.8;")));
    EXPECT_FALSE(banc.existe(QStringLiteral("Donnees")));
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateFailedErrorMessage"));
}

TEST_F(MiseAJourComplete, avecCleUnFichierFalsifieEstRefuseEtNeRemplaceRien)
{
    signeTout();
    // A changed b.dat is refused at its DWN line, and the installed b.dat stays "installe". The
    // tool never runs, so the script stopped there.
    banc.ecrit(QStringLiteral("b.dat"), "installe");
    serveur.routes[QStringLiteral("/b.dat")].corps = "autre chose";
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("SignatureError\r\n")));
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("\r\nDWN ")));
    EXPECT_EQ(banc.lit(QStringLiteral("b.dat")), QByteArray("installe"));
    EXPECT_FALSE(banc.existe(QStringLiteral("Donnees/fait.txt")));
}

TEST_F(MiseAJourComplete, avecCleUnFichierDInformationsNonSigneEstRefuse)
{
    signeTout();
    // Without the information file's signature, the 404 is logged under SignatureError and the
    // check stops. No box is shown.
    serveur.routes.remove(QStringLiteral("/infos.fws.sig"));
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"),
                                                QStringLiteral("SignatureError"),
                                                QStringLiteral("Signature introuvable : Le fichier « ")
                                                    + serveur.url(QStringLiteral("/infos.fws.sig"))
                                                    + QStringLiteral(" » n'existe pas sur le serveur (erreur 404)."),
                                                QStringLiteral("UpdateFailedErrorMessage")}));
    EXPECT_TRUE(banc.boites.boites.isEmpty());
}

// A signature names the address, the file and the version: a file signed for
// one of them is refused at another, and nothing is written.
TEST_F(MiseAJourComplete, avecCleUnFichierSigneServiAUneAutreAdresseEstRefuse)
{
    signeTout();
    // b.dat and its signature are replaced by a.txt's. That signature names a.txt's address and
    // path, not b.dat's.
    for (const char *suffixe : {"", ".sig"})
        serveur.routes[QStringLiteral("/b.dat") + QLatin1String(suffixe)] =
            serveur.routes[QStringLiteral("/a.txt") + QLatin1String(suffixe)];
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsSignatureRefusee(QStringLiteral("DWN "));
}

TEST_F(MiseAJourComplete, avecCleUnScriptSignePourUneVersionNeSertPasAUneAutre)
{
    signeTout();
    // The information file is re-signed validly for 3.9. The update script was still signed with
    // version 3.8, so it is refused and the error quotes "CMV 3.9".
    sert(QStringLiteral("/infos.fws"), script({QStringLiteral("CMV 3.9;x;") + serveur.url(QStringLiteral("/Script.fws"))}));
    serveur.routes[QStringLiteral("/infos.fws.sig")].corps =
        signe(QStringLiteral("/infos.fws"), serveur.routes[QStringLiteral("/infos.fws")].corps);
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsSignatureRefusee(QStringLiteral("CMV 3.9"));
}

TEST_F(MiseAJourComplete, avecCleUnFichierSignePourUnCheminNEstPasEcritAilleurs)
{
    // The path is changed before signing, so the script's own signature holds. b.dat was still
    // signed for "\b.dat", so its download to \Donnees\b.dat is refused.
    QByteArray &corps = serveur.routes[QStringLiteral("/Script.fws")].corps;
    corps.replace(";\\b.dat", ";\\Donnees\\b.dat");
    signeTout();
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsSignatureRefusee(QStringLiteral("DWN "));
}

// A program that the update downloads, then starts.
TEST_F(MiseAJourComplete, unProgrammeTelechargePuisLanceDemarre)
{
    // The tool is removed locally and served instead. A DWN line inserted before EXE downloads it
    // first, and no key is set, so nothing is verified.
    QFile::remove(banc.chemin(QStringLiteral("outil.sh")));
    sert(QStringLiteral("/outil.sh"), "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/Donnees/fait.txt\"\n");
    QByteArray &corps = serveur.routes[QStringLiteral("/Script.fws")].corps;
    corps.replace("EXE WAIT:", "DWN " + serveur.url(QStringLiteral("/outil.sh")).toLatin1() + ";\\outil.sh\r\nEXE WAIT:");
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsReussite();
    // The downloaded tool can be executed and the data file cannot.
    EXPECT_TRUE(QFileInfo(banc.chemin(QStringLiteral("outil.sh"))).isExecutable());
    EXPECT_FALSE(QFileInfo(banc.chemin(QStringLiteral("b.dat"))).isExecutable());
}

// The reason of a failed download reaches the log and the error box.
TEST_F(MiseAJourComplete, laRaisonDUnEchecEstMontree)
{
    // The 404 reason appears in the DownloadError box and on its own log line.
    serveur.routes.remove(QStringLiteral("/b.dat"));
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    const QString raison = QStringLiteral("Le fichier « ") + serveur.url(QStringLiteral("/b.dat"))
        + QStringLiteral(" » n'existe pas sur le serveur (erreur 404).");
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).startsWith(QStringLiteral("Erreur\r\nDownloadError\r\n") + raison));
    EXPECT_TRUE(banc.journal.lignes.contains(raison));

    // A second check on the same program, with the information file gone. The log is cleared
    // first, so only this check's lines are compared, the reason prefixed "Raison : ".
    serveur.routes.remove(QStringLiteral("/infos.fws"));
    banc.journal.lignes.clear();
    EXPECT_EQ(programme->verifieVersion(), MiseAJour::Issue::Terminee);
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"),
                           QStringLiteral("UdpateInformationsFileErrorMessage\r\n!"),
                           QStringLiteral("Raison : Le fichier « ") + serveur.url(QStringLiteral("/infos.fws"))
                               + QStringLiteral(" » n'existe pas sur le serveur (erreur 404).")}));
}
