#include "updater/core/signature.h"

#include "base/cp1252.h"

#include <QFile>

#include <sodium.h>

namespace qllmaj {

namespace {
bool sodiumPret()
{
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// The DER form of an Ed25519 SubjectPublicKeyInfo, before the 32 bytes of the key.
constexpr char kPrefixeDerEd25519[] = "\x30\x2a\x30\x05\x06\x03\x2b\x65\x70\x03\x21\x00";
constexpr qsizetype kTaillePrefixeDer = sizeof kPrefixeDerEd25519 - 1;

// The Base64 body of a PEM "PUBLIC KEY" block, or the text itself when it has none.
QByteArray sansEnveloppePem(const QByteArray &texte)
{
    const QByteArray debut = "-----BEGIN PUBLIC KEY-----";
    const QByteArray fin = "-----END PUBLIC KEY-----";
    const qsizetype d = texte.indexOf(debut);
    if (d < 0)
        return texte;
    const qsizetype f = texte.indexOf(fin, d);
    if (f < 0)
        return {};
    QByteArray corps = texte.mid(d + debut.size(), f - d - debut.size());
    corps.replace('\r', QByteArray()).replace('\n', QByteArray()).replace(' ', QByteArray());
    return corps;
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
    return depuisTexte(QString::fromLatin1(fichier.read(4096)));
}

CleVerification CleVerification::depuisTexte(const QString &texte)
{
    CleVerification cle;
    cle.m_etat = Etat::Illisible;
    const QByteArray brut = sansEnveloppePem(texte.trimmed().toLatin1());
    QByteArray octets;
    if (brut.size() == 2 * crypto_sign_PUBLICKEYBYTES) {
        octets = QByteArray::fromHex(brut);
    } else {
        auto decode = QByteArray::fromBase64Encoding(brut, QByteArray::AbortOnBase64DecodingErrors);
        if (decode)
            octets = *decode;
    }
    if (octets.size() == kTaillePrefixeDer + crypto_sign_PUBLICKEYBYTES
        && octets.startsWith(QByteArray(kPrefixeDerEd25519, kTaillePrefixeDer)))
        octets.remove(0, kTaillePrefixeDer);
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

QByteArray CleVerification::messageSigne(const QString &adresse, const Provenance &provenance,
                                         const QByteArray &contenu)
{
    return "QLL-Maj 1\nadresse=" + quill::cp1252::encode(adresse) + "\nfichier="
        + quill::cp1252::encode(provenance.fichier) + "\nversion=" + quill::cp1252::encode(provenance.version)
        + '\n' + contenu;
}

}  // namespace qllmaj
