#pragma once

#include "base/blocdecles.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

namespace quill {

// Finds files and folders by name without regard to case, and lists folders
// in the order Windows gives them (by name without regard to case, then by
// exact name). Every lookup of an existing entry in the classroom goes
// through here, so that a group folder "CM1" is found as "cm1" and a pupil's
// "Lea_Pwd.txt" as "LEA_pwd.TXT".
//
// A lookup first tries the exact name (one stat). Only when that misses is the
// folder listed, and the listing is kept, keyed by the folder's modification
// time, so that many lookups in one big folder cost one listing.
class ResolveurNoms
{
public:
    enum class Genre { Tout, Fichier, Dossier };

    // The shared instance that the programs use (on purpose: see
    // plateforme/plateforme.h).
    static ResolveurNoms &instance();

    // The existing path that `path` names without regard to case (each
    // component is resolved), or an empty string when there is none.
    QString resout(const QString &path, Genre genre = Genre::Tout);

    // The existing entry of `folder` whose name matches `name`, or empty.
    QString trouve(const QString &folder, const QString &name, Genre genre = Genre::Tout);

    [[nodiscard]] bool existe(const QString &path, Genre genre = Genre::Tout) { return !resout(path, genre).isEmpty(); }

    // The lookups of one file that most callers make, on the shared instance.
    // The existing file that `chemin` names, or empty.
    static QString fichierExistant(const QString &chemin) { return instance().resout(chemin, Genre::Fichier); }
    // The same, or `chemin` as built when there is none: a file rewritten
    // keeps the name it has on disk, a new file gets the name as built.
    static QString fichierExistantOu(const QString &chemin);
    // The existing file of `dossier` whose name matches `nom`, or dossier + nom.
    static QString fichierExistantOu(const QString &dossier, const QString &nom);
    [[nodiscard]] static bool fichierExiste(const QString &chemin) { return !fichierExistant(chemin).isEmpty(); }

    // Names (not paths) of the entries of `folder` that match the wildcard
    // `pattern` ("*" and "?", without regard to case), sorted.
    QStringList liste(const QString &folder, const QString &pattern, Genre genre);
    // What liste() gives for each pattern and kind, the folder read once: a
    // window that shows several kinds of entries of one folder reads it once.
    // At most 32 requests; more give empty lists.
    QList<QStringList> listes(const QString &folder, const QList<std::pair<QString, Genre>> &demandes);

    // Walks the entries of `folder` of this kind, as liste() tells them apart,
    // until `accepte(name, isFolder)` says yes; whether one did. It stops at
    // the first fitting entry, and looks at an entry only when the system's
    // listing does not say what it is. `folder` is an existing path.
    static bool contientUn(const QString &folder, Genre genre,
                           const std::function<bool(const QString &, bool)> &accepte);

    // Sort order of folder listings.
    [[nodiscard]] static bool avant(const QString &a, const QString &b);
    static void trieNoms(QStringList &names);

    void oublie();

private:
    // A folder as it was listed: every name, and the folded names end to end
    // with an index on them, all in a few blocks.
    struct Listage {
        std::int64_t stamp = 0;
        QStringList noms;
        BlocDeCles plies;          // each fold once
        QList<qint32> premiers;    // for each fold, its first name
        QList<qint32> derniers;    // and its last
        QList<qint32> suivants;    // for each name, the next name of the same fold, or -1
        void ajoute(QString nom);
        // The names whose fold is `plie`, in listing order.
        QStringList cherche(QStringView plie) const;
    };
    const Listage *listage(const QString &folder);
    QString resoutComposants(const QString &path, Genre genre);

    QHash<QString, Listage> m_listages;
};

}  // namespace quill
