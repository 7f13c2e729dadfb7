#include "clienthttpqt.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace qllmaj {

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
        reponse.erreur = QStringLiteral("Adresse invalide : %1").arg(url);
        return reponse;
    }

    QNetworkRequest requete(adresse);
    requete.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Fetchwell"));
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    requete.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    requete.setRawHeader("Cache-Control", "no-cache");
    requete.setRawHeader("Pragma", "no-cache");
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
        if (statut.toInt() != 200) {
            echoue(QStringLiteral("Le serveur a répondu par le code %1.").arg(statut.toInt()));
            return false;
        }
        const QVariant taille = r->header(QNetworkRequest::ContentLengthHeader);
        if (!taille.isValid()) {
            echoue(QStringLiteral("Le serveur n'a pas donné la taille du fichier."));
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
        if (r->error() != QNetworkReply::NoError) {
            const bool delai = r->error() == QNetworkReply::OperationCanceledError;
            reponse.erreur = delai ? QStringLiteral("Le serveur ne répond plus.") : r->errorString();
        } else {
            litCorps();
            if (reponse.erreur.isEmpty() && recu != longueur)
                reponse.erreur = QStringLiteral("Le fichier n'a pas été reçu en entier.");
        }
    }
    if (progression)
        progression->definitValeur(0);
    reponse.ok = reponse.erreur.isEmpty();
    return reponse;
}

}  // namespace qllmaj
