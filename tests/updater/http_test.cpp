// Downloads against a real HTTP server on 127.0.0.1, started by the test.

#include "banc.h"
#include "serveurtest.h"

#include "clienthttpqt.h"
#include "processusqt.h"
#include "telechargeur.h"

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

QByteArray contenu(int taille)
{
    QByteArray octets(taille, '\0');
    for (int i = 0; i < taille; ++i)
        octets[i] = static_cast<char>('a' + i % 26);
    return octets;
}

struct Recu
{
    ReponseHttp reponse;
    QByteArray corps;
};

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
    EXPECT_TRUE(tete.startsWith("GET /f.bin HTTP/1.1"));
    EXPECT_TRUE(tete.contains("User-Agent: Fetchwell\r\n"));
    EXPECT_TRUE(tete.contains("Cache-Control: no-cache"));

    EXPECT_EQ(progression.maximums, QList<qint64>{10000});
    ASSERT_GE(progression.valeurs.size(), 7);
    EXPECT_EQ(progression.valeurs.first(), 0);
    EXPECT_EQ(progression.valeurs.last(), 0);
    EXPECT_EQ(progression.valeurs[progression.valeurs.size() - 2], 10000);
    for (qsizetype i = 1; i + 1 < progression.valeurs.size(); ++i) {
        const qint64 bloc = progression.valeurs[i] - progression.valeurs[i - 1];
        EXPECT_GT(bloc, 0);
        EXPECT_LE(bloc, 2048);
    }
}

TEST(Http, lesEchecs)
{
    struct Cas
    {
        const char *nom;
        ServeurTest::Route route;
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
    bloque.bloque = true;
    ServeurTest::Route plusCourt;
    plusCourt.corps = contenu(6000);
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
    EXPECT_FALSE(recupere(serveur, QStringLiteral("/boucle")).reponse.ok);
    // The request and five redirects; Qt may send a request once more when
    // the server closed the connection under it.
    EXPECT_GE(serveur.requetes.size(), 6);
    EXPECT_LE(serveur.requetes.size(), 12);
}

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

TEST(Http, unCorpsVideAvecLongueurZeroReussit)
{
    ServeurTest serveur;
    serveur.routes[QStringLiteral("/vide")].corps = QByteArray();
    const Recu recu = recupere(serveur, QStringLiteral("/vide"));
    EXPECT_TRUE(recu.reponse.ok);
    EXPECT_TRUE(recu.corps.isEmpty());
}

TEST(Http, lesAdressesInvalidesEchouentSansReseau)
{
    ClientHttpQt client(false, 400);
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    for (const char *adresse : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "pas une adresse"})
        EXPECT_FALSE(client.recupere(QString::fromLatin1(adresse), tampon, 100, nullptr).ok) << adresse;
}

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
        ASSERT_TRUE(serveur.ecoute());
        banc.ecrit(QStringLiteral("Version.fws"),
                   script({QStringLiteral("VER 3.7"), QStringLiteral("ADR ") + serveur.url(QStringLiteral("/infos.fws"))}));
        const QString outil = banc.ecrit(QStringLiteral("outil.sh"),
                                         "#!/bin/sh\nsleep 0.3\necho \"$1\" > \"$(dirname \"$0\")/Donnees/fait.txt\"\n");
        QFile::setPermissions(outil, QFile::permissions(outil) | QFileDevice::ExeOwner);
        sert(QStringLiteral("/infos.fws"),
             script({QStringLiteral("CMV 3.8;Nouveaux sons%PTV% corrections;")
                     + serveur.url(QStringLiteral("/Script.fws"))}));
        sert(QStringLiteral("/Script.fws"),
             script({QStringLiteral("MKD \\Donnees"),
                     QStringLiteral("DWN ") + serveur.url(QStringLiteral("/a.txt")) + QStringLiteral(";\\Donnees\\a.txt"),
                     QStringLiteral("DWN ") + serveur.url(QStringLiteral("/b.dat")) + QStringLiteral(";\\b.dat"),
                     QStringLiteral("EXE WAIT:\\outil.sh termine"), QStringLiteral("MSG Fini")}));
        sert(QStringLiteral("/a.txt"), "premier fichier");
        sert(QStringLiteral("/b.dat"), contenu(7000));
    }

    void sert(const QString &chemin, const QByteArray &corps) { serveur.routes[chemin].corps = corps; }

    // Signs every route with a new key and installs the key beside the program.
    void signeTout()
    {
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publique, secrete);
        const auto routes = serveur.routes;
        for (auto it = routes.cbegin(); it != routes.cend(); ++it)
            sert(it.key() + QStringLiteral(".sig"), signe(it->corps));
        banc.ecrit(QStringLiteral("QLL-Maj.pub"),
                   QByteArray(reinterpret_cast<const char *>(publique), sizeof publique).toHex());
    }

    QByteArray signe(const QByteArray &message) const
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), secrete);
        return sig;
    }

    MiseAJour::Issue verifie()
    {
        programme = banc.construit(client, processus);
        EXPECT_EQ(programme->demarre(), MiseAJour::Demarrage::Pret);
        return programme->verifieVersion();
    }

    void attendsReussite()
    {
        EXPECT_TRUE(banc.boites.erreurs().isEmpty()) << banc.boites.erreurs().join(u'|').toStdString();
        EXPECT_EQ(banc.lit(QStringLiteral("Donnees/a.txt")), QByteArray("premier fichier"));
        EXPECT_EQ(banc.lit(QStringLiteral("b.dat")), contenu(7000));
        // The program had ended before the script went on.
        EXPECT_EQ(banc.lit(QStringLiteral("Donnees/fait.txt")), QByteArray("termine\n"));
        EXPECT_EQ(banc.boites.informations().last(), QStringLiteral("Fini"));
        EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
        EXPECT_FALSE(banc.existe(QStringLiteral("Version.fws.tmp")));
        EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateInformationsFileEndScanMessage"));
        EXPECT_TRUE(banc.journal.lignes.contains(QStringLiteral("UpdateFinished")));
        EXPECT_TRUE(programme->disponible());
    }

    ServeurTest serveur;
    Banc banc;
    ClientHttpQt client{false, 2000};
    ProcessusQt processus;
    std::unique_ptr<MiseAJour> programme;
    unsigned char publique[crypto_sign_PUBLICKEYBYTES];
    unsigned char secrete[crypto_sign_SECRETKEYBYTES];
};

