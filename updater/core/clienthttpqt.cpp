/*
 * Downloads one http or https address into a device given by the caller, turning each failure into
 * a French sentence for the user. recupere checks the address, builds a request that refuses
 * caches and compression, then runs a local event loop. On each readyRead, litCorps first has
 * litEntetes check status, encoding and announced length once, then streams fixed blocks into the
 * output. The lambdas share the reply, the error text, the announced length and the byte count,
 * and echoue stops the transfer at the first failure. After the loop, redirect and proxy errors,
 * the status, other network errors and a short body are checked in that order.
 */
#include "updater/core/clienthttpqt.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDevice>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QUrl>

#include <memory>

namespace qllmaj {

namespace {
// Names that never reach a server: an address left as the example it was.
bool estAdresseExemple(const QString &hote)
{
    // Matches a reserved name exactly or as a suffix after a dot, e.g. "maj.test" or
    // "a.example.com", but not "mytest.org"; the caller lowercases the host.
    for (const char *domaine : {"example", "invalid", "test"}) {
        const QLatin1String d(domaine);
        if (hote == d || hote.endsWith(u'.' + d) || hote == QLatin1String("example.com")
            || hote.endsWith(QLatin1String(".example.com")))
            return true;
    }
    return false;
}

QString messageProxyAvecMotDePasse()
{
    return QStringLiteral("Le proxy du réseau demande un mot de passe (erreur 407), que QLL-Maj ne sait pas donner : "
                          "demandez à l'administrateur du réseau de laisser passer l'adresse des mises à jour "
                          "sans identification.");
}

// Errors that say more than the status of the last answer (a redirect's 301,
// a proxy's 407).
bool erreurAvantLeStatut(QNetworkReply::NetworkError erreur)
{
    // recupere checks this set after the loop, before it reads any status, so a redirect loop or a
    // proxy failure gets its own sentence.
    switch (erreur) {
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError: return true;
    default: return false;
    }
}

// The length of the final answer. After a redirect, Qt may join the
// redirect's Content-Length to the final one ("134, 5000"): the last value is
// the final answer's. -1 when there is none, -2 when it is not a number.
qint64 longueurFinale(const QNetworkReply &r)
{
    if (!r.hasRawHeader("Content-Length"))
        return -1;
    // Example: a header read as "12, 300" splits into "12" and " 300", and the trimmed last part
    // gives 300; "abc" or "-5" give -2.
    const QList<QByteArray> valeurs = r.rawHeader("Content-Length").split(',');
    bool ok = false;
    const qint64 longueur = valeurs.last().trimmed().toLongLong(&ok);
    return ok && longueur >= 0 ? longueur : -2;
}

// Why a block could not be written.
QString raisonEcriture(const QIODevice &sortie)
{
    // Only a file device tells where the write went; a buffer or other device gets the generic
    // sentence, while for a file the folder of its absolute path is checked for space, with the
    // file's error text as detail.
    const auto *fichier = qobject_cast<const QFileDevice *>(&sortie);
    if (!fichier)
        return QStringLiteral("Impossible d'écrire le fichier.");
    return raisonEcritureDossier(QFileInfo(fichier->fileName()).absolutePath(), fichier->errorString());
}

QString raisonReseau(const QNetworkReply &r)
{
    // The host is taken from the reply's URL, which after redirects may be the last address
    // reached rather than the one asked for.
    const QString hote = r.url().host();
    switch (r.error()) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Le serveur « %1 » est introuvable : vérifiez l'adresse et la connexion à Internet.")
            .arg(hote);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Le serveur « %1 » a refusé la connexion.").arg(hote);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Le serveur « %1 » a fermé la connexion avant la fin.").arg(hote);
    // A transfer timeout set on the request ends the reply as canceled, so both codes read as a
    // server that stopped answering.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Le serveur « %1 » ne répond plus.").arg(hote);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("La connexion sécurisée avec « %1 » a échoué (certificat refusé).").arg(hote);
    case QNetworkReply::ProxyAuthenticationRequiredError: return messageProxyAvecMotDePasse();
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("Le proxy du réseau a refusé la demande (%1).").arg(r.errorString());
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Le serveur renvoie vers une adresse non sécurisée (http) : refusé.");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Le serveur renvoie d'adresse en adresse sans fin (plus de %1 redirections) : "
                              "l'adresse des mises à jour est sans doute mal réglée, ou un portail du réseau "
                              "intercepte la demande.")
            .arg(ClientHttpQt::redirectionsMaximales);
    default:
        return QStringLiteral("Erreur du réseau : %1").arg(r.errorString());
    }
}
}  // namespace

