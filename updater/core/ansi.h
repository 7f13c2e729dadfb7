#pragma once

#include <QByteArray>
#include <QString>

namespace qllmaj {

// Script and language files are read byte by byte as characters of the
// Windows ANSI code page (Windows-1252). The five bytes the code page leaves
// undefined read as the control characters of the same code.
QString decodeAnsi(const QByteArray &octets);

}  // namespace qllmaj
