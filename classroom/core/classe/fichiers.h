#pragma once

#include <QString>

namespace quill {

// Creates the file empty (an existing file is emptied); says whether it worked.
bool CreeFichierVide(const QString &path);

// Appends the line and CR LF when the file exists; otherwise nothing happens.
// Errors are ignored.
void AjouteLigne(const QString &path, const QString &line);

// A folder path with its trailing separator ("/" added unless it already
// ends with "/" or "\"); an empty path stays empty.
QString AvecSeparateur(const QString &dossier);

}  // namespace quill
