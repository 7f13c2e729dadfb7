/*
 * Reads the Ed25519 verification key and checks signatures with libsodium. depuisFichier and
 * depuisTexte turn hexadecimal, Base64 or PEM text into the 32 key bytes and an Etat. verifie
 * checks a whole message held in memory. verifieFlux reaches the same verdict by hashing a leading
 * buffer and then a stream, so the manifest plus a file on disk can be checked without loading the
 * file.
 */
#include "updater/core/signature.h"

#include "base/cp1252.h"

#include <QFile>
#include <QIODevice>

#include <array>

#include <sodium.h>

namespace qllmaj {

namespace {
bool sodiumPret()
{
    // sodium_init runs once, at the first call; if it fails, no key becomes Valide and every check
    // returns false.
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
    // A BEGIN line without an END line gives an empty body, which decodes to no key, so the text
    // is Illisible.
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
    // Only a missing file means Absente; a file that is present but cannot be opened is Illisible,
    // so verification is refused rather than skipped.
    if (!fichier.exists())
        return {};
    if (!fichier.open(QIODevice::ReadOnly)) {
        CleVerification cle;
        cle.m_etat = Etat::Illisible;
        return cle;
    }
    // At most the first 4096 bytes are read, and a longer file is judged on them alone.
    return depuisTexte(QString::fromLatin1(fichier.read(4096)));
}

CleVerification CleVerification::depuisTexte(const QString &texte)
{
    CleVerification cle;
    // The state stays Illisible until the bytes prove to be a key, so depuisTexte never returns
    // Absente.
    cle.m_etat = Etat::Illisible;
    const QByteArray brut = sansEnveloppePem(texte.trimmed().toLatin1());
    QByteArray octets;
    // Length decides the form: 32 key bytes are 64 hex digits but 44 Base64 characters, so a
    // 64-character text is always read as hexadecimal.
    if (brut.size() == 2 * crypto_sign_PUBLICKEYBYTES) {
        octets = QByteArray::fromHex(brut);
    } else {
        auto decode = QByteArray::fromBase64Encoding(brut, QByteArray::AbortOnBase64DecodingErrors);
        if (decode)
            octets = *decode;
    }
    // The DER prefix is stripped only when the size is exactly the prefix plus 32 bytes and the
    // prefix matches; any other input must already be 32 bytes.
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

namespace {
// The order of the group, little-endian: a signature's S must be below it.
constexpr std::array<unsigned char, 32> kOrdre = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                                  0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

bool scalaireCanonique(const unsigned char *s)
{
    // Bytes are compared from the most significant one down, and the first byte that differs
    // decides; a scalar equal to the order in all 32 bytes is refused.
    for (int i = 31; i >= 0; --i) {
        if (s[i] < kOrdre[size_t(i)])
            return true;
        if (s[i] > kOrdre[size_t(i)])
            return false;
    }
    return false;  // equal to the order
}
}  // namespace

bool CleVerification::verifieFlux(const QByteArray &debut, QIODevice &suite, const QByteArray &signature) const
{
    // Ed25519's check, [S]B = R + [k]A with k = SHA-512(R || A || message),
    // needs the message once, for k: it is hashed block by block. R and A
    // must be points of the group's main part and S below its order, as
    // libsodium's own check of the whole message asks (or more strictly).
    if (m_etat != Etat::Valide || signature.size() != crypto_sign_BYTES || !sodiumPret())
        return false;
    // The 64-byte signature is R in its first 32 bytes, followed by S in its last 32.
    const auto *r = reinterpret_cast<const unsigned char *>(signature.constData());
    const unsigned char *s = r + 32;
    const auto *a = reinterpret_cast<const unsigned char *>(m_cle.constData());
    if (!scalaireCanonique(s) || !crypto_core_ed25519_is_valid_point(r) || !crypto_core_ed25519_is_valid_point(a))
        return false;

    crypto_hash_sha512_state etat;
    crypto_hash_sha512_init(&etat);
    crypto_hash_sha512_update(&etat, r, 32);
    crypto_hash_sha512_update(&etat, a, 32);
    crypto_hash_sha512_update(&etat, reinterpret_cast<const unsigned char *>(debut.constData()),
                              static_cast<unsigned long long>(debut.size()));
    std::array<char, 64 * 1024> bloc;
    for (;;) {
        const qint64 lu = suite.read(bloc.data(), qint64(bloc.size()));
        // A read error rejects the signature, and a read of zero ends the loop; the atEnd check
        // below then rejects a device that stopped giving bytes before its end.
        if (lu < 0)
            return false;
        if (lu == 0)
            break;
        crypto_hash_sha512_update(&etat, reinterpret_cast<const unsigned char *>(bloc.data()),
                                  static_cast<unsigned long long>(lu));
    }
    if (!suite.atEnd())
        return false;
    std::array<unsigned char, crypto_hash_sha512_BYTES> empreinte;
    crypto_hash_sha512_final(&etat, empreinte.data());
    std::array<unsigned char, 32> k, sb, ka, rCalcule;
    crypto_core_ed25519_scalar_reduce(k.data(), empreinte.data());
    // The noclamp forms multiply by S and k exactly as given, and a failure in any of these
    // libsodium calls rejects the signature.
    if (crypto_scalarmult_ed25519_base_noclamp(sb.data(), s) != 0
        || crypto_scalarmult_ed25519_noclamp(ka.data(), k.data(), a) != 0
        || crypto_core_ed25519_sub(rCalcule.data(), sb.data(), ka.data()) != 0)
        return false;
    // R is compared in constant time with the point rebuilt as [S]B - [k]A.
    return sodium_memcmp(rCalcule.data(), r, 32) == 0;
}

QByteArray CleVerification::manifeste(const QString &adresse, const Provenance &provenance)
{
    return "QLL-Maj 1\nadresse=" + quill::cp1252::encode(adresse) + "\nfichier="
        + quill::cp1252::encode(provenance.fichier) + "\nversion=" + quill::cp1252::encode(provenance.version)
        + '\n';
}

QByteArray CleVerification::messageSigne(const QString &adresse, const Provenance &provenance,
                                         const QByteArray &contenu)
{
    // These are the bytes that verifie checks for the same signature that verifieFlux checks with
    // manifeste as debut and the file as suite.
    return manifeste(adresse, provenance) + contenu;
}

}  // namespace qllmaj
