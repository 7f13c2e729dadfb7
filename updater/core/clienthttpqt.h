#pragma once

#include "updater/core/interfaces.h"

#include <QNetworkAccessManager>

namespace qllmaj {

// The HTTP client of QLL-Maj on Qt Network: user agent "Fetchwell", a forced
// reload from the server, at most five redirects and never to a less safe
// scheme, certificates verified, a transfer that stalls longer than the delay
// abandoned. The body is read in blocks of at most 2048 bytes inside a local
// event loop, so the window keeps processing its events.
class ClientHttpQt : public ClientHttp
{
public:
    static constexpr int delaiParDefautMs = 30000;
    static constexpr int redirectionsMaximales = 5;
    static constexpr qint64 tailleBloc = 2048;
    // What the network layer may hold ahead of the blocks read.
    static constexpr qint64 tailleTampon = 256 * 1024;

    // proxySysteme: use the desktop's proxy settings (the program); tests that
    // talk to their own server on 127.0.0.1 go direct.
    explicit ClientHttpQt(bool proxySysteme = true, int delaiMs = delaiParDefautMs);

    ReponseHttp recupere(const QString &url, QIODevice &sortie, qint64 tailleMax,
                         Progression *progression) override;

private:
    QNetworkAccessManager m_reseau;
    int m_delaiMs;
};

// Why a downloaded file could not be written in `dossier`: a full disk says
// so and what to do; otherwise the system's `detail`, when given.
QString raisonEcritureDossier(const QString &dossier, const QString &detail = {});

}  // namespace qllmaj
