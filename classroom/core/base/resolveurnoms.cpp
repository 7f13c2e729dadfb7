#include "base/resolveurnoms.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <QFile>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quill {
namespace {

QString fold(const QString &name) { return name.toCaseFolded(); }

bool kindMatches(const QFileInfo &fi, ResolveurNoms::Genre genre)
{
    switch (genre) {
    case ResolveurNoms::Genre::Tout: return fi.exists();
    case ResolveurNoms::Genre::Fichier: return fi.isFile();
    case ResolveurNoms::Genre::Dossier: return fi.isDir();
    }
    return false;
}

// Modification time of a folder, in the file system's own resolution.
std::optional<std::int64_t> folderStamp(const QString &folder)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(QFile::encodeName(folder).toStdString(), ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::int64_t>(t.time_since_epoch().count());
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + u'/' + name;
}

}  // namespace

ResolveurNoms &ResolveurNoms::instance()
{
    static ResolveurNoms resolveur;
    return resolveur;
}

void ResolveurNoms::oublie() { m_listages.clear(); }

bool ResolveurNoms::avant(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void ResolveurNoms::trieNoms(QStringList &names)
{
    // The order of avant(), with each name folded once rather than at every
    // comparison: the same simple folding, code point by code point.
    struct Cle {
        QString pliee;
        QString nom;
    };
    std::vector<Cle> cles;
    cles.reserve(names.size());
    for (QString &nom : names) {
        QString pliee;
        pliee.reserve(nom.size());
        for (const char32_t c : QStringView(nom).toUcs4())
            pliee.append(QChar::fromUcs4(QChar::toCaseFolded(c)));
        cles.push_back({std::move(pliee), std::move(nom)});
    }
    std::sort(cles.begin(), cles.end(), [](const Cle &a, const Cle &b) {
        const int c = QString::compare(a.pliee, b.pliee, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a.nom < b.nom;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(cles[static_cast<std::size_t>(i)].nom);
}

const ResolveurNoms::Listage *ResolveurNoms::listage(const QString &folder)
{
    const std::optional<std::int64_t> stamp = folderStamp(folder);
    if (!stamp) {
        m_listages.remove(folder);
        return nullptr;
    }
    auto it = m_listages.find(folder);
    if (it != m_listages.end() && it->stamp == *stamp)
        return &*it;
    Listage l;
    l.stamp = *stamp;
    QDirIterator dit(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (dit.hasNext()) {
        dit.next();
        const QString name = dit.fileName();
        l.parNomPlie[fold(name)].append(name);
    }
    // Keep the cache small: a program looks in a handful of folders.
    if (m_listages.size() > 64)
        m_listages.clear();
    return &*m_listages.insert(folder, std::move(l));
}

QString ResolveurNoms::trouve(const QString &folder, const QString &name, Genre genre)
{
    if (name.isEmpty())
        return {};
    const QString exact = joined(folder, name);
    if (kindMatches(QFileInfo(exact), genre))
        return exact;
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    const Listage *l = listage(dir);
    if (!l)
        return {};
    const auto it = l->parNomPlie.constFind(fold(name));
    if (it == l->parNomPlie.constEnd())
        return {};
    QStringList candidates = *it;
    trieNoms(candidates);
    for (const QString &candidate : std::as_const(candidates)) {
        const QString path = joined(folder, candidate);
        if (kindMatches(QFileInfo(path), genre))
            return path;
    }
    return {};
}

QString ResolveurNoms::resoutComposants(const QString &path, Genre genre)
{
    const QString clean = QDir::fromNativeSeparators(path);
    const bool absolute = clean.startsWith(u'/');
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const bool last = i == parts.size() - 1;
        if (part == u"." || part == u"..") {
            current = joined(current, part);
            continue;
        }
        const QString found = trouve(current, part, last ? genre : Genre::Dossier);
        if (found.isEmpty())
            return {};
        current = found;
    }
    return current;
}

QString ResolveurNoms::resout(const QString &path, Genre genre)
{
    if (path.isEmpty())
        return {};
    // Most names are already right: one stat and done.
    const QFileInfo fi(path);
    if (kindMatches(fi, genre))
        return path.endsWith(u'/') && path.size() > 1 ? path.chopped(1) : path;
    return resoutComposants(path, genre);
}

QStringList ResolveurNoms::liste(const QString &folder, const QString &pattern, Genre genre)
{
    const QRegularExpression re(
        QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(re.pattern()), re.patternOptions());
    const bool toutes = pattern == u"*";
    QStringList names;
    const QString real = resout(folder, Genre::Dossier);
    if (real.isEmpty())
        return names;
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    filters |= genre == Genre::Fichier ? QDir::Files : genre == Genre::Dossier ? QDir::Dirs : (QDir::Files | QDir::Dirs);
    QDirIterator dit(real, filters);
    while (dit.hasNext()) {
        dit.next();
        const QString name = dit.fileName();
        if (toutes || anchored.match(name).hasMatch())
            names.append(name);
    }
    trieNoms(names);
    return names;
}

}  // namespace quill
