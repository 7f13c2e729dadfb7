#pragma once

#include "updater/core/signature.h"

#include <QString>

#include <functional>

namespace qllmaj {

class ClientHttp;
class Progression;

// TelechargeFichier: one URL into one file. The body goes to a temporary file
// beside the target, which replaces the target only once the whole download
// (and, when a key is set, its signature at URL + ".sig", over the manifest of
// the file's provenance and its bytes) is good: a failure leaves whatever was
// at the target untouched. Blanks and line ends around the URL are dropped.
class Telechargeur
{
public:
    static constexpr qint64 tailleMaximaleParDefaut = 256 * 1024 * 1024;
    static constexpr qint64 tailleMaximaleSignature = 1024;

    struct Resultat
    {
        bool ok = false;
        bool signatureRefusee = false;  // downloaded, but not signed by the key
        bool cleIllisible = false;      // the local key file holds no key, or none is there and one is
                                        // required: nothing is fetched
        QString detail;                 // why it failed, in French, for the log and the boxes
    };

    Telechargeur(ClientHttp &client, Progression *progression, CleVerification cle,
                 qint64 tailleMaximale = tailleMaximaleParDefaut);

    // Says why the downloaded bytes may not replace the target, or nothing.
    using Controle = std::function<QString(const QByteArray &contenu)>;

    Resultat telechargeFichier(const QString &url, const QString &chemin, const Provenance &provenance = {},
                               const Controle &controle = {});
    const CleVerification &cle() const { return m_cle; }
    // Every download must then be signed: without a key file, none is made.
    void exigeCle() { m_cleExigee = true; }
    bool cleExigee() const { return m_cleExigee; }

private:
    ClientHttp &m_client;
    Progression *m_progression;
    CleVerification m_cle;
    qint64 m_tailleMaximale;
    bool m_cleExigee = false;
};

}  // namespace qllmaj
