/*
 * Lays out scratch files for tests and builds a small disk that can fail when asked. Dossier
 * writes and reads inside a temporary folder that is removed with the object. PetitDisque mounts a
 * tmpfs over its own temporary folder when run as root on Linux, and otherwise records why it
 * could not. It can fill that disk, use up its files, or remount it read-only and back. Its
 * destructor detaches the mount before the folder itself is removed.
 */
#include "support/fixtures.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace quill::test {

Dossier::Dossier() { m_dir.setAutoRemove(true); }

QString Dossier::chemin() const { return m_dir.path() + u'/'; }

QString Dossier::chemin(const QString &relatif) const { return chemin() + relatif; }

QString Dossier::ecrit(const QString &relatif, const QByteArray &octets) const
{
    const QString p = chemin(relatif);
    // Creates the parent folders first so that a nested relative path can be opened; a failed open
    // leaves the file unwritten, but the path is still returned.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
    return p;
}

QString Dossier::ecritLignes(const QString &relatif, const QStringList &lignes) const
{
    return ecrit(relatif, fichiertexte::encodeLignes(lignes));
}

QString Dossier::creeDossier(const QString &relatif) const
{
    const QString p = chemin(relatif);
    QDir().mkpath(p);
    // The returned path always ends with '/', so callers can append a file name directly.
    return p.endsWith(u'/') ? p : p + u'/';
}

QByteArray Dossier::lit(const QString &relatif) const
{
    QFile f(chemin(relatif));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Dossier::litLignes(const QString &relatif) const
{
    // Decodes the bytes from Windows-1252 before splitting them, the reverse of ecritLignes.
    return fichiertexte::coupeLignes(cp1252::decode(lit(relatif)));
}

bool Dossier::existe(const QString &relatif) const { return QFileInfo::exists(chemin(relatif)); }

PetitDisque::PetitDisque(const QString &options)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0) {
        m_raison = QStringLiteral("mounting a small tmpfs needs root");
        return;
    }
    const QByteArray cible = QFile::encodeName(m_dir.path());
    const QByteArray opts = options.toLatin1();
    // For tmpfs the source name is only a label; the options string sets its size or inode count.
    if (::mount("quill-test", cible.constData(), "tmpfs", 0, opts.constData()) != 0) {
        m_raison = QStringLiteral("mount -t tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_monte = true;
#else
    Q_UNUSED(options);
    m_raison = QStringLiteral("tmpfs exists on Linux only");
#endif
}

PetitDisque::~PetitDisque()
{
#ifdef Q_OS_LINUX
    if (m_monte)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
}

QString PetitDisque::chemin() const { return m_dir.path() + u'/'; }

void PetitDisque::remplit() const
{
    QFile f(chemin(QStringLiteral("remplissage.bin")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // Writes in blocks that halve from 4096 bytes down to 1, repeating each size until a write
    // comes up short, so the last free bytes are filled too; Unbuffered sends each write straight
    // to the file system.
    for (qint64 bloc = 4096; bloc >= 1; bloc /= 2)
        while (f.write(QByteArray(bloc, 'r')) == bloc) {
        }
}

void PetitDisque::epuiseFichiers() const
{
    // Stops at the first file that cannot be created; the cap of 100000 bounds the loop if the
    // file system never refuses.
    for (int i = 0; i < 100000; ++i) {
        QFile f(chemin(QStringLiteral("inode%1").arg(i)));
        if (!f.open(QIODevice::WriteOnly))
            return;
    }
}

bool PetitDisque::lectureSeule() const
{
#ifdef Q_OS_LINUX
    // Remounts in place with MS_REMOUNT; false when nothing was mounted or the remount fails.
    return m_monte
           && ::mount("quill-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                      nullptr)
                  == 0;
#else
    return false;
#endif
}

bool PetitDisque::ecriture() const
{
#ifdef Q_OS_LINUX
    return m_monte
           && ::mount("quill-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT, nullptr) == 0;
#else
    return false;
#endif
}

QByteArray donneesDeTest(const QString &relatif)
{
    // QUILL_TEST_DATA is joined to the relative path; gives empty bytes when the file cannot be
    // opened.
    QFile f(QStringLiteral(QUILL_TEST_DATA "/") + relatif);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace quill::test
