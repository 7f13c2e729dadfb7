/*
 * Hashes and checks the teacher password. hache trims and lower-cases the typed text with
 * formeNormale, derives a 32-byte key from it with pbkdf2Sha256 over a salt and an iteration
 * count, and writes the prefix, the count, the base64 salt and the base64 key separated by "$".
 * correspond reads that form back, recomputes the key at the stored length and compares every
 * byte; a value without the prefix is compared as normal forms. formeAEcrire chooses between
 * keeping and hashing a field when the settings are saved.
 */
#include "classe/motdepasse.h"

#include "base/texte.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace quill::motdepasse {

QString formeNormale(const QString &saisie) { return texte::minuscules(texte::rogne(saisie)); }

bool estHache(const QString &stocke) { return stocke.startsWith(QLatin1String(kPrefixe)); }

// Each output block is U1 xor U2 xor ... Uc, where U1 is the HMAC of the salt followed by the
// block number and each later U is the HMAC of the one before. Blocks are appended until there are
// enough bytes, then the result is cut: 32 bytes take one SHA-256 block, 40 take two and keep 40.
QByteArray pbkdf2Sha256(const QByteArray &motDePasse, const QByteArray &sel, int iterations, int longueur)
{
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, motDePasse);
    for (quint32 block = 1; out.size() < longueur; ++block) {
        // The block number in four big-endian bytes: block 1 gives 00 00 00 01.
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        // reset clears the data fed so far but keeps the password as the key, so one object serves
        // every HMAC.
        mac.reset();
        mac.addData(sel);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(longueur);
}

QString hache(const QString &saisie, QByteArray sel, int iterations)
{
    // Empty means no password, so it is not turned into a hash of nothing.
    if (saisie.isEmpty())
        return {};
    if (sel.isEmpty()) {
        sel.resize(16);
        QRandomGenerator::system()->generate(sel.begin(), sel.end());
    }
    // A count of zero or below takes kIterations, 120000.
    if (iterations <= 0)
        iterations = kIterations;
    const QByteArray cle = pbkdf2Sha256(formeNormale(saisie).toUtf8(), sel, iterations, 32);
    return QLatin1String(kPrefixe) + QString::number(iterations) + u'$'
           + QString::fromLatin1(sel.toBase64()) + u'$' + QString::fromLatin1(cle.toBase64());
}

QString formeAEcrire(const QString &champ, bool saisi)
{
    // A typed text is hashed even when it begins with the prefix.
    if (champ.isEmpty() || (!saisi && estHache(champ)))
        return champ;
    return hache(champ);
}

bool correspond(const QString &saisie, const QString &stocke)
{
    if (stocke.isEmpty())
        return false;
    if (!estHache(stocke))
        return formeNormale(saisie) == formeNormale(stocke);
    // What follows the prefix, "120000$<salt>$<key>", must split into exactly three parts.
    const QStringList parts = stocke.mid(int(qstrlen(kPrefixe))).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts.at(0).toInt(&ok);
    // The ceiling bounds the work a stored value can ask for.
    if (!ok || iterations <= 0 || iterations > 10'000'000)
        return false;
    const QByteArray sel = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray attendu = QByteArray::fromBase64(parts.at(2).toLatin1());
    if (sel.isEmpty() || attendu.isEmpty())
        return false;
    // The key is derived at the stored key's length, so both arrays have the same size in the loop
    // below.
    const QByteArray cle = pbkdf2Sha256(formeNormale(saisie).toUtf8(), sel, iterations, int(attendu.size()));
    // Compare in constant time.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < cle.size(); ++i)
        diff |= static_cast<unsigned char>(cle[i] ^ attendu[i]);
    return diff == 0;
}

}  // namespace quill::motdepasse
