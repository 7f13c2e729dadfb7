#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quill {

// Windows-1252, one byte per character, with our own exact table:
// the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same code and encode back unchanged, and any
// character the code page cannot hold is written as "?".
namespace cp1252 {
QString decode(QByteArrayView bytes);
// Appends the decoded bytes to `text`, within its capacity when it has room.
void ajoute(QString &text, QByteArrayView bytes);
QByteArray encode(const QString &text);
}

}  // namespace quill
