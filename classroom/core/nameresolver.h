#pragma once

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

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
class NameResolver
{
public:
    enum class Kind { Any, File, Folder };

    // The shared instance that the programs use.
    static NameResolver &instance();

    // The existing path that `path` names without regard to case (each
    // component is resolved), or an empty string when there is none.
    QString resolve(const QString &path, Kind kind = Kind::Any);

    // The existing entry of `folder` whose name matches `name`, or empty.
    QString find(const QString &folder, const QString &name, Kind kind = Kind::Any);

    bool exists(const QString &path, Kind kind = Kind::Any) { return !resolve(path, kind).isEmpty(); }

    // Names (not paths) of the entries of `folder` that match the wildcard
    // `pattern` ("*" and "?", without regard to case), sorted.
    QStringList list(const QString &folder, const QString &pattern, Kind kind);

    // Sort order of folder listings.
    static bool lessThan(const QString &a, const QString &b);
    static void sortNames(QStringList &names);

    void clear();

private:
    struct Listing {
        std::int64_t stamp = 0;
        QHash<QString, QStringList> byFolded;  // folded name -> real names
    };
    const Listing *listing(const QString &folder);
    QString resolveComponents(const QString &path, Kind kind);

    QHash<QString, Listing> m_listings;
};

}  // namespace quill
