#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <optional>

namespace quill::texte {

// Upper- and lower-casing change only the letters A to Z: "é" and "É" stay
// different everywhere in the classroom's rules.
QString majuscules(const QString &s);
QString minuscules(const QString &s);
// One character so lowered, in a text or in its Windows-1252 bytes (A to Z
// are the same codes there): for the keys made in place, a character at a time.
constexpr QChar minuscule(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; }
constexpr char minuscule(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Removes every character of code 32 or less at both ends.
QString rogne(const QString &s);
// The same on a view of a text or of its Windows-1252 bytes (the same codes
// there): a slice, nothing copied.
QStringView rogne(QStringView s);
QByteArrayView rogne(QByteArrayView s);

// The index of `texte` in `liste`, compared in capitals A to Z, or -1.
int indexSansCasse(const QStringList &liste, const QString &texte);

// The value of a leading whole number: leading blanks, an optional sign, then
// digits up to the first other character; nullopt when there is none.
[[nodiscard]] std::optional<int> entierDeDebut(const QString &s);

// A whole number as the classroom's configuration reads it: optional sign,
// decimal digits, or hexadecimal after "$" or "0x". The whole text must be the
// number; nullopt when it is not, or when it does not fit 32 bits (a
// hexadecimal value of 32 bits is taken as the signed code it writes, as
// colour codes are).
[[nodiscard]] std::optional<int> entier(const QString &s);

}  // namespace quill::texte
