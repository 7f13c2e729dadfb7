#include "base/resolveurnoms.h"

#include "base/texte.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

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

// What an entry of a folder is, a link counting as what it points to. What
// is neither a file nor a folder (a broken link, a pipe) is listed both with
// the files and with the folders, as Qt's listing with QDir::System does.
enum class Sorte { Fichier, Dossier, Autre };

// Whether an entry of this kind is listed for `genre`: what is neither a file
// nor a folder is listed with both.
bool convient(ResolveurNoms::Genre genre, Sorte sorte)
{
    return !(genre == ResolveurNoms::Genre::Fichier && sorte == Sorte::Dossier)
           && !(genre == ResolveurNoms::Genre::Dossier && sorte == Sorte::Fichier);
}

// One pass over the entries of a folder, "." and ".." left out, until
// `surChaque` answers false. With `avecSorte`, each entry comes with its kind:
// the system's listing gives it for most entries, and only links and entries
// of unknown kind cost a stat.
template <typename SurChaque>
void parcourt(const QString &folder, bool avecSorte, SurChaque surChaque)
{
#ifdef Q_OS_UNIX
    DIR *d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return;
    while (const dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        Sorte sorte = Sorte::Autre;
        if (avecSorte) {
            if (e->d_type == DT_DIR)
                sorte = Sorte::Dossier;
            else if (e->d_type == DT_REG)
                sorte = Sorte::Fichier;
            else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(::dirfd(d), n, &st, 0) == 0)
                    sorte = S_ISDIR(st.st_mode) ? Sorte::Dossier : S_ISREG(st.st_mode) ? Sorte::Fichier : Sorte::Autre;
            }
        }
        if (!surChaque(QFile::decodeName(n), sorte))
            break;
    }
    ::closedir(d);
#else
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        Sorte sorte = Sorte::Autre;
        if (avecSorte) {
            const QFileInfo fi = it.fileInfo();
            sorte = fi.isDir() ? Sorte::Dossier : fi.isFile() ? Sorte::Fichier : Sorte::Autre;
        }
        if (!surChaque(it.fileName(), sorte))
            break;
    }
#endif
}

// A wildcard pattern ("*" and "?") matched without regard to case. A pattern
// of plain characters is matched on the folded name, which the listing makes
// anyway for its sort; one with the wider syntax of Qt's wildcards ("[a-z]",
// "\\") goes through a regular expression.
class Motif
{
public:
    explicit Motif(const QString &pattern)
    {
        if (pattern.contains(u'[') || pattern.contains(u']') || pattern.contains(u'\\'))
            m_regex = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                         QRegularExpression::CaseInsensitiveOption);
        else
            m_plie = fold(pattern);
    }

    bool accepte(const QString &nom, QStringView plie) const
    {
        if (m_plie == u"*")
            return true;
        return m_regex ? m_regex->match(nom).hasMatch() : correspond(m_plie, plie);
    }

private:
    // "*" any run of characters, "?" one character (a surrogate pair is one).
    static bool correspond(QStringView motif, QStringView nom)
    {
        const auto unCaractere = [&nom](qsizetype j) {
            return nom.at(j).isHighSurrogate() && j + 1 < nom.size() && nom.at(j + 1).isLowSurrogate() ? 2 : 1;
        };
        qsizetype i = 0, j = 0, etoile = -1, reprise = 0;
        while (j < nom.size()) {
            if (i < motif.size() && motif.at(i) == u'*') {
                etoile = i++;
                reprise = j;
            } else if (i < motif.size() && motif.at(i) == u'?') {
                ++i;
                j += unCaractere(j);
            } else if (i < motif.size() && motif.at(i) == nom.at(j)) {
                ++i;
                ++j;
            } else if (etoile >= 0) {
                i = etoile + 1;
                reprise += unCaractere(reprise);
                j = reprise;
            } else {
                return false;
            }
        }
        while (i < motif.size() && motif.at(i) == u'*')
            ++i;
        return i == motif.size();
    }

    QString m_plie;
    std::optional<QRegularExpression> m_regex;
};

