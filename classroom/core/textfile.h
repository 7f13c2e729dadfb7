#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quill {

// Windows-1252, one byte per character, with our own exact table:
// the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same code and encode back unchanged, and any
// character the code page cannot hold is written as "?".
namespace cp1252 {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
}

// The text files of the classroom: Windows-1252, no byte-order mark written
// or recognised, CR LF written; LF or CR LF read, a lone CR dropped, the last
// line need not end with a line break.
namespace textfile {

// Splits decoded text into lines by the reading rules above.
QStringList splitLines(const QString &text);

// Reads every line of the file; nullopt when it cannot be opened.
std::optional<QStringList> readLines(const QString &path);

// The whole file as one text, its lines joined by "\n" (the same lines as
// readLines gives, without a list: for big files shown as they are).
std::optional<QString> readText(const QString &path);

// Creates the file anew with these lines, each ended by CR LF. The file is
// replaced atomically: a crash leaves either the old or the new content.
bool writeLines(const QString &path, const QStringList &lines);

// Appends one line and CR LF to an existing file; creates nothing.
bool appendLine(const QString &path, const QString &line);
// The same for several lines, written in one go.
bool appendLines(const QString &path, const QStringList &lines);

QByteArray encodeLines(const QStringList &lines);

}  // namespace textfile
}  // namespace quill
