#include "classe/fichiers.h"

#include "base/sanslien.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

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

QString Verrou::cheminVerrou(const QString &fichier)
{
    const qsizetype point = fichier.lastIndexOf(u'.');
    const qsizetype separateur = std::max(fichier.lastIndexOf(u'/'), fichier.lastIndexOf(u'\\'));
    const QString base = point > separateur ? fichier.left(point) : fichier;
    return base + QStringLiteral(".lck");
}

Verrou::Verrou(const QString &fichier, int attente) : m_verrou(std::make_unique<QLockFile>(cheminVerrou(fichier)))
{
    m_verrou->setStaleLockTime(kVerrouPerime);
    m_pris = m_verrou->tryLock(attente);
}

namespace {

// The lock file is still the one this process wrote: its process number and
// its machine (QLockFile writes them on its first and third lines).
bool verrouANous(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lignes = f.read(4096).split('\n');
    return lignes.size() >= 3 && lignes.at(0).toLongLong() == QCoreApplication::applicationPid()
        && QString::fromUtf8(lignes.at(2)) == QSysInfo::machineHostName();
}

}  // namespace

Verrou::~Verrou()
{
    if (!m_pris)
        return;
    const QString chemin = m_verrou->fileName();
    m_verrou->unlock();
    // An SMB server refuses to delete a file that another client holds open
    // (the other post reading the lock's owner): that lasts a moment, waited
    // here without the platform's Attente (plateforme/plateforme.h).
    for (int essai = 0; essai < 100 && QFile::exists(chemin) && verrouANous(chemin); ++essai) {
        QThread::msleep(20);
        QFile::remove(chemin);
    }
}

}  // namespace quill
