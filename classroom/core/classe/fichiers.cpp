#include "classe/fichiers.h"

#include "base/sanslien.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#endif

namespace quill {

bool CreeFichierVide(const QString &path) { return sanslien::creeVide(path); }

QString AvecSeparateur(const QString &dossier)
{
    if (dossier.isEmpty() || dossier.endsWith(u'/') || dossier.endsWith(u'\\'))
        return dossier;
    return dossier + u'/';
}

bool DossierAccepteEcriture(const QString &dossier)
{
    if (dossier.isEmpty())
        return false;
    // No dot in front: the test file must be as visible as the pupils' files
    // would be if it were ever left behind. It matches no pattern of ours.
    QTemporaryFile test(AvecSeparateur(dossier) + QStringLiteral("Test_ecriture_XXXXXX.tmp"));
    if (!test.open())
        return false;
    // One block, written through: a full disk accepts a new empty file.
    const QByteArray bloc(4096, 'x');
    return test.write(bloc) == bloc.size() && test.flush();
}

bool DossierJoignable(const QString &dossier)
{
    if (dossier.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat etat {};
    if (::stat(QFile::encodeName(dossier).constData(), &etat) == 0)
        return S_ISDIR(etat.st_mode);
    switch (errno) {
    // There, but closed to this account or beyond what stat() can say.
    case EACCES:
    case EPERM:
    case ELOOP:
    case ENAMETOOLONG:
    case EOVERFLOW:
    case ENOMEM:
        return true;
    // ENOENT, ENOTDIR (a share unmounted, a folder gone), EIO, ESTALE,
    // EHOSTDOWN, EHOSTUNREACH, ENOTCONN, ETIMEDOUT, ECONNABORTED... and
    // anything else: the folder does not answer.
    default:
        return false;
    }
#else
    return QFileInfo(dossier).isDir();
#endif
}

QString Verrou::cheminVerrou(const QString &fichier)
{
    const qsizetype point = fichier.lastIndexOf(u'.');
    const qsizetype separateur = std::max(fichier.lastIndexOf(u'/'), fichier.lastIndexOf(u'\\'));
    const QString base = point > separateur ? fichier.left(point) : fichier;
    return base + QStringLiteral(".lck");
}

namespace {

QString dossierDe(const QString &chemin)
{
    const qsizetype separateur = std::max(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    return separateur < 0 ? QStringLiteral(".") : chemin.left(separateur + 1);
}

// A process's start, in clock ticks since the boot: tells it from a later
// process that got the same number. Empty where the system does not say.
QByteArray debutProcessus(qint64 pid)
{
#ifdef Q_OS_LINUX
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ligne = f.read(4096);
    // The name in parentheses may hold blanks: the fields after it are
    // counted from its closing parenthesis; the start is the 22nd field.
    const qsizetype fin = ligne.lastIndexOf(')');
    if (fin < 0)
        return {};
    const QList<QByteArray> champs = ligne.mid(fin + 2).split(' ');
    return champs.size() > 19 ? champs.at(19) : QByteArray();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

QByteArray contenuDeCeProcessus()
{
    const qint64 pid = QCoreApplication::applicationPid();
    // The token tells this lock from one that another process of the same
    // number would take after a restart of the machine.
    return QByteArray::number(pid) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::bootUniqueId()
           + '\n' + debutProcessus(pid) + '\n'
           + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '\n';
}

enum class Detenteur { Vivant, Mort, Inconnu };

// Whether the process that wrote a lock still runs, where this machine can
// tell: only for a lock taken during this boot of this machine.
Detenteur detenteur(const QByteArray &contenu)
{
    const QList<QByteArray> lignes = contenu.split('\n');
    if (lignes.size() < 5)
        return Detenteur::Inconnu;
    bool nombre = false;
    const qint64 pid = lignes.at(0).toLongLong(&nombre);
    const QByteArray demarrage = QSysInfo::bootUniqueId();
    if (!nombre || pid <= 0 || demarrage.isEmpty() || lignes.at(2) != demarrage)
        return Detenteur::Inconnu;
#ifdef Q_OS_UNIX
    // EPERM: a process of another account, alive.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return Detenteur::Mort;
    const QByteArray debut = debutProcessus(pid);
    if (!lignes.at(3).isEmpty() && !debut.isEmpty() && debut != lignes.at(3))
        return Detenteur::Mort;
    return Detenteur::Vivant;
#else
    return Detenteur::Inconnu;
#endif
}

// The content of a lock file seen while waiting, and since when (ms on the
// waiter's steady clock) it has not changed.
struct Observation {
    QByteArray contenu;
    qint64 depuis = -1;
};

bool estPerime(const QByteArray &contenu, Observation &vu, qint64 maintenant, int perime)
{
    switch (detenteur(contenu)) {
    case Detenteur::Mort: return true;
    case Detenteur::Vivant: vu = {}; return false;
    case Detenteur::Inconnu: break;
    }
    if (vu.depuis < 0 || vu.contenu != contenu) {
        vu = {contenu, maintenant};
        return perime <= 0;
    }
    return maintenant - vu.depuis >= perime;
}

// The lock file's bytes; nothing when it cannot be opened.
std::optional<QByteArray> litVerrou(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(64 * 1024);
}

enum class Creation { Creee, Existe, Injoignable, Refusee };

Creation creeVerrou(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    // Read and write: a FUSE client of a share may refuse a file opened
    // for writing only.
    if (!f.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        if (QFileInfo::exists(chemin))
            return Creation::Existe;
        return DossierJoignable(dossierDe(chemin)) ? Creation::Refusee : Creation::Injoignable;
    }
    const bool ecrit = f.write(contenu) == contenu.size() && f.flush();
    f.close();
    if (ecrit && f.error() == QFileDevice::NoError)
        return Creation::Creee;
    QFile::remove(chemin);
    return DossierJoignable(dossierDe(chemin)) ? Creation::Refusee : Creation::Injoignable;
}

// Removes the lock file while `encore` says its content is still the one
// meant. An SMB server refuses to delete a file that another client holds
// open (the other post reading the lock's owner): that lasts a moment, waited
// here without the platform's Attente (plateforme/plateforme.h). True once
// the file is gone, or holds another lock.
bool supprimeVerrou(const QString &chemin, const std::function<bool(const QByteArray &)> &encore)
{
    for (int essai = 0; essai < 100; ++essai) {
        const std::optional<QByteArray> contenu = litVerrou(chemin);
        if (!contenu)
            return !QFileInfo::exists(chemin);
        if (!encore(*contenu) || QFile::remove(chemin))
            return true;
        QThread::msleep(20);
    }
    return false;
}

enum class Reprise { Faite, PasEncore, Refusee };

// Takes over the stale lock `perime` under its removal lock "<lock>.rm": read
// again, it must be unchanged; what it left is given to `surReprise`, then
// it is removed.
Reprise reprend(const QString &chemin, const QByteArray &perime, const QByteArray &moi,
                const Verrou::SurReprise &surReprise, Observation &vuRetrait, qint64 maintenant, int limite)
{
    const QString retrait = chemin + QStringLiteral(".rm");
    switch (creeVerrou(retrait, moi)) {
    case Creation::Creee: break;
    case Creation::Existe:
        // Held for a moment by another post taking the same lock over, or
        // left by one that died doing it.
        if (const std::optional<QByteArray> autre = litVerrou(retrait);
            autre && estPerime(*autre, vuRetrait, maintenant, limite))
            supprimeVerrou(retrait, [&](const QByteArray &c) { return c == *autre; });
        return Reprise::PasEncore;
    case Creation::Injoignable:
    case Creation::Refusee: return Reprise::PasEncore;
    }
    Reprise reprise = Reprise::PasEncore;
    if (const std::optional<QByteArray> encore = litVerrou(chemin); !encore) {
        reprise = QFileInfo::exists(chemin) ? Reprise::PasEncore : Reprise::Faite;
    } else if (*encore == perime) {
        if (surReprise && !surReprise(perime))
            reprise = Reprise::Refusee;
        else if (supprimeVerrou(chemin, [&](const QByteArray &c) { return c == perime; }))
            reprise = Reprise::Faite;
    }
    supprimeVerrou(retrait, [&](const QByteArray &c) { return c == moi; });
    return reprise;
}

// The locks this process could not remove when it released them (a share
// that was away at that moment), with what it wrote in them: removed at its
// next lock, or else they would be a live holder's for ever.
struct Orphelins {
    QMutex mutex;
    QList<std::pair<QString, QByteArray>> verrous;
};
Orphelins &orphelins()
{
    static Orphelins o;
    return o;
}

void retireOrphelins()
{
    Orphelins &o = orphelins();
    const QMutexLocker verrou(&o.mutex);
    for (qsizetype i = 0; i < o.verrous.size();) {
        const auto &[chemin, contenu] = o.verrous.at(i);
        const std::optional<QByteArray> lu = litVerrou(chemin);
        const bool parti = lu ? (!lu->startsWith(contenu) || QFile::remove(chemin)) : !QFileInfo::exists(chemin)
                                                                                        && DossierJoignable(dossierDe(chemin));
        if (parti)
            o.verrous.removeAt(i);
        else
            ++i;
    }
}

}  // namespace

Verrou::Verrou(const QString &fichier, int attente, SurReprise surReprise, int perime)
    : m_chemin(cheminVerrou(fichier)), m_contenu(contenuDeCeProcessus())
{
    retireOrphelins();
    QElapsedTimer montre;
    montre.start();
    Observation vu, vuRetrait;
    int pause = 5;
    int refus = 0;
    for (;;) {
        switch (creeVerrou(m_chemin, m_contenu)) {
        case Creation::Creee: m_echec = Echec::Aucun; return;
        case Creation::Injoignable: m_echec = Echec::Injoignable; return;
        case Creation::Refusee:
            // A lock released between the refusal and the look that
            // followed it reads as a refusal once: a real one comes again.
            if (++refus >= 3) {
                m_echec = Echec::Refuse;
                return;
            }
            continue;
        case Creation::Existe: refus = 0; break;
        }
        const std::optional<QByteArray> contenu = litVerrou(m_chemin);
        if (!contenu && !QFileInfo::exists(m_chemin))
            continue;  // released meanwhile
        if (estPerime(contenu.value_or(QByteArray()), vu, montre.elapsed(), perime)) {
            switch (reprend(m_chemin, contenu.value_or(QByteArray()), m_contenu, surReprise, vuRetrait,
                            montre.elapsed(), perime)) {
            case Reprise::Faite: continue;
            case Reprise::Refusee: m_echec = Echec::Refuse; return;
            case Reprise::PasEncore: break;
            }
        }
        if (montre.elapsed() >= attente) {
            m_echec = Echec::Occupe;
            return;
        }
        QThread::msleep(pause);
        pause = std::min(pause * 2, 100);
    }
}

bool Verrou::confirme() const
{
    if (!pris())
        return false;
    const std::optional<QByteArray> contenu = litVerrou(m_chemin);
    return contenu && contenu->startsWith(m_contenu);
}

bool Verrou::ajouteLigne(const QByteArray &ligne) const
{
    if (!pris())
        return false;
    QFile f(m_chemin);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    const QByteArray octets = ligne + '\n';
    const bool ecrit = f.write(octets) == octets.size() && f.flush();
    f.close();
    return ecrit && f.error() == QFileDevice::NoError;
}

Verrou::~Verrou()
{
    if (pris() && !supprimeVerrou(m_chemin, [this](const QByteArray &c) { return c.startsWith(m_contenu); })) {
        Orphelins &o = orphelins();
        const QMutexLocker verrou(&o.mutex);
        o.verrous.append({m_chemin, m_contenu});
    }
}

}  // namespace quill
