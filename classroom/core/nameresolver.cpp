/*
 * Finds entries by name without regard to case, and lists folders in a fixed order. `resolve`
 * first tries the path as given. When that fails, `resolveComponents` walks the path one component
 * at a time through `find`. `find` tries the exact name, then looks it up in a folder listing.
 * Listings are kept in the shared `m_listings`, keyed by folder and reused while the folder's
 * modification stamp is unchanged. `list` resolves the folder the same way, then filters its
 * entries by wildcard and sorts them with `lessThan`.
 */
#include "nameresolver.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <QFile>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <system_error>

namespace quill {
namespace {

// Case folding is the key of `Listing::byFolded`, so "CM1", "cm1" and "Cm1" share one entry.
QString fold(const QString &name) { return name.toCaseFolded(); }

// A missing entry fails every kind, because `isFile` and `isDir` are false for it just as `exists`
// is.
bool kindMatches(const QFileInfo &fi, NameResolver::Kind kind)
{
    switch (kind) {
    case NameResolver::Kind::Any: return fi.exists();
    case NameResolver::Kind::File: return fi.isFile();
    case NameResolver::Kind::Folder: return fi.isDir();
    }
    return false;
}

// Modification time of a folder, in the file system's own resolution.
std::optional<std::int64_t> folderStamp(const QString &folder)
{
    std::error_code ec;
    // The value is only compared for equality with a cached stamp, so the clock's epoch and unit
    // do not matter.
    const auto t = std::filesystem::last_write_time(QFile::encodeName(folder).toStdString(), ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::int64_t>(t.time_since_epoch().count());
}

// An empty folder gives the bare name, which is relative to the current directory; the separator
// is added only when needed, so "a/" and "a" both give "a/b".
QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + u'/' + name;
}

}  // namespace

NameResolver &NameResolver::instance()
{
    static NameResolver resolver;
    return resolver;
}

void NameResolver::clear() { m_listings.clear(); }

bool NameResolver::lessThan(const QString &a, const QString &b)
{
    // Ties under the case-insensitive order fall back to the exact comparison, so "LEA.txt" sorts
    // before "Lea.txt" ('E' < 'e') and the order stays total.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void NameResolver::sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), &NameResolver::lessThan);
}

const NameResolver::Listing *NameResolver::listing(const QString &folder)
{
    const std::optional<std::int64_t> stamp = folderStamp(folder);
    // The folder is gone or unreadable, so its stale listing is dropped too.
    if (!stamp) {
        m_listings.remove(folder);
        return nullptr;
    }
    auto it = m_listings.find(folder);
    if (it != m_listings.end() && it->stamp == *stamp)
        return &*it;
    Listing l;
    l.stamp = *stamp;
    QDirIterator dit(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (dit.hasNext()) {
        dit.next();
        const QString name = dit.fileName();
        l.byFolded[fold(name)].append(name);
    }
    // Keep the cache small: a program looks in a handful of folders.
    if (m_listings.size() > 64)
        m_listings.clear();
    return &*m_listings.insert(folder, std::move(l));
}

QString NameResolver::find(const QString &folder, const QString &name, Kind kind)
{
    if (name.isEmpty())
        return {};
    const QString exact = joined(folder, name);
    if (kindMatches(QFileInfo(exact), kind))
        return exact;
    // Only the listing uses "."; the paths returned are built from `folder` as given, so they stay
    // relative.
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    const Listing *l = listing(dir);
    if (!l)
        return {};
    const auto it = l->byFolded.constFind(fold(name));
    if (it == l->byFolded.constEnd())
        return {};
    // On a case-sensitive file system, several real names can fold alike. They are tried in
    // listing order, and the first of the right kind wins.
    QStringList candidates = *it;
    sortNames(candidates);
    for (const QString &candidate : std::as_const(candidates)) {
        const QString path = joined(folder, candidate);
        if (kindMatches(QFileInfo(path), kind))
            return path;
    }
    return {};
}

QString NameResolver::resolveComponents(const QString &path, Kind kind)
{
    const QString clean = QDir::fromNativeSeparators(path);
    const bool absolute = clean.startsWith(u'/');
    // Empty parts are skipped, so "a//b" walks "a" then "b". "." and ".." are appended without a
    // check.
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const bool last = i == parts.size() - 1;
        if (part == u"." || part == u"..") {
            current = joined(current, part);
            continue;
        }
        // Every component but the last must be a folder; only the last is checked against `kind`.
        const QString found = find(current, part, last ? kind : Kind::Folder);
        if (found.isEmpty())
            return {};
        current = found;
    }
    return current;
}

QString NameResolver::resolve(const QString &path, Kind kind)
{
    if (path.isEmpty())
        return {};
    // Most names are already right: one stat and done.
    const QFileInfo fi(path);
    if (kindMatches(fi, kind))
        return path.endsWith(u'/') && path.size() > 1 ? path.chopped(1) : path;
    return resolveComponents(path, kind);
}

QStringList NameResolver::list(const QString &folder, const QString &pattern, Kind kind)
{
    const QRegularExpression re(
        QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    // The wildcard is anchored to the whole name, so "*.txt" matches "A.TXT" but not "a.txt.bak".
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(re.pattern()), re.patternOptions());
    QStringList names;
    // A missing folder gives an empty list.
    const QString real = resolve(folder, Kind::Folder);
    if (real.isEmpty())
        return names;
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    // `Kind::Any` lists both files and folders.
    filters |= kind == Kind::File ? QDir::Files : kind == Kind::Folder ? QDir::Dirs : (QDir::Files | QDir::Dirs);
    QDirIterator dit(real, filters);
    while (dit.hasNext()) {
        dit.next();
        const QString name = dit.fileName();
        if (anchored.match(name).hasMatch())
            names.append(name);
    }
    sortNames(names);
    return names;
}

}  // namespace quill
