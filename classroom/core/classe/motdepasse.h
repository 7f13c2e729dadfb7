#pragma once

#include <QByteArray>
#include <QString>

namespace quill::motdepasse {

// The form in which passwords are compared: trimmed, A to Z lowered.
QString formeNormale(const QString &saisie);

// The teacher password is never stored in clear. The configuration holds
//   pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
// computed on the normal form. An empty value means "no password". A value
// without the prefix is a clear password written by an older version and is
// still accepted.
inline constexpr auto kPrefixe = "pbkdf2-sha256$";

[[nodiscard]] bool estHache(const QString &stocke);

// The stored form of a password typed by the teacher (empty stays empty).
// `sel` of 16 bytes; empty draws one from the system's generator (a
// deliberate global, plateforme/plateforme.h).
QString hache(const QString &saisie, QByteArray sel = {}, int iterations = 0);

// What the configuration file keeps of the settings dialog's password field,
// decided here only: a text the teacher typed (`saisi`) is hashed whatever it
// looks like; a value read from the file is kept when it is a hash and hashed
// when it is an older clear value. Empty stays empty.
QString formeAEcrire(const QString &champ, bool saisi);

// Whether the typed text is the stored teacher password, in either form.
// Never true for an empty stored value.
[[nodiscard]] bool correspond(const QString &saisie, const QString &stocke);

// PBKDF2 with HMAC-SHA-256 (RFC 8018).
QByteArray pbkdf2Sha256(const QByteArray &motDePasse, const QByteArray &sel, int iterations, int longueur);

inline constexpr int kIterations = 120000;

}  // namespace quill::motdepasse
