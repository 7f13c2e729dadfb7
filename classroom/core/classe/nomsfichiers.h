#pragma once

#include <QString>

namespace quill {

// Which program decodes: Quillhear knows one escape more ("#apo#").
enum class DecodageNoms { Standard, AvecApostrophe };

// Turns the five-character escape codes of file names back into characters.
QString DecodeNomFichier(const QString &name, DecodageNoms table = DecodageNoms::Standard);

}  // namespace quill
