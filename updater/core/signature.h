#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace qllmaj {

// What a signature vouches for besides the bytes: the address they were
// fetched from, the file of the program folder the script puts them in, and
// the version being installed. The information file has neither file nor
// version; the update script is "\\Script.fws" of the version its CMV offers;
// a DWN names its path as the script writes it, under the version of the
// update that runs it. A file signed for one place cannot be served at another.
struct Provenance
{
    QString fichier;
    QString version;
};

// The Ed25519 public key that downloaded updates must be signed with. It is a
// setting of its own, in QLL-Maj.pub beside the program (64 hexadecimal digits,
// the Base64 form of the 32 bytes, or the PEM file that "openssl pkey -pubout"
// writes), a file no script may write.
//
// Without the file, updates are not verified. A file that holds no valid key
// makes every verification fail: a damaged setting must not turn the check off.
class CleVerification
{
public:
    enum class Etat { Absente, Valide, Illisible };

    static QString nomFichier() { return QStringLiteral("QLL-Maj.pub"); }
    static CleVerification depuisFichier(const QString &chemin);
    static CleVerification depuisTexte(const QString &texte);

    Etat etat() const { return m_etat; }
    // True when a key file is there, valid or not: downloads must then be signed.
    bool exigeSignature() const { return m_etat != Etat::Absente; }
    // A detached signature (64 bytes) of the whole message.
    bool verifie(const QByteArray &message, const QByteArray &signature) const;
    // The same check over `debut` followed by what `suite` reads to its end,
    // read in blocks: a file of any size is checked in little memory. The
    // signature is the same Ed25519 signature of the whole message (what
    // "openssl pkeyutl -sign -rawin" makes); only its check is done in one pass.
    bool verifieFlux(const QByteArray &debut, QIODevice &suite, const QByteArray &signature) const;

    // The message signed for a downloaded file: the manifest lines
    //   QLL-Maj 1 / adresse=<URL> / fichier=<file> / version=<version>
    // each ended by LF, in Windows-1252, then the file's bytes.
    static QByteArray messageSigne(const QString &adresse, const Provenance &provenance,
                                   const QByteArray &contenu);
    // The manifest lines alone, which the file's bytes follow.
    static QByteArray manifeste(const QString &adresse, const Provenance &provenance);

private:
    Etat m_etat = Etat::Absente;
    QByteArray m_cle;
};

}  // namespace qllmaj
