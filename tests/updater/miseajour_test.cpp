// The program without its window: start-up checks and the version check.

#include "banc.h"

#include "updater/core/signature.h"
#include "updater/core/telechargeur.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sodium.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {
// This address is written into the version file by versionLocale, and it is the key under which
// tests give the fake client its body.
const QString infos = QStringLiteral("http://s/infos.fws");

// Writes Version.fws into the test folder with a VER line and an ADR line pointing at infos. Tests
// change the version to reach the no-update or update path.
void versionLocale(Banc &banc, const QString &version = QStringLiteral("3.7"))
{
    banc.ecrit(QStringLiteral("Version.fws"),
               script({QStringLiteral("VER ") + version, QStringLiteral("ADR ") + infos}));
}
}  // namespace

TEST(Demarrage, leMessageFixeSansFichierDeLangue)
{
    Banc banc;
    // With the language file gone, demarre returns LangueManquante. The message is then fixed
    // English text, because there is no file to read it from.
    QFile::remove(banc.chemin(QStringLiteral("QLL-Maj.lng")));
    EXPECT_EQ(banc.miseAJour().demarre(), MiseAJour::Demarrage::LangueManquante);
    EXPECT_EQ(MiseAJour::messageLangueManquante(),
              QStringLiteral("Error :\r\n\r\nCan not find the language file.\r\n\r\n\r\n"
                             "Please contact technical support of software."));
}

TEST(Demarrage, sansConfigurationLeMessageDuFichierDeLangue)
{
    // Banc(false) gives a folder without configuration. The message comes from the
    // ConfigurationFileError key of the language file.
    Banc banc(false);
    EXPECT_EQ(banc.miseAJour().demarre(), MiseAJour::Demarrage::ConfigurationManquante);
    EXPECT_EQ(banc.miseAJour().messageConfigurationManquante(), QStringLiteral("ConfigurationFileError\r\n!"));
}

TEST(Demarrage, laConfigurationDonneLeTitreEtLesTextes)
{
    Banc banc;
    // The test configuration sets the title and LOC. legende and accueil insert the title into
    // their language texts, and disponible is true once start-up is ready.
    ASSERT_EQ(banc.miseAJour().demarre(), MiseAJour::Demarrage::Pret);
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Quill"));
    EXPECT_EQ(banc.interprete().FichierVersion, banc.chemin(QStringLiteral("Version.fws")));
    EXPECT_EQ(banc.miseAJour().legende(), QStringLiteral("Caption Quill"));
    EXPECT_EQ(banc.miseAJour().accueil(), QStringLiteral("Welcome\r\nQuill"));
    EXPECT_TRUE(banc.miseAJour().disponible());
}

TEST(Verification, sansFichierDeVersionLeProgrammeSArrete)
{
    Banc banc;
    // No Version.fws is written here, so verifieVersion ends the program after one error box.
    // disponible stays true afterwards.
    banc.miseAJour().demarre();
    EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::FinDuProgramme);
    EXPECT_EQ(banc.boites.erreurs(), QStringList{QStringLiteral("VersionFileError\r\n!")});
    EXPECT_TRUE(banc.miseAJour().disponible());
}

TEST(Verification, sansMiseAJourLaSuiteDesMessages)
{
    // The server sends two scripts: one with no CMV, and one whose CMV names 3.7, the same as the
    // local version. Both must give the same journal.
    for (const QByteArray &corps : {script({QStringLiteral("TIT Serveur")}),
                                    script({QStringLiteral("CMV 3.7;d;http://s/Script.fws")})}) {
        Banc banc;
        versionLocale(banc);
        banc.client.corps[infos] = corps;
        banc.miseAJour().demarre();
        banc.journal.remplace(QStringLiteral("Welcome"));
        EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::Terminee);
        EXPECT_EQ(banc.journal.lignes,
                  (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"), MiseAJour::messageSansCle(),
                               QStringLiteral("UpdateInformationsFileFoundAndDownloadedMessage"),
                               QStringLiteral("UpdateInformationsFileScanMessage"),
                               QStringLiteral("NoUpdateAvailableMessage"),
                               QStringLiteral("UpdateInformationsFileEndScanMessage")}));
        // The temporary copy of the version file is removed after a normal check.
        EXPECT_FALSE(banc.existe(QStringLiteral("Version.fws.tmp")));
        EXPECT_TRUE(banc.miseAJour().disponible());
    }
}

