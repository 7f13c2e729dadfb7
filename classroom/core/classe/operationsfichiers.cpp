/*
 * Disk side of OperationsFichiers. Lookups go through the shared ResolveurNoms instance, and moves
 * and removals go through the sanslien helpers. Each move or removal then calls oublie() on the
 * resolver, whether or not it succeeded, so later lookups do not rely on what the resolver knew
 * before the change.
 */
#include "classe/operationsfichiers.h"

#include "base/sanslien.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quill {

QString OperationsFichiersDisque::trouve(const QString &dossier, const QString &nom, ResolveurNoms::Genre genre)
{
    return ResolveurNoms::instance().trouve(dossier, nom, genre);
}

std::optional<QStringList> OperationsFichiersDisque::entrees(const QString &dossier)
{
    const QFileInfo fi(dossier);
    if (!fi.isDir() || !fi.isReadable())
        return std::nullopt;
    QStringList noms;
    // Hidden and system entries are listed too; "." and ".." are not.
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        noms.append(it.fileName());
    }
    return noms;
}

bool OperationsFichiersDisque::deplace(const QString &source, const QString &cible)
{
    const bool fait = sanslien::renommeSansRemplacer(source, cible);
    ResolveurNoms::instance().oublie();
    return fait;
}

bool OperationsFichiersDisque::supprime(const QString &chemin)
{
    const QFileInfo fi(chemin);
    // A link to a folder takes the single-entry path, not supprimeDossier.
    const bool fait = fi.isDir() && !fi.isSymLink() ? sanslien::supprimeDossier(chemin) : sanslien::supprime(chemin);
    ResolveurNoms::instance().oublie();
    return fait;
}

}  // namespace quill
