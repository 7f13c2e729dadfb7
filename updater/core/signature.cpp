#include "signature.h"

#include <QFile>

#include <sodium.h>

namespace qllmaj {

namespace {
bool sodiumPret()
{
    static const bool pret = sodium_init() >= 0;
    return pret;
}
}  // namespace

CleVerification CleVerification::depuisFichier(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.exists())
        return {};
    if (!fichier.open(QIODevice::ReadOnly)) {
        CleVerification cle;
        cle.m_etat = Etat::Illisible;
        return cle;
    }
    return depuisTexte(QString::fromLatin1(fichier.read(1024)));
}

CleVerification CleVerification::depuisTexte(const QString &texte)
{
    CleVerification cle;
    cle.m_etat = Etat::Illisible;
    const QByteArray brut = texte.trimmed().toLatin1();
    QByteArray octets;
    if (brut.size() == 2 * crypto_sign_PUBLICKEYBYTES) {
        octets = QByteArray::fromHex(brut);
    } else {
        auto decode = QByteArray::fromBase64Encoding(brut, QByteArray::AbortOnBase64DecodingErrors);
        if (decode)
            octets = *decode;
    }
    if (octets.size() == crypto_sign_PUBLICKEYBYTES && sodiumPret()) {
        cle.m_cle = octets;
        cle.m_etat = Etat::Valide;
    }
    return cle;
}

bool CleVerification::verifie(const QByteArray &message, const QByteArray &signature) const
{
    if (m_etat != Etat::Valide || signature.size() != crypto_sign_BYTES || !sodiumPret())
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char *>(m_cle.constData()))
        == 0;
}

}  // namespace qllmaj
