#pragma once

#include "signature.h"

#include <QString>

namespace qllmaj {

class ClientHttp;
class Progression;

// TelechargeFichier: one URL into one file. The body goes to a temporary file
// beside the target, which replaces the target only once the whole download
// (and, when a key is set, its signature at URL + ".sig") is good: a failure
// leaves whatever was at the target untouched.
class Telechargeur
{
public:
    static constexpr qint64 tailleMaximaleParDefaut = 256 * 1024 * 1024;
    static constexpr qint64 tailleMaximaleSignature = 1024;

    struct Resultat
    {
        bool ok = false;
        bool signatureRefusee = false;  // downloaded, but not signed by the key
        QString detail;
    };

    Telechargeur(ClientHttp &client, Progression *progression, CleVerification cle,
                 qint64 tailleMaximale = tailleMaximaleParDefaut);

    Resultat telechargeFichier(const QString &url, const QString &chemin);
    const CleVerification &cle() const { return m_cle; }

private:
    ClientHttp &m_client;
    Progression *m_progression;
    CleVerification m_cle;
    qint64 m_tailleMaximale;
};

}  // namespace qllmaj
