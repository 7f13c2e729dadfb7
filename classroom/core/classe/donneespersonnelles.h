#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the teacher module does with the pupils' data at the end of a year or
// when a pupil leaves: a group's results archived in one file, a group or a
// pupil erased. Nothing here follows a link another account may have planted
// (base/sanslien.h).
namespace quill::donneespersonnelles {

// The name proposed for a group's archive: "<group>_<YYYY-MM-DD>.tar".
QString NomArchive(const QString &groupe, const QDate &date);

// Writes `archive` (replaced atomically): a POSIX tar of every regular file
// below the group's folder of results, named from the results folder
// ("CM1/Léa_Pwd.txt", UTF-8), with its modification time. Empty on success,
// else the French message (nothing is left behind).
[[nodiscard]] QString ArchiveGroupe(const QString &repertoireBilans, const QString &groupe, const QString &archive);

// Deletes the group's folder of results and everything in it. Empty on
// success, else the French message.
[[nodiscard]] QString EffaceGroupe(const QString &repertoireBilans, const QString &groupe);

// Deletes every file of one pupil in the group's folder (each name of
// NomsFichiersEleve, whatever its case, and their locks) and, below each
// root of Quillcopy's exercises given, the pupil's personal exercise and
// proposals. The messages of the files that could not be deleted.
[[nodiscard]] QStringList EffaceEleve(const QString &repertoireBilans, const QString &groupe, const QString &prenom,
                                      const QStringList &racinesExercicesPersos);

}  // namespace quill::donneespersonnelles