TEST_F(MiseAJourComplete, sansCleLaMiseAJourSeFaitEtLeJournalDitQuElleNEstPasVerifiee)
{
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    attendsReussite();
    EXPECT_EQ(banc.boites.informations().first(), QStringLiteral("Found Quill\r\nNouveaux sons; corrections"));
    EXPECT_EQ(banc.journal.lignes,
              (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"),
                           QStringLiteral("UpdateInformationsFileFoundAndDownloadedMessage"),
                           QStringLiteral("UpdateInformationsFileScanMessage"), QStringLiteral("UpdateFound Quill"),
                           QStringLiteral("Updating\r\n!"), QStringLiteral("UnverifiedUpdateMessage"),
                           QStringLiteral("CreateDirectory"), QStringLiteral("DirectoryCreated"),
                           QStringLiteral("DownloadMessage\r\n!"), QStringLiteral("EndDownloadMessage"),
                           QStringLiteral("DownloadMessage\r\n!"), QStringLiteral("EndDownloadMessage"),
                           QStringLiteral("UpdateFinished"), QStringLiteral("UpdateInformationsFileEndScanMessage")}));
}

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
    sert(QStringLiteral("/Script.fws"), serveur.routes[QStringLiteral("/Script.fws")].corps
                                            + "EXE sh -c \"touch /tmp/qllmaj-pirate\"\r\n");
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).startsWith(QStringLiteral("Erreur\r\nSignatureError\r\nCMV 3.8;")));
    EXPECT_FALSE(banc.existe(QStringLiteral("Donnees")));
    EXPECT_FALSE(banc.existe(QStringLiteral("Script.fws")));
    EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateFailedErrorMessage"));
}

TEST_F(MiseAJourComplete, avecCleUnFichierFalsifieEstRefuseEtNeRemplaceRien)
{
    signeTout();
    banc.ecrit(QStringLiteral("b.dat"), "installe");
    sert(QStringLiteral("/b.dat"), "autre chose");
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    ASSERT_EQ(banc.boites.erreurs().size(), 1);
    EXPECT_TRUE(banc.boites.erreurs().at(0).contains(QStringLiteral("SignatureError\r\nDWN ")));
    EXPECT_EQ(banc.lit(QStringLiteral("b.dat")), QByteArray("installe"));
    EXPECT_FALSE(banc.existe(QStringLiteral("Donnees/fait.txt")));
}

TEST_F(MiseAJourComplete, avecCleUnFichierDInformationsNonSigneEstRefuse)
{
    signeTout();
    serveur.routes.remove(QStringLiteral("/infos.fws.sig"));
    EXPECT_EQ(verifie(), MiseAJour::Issue::Terminee);
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"),
                                                QStringLiteral("SignatureError"),
                                                QStringLiteral("UpdateFailedErrorMessage")}));
    EXPECT_TRUE(banc.boites.boites.isEmpty());
}