// Appends the folded name to `plies`: A to Z lowered in place for a name of
// plain ASCII, which case folding changes no other way.
void plieDans(QStringView nom, QString &plies)
{
    if (std::any_of(nom.begin(), nom.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        plies += nom.toString().toCaseFolded();
        return;
    }
    const qsizetype avant = plies.size();
    plies.resize(avant + nom.size());
    QChar *d = plies.data() + avant;
    for (const QChar c : nom)
        *d++ = texte::minuscule(c);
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
    std::sort(names.begin(), names.end(), &ResolveurNoms::avant);
}

void ResolveurNoms::Listage::ajoute(QString nom)
{
    const qint32 numero = qint32(noms.size());
    const qsizetype debut = plies.texte().size();
    plieDans(nom, plies.texte());
    noms.append(std::move(nom));
    suivants.append(-1);
    const qsizetype pli = plies.ajoute(debut);
    if (pli == premiers.size()) {
        premiers.append(numero);
        derniers.append(numero);
    } else {
        // Another name of the same fold: after the others, in listing order.
        suivants[derniers.at(pli)] = numero;
        derniers[pli] = numero;
    }
}

QStringList ResolveurNoms::Listage::cherche(QStringView plie) const
{
    QStringList trouves;
    const qsizetype pli = plies.cherche(plie);
    for (qint32 j = pli < 0 ? -1 : premiers.at(pli); j >= 0; j = suivants.at(j))
        trouves.append(noms.at(j));
    return trouves;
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
    parcourt(folder, false, [&l](QString name, Sorte) {
        l.ajoute(std::move(name));
        return true;
    });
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
    QStringList candidates = l->cherche(fold(name));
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

QString ResolveurNoms::fichierExistantOu(const QString &chemin)
{
    const QString trouve = fichierExistant(chemin);
    return trouve.isEmpty() ? chemin : trouve;
}

QString ResolveurNoms::fichierExistantOu(const QString &dossier, const QString &nom)
{
    const QString reel = instance().trouve(dossier, nom, Genre::Fichier);
    return reel.isEmpty() ? dossier + nom : reel;
}

QStringList ResolveurNoms::liste(const QString &folder, const QString &pattern, Genre genre)
{
    return listes(folder, {{pattern, genre}}).first();
}

QList<QStringList> ResolveurNoms::listes(const QString &folder, const QList<std::pair<QString, Genre>> &demandes)
{
    QList<QStringList> resultats(demandes.size());
    const QString real = resout(folder, Genre::Dossier);
    if (real.isEmpty() || demandes.isEmpty() || demandes.size() > 32)
        return resultats;
    std::vector<Motif> motifs;
    bool avecSorte = false;
    for (const auto &[pattern, genre] : demandes) {
        motifs.emplace_back(pattern);
        avecSorte = avecSorte || genre != Genre::Tout;
    }
    // Each name is folded once, after the others in one block: the fold
    // serves the patterns and is the key of the sort (by folded name, then by
    // exact name). `pour` says which requests take the name.
    struct Nom {
        QString nom;
        qsizetype debut;
        qsizetype taille;
        quint32 pour;
    };
    std::vector<Nom> trouves;
    QString plies;
    parcourt(real, avecSorte, [&](QString nom, Sorte sorte) {
        const qsizetype debut = plies.size();
        plieDans(nom, plies);
        const QStringView plie = QStringView(plies).sliced(debut);
        quint32 pour = 0;
        for (qsizetype k = 0; k < demandes.size(); ++k) {
            if (convient(demandes.at(k).second, sorte) && motifs[size_t(k)].accepte(nom, plie))
                pour |= 1u << k;
        }
        if (pour)
            trouves.push_back({std::move(nom), debut, plie.size(), pour});
        else
            plies.truncate(debut);
        return true;
    });
    // The folded names compared by UTF-16 code units, as QStringView::compare
    // does, in a loop the compiler keeps inline: names of one folder often
    // share their first characters.
    const QChar *const tout = plies.constData();
    std::sort(trouves.begin(), trouves.end(), [tout](const Nom &a, const Nom &b) {
        const QChar *pa = tout + a.debut;
        const QChar *pb = tout + b.debut;
        const qsizetype n = std::min(a.taille, b.taille);
        qsizetype i = 0;
        while (i < n && pa[i] == pb[i])
            ++i;
        if (i < n)
            return pa[i].unicode() < pb[i].unicode();
        return a.taille != b.taille ? a.taille < b.taille : a.nom < b.nom;
    });
    for (qsizetype k = 0; k < demandes.size(); ++k)
        resultats[k].reserve(qsizetype(trouves.size()));
    for (const Nom &n : trouves)
        for (qsizetype k = 0; k < demandes.size(); ++k)
            if (n.pour & (1u << k))
                resultats[k].append(n.nom);
    return resultats;
}

bool ResolveurNoms::contientUn(const QString &folder, Genre genre,
                               const std::function<bool(const QString &, bool)> &accepte)
{
    bool trouve = false;
    parcourt(folder, true, [&](const QString &nom, Sorte sorte) {
        if (!convient(genre, sorte))
            return true;
        trouve = accepte(nom, sorte == Sorte::Dossier);
        return !trouve;
    });
    return trouve;
}

}  // namespace quill
