#pragma once

#include <QDateTime>
#include <QString>

namespace quill {

// Creates the file empty (an existing file is emptied); says whether it worked.
bool CreeFichierVide(const QString &path);

// Appends the line and CR LF when the file exists; otherwise nothing happens.
// Errors are ignored.
void AjouteLigne(const QString &path, const QString &line);

// Which program decodes: Quillhear knows one escape more ("#apo#").
enum class DecodageNoms { Standard, AvecApostrophe };

// Turns the five-character escape codes of file names back into characters.
QString DecodeNomFichier(const QString &name, DecodageNoms table = DecodageNoms::Standard);

enum class FormeDuree { Compacte, Alignee };

// "1 h 1 min 1 s" (compact) or " 1 h  1 min  1 s" (padded, for the clock).
QString FormateDuree(qint64 seconds, FormeDuree forme);

// Blanks in front up to `width`; a longer text is unchanged.
QString CompleteAGauche(const QString &text, int width);
QString CompleteAGauche(qint64 number, int width);

// A folder path with its trailing separator ("/" added unless it already
// ends with "/" or "\"); an empty path stays empty.
QString AvecSeparateur(const QString &dossier);

// Dates and times of the result files: "dd/mm/yyyy" and "HH:MM:SS".
QString FormateDate(const QDate &date);
QString FormateHeure(const QTime &time);

}  // namespace quill
