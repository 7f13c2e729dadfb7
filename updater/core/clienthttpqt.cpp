#include "updater/core/clienthttpqt.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace qllmaj {

namespace {
// Names that never reach a server: an address left as the example it was.
bool estAdresseExemple(const QString &hote)
{
    for (const char *domaine : {"example", "invalid", "test"}) {
        const QLatin1String d(domaine);
        if (hote == d || hote.endsWith(u'.' + d) || hote == QLatin1String("example.com")
            || hote.endsWith(QLatin1String(".example.com")))
            return true;
    }
    return false;
}

QString raisonReseau(const QNetworkReply &r)
{
    const QString hote = r.url().host();
    switch (r.error()) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Le serveur « %1 » est introuvable : vérifiez l'adresse et la connexion à Internet.")
            .arg(hote);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Le serveur « %1 » a refusé la connexion.").arg(hote);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Le serveur « %1 » a fermé la connexion avant la fin.").arg(hote);
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Le serveur « %1 » ne répond plus.").arg(hote);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("La connexion sécurisée avec « %1 » a échoué (certificat refusé).").arg(hote);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Le proxy du réseau a refusé la demande (%1).").arg(r.errorString());
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Le serveur renvoie vers une adresse non sécurisée (http) : refusé.");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Le serveur renvoie d'adresse en adresse sans fin.");
    default:
        return QStringLiteral("Erreur du réseau : %1").arg(r.errorString());
    }
}
}  // namespace

ClientHttpQt::ClientHttpQt(bool proxySysteme, int delaiMs) : m_delaiMs(delaiMs)
{
    if (proxySysteme)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    else
        m_reseau.setProxy(QNetworkProxy::NoProxy);
}

ReponseHttp ClientHttpQt::recupere(const QString &url, QIODevice &sortie, qint64 tailleMax,
                                   Progression *progression)
{
    ReponseHttp reponse;
    const QUrl adresse(url, QUrl::StrictMode);
    const QString schema = adresse.scheme().toLower();
    if (!adresse.isValid() || adresse.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        reponse.erreur = url.isEmpty() ? QStringLiteral("Aucune adresse n'est donnée (ADR).")
                                       : QStringLiteral("Adresse invalide : « %1 ».").arg(url);
        return reponse;
    }
    if (estAdresseExemple(adresse.host().toLower())) {
        reponse.erreur = QStringLiteral("L'adresse « %1 » est un exemple, jamais réglée : l'adresse des mises à "
                                        "jour doit être inscrite (ADR) dans le fichier de version.")
                             .arg(url);
        return reponse;
    }

    QNetworkRequest requete(adresse);
    requete.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Fetchwell"));
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    requete.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    requete.setRawHeader("Cache-Control", "no-cache");
    requete.setRawHeader("Pragma", "no-cache");
    // The bytes as they are stored, with their length: a compressed answer
    // would lose its Content-Length, which every download needs.
    requete.setRawHeader("Accept-Encoding", "identity");
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setMaximumRedirectsAllowed(redirectionsMaximales);
    requete.setTransferTimeout(m_delaiMs);

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reponseReseau(
        m_reseau.get(requete), [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *const r = reponseReseau.get();

    bool entetesLues = false;
    qint64 longueur = -1;
    qint64 recu = 0;
    QEventLoop boucle;
    auto echoue = [&](const QString &raison) {
        if (reponse.erreur.isEmpty())
            reponse.erreur = raison;
        // Nothing more is read; the reply is dropped, which ends the transfer.
        r->disconnect(&boucle);
        boucle.quit();
    };
    // Status and length are read once, before the first block of the body.
    auto litEntetes = [&]() -> bool {
        if (entetesLues)
            return true;
        entetesLues = true;
        const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statut.isValid()) {
            echoue(QStringLiteral("Le serveur n'a pas répondu."));
            return false;
        }
        if (statut.toInt() == 404) {
            echoue(QStringLiteral("Le fichier « %1 » n'existe pas sur le serveur (erreur 404).").arg(url));
            return false;
        }
        if (statut.toInt() != 200) {
            echoue(QStringLiteral("Le serveur a répondu par le code %1.").arg(statut.toInt()));
            return false;
        }
        const QVariant taille = r->header(QNetworkRequest::ContentLengthHeader);
        if (!taille.isValid()) {
            echoue(QStringLiteral("Le serveur n'a pas donné la taille du fichier (Content-Length) : "
                                  "le téléchargement ne peut pas être vérifié."));
            return false;
        }
        longueur = taille.toLongLong();
        if (longueur < 0 || longueur > tailleMax) {
            echoue(QStringLiteral("Le fichier est trop gros."));
            return false;
        }
        if (progression && longueur > 0) {
            progression->definitMaximum(longueur);
            progression->definitValeur(0);
        }
        return true;
    };
    auto litCorps = [&] {
        if (!reponse.erreur.isEmpty() || !litEntetes())
            return;
        while (r->bytesAvailable() > 0) {
            const QByteArray bloc = r->read(tailleBloc);
            if (bloc.isEmpty())
                break;
            if (recu + bloc.size() > longueur) {
                echoue(QStringLiteral("Le serveur a envoyé plus que la taille annoncée."));
                return;
            }
            if (sortie.write(bloc) != bloc.size()) {
                echoue(QStringLiteral("Impossible d'écrire le fichier."));
                return;
            }
            recu += bloc.size();
            if (progression && longueur > 0)
                progression->definitValeur(recu);
        }
    };

    QObject::connect(r, &QNetworkReply::readyRead, &boucle, litCorps);
    QObject::connect(r, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    if (!r->isFinished())
        boucle.exec();

    if (reponse.erreur.isEmpty()) {
        // A server that answered is judged by its status first (404 ...).
        if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            litCorps();
        if (reponse.erreur.isEmpty() && r->error() != QNetworkReply::NoError)
            reponse.erreur = raisonReseau(*r);
        if (reponse.erreur.isEmpty() && recu != longueur)
            reponse.erreur = QStringLiteral("Le fichier n'a pas été reçu en entier.");
    }
    if (progression)
        progression->definitValeur(0);
    reponse.ok = reponse.erreur.isEmpty();
    return reponse;
}

}  // namespace qllmaj
