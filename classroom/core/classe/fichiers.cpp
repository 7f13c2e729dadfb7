#include "classe/fichiers.h"

#include "base/fichiertexte.h"

#include <QFile>

namespace quill {

bool CreeFichierVide(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    return f.error() == QFile::NoError;
}

void AjouteLigne(const QString &path, const QString &line)
{
    fichiertexte::ajouteLigne(path, line);
}

QString AvecSeparateur(const QString &dossier)
{
    if (dossier.isEmpty() || dossier.endsWith(u'/') || dossier.endsWith(u'\\'))
        return dossier;
    return dossier + u'/';
}

}  // namespace quill