TEST(Verification, fichierDInformationsIntrouvable)
{
    Banc banc;
    versionLocale(banc);
    // A stale Version.fws.tmp left from before must not stop the check.
    banc.ecrit(QStringLiteral("Version.fws.tmp"), "ancien");
    banc.miseAJour().demarre();
    // A missing information file is logged with its reason, here the fake 404. It ends as
    // Terminee, not FinDuProgramme.
    EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::Terminee);
    EXPECT_EQ(banc.journal.lignes, (QStringList{QStringLiteral("UpdateInformationsFileResearchMessage"),
                                                MiseAJour::messageSansCle(),
                                                QStringLiteral("UdpateInformationsFileErrorMessage\r\n!"),
                                                QStringLiteral("Raison : 404")}));
    EXPECT_TRUE(banc.miseAJour().disponible());
}

TEST(Verification, uneErreurDeScriptFinitParUpdateFailed)
{
    Banc banc;
    versionLocale(banc);
    // 3.8 differs from the local 3.7, so the nested script is requested. Its address has no body,
    // so the run ends with UpdateFailedErrorMessage instead of the no-update message.
    banc.client.corps[infos] = script({QStringLiteral("CMV 3.8;d;http://s/absent.fws")});
    banc.miseAJour().demarre();
    EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::Terminee);
    EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateFailedErrorMessage"));
    EXPECT_FALSE(banc.journal.lignes.contains(QStringLiteral("NoUpdateAvailableMessage")));
}

TEST(Verification, offFinitLeProgrammeApresLaVerification)
{
    Banc banc;
    versionLocale(banc);
    banc.client.corps[infos] = script({QStringLiteral("OFF")});
    banc.miseAJour().demarre();
    // OFF in the downloaded script turns the result into FinDuProgramme. The temporary file is
    // still removed.
    EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::FinDuProgramme);
    EXPECT_FALSE(banc.existe(QStringLiteral("Version.fws.tmp")));
}

TEST(Verification, unLocTelechargeNeDetournePasLaSuppressionDuFichierTemporaire)
{
    Banc banc;
    versionLocale(banc);
    QFile cible(banc.dehors(QStringLiteral("x.tmp")));
    ASSERT_TRUE(cible.open(QIODevice::WriteOnly));
    cible.close();
    // The downloaded script points LOC at a file outside the program folder. Cleanup must still
    // delete the program folder's own Version.fws.tmp and leave x.tmp beside the LOC target
    // untouched.
    banc.client.corps[infos] = script({QStringLiteral("LOC ") + banc.dehors(QStringLiteral("x"))});
    banc.miseAJour().demarre();
    banc.miseAJour().verifieVersion();
    EXPECT_TRUE(QFileInfo::exists(banc.dehors(QStringLiteral("x.tmp"))));
    EXPECT_FALSE(banc.existe(QStringLiteral("Version.fws.tmp")));
}

TEST(Verification, leResteDUnScriptLocalInterrompuNeTournePasAvecLeTelecharge)
{
    Banc banc;
    // The local version script stops at the unknown "zzz". Its "TIT Reste" must stay unrun even
    // after the downloaded script runs, so Titre keeps the configuration's "Quill".
    banc.ecrit(QStringLiteral("Version.fws"),
               script({QStringLiteral("VER 3.7"), QStringLiteral("ADR ") + infos, QStringLiteral("zzz"),
                       QStringLiteral("TIT Reste")}));
    banc.client.corps[infos] = script({QStringLiteral("VER 3.7")});
    banc.miseAJour().demarre();
    banc.miseAJour().verifieVersion();
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Quill"));
}

TEST(Verification, lesDrapeauxSontRemisAZeroAChaqueVerification)
{
    Banc banc;
    versionLocale(banc);
    // The first check fails on an unknown command. The second, with a valid script, must start
    // from cleared flags and reach the end-of-scan message.
    banc.client.corps[infos] = script({QStringLiteral("zzz")});
    banc.miseAJour().demarre();
    banc.miseAJour().verifieVersion();
    EXPECT_TRUE(banc.interprete().EchecMiseAJour);
    banc.client.corps[infos] = script({QStringLiteral("TIT ok")});
    banc.miseAJour().verifieVersion();
    EXPECT_FALSE(banc.interprete().EchecMiseAJour);
    EXPECT_EQ(banc.journal.lignes.last(), QStringLiteral("UpdateInformationsFileEndScanMessage"));
}

