// QLL-Maj against a real HTTP/1.1 server process with keep-alive
// (serveur_http.py): redirects as schools' servers and captive portals send
// them, a compressed answer that was not asked for, a download refused while
// the server goes on sending, a proxy that asks for a password, a full disk.

#include "banc.h"

#include "updater/core/clienthttpqt.h"
#include "updater/core/telechargeur.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

using namespace qllmaj;
using namespace qllmaj::test;

namespace {

class ServeurPython
{
public:
    ServeurPython()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return;
        m_processus.start(python, {QStringLiteral(QUILL_TEST_DATA "/../updater/serveur_http.py")});
        if (!m_processus.waitForStarted(5000))
            return;
        while (!m_processus.canReadLine() && m_processus.waitForReadyRead(5000)) {
        }
        m_port = m_processus.readLine().trimmed().toInt();
    }
    ~ServeurPython()
    {
        if (m_processus.state() != QProcess::NotRunning) {
            m_processus.kill();
            m_processus.waitForFinished(3000);
        }
    }
    bool pret() const { return m_port > 0; }
    QString url(const QString &chemin) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(chemin); }

private:
    QProcess m_processus;
    int m_port = 0;
};

#define SERVEUR_OU_SAUTE(serveur)                                                          \
    ServeurPython serveur;                                                                 \
    if (!serveur.pret())                                                                   \
        GTEST_SKIP() << "python3 manque : scripts/install-deps.sh l'installe";

QByteArray contenu(int taille)
{
    QByteArray octets(taille, '\0');
    for (int i = 0; i < taille; ++i)
        octets[i] = static_cast<char>('a' + i % 26);
    return octets;
}

ReponseHttp recupere(ClientHttpQt &client, const QString &url, QByteArray *corps = nullptr,
                     qint64 tailleMax = 1 << 20)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    const ReponseHttp reponse = client.recupere(url, tampon, tailleMax, nullptr);
    if (corps)
        *corps = tampon.data();
    return reponse;
}

double residentMo()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs.at(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace

TEST(Reseau, lesRedirectionsReussissentAChaqueFois)
{
    // Qt 6.4 may join the redirect's Content-Length to the final one
    // ("69, 5000") on a kept-alive connection: 9 of 50 such downloads once
    // failed with "plus que la taille annoncée".
    SERVEUR_OU_SAUTE(serveur);
    ClientHttpQt client(false, 5000);
    for (const char *forme : {"/redirige/5000", "/portail/5000"}) {
        for (int i = 0; i < 50; ++i) {
            QByteArray corps;
            const ReponseHttp reponse = recupere(client, serveur.url(QString::fromLatin1(forme)), &corps);
            ASSERT_TRUE(reponse.ok) << forme << " #" << i << " : " << reponse.erreur.toStdString();
            ASSERT_EQ(corps, contenu(5000)) << forme << " #" << i;
        }
    }
}

TEST(Reseau, chaqueEchecDitSaVraieRaison)
{
    SERVEUR_OU_SAUTE(serveur);
    ClientHttpQt client(false, 5000);
    QByteArray corps;
    // Compressed bytes would be installed as the program itself.
    ReponseHttp reponse = recupere(client, serveur.url(QStringLiteral("/gzip/20000")), &corps);
    EXPECT_FALSE(reponse.ok);
    EXPECT_EQ(reponse.erreur, QStringLiteral("Le serveur a envoyé le fichier compressé (gzip) au lieu du fichier "
                                             "lui-même : il est refusé."));
    reponse = recupere(client, serveur.url(QStringLiteral("/boucle")));
    EXPECT_FALSE(reponse.ok);
    EXPECT_TRUE(reponse.erreur.startsWith(QStringLiteral("Le serveur renvoie d'adresse en adresse sans fin (plus de 5 "
                                                         "redirections)")))
        << reponse.erreur.toStdString();
}

TEST(Reseau, unProxyQuiDemandeUnMotDePasseLeDit)
{
    SERVEUR_OU_SAUTE(serveur);
    // The desktop's proxy setting, as a school sets it.
    qputenv("http_proxy", serveur.url(QString()).toLatin1());
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    ClientHttpQt client(true, 5000);
    const ReponseHttp reponse = recupere(client, QStringLiteral("http://maj.quill-classe.fr/infos.fws"));
    qunsetenv("http_proxy");
    EXPECT_FALSE(reponse.ok);
    EXPECT_TRUE(reponse.erreur.startsWith(QStringLiteral("Le proxy du réseau demande un mot de passe (erreur 407)")))
        << reponse.erreur.toStdString();
}

TEST(Reseau, unTelechargementRefuseEstInterrompu)
{
    // A 2 GB answer refused as too big: while the error box is open, nothing
    // more comes in. It once went on into memory, 1.9 GB after 20 s. The
    // download runs in a handler of the window's event loop and the box has
    // its own, as in the program.
    SERVEUR_OU_SAUTE(serveur);
    ClientHttpQt client(false, 5000);
    const double avant = residentMo();
    ReponseHttp reponse;
    QByteArray envoye, envoyeEnsuite;
    double pendantLaBoite = 0;
    QEventLoop fenetre;
    QTimer::singleShot(0, &fenetre, [&] {
        reponse = recupere(client, serveur.url(QStringLiteral("/enorme")), nullptr, 256 << 20);
        QEventLoop boite;
        QTimer::singleShot(1500, &boite, &QEventLoop::quit);
        boite.exec();
        pendantLaBoite = residentMo() - avant;
        recupere(client, serveur.url(QStringLiteral("/envoye")), &envoye);
        QTimer::singleShot(500, &boite, &QEventLoop::quit);
        boite.exec();
        recupere(client, serveur.url(QStringLiteral("/envoye")), &envoyeEnsuite);
        fenetre.quit();
    });
    fenetre.exec();
    EXPECT_FALSE(reponse.ok);
    EXPECT_EQ(reponse.erreur, QStringLiteral("Le fichier est trop gros."));
    EXPECT_FALSE(envoye.isEmpty());
    EXPECT_EQ(envoye, envoyeEnsuite) << "the server still sends";
    EXPECT_LT(envoye.toLongLong(), 64LL << 20);
    EXPECT_LT(pendantLaBoite, 32.0);
}

TEST(Reseau, unDisquePleinLeDit)
{
    // A real small file system, full before the end of the download.
    if (::geteuid() != 0)
        GTEST_SKIP() << "monter un petit système de fichiers demande root";
    SERVEUR_OU_SAUTE(serveur);
    quill::test::Dossier dossier;
    const QByteArray point = QFile::encodeName(dossier.chemin(QStringLiteral("petit")));
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(point)));
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "tmpfs ne peut pas être monté ici";
    {
        ClientHttpQt client(false, 5000);
        Telechargeur telechargeur(client, nullptr, CleVerification());
        const QString cible = QString::fromLocal8Bit(point) + QStringLiteral("/sons.zip");
        const Telechargeur::Resultat resultat = telechargeur.telechargeFichier(serveur.url(QStringLiteral("/fichier/3000000")), cible);
        EXPECT_FALSE(resultat.ok);
        EXPECT_TRUE(resultat.detail.startsWith(QStringLiteral("Le disque est plein : il n'y a plus de place dans")))
            << resultat.detail.toStdString();
        EXPECT_FALSE(QFile::exists(cible));
        EXPECT_TRUE(QDir(QString::fromLocal8Bit(point)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    ::umount(point.constData());
}