QString raisonEcritureDossier(const QString &dossier, const QString &detail)
{
    // refresh reads the free space now rather than a value cached when the object was made; the
    // disk counts as full when less than one tailleTampon is left, and an invalid volume always
    // gets the generic sentence.
    QStorageInfo disque(dossier);
    disque.refresh();
    if (disque.isValid() && disque.bytesAvailable() < ClientHttpQt::tailleTampon)
        return QStringLiteral("Le disque est plein : il n'y a plus de place dans « %1 » pour le fichier téléchargé. "
                              "Libérez de la place sur ce disque, puis recommencez la mise à jour.")
            .arg(QDir::toNativeSeparators(dossier));
    const QString raison = QStringLiteral("Impossible d'écrire le fichier téléchargé dans « %1 »")
                               .arg(QDir::toNativeSeparators(dossier));
    // Example: the detail "Permission denied" gives "... dans « /tmp/x » (Permission denied)."
    // while an empty detail just ends the sentence with a period.
    return detail.isEmpty() ? raison + u'.' : QStringLiteral("%1 (%2).").arg(raison, detail);
}

ClientHttpQt::ClientHttpQt(bool proxySysteme, int delaiMs) : m_delaiMs(delaiMs)
{
    // setUseSystemConfiguration is process-wide and affects every network manager in the program,
    // while NoProxy applies only to this client's manager.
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
    // Checked before any request, so a placeholder address never causes a lookup or a connection.
    if (estAdresseExemple(adresse.host().toLower())) {
        reponse.erreur = QStringLiteral("L'adresse « %1 » est un exemple, jamais réglée : l'adresse des mises à "
                                        "jour doit être inscrite (ADR) dans le fichier de version.")
                             .arg(url);
        return reponse;
    }

    QNetworkRequest requete(adresse);
    requete.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Fetchwell"));
    // The two cache attributes and the two headers keep any cache, local or on the way, from
    // serving an older file.
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    requete.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    requete.setRawHeader("Cache-Control", "no-cache");
    requete.setRawHeader("Pragma", "no-cache");
    // The bytes as they are stored, with their length: a compressed answer
    // would lose its Content-Length, which every download needs.
    requete.setRawHeader("Accept-Encoding", "identity");
    // Qt follows redirects itself, but one from https to http ends with InsecureRedirectError, and
    // more than redirectionsMaximales end with TooManyRedirectsError.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    requete.setMaximumRedirectsAllowed(redirectionsMaximales);
    // The timeout counts time without transfer progress, not the length of the whole download.
    requete.setTransferTimeout(m_delaiMs);

    // The reply is released with deleteLater on every return path, so it is freed once control
    // next reaches an event loop.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reponseReseau(
        m_reseau.get(requete), [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *const r = reponseReseau.get();
    // What Qt reads ahead of us stays small, whatever the server sends.
    r->setReadBufferSize(tailleTampon);

    bool entetesLues = false;
    qint64 longueur = -1;
    qint64 recu = 0;
    QEventLoop boucle;
    // Only the first reason is kept, so a later failure in the same call cannot hide the cause;
    // disconnecting every signal from r to boucle also keeps litCorps from running again on data
    // already queued.
    auto echoue = [&](const QString &raison) {
        if (reponse.erreur.isEmpty())
            reponse.erreur = raison;
        // Nothing more is read, and the transfer ends now: a message box
        // opened on the failure must not leave it running into memory.
        r->disconnect(&boucle);
        if (!r->isFinished())
            r->abort();
        boucle.quit();
    };
    // Status and length are read once, before the first block of the body.
    auto litEntetes = [&]() -> bool {
        // litCorps calls this on every readyRead and once more after the loop, so the flag makes
        // the checks run once.
        if (entetesLues)
            return true;
        entetesLues = true;
        const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statut.isValid()) {
            echoue(QStringLiteral("Le serveur n'a pas répondu."));
            return false;
        }
        // 404 and 407 get their own sentences; any other code but 200, such as 500, is given by
        // its number.
        if (statut.toInt() == 404) {
            echoue(QStringLiteral("Le fichier « %1 » n'existe pas sur le serveur (erreur 404).").arg(url));
            return false;
        }
        if (statut.toInt() == 407) {
            echoue(messageProxyAvecMotDePasse());
            return false;
        }
        if (statut.toInt() != 200) {
            echoue(QStringLiteral("Le serveur a répondu par le code %1.").arg(statut.toInt()));
            return false;
        }
        // Asked for as they are stored: compressed bytes would be installed
        // as the file itself.
        const QByteArray encodage = r->rawHeader("Content-Encoding").trimmed().toLower();
        // An absent header or "identity" passes; "gzip" or any other value ends the download
        // before any byte is written.
        if (!encodage.isEmpty() && encodage != "identity") {
            echoue(QStringLiteral("Le serveur a envoyé le fichier compressé (%1) au lieu du fichier lui-même : "
                                  "il est refusé.")
                       .arg(QString::fromLatin1(encodage)));
            return false;
        }
        longueur = longueurFinale(*r);
        if (longueur == -1) {
            echoue(QStringLiteral("Le serveur n'a pas donné la taille du fichier (Content-Length) : "
                                  "le téléchargement ne peut pas être vérifié."));
            return false;
        }
        // Example: with tailleMax 256 MiB, a 2 GB announcement ends here, and echoue aborts the
        // reply so the rest is never read.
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
        // Nothing is read once an error is set or the head is refused, so bytes left in the reply
        // are dropped with it.
        if (!reponse.erreur.isEmpty() || !litEntetes())
            return;
        // The block lives on the stack: at most tailleBloc bytes are copied per read, whatever the
        // reply holds.
        char bloc[tailleBloc];
        while (r->bytesAvailable() > 0) {
            const qint64 lu = r->read(bloc, tailleBloc);
            if (lu <= 0)
                break;
            // Checked before writing, so the output never holds more than the announced length:
            // with longueur 5000, recu 4096 and a 1000-byte block, 5096 exceeds 5000 and nothing
            // of that block is written.
            if (recu + lu > longueur) {
                echoue(QStringLiteral("Le serveur a envoyé plus que la taille annoncée."));
                return;
            }
            // A short write, as on a full disk, ends the download with the reason raisonEcriture
            // finds for the device.
            if (sortie.write(bloc, lu) != lu) {
                echoue(raisonEcriture(sortie));
                return;
            }
            recu += lu;
            if (progression && longueur > 0)
                progression->definitValeur(recu);
        }
    };

    // boucle is the receiver of both connections, which lets echoue remove them with a single
    // disconnect.
    QObject::connect(r, &QNetworkReply::readyRead, &boucle, litCorps);
    QObject::connect(r, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    // exec is skipped for a reply already finished, since no finished signal would come to end the
    // loop.
    if (!r->isFinished())
        boucle.exec();

    // Runs only when no lambda failed. The final litCorps reads bytes that came with finished and,
    // for an empty body with no readyRead, still applies the head checks: a 404 with no body ends
    // here with the 404 sentence.
    if (reponse.erreur.isEmpty()) {
        // A redirect loop or a proxy is said as such; otherwise a server that
        // answered is judged by its status first (404 ...).
        if (erreurAvantLeStatut(r->error()))
            reponse.erreur = raisonReseau(*r);
        else if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            litCorps();
        // Any other network error, such as a closed connection or a timeout, is reported only if
        // head and body passed.
        if (reponse.erreur.isEmpty() && r->error() != QNetworkReply::NoError)
            reponse.erreur = raisonReseau(*r);
        // Catches a body that ended early without a network error, e.g. 1000 bytes received of
        // 5000 announced.
        if (reponse.erreur.isEmpty() && recu != longueur)
            reponse.erreur = QStringLiteral("Le fichier n'a pas été reçu en entier.");
    }
    // No transfer is left running when the result goes back to the caller.
    if (!r->isFinished())
        r->abort();
    // Progress goes back to 0 after a success and after a failure alike.
    if (progression)
        progression->definitValeur(0);
    reponse.ok = reponse.erreur.isEmpty();
    return reponse;
}

}  // namespace qllmaj
