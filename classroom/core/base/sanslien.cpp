#include "base/sanslien.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <deque>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/syscall.h>)
#include <sys/syscall.h>
#endif
#else
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace quill::sanslien {
namespace {

thread_local QString t_raison;

QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

void refuseLien(const QString &chemin)
{
    t_raison = QStringLiteral("« %1 » est un lien symbolique dans un dossier que d'autres comptes peuvent modifier : "
                              "le programme ne le suit pas et le laisse tel quel.")
                   .arg(natif(chemin));
}

void refuseNoms(const QString &chemin)
{
    t_raison = QStringLiteral("Le fichier « %1 » a plusieurs noms (liens physiques) dans un dossier que d'autres "
                              "comptes peuvent modifier : le programme n'y écrit pas et le laisse tel quel.")
                   .arg(natif(chemin));
}

}  // namespace

QString raison() { return t_raison; }

#ifdef Q_OS_UNIX

namespace {

// A file descriptor closed with its holder.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd &&o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    Fd &operator=(Fd &&o) noexcept
    {
        if (this != &o) {
            ferme();
            m_fd = std::exchange(o.m_fd, -1);
        }
        return *this;
    }
    ~Fd() { ferme(); }
    int get() const { return m_fd; }
    int rend() { return std::exchange(m_fd, -1); }
    bool ouvert() const { return m_fd >= 0; }
    // The close's own answer (a network file system reports a failed write there).
    bool ferme()
    {
        if (m_fd < 0)
            return true;
        const int r = ::close(std::exchange(m_fd, -1));
        return r == 0 || errno == EINTR;
    }

private:
    int m_fd = -1;
};

// Whether only this account or root may change the entries of the folder:
// it belongs to one of them, and neither its group nor others may write in it
// (with access lists, the group's bits are their mask: any other account or
// group allowed to write shows there).
bool prive(int dossier)
{
    struct stat st;
    if (::fstat(dossier, &st) != 0)
        return false;
    return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QList<QByteArray> composants(const QByteArray &chemin)
{
    QList<QByteArray> r;
    for (const QByteArray &c : chemin.split('/'))
        if (!c.isEmpty() && c != ".")
            r.append(c);
    return r;
}

// The folder that holds the last component of a path, opened, and that
// component's name.
struct Place {
    Fd dossier;
    QByteArray nom;
    bool dossierPrive = false;
};

enum class Dernier {
    Suivi,    // a link as last component is followed where links are
    Garde,    // the last component is given as it is, a link included
};

// Walks the path one folder at a time from "/" (or the current folder),
// never following a link that lies in a shared folder (see the header).
// `creer`: missing folders on the way are made. nullopt, errno set, when the
// way is closed; a refused link sets raison().
std::optional<Place> place(const QString &chemin, Dernier dernier, bool creer = false)
{
    const QByteArray encode = QFile::encodeName(chemin);
    if (encode.isEmpty() || encode.contains('\0')) {
        errno = ENOENT;
        return std::nullopt;
    }
    std::deque<QByteArray> reste;
    for (QByteArray &c : composants(encode))
        reste.push_back(std::move(c));
    Fd courant(::open(encode.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!courant.ouvert())
        return std::nullopt;
    // The path as walked so far, for the messages.
    QByteArray parcouru = encode.startsWith('/') ? QByteArray("/") : QByteArray();
    int sauts = 0;
    while (!reste.empty()) {
        const QByteArray c = std::move(reste.front());
        reste.pop_front();
        const bool estDernier = reste.empty();
        const QByteArray ici = parcouru + (parcouru.isEmpty() || parcouru.endsWith('/') ? "" : "/") + c;
        struct stat st;
        if (::fstatat(courant.get(), c.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            if (estDernier)
                return Place{std::move(courant), c, prive(courant.get())};
            if (!creer || (::mkdirat(courant.get(), c.constData(), 0777) != 0 && errno != EEXIST))
                return std::nullopt;
            if (::fstatat(courant.get(), c.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return std::nullopt;
        }
        if (S_ISLNK(st.st_mode)) {
            const bool sur = prive(courant.get());
            if (!sur) {
                refuseLien(QFile::decodeName(ici));
                errno = ELOOP;
                return std::nullopt;
            }
            if (estDernier && dernier == Dernier::Garde)
                return Place{std::move(courant), c, true};
            if (++sauts > 40) {
                errno = ELOOP;
                return std::nullopt;
            }
            QByteArray cible(PATH_MAX, '\0');
            const ssize_t n = ::readlinkat(courant.get(), c.constData(), cible.data(), size_t(cible.size()));
            if (n <= 0 || n >= cible.size())
                return std::nullopt;
            cible.truncate(n);
            QList<QByteArray> morceaux = composants(cible);
            for (auto it = morceaux.rbegin(); it != morceaux.rend(); ++it)
                reste.push_front(std::move(*it));
            if (cible.startsWith('/')) {
                courant = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!courant.ouvert())
                    return std::nullopt;
                parcouru = "/";
            }
            if (reste.empty())  // a link to "/"
                break;
            continue;
        }
        if (estDernier)
            return Place{std::move(courant), c, prive(courant.get())};
        Fd suivant(::openat(courant.get(), c.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!suivant.ouvert()) {
            // Made a link since it was looked at.
            if (errno == ELOOP)
                refuseLien(QFile::decodeName(ici));
            return std::nullopt;
        }
        courant = std::move(suivant);
        parcouru = ici;
    }
    errno = EISDIR;
    return std::nullopt;
}

bool ecritTout(int fd, const char *donnees, qint64 taille)
{
    while (taille > 0) {
        const ssize_t n = ::write(fd, donnees, size_t(taille));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        donnees += n;
        taille -= n;
    }
    return true;
}

// An entry that may be written in a place: not a link (the walk followed
// those it could), a regular file, and with one name unless its folder is
// private.
bool ecrivable(const Place &p, const struct stat &st, const QString &chemin)
{
    if (S_ISLNK(st.st_mode)) {
        refuseLien(chemin);
        errno = ELOOP;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (st.st_nlink > 1 && !p.dossierPrive) {
        refuseNoms(chemin);
        errno = EMLINK;
        return false;
    }
    return true;
}

// renameat2 with RENAME_NOREPLACE where the system and the file system have
// it; otherwise a hard link and the removal of the old name; otherwise,
// where the file system has no hard links either, a check and a rename.
bool renommeNeuf(int dSource, const QByteArray &source, int dCible, const QByteArray &cible)
{
#if defined(SYS_renameat2)
    constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, dSource, source.constData(), dCible, cible.constData(), kNoReplace) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    if (::linkat(dSource, source.constData(), dCible, cible.constData(), 0) == 0) {
        ::unlinkat(dSource, source.constData(), 0);
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    struct stat st;
    if (::fstatat(dCible, cible.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(dSource, source.constData(), dCible, cible.constData()) == 0;
}

bool videDossier(int dossier)
{
    const int copie = ::dup(dossier);
    if (copie < 0)
        return false;
    DIR *d = ::fdopendir(copie);
    if (!d) {
        ::close(copie);
        return false;
    }
    QList<QByteArray> noms;
    while (const dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        noms.append(QByteArray(n));
    }
    ::closedir(d);
    bool ok = true;
    for (const QByteArray &n : std::as_const(noms)) {
        struct stat st;
        if (::fstatat(dossier, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = ok && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            Fd sous(::openat(dossier, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            ok = sous.ouvert() && videDossier(sous.get()) && ok;
            ok = ::unlinkat(dossier, n.constData(), AT_REMOVEDIR) == 0 && ok;
        } else {
            // A link goes as an entry: unlinkat never follows it.
            ok = ::unlinkat(dossier, n.constData(), 0) == 0 && ok;
        }
    }
    return ok;
}

}  // namespace

int ouvreEnLecture(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Suivi);
    if (!p)
        return -1;
    Fd fd(::openat(p->dossier.get(), p->nom.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd.ouvert()) {
        if (errno == ELOOP)
            refuseLien(chemin);
        return -1;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd.rend();
}

bool ajoute(const QString &chemin, const QByteArray &octets)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Suivi);
    if (!p)
        return false;
    Fd fd(::openat(p->dossier.get(), p->nom.constData(),
                   O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd.ouvert()) {
        if (errno == ELOOP)
            refuseLien(chemin);
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !ecrivable(*p, st, chemin))
        return false;
    const off_t avant = st.st_size;
    if (ecritTout(fd.get(), octets.constData(), octets.size()) && fd.ferme())
        return true;
    // A full disk may have taken part of the block: cut it off again.
    if (!fd.ouvert())
        fd = Fd(::openat(p->dossier.get(), p->nom.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.ouvert())
        (void)::ftruncate(fd.get(), avant);
    return false;
}

bool creeVide(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Suivi);
    if (!p)
        return false;
    // Not truncated at the opening: what is opened is checked first.
    Fd fd(::openat(p->dossier.get(), p->nom.constData(),
                   O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd.ouvert()) {
        if (errno == ELOOP)
            refuseLien(chemin);
        return false;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !ecrivable(*p, st, chemin))
        return false;
    if (st.st_size != 0 && ::ftruncate(fd.get(), 0) != 0)
        return false;
    return fd.ferme();
}

bool creeDossiers(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Suivi, true);
    if (!p)
        return false;
    if (::mkdirat(p->dossier.get(), p->nom.constData(), 0777) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st;
    if (::fstatat(p->dossier.get(), p->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {  // made meanwhile
        refuseLien(chemin);
        return false;
    }
    return S_ISDIR(st.st_mode);
}

bool supprime(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Garde);
    if (!p)
        return false;
    struct stat st;
    if (::fstatat(p->dossier.get(), p->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISLNK(st.st_mode) && !p->dossierPrive) {
        refuseLien(chemin);
        return false;
    }
    return ::unlinkat(p->dossier.get(), p->nom.constData(), 0) == 0;
}

bool supprimeDossier(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Garde);
    if (!p)
        return false;
    Fd dossier(::openat(p->dossier.get(), p->nom.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dossier.ouvert()) {
        if (errno == ELOOP)
            refuseLien(chemin);
        return false;
    }
    const bool vide = videDossier(dossier.get());
    return ::unlinkat(p->dossier.get(), p->nom.constData(), AT_REMOVEDIR) == 0 && vide;
}

bool renommeSansRemplacer(const QString &source, const QString &cible)
{
    t_raison.clear();
    const std::optional<Place> s = place(source, Dernier::Garde);
    if (!s)
        return false;
    const std::optional<Place> c = place(cible, Dernier::Garde);
    if (!c)
        return false;
    struct stat st;
    if (::fstatat(s->dossier.get(), s->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(st.st_mode) && !s->dossierPrive) {
        refuseLien(source);
        return false;
    }
    return renommeNeuf(s->dossier.get(), s->nom, c->dossier.get(), c->nom);
}

bool lienRefuse(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Garde);
    if (!p)
        return !t_raison.isEmpty();
    struct stat st;
    if (::fstatat(p->dossier.get(), p->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)
        || p->dossierPrive)
        return false;
    refuseLien(chemin);
    return true;
}

bool remplacable(const QString &chemin)
{
    t_raison.clear();
    const std::optional<Place> p = place(chemin, Dernier::Suivi);
    if (!p)
        return false;
    struct stat st;
    if (::fstatat(p->dossier.get(), p->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return ecrivable(*p, st, chemin);
}

// ---- Ecriture

struct Ecriture::Etat {
    QString chemin;
    Mode mode;
    Fd dossier;
    QByteArray nom;
    QByteArray temporaire;
    Fd fichier;
};

Ecriture::Ecriture(const QString &chemin, Mode mode) : m_etat(std::make_unique<Etat>())
{
    t_raison.clear();
    m_etat->chemin = chemin;
    m_etat->mode = mode;
    std::optional<Place> p = place(chemin, Dernier::Suivi);
    if (!p)
        return;
    struct stat st;
    std::optional<mode_t> droits;
    if (::fstatat(p->dossier.get(), p->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (mode == Mode::Nouveau) {
            errno = EEXIST;
            return;
        }
        if (!ecrivable(*p, st, chemin))
            return;
        droits = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return;
    }
    // Beside the target, so that giving the name is a rename in one folder.
    static constexpr char kLettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int essai = 0; essai < 100 && !m_etat->fichier.ouvert(); ++essai) {
        QByteArray temporaire = p->nom + '.';
        for (int i = 0; i < 6; ++i)
            temporaire += kLettres[QRandomGenerator::global()->bounded(int(sizeof kLettres - 1))];
        // 0666: the folder's default rights (or the umask) decide, as for any new file.
        m_etat->fichier = Fd(::openat(p->dossier.get(), temporaire.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (m_etat->fichier.ouvert())
            m_etat->temporaire = temporaire;
        else if (errno != EEXIST)
            return;
    }
    if (!m_etat->fichier.ouvert())
        return;
    if (droits)
        (void)::fchmod(m_etat->fichier.get(), *droits);
    m_etat->dossier = std::move(p->dossier);
    m_etat->nom = p->nom;
    m_bon = true;
}

Ecriture::~Ecriture()
{
    if (m_bon)
        abandonne();
}

void Ecriture::abandonne()
{
    m_etat->fichier.ferme();
    if (!m_etat->temporaire.isEmpty())
        ::unlinkat(m_etat->dossier.get(), m_etat->temporaire.constData(), 0);
    m_etat->temporaire.clear();
    m_bon = false;
}

bool Ecriture::ecrit(const char *donnees, qint64 taille)
{
    if (m_bon && !ecritTout(m_etat->fichier.get(), donnees, taille))
        abandonne();
    return m_bon;
}

bool Ecriture::valide()
{
    if (!m_bon)
        return false;
    // A network file system reports a failed write at the flush or the close;
    // one that cannot flush to its disk at all (ENOSYS, EINVAL...) is not a failure.
    if ((::fsync(m_etat->fichier.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP && errno != ENOSYS)
        || !m_etat->fichier.ferme()) {
        abandonne();
        return false;
    }
    bool fait = false;
    if (m_etat->mode == Mode::Nouveau) {
        fait = renommeNeuf(m_etat->dossier.get(), m_etat->temporaire, m_etat->dossier.get(), m_etat->nom);
    } else {
        // What was checked at the opening may have been changed since: a
        // link or a second name put in place of the target is refused again
        // (the rename below would only replace the entry, never write through
        // it, but the entry is left as it is).
        struct stat st;
        const bool present = ::fstatat(m_etat->dossier.get(), m_etat->nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        Place ici{Fd(), m_etat->nom, prive(m_etat->dossier.get())};
        if (!present || ecrivable(ici, st, m_etat->chemin))
            fait = ::renameat(m_etat->dossier.get(), m_etat->temporaire.constData(), m_etat->dossier.get(),
                              m_etat->nom.constData())
                   == 0;
    }
    if (!fait) {
        abandonne();
        return false;
    }
    m_etat->temporaire.clear();
    m_bon = true;
    // Done: nothing to take back.
    m_etat->dossier = Fd();
    return true;
}

#else  // not Unix: the system's own calls, without the checks of the walk

int ouvreEnLecture(const QString &) { return -1; }

bool ajoute(const QString &chemin, const QByteArray &octets)
{
    t_raison.clear();
    if (!QFileInfo::exists(chemin))
        return false;
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 avant = f.size();
    const bool ecrit = f.write(octets) == octets.size() && f.flush();
    f.close();
    if (ecrit && f.error() == QFileDevice::NoError)
        return true;
    QFile::resize(chemin, avant);
    return false;
}

bool creeVide(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    return f.error() == QFile::NoError;
}

bool creeDossiers(const QString &chemin) { return QDir().mkpath(chemin); }
bool supprime(const QString &chemin) { return QFile::remove(chemin); }
bool supprimeDossier(const QString &chemin) { return QDir(chemin).removeRecursively(); }

bool renommeSansRemplacer(const QString &source, const QString &cible)
{
    return !QFileInfo::exists(cible) && QFile::rename(source, cible);
}

bool lienRefuse(const QString &) { return false; }
bool remplacable(const QString &chemin) { return !QFileInfo(chemin).isSymLink(); }

struct Ecriture::Etat {
    QSaveFile fichier;
    Mode mode;
    explicit Etat(const QString &chemin) : fichier(chemin) {}
};

Ecriture::Ecriture(const QString &chemin, Mode mode) : m_etat(std::make_unique<Etat>(chemin))
{
    m_etat->mode = mode;
    if (mode == Mode::Nouveau && QFileInfo::exists(chemin))
        return;
    m_bon = m_etat->fichier.open(QIODevice::WriteOnly);
}

Ecriture::~Ecriture()
{
    if (m_etat->fichier.isOpen())
        m_etat->fichier.cancelWriting();
}

void Ecriture::abandonne()
{
    m_etat->fichier.cancelWriting();
    m_bon = false;
}

bool Ecriture::ecrit(const char *donnees, qint64 taille)
{
    if (m_bon && m_etat->fichier.write(donnees, taille) != taille)
        abandonne();
    return m_bon;
}

bool Ecriture::valide()
{
    if (m_bon && !m_etat->fichier.flush())
        abandonne();
    if (!m_bon)
        return false;
    m_bon = m_etat->fichier.commit();
    return m_bon;
}

#endif

}  // namespace quill::sanslien
