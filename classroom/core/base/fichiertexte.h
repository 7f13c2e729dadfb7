#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quill {

// The text files of the classroom: Windows-1252, no byte-order mark written
// or recognised, CR LF written; LF or CR LF read, a lone CR dropped, the last
// line need not end with a line break.
namespace fichiertexte {

// Splits decoded text into lines by the reading rules above.
QStringList coupeLignes(const QString &text);

// Reads every line of the file; nullopt when it cannot be opened.
std::optional<QStringList> litLignes(const QString &path);

// A teacher's own text (an exercise file, a companion text, a proposal):
// UTF-8 when it starts with the UTF-8 byte-order mark (which is dropped) or
// when it is valid UTF-8 holding characters beyond ASCII, as today's editors
// save it; Windows-1252 otherwise.
QString decodeTexteEnseignant(const QByteArray &bytes);

// Reads every line of a teacher's own text, decoded as above; nullopt when
// the file cannot be read.
std::optional<QStringList> litLignesEnseignant(const QString &path);

// The whole file as one text, its lines joined by "\n" (the same lines as
// litLignes gives, without a list: for big files shown as they are).
std::optional<QString> litTexte(const QString &path);

// Creates the file anew with these lines, each ended by CR LF. The file is
// replaced atomically: a crash leaves either the old or the new content.
bool ecritLignes(const QString &path, const QStringList &lines);

// Appends one line and CR LF to an existing file; creates nothing.
bool ajouteLigne(const QString &path, const QString &line);
// The same for several lines, written in one go.
bool ajouteLignes(const QString &path, const QStringList &lines);

QByteArray encodeLignes(const QStringList &lines);

}  // namespace fichiertexte
}  // namespace quill