// Signatures, with the downloads served from memory.
class Signature : public ::testing::Test
{
protected:
    // Each test gets a fresh Ed25519 key pair. sodium_init returns a negative value only when it
    // fails.
    void SetUp() override
    {
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publique, secrete);
    }
    // Returns a detached signature of crypto_sign_BYTES bytes over message, made with the
    // fixture's secret key.
    QByteArray signe(const QByteArray &message) const
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), secrete);
        return sig;
    }
    // The public key as lowercase hex, one of the text forms depuisTexte accepts.
    QString clePublique() const
    {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(publique), sizeof publique).toHex());
    }
    unsigned char publique[crypto_sign_PUBLICKEYBYTES];
    unsigned char secrete[crypto_sign_SECRETKEYBYTES];
};

TEST_F(Signature, laCleSeLitEnHexadecimalOuEnBase64)
{
    const QByteArray brut(reinterpret_cast<const char *>(publique), sizeof publique);
    // The key is read from hex, or from base64 followed by a newline. Text in neither form is
    // Illisible.
    EXPECT_EQ(CleVerification::depuisTexte(clePublique()).etat(), CleVerification::Etat::Valide);
    EXPECT_EQ(CleVerification::depuisTexte(QString::fromLatin1(brut.toBase64()) + u'\n').etat(),
              CleVerification::Etat::Valide);
    EXPECT_EQ(CleVerification::depuisTexte(QStringLiteral("n'importe quoi")).etat(), CleVerification::Etat::Illisible);
    // The PEM file of "openssl pkey -pubout": an Ed25519 SubjectPublicKeyInfo.
    const QByteArray der = QByteArray::fromHex("302a300506032b6570032100") + brut;
    const QString pem = QStringLiteral("-----BEGIN PUBLIC KEY-----\n") + QString::fromLatin1(der.toBase64())
        + QStringLiteral("\n-----END PUBLIC KEY-----\n");
    const CleVerification cle = CleVerification::depuisTexte(pem);
    ASSERT_EQ(cle.etat(), CleVerification::Etat::Valide);
    EXPECT_TRUE(cle.verifie("m", signe("m")));
    // Another algorithm's key (X25519, same length) is no Ed25519 key.
    const QByteArray x25519 = QByteArray::fromHex("302a300506032b656e032100") + brut;
    EXPECT_EQ(CleVerification::depuisTexte(QStringLiteral("-----BEGIN PUBLIC KEY-----\n")
                                           + QString::fromLatin1(x25519.toBase64())
                                           + QStringLiteral("\n-----END PUBLIC KEY-----\n"))
                  .etat(),
              CleVerification::Etat::Illisible);
    // A key file path that does not exist gives Absente, not Illisible.
    EXPECT_EQ(CleVerification::depuisFichier(QStringLiteral("/nulle/part/QLL-Maj.pub")).etat(),
              CleVerification::Etat::Absente);
}

