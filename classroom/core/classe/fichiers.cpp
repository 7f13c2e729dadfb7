#include "classe/fichiers.h"

#include "base/fichiertexte.h"

#include <QFile>
#include <QTemporaryFile>

namespace quill {

bool CreeFichierVide(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    return f.error() == QFile::NoError;
}

bool AjouteLigne(const QString &path, const QString &line) { return fichiertexte::ajouteLigne(path, line); }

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

Verrou::~Verrou() = default;  // QLockFile unlocks on destruction

}  // namespace quill
