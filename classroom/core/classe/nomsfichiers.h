#pragma once

#include <QString>

namespace quill {

// Which program decodes: Quillhear knows one escape more ("#apo#").
enum class DecodageNoms { Standard, AvecApostrophe };

// Turns the five-character escape codes of file names back into characters.
QString DecodeNomFichier(const QString &name, DecodageNoms table = DecodageNoms::Standard);

// The other way: writes as its code every character of the table that a file
// name cannot hold ("*", "?", "/", "\", ":", the double quote, "<", ">",
// "|"), "£" (which separates the accepted spellings of a sound), and with
// AvecApostrophe the apostrophe, as Quillhear's own folders write it. "€",
// "!" and "@" stay as they are. Control characters are not handled here: the
// caller refuses them.
QString EncodeNomFichier(const QString &text, DecodageNoms table = DecodageNoms::Standard);

}  // namespace quill