TEST_F(Signature, seulUnFichierSigneRemplaceLaCible)
{
    const CleVerification cle = CleVerification::depuisTexte(clePublique());
    const QByteArray bon = "VER 3.8\r\n";
    const QString adresse = QStringLiteral("http://s/v.fws");
    const Provenance provenance{QStringLiteral("\\v.fws"), QStringLiteral("3.8")};
    // messageSigne ties the signature to the address, the provenance (file path and version) and
    // the body. Each row below changes exactly one of these, or the signature itself.
    const auto signePour = [&](const QString &url, const Provenance &p, const QByteArray &corps) {
        return signe(CleVerification::messageSigne(url, p, corps));
    };
    struct Cas
    {
        const char *nom;
        QByteArray signature;
        bool avecSignature;
        bool ok;
    };
    const Cas cas[] = {
        {"signé", signePour(adresse, provenance, bon), true, true},
        {"sans signature", {}, false, false},
        {"signature d'un autre contenu", signePour(adresse, provenance, "VER 9.9\r\n"), true, false},
        {"signature tronquée", signePour(adresse, provenance, bon).left(63), true, false},
        {"signature des seuls octets", signe(bon), true, false},
        {"signé pour une autre adresse", signePour(QStringLiteral("http://s/w.fws"), provenance, bon), true, false},
        {"signé pour un autre fichier", signePour(adresse, {QStringLiteral("\\w.fws"), QStringLiteral("3.8")}, bon),
         true, false},
        {"signé pour une autre version", signePour(adresse, {QStringLiteral("\\v.fws"), QStringLiteral("3.7")}, bon),
         true, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        quill::test::Dossier dossier;
        const QString cible = dossier.ecrit(QStringLiteral("v.fws"), "ancien");
        FakeClient client;
        client.corps[QStringLiteral("http://s/v.fws")] = bon;
        // The signature is fetched from the file's address with ".sig" added. In the unsigned row
        // that address has no body.
        if (c.avecSignature)
            client.corps[QStringLiteral("http://s/v.fws.sig")] = c.signature;
        Telechargeur telechargeur(client, nullptr, cle);
        // The line end that a script saved with LF line ends leaves is no part of the address.
        const Telechargeur::Resultat r = telechargeur.telechargeFichier(adresse + u'\n', cible, provenance);
        // Every refusal must be flagged as signatureRefusee and must leave "ancien" in place. The
        // folder must still hold exactly one file, so no temporary copy remains.
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.signatureRefusee, !c.ok);
        EXPECT_EQ(dossier.lit(QStringLiteral("v.fws")), c.ok ? bon : QByteArray("ancien"));
        EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(Signature, laVerificationEnUnePasseRendLeVerdictDeLibsodium)
{
    // The file is checked as it is read back, in blocks; the verdict must be
    // libsodium's over the whole message, for honest and forged signatures.
    const CleVerification cle = CleVerification::depuisTexte(clePublique());
    // verifieFlux takes the leading bytes in memory and reads the rest from the device. Its
    // verdict must match verifie over the joined bytes.
    const auto enUnePasse = [&](const QByteArray &debut, const QByteArray &suite, const QByteArray &sig) {
        QBuffer fichier;
        fichier.setData(suite);
        fichier.open(QIODevice::ReadOnly);
        return cle.verifieFlux(debut, fichier, sig);
    };
    // The order of the group: S + L is the same scalar, not canonical.
    const QByteArray ordre = QByteArray::fromHex("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
    // Adds the group order to S, the last 32 bytes, as a little-endian number with carry. Each
    // byte keeps the low 8 bits of the sum and passes the rest on, and any carry out of the top
    // byte is dropped.
    const auto plusOrdre = [&](QByteArray sig) {
        int retenue = 0;
        for (int i = 0; i < 32; ++i) {
            const int somme = quint8(sig[32 + i]) + quint8(ordre[i]) + retenue;
            sig[32 + i] = char(somme & 0xff);
            retenue = somme >> 8;
        }
        return sig;
    };
    const QByteArray identite = QByteArray::fromHex("0100000000000000000000000000000000000000000000000000000000000000");
    // The sizes cover an empty file and lengths just around 64 and 65536 bytes.
    for (const int taille : {0, 1, 63, 64, 65, 65536, 65537, 300000}) {
        SCOPED_TRACE(taille);
        QByteArray fichier(taille, '\0');
        randombytes_buf(fichier.data(), size_t(fichier.size()));
        const QByteArray debut = CleVerification::manifeste(QStringLiteral("http://s/f"), {});
        const QByteArray bonne = signe(debut + fichier);
        EXPECT_TRUE(enUnePasse(debut, fichier, bonne));
        EXPECT_TRUE(cle.verifie(debut + fichier, bonne));
        // One extra byte after the signed content must make the signature fail.
        QByteArray autre = fichier + 'x';
        EXPECT_FALSE(enUnePasse(debut, autre, bonne));
        // Bits 0, 7 and 255 lie in R, the first 32 bytes, and bits 256, 300 and 511 lie in S. For
        // example, bit 300 flips bit 4 of byte 37.
        for (const int bit : {0, 7, 255, 256, 300, 511}) {
            QByteArray abimee = bonne;
            abimee[bit / 8] = char(abimee[bit / 8] ^ (1 << (bit % 8)));
            EXPECT_EQ(enUnePasse(debut, fichier, abimee), cle.verifie(debut + fichier, abimee)) << bit;
            EXPECT_FALSE(enUnePasse(debut, fichier, abimee)) << bit;
        }
        EXPECT_FALSE(enUnePasse(debut, fichier, plusOrdre(bonne)));
        EXPECT_FALSE(cle.verifie(debut + fichier, plusOrdre(bonne)));
        // R of small order, S zero: the forgery that works for any message
        // under a weak check.
        EXPECT_FALSE(enUnePasse(debut, fichier, identite + QByteArray(32, '\0')));
        // An all-zero signature must also be refused.
        EXPECT_FALSE(enUnePasse(debut, fichier, QByteArray(64, '\0')));
    }
    // A key of small order (the identity) accepts nothing.
    const CleVerification faible = CleVerification::depuisTexte(QString::fromLatin1(identite.toHex()));
    QBuffer vide;
    vide.open(QIODevice::ReadOnly);
    EXPECT_FALSE(faible.verifieFlux(QByteArray(), vide, identite + QByteArray(32, '\0')));
}

TEST_F(Signature, uneEcoleQuiExigeUneCleNeTelechargeRienSansElle)
{
    // "SIG OBLIGATOIRE" in QLL-Maj.cfg: without QLL-Maj.pub nothing is
    // fetched; with it, signed updates pass. A downloaded script cannot set it.
    Banc banc;
    // The argument is accepted in lowercase, and the configuration's LOC still points at
    // Version.fws.
    banc.ecrit(QStringLiteral("QLL-Maj.cfg"), script({QStringLiteral("TIT Quill"), QStringLiteral("SIG obligatoire"),
                                                     QStringLiteral("LOC \\Version.fws")}));
    versionLocale(banc);
    banc.client.corps[infos] = script({QStringLiteral("TIT Serveur")});
    ASSERT_EQ(banc.miseAJour().demarre(), MiseAJour::Demarrage::Pret);
    EXPECT_TRUE(banc.boites.boites.isEmpty());
    banc.miseAJour().verifieVersion();
    // Without the key file, the journal holds three lines and the second one explains the SIG
    // OBLIGATOIRE refusal. No request is made, and the no-key warning is not written.
    ASSERT_EQ(banc.journal.lignes.size(), 3);
    EXPECT_TRUE(banc.journal.lignes[1].startsWith(QStringLiteral("Cette installation n'accepte que des mises à jour "
                                                                 "signées (SIG OBLIGATOIRE dans QLL-Maj.cfg)")));
    EXPECT_FALSE(banc.journal.lignes.contains(MiseAJour::messageSansCle()));
    EXPECT_TRUE(banc.client.demandes.isEmpty());

    Banc avecCle;
    avecCle.ecrit(QStringLiteral("QLL-Maj.cfg"), script({QStringLiteral("SIG OBLIGATOIRE"), QStringLiteral("LOC \\Version.fws")}));
    avecCle.ecrit(QStringLiteral("QLL-Maj.pub"), clePublique().toLatin1());
    versionLocale(avecCle);
    const QByteArray corps = script({QStringLiteral("TIT Serveur")});
    avecCle.client.corps[infos] = corps;
    // The information file is signed with an empty provenance, and its signature is served at the
    // ".sig" address.
    avecCle.client.corps[infos + QStringLiteral(".sig")] = signe(CleVerification::messageSigne(infos, {}, corps));
    avecCle.miseAJour().demarre();
    EXPECT_TRUE(avecCle.miseAJour().telechargeur().cleExigee());
    avecCle.miseAJour().verifieVersion();
    EXPECT_EQ(avecCle.interprete().Titre, QStringLiteral("Serveur"));

    // "SIG NON" and a bare "SIG" are errors even in a local script, and neither turns on the key
    // requirement.
    for (const QString &ligne : {QStringLiteral("SIG NON"), QStringLiteral("SIG")}) {
        Banc mal;
        mal.lance({ligne, QStringLiteral("TIT Jamais")}, Origine::Locale);
        EXPECT_EQ(mal.boites.erreurs().size(), 1) << ligne.toStdString();
        EXPECT_FALSE(mal.miseAJour().telechargeur().cleExigee());
    }
    Banc serveur;
    // A downloaded script cannot require a key. It gets one error and cleExigee stays false.
    serveur.lance({QStringLiteral("SIG OBLIGATOIRE")}, Origine::Telechargee);
    EXPECT_EQ(serveur.boites.erreurs().size(), 1);
    EXPECT_FALSE(serveur.miseAJour().telechargeur().cleExigee());
}

TEST_F(Signature, uneCleIllisibleRefuseTout)
{
    Banc banc;
    // A key file that exists but cannot be read must stop every download. That holds even with a
    // signature available.
    banc.ecrit(QStringLiteral("QLL-Maj.pub"), "abimée");
    versionLocale(banc);
    banc.client.corps[infos] = script({QStringLiteral("TIT x")});
    banc.client.corps[infos + QStringLiteral(".sig")] = QByteArray(64, 'x');
    banc.miseAJour().demarre();
    banc.miseAJour().verifieVersion();
    // The fault is this computer's key file, not the publisher's signature.
    ASSERT_EQ(banc.journal.lignes.size(), 3);
    EXPECT_TRUE(banc.journal.lignes[1].startsWith(QStringLiteral("Le fichier de clé « QLL-Maj.pub » de cet ordinateur "
                                                                 "est illisible")));
    // The run ends in UpdateFailedErrorMessage before any request, so the title stays "Quill".
    EXPECT_EQ(banc.journal.lignes[2], QStringLiteral("UpdateFailedErrorMessage"));
    EXPECT_TRUE(banc.client.demandes.isEmpty());
    EXPECT_EQ(banc.interprete().Titre, QStringLiteral("Quill"));
}

TEST(Telechargement, laTailleMaximaleEstRespectee)
{
    quill::test::Dossier dossier;
    FakeClient client;
    client.corps[QStringLiteral("http://s/gros")] = QByteArray(101, 'x');
    // The fourth argument caps a download at 100 bytes.
    Telechargeur telechargeur(client, nullptr, CleVerification(), 100);
    // A 101-byte body is refused, and no file is created at the destination.
    EXPECT_FALSE(telechargeur.telechargeFichier(QStringLiteral("http://s/gros"), dossier.chemin(QStringLiteral("g"))).ok);
    EXPECT_FALSE(dossier.existe(QStringLiteral("g")));
    const Telechargeur::Resultat r =
        telechargeur.telechargeFichier(QStringLiteral("http://s/gros"), dossier.chemin(QStringLiteral("absent/g")));
    EXPECT_FALSE(r.ok);
    // A missing destination folder is reported with native separators in the detail text.
    EXPECT_EQ(r.detail, QStringLiteral("Le dossier de destination « %1 » n'existe pas.")
                            .arg(QDir::toNativeSeparators(dossier.chemin(QStringLiteral("absent")))));
}

// A version file whose last line ends with LF alone (an editor's own line end).
TEST(Verification, uneFinDeLigneLfDansLeFichierDeVersionEstOtee)
{
    // In both orders the last line ends with a lone LF. Without stripping it, VER would read "3.7"
    // plus LF, or ADR would carry the LF into the address.
    for (const QByteArray &version : {QByteArray("VER 3.7\r\nADR http://s/infos.fws\n"),
                                      QByteArray("ADR http://s/infos.fws\r\nVER 3.7\n")}) {
        SCOPED_TRACE(version.toStdString());
        Banc banc;
        banc.ecrit(QStringLiteral("Version.fws"), version);
        banc.client.corps[infos] = script({QStringLiteral("CMV 3.7;x;http://s/Script.fws")});
        banc.miseAJour().demarre();
        EXPECT_EQ(banc.miseAJour().verifieVersion(), MiseAJour::Issue::Terminee);
        EXPECT_TRUE(banc.boites.boites.isEmpty());
        // The first four journal lines are skipped. The rest must be the no-update pair, because
        // the CMV version 3.7 equals the local one once the LF is stripped.
        EXPECT_EQ(banc.journal.lignes.mid(4), (QStringList{QStringLiteral("NoUpdateAvailableMessage"),
                                                           QStringLiteral("UpdateInformationsFileEndScanMessage")}));
    }
}
