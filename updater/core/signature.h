#pragma once

#include <QByteArray>
#include <QString>

namespace qllmaj {

// The Ed25519 public key that downloaded updates must be signed with. It is a
// setting of its own, in QLL-Maj.pub beside the program (64 hexadecimal digits
// or the Base64 form of the 32 bytes), a file no script may write.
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

private:
    Etat m_etat = Etat::Absente;
    QByteArray m_cle;
};

}  // namespace qllmaj
