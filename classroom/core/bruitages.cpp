/*
 * Starts a sound effect from the program folder when effects are on and NameResolver finds the
 * file, and returns whether it started.
 */
#include "bruitages.h"

#include "nameresolver.h"

namespace quill::bruitages {

bool Joue(Sons &sons, bool bruitage, const QString &dossierProgramme, const QString &nom)
{
    if (!bruitage)
        return false;
    const QString fichier = NameResolver::instance().find(dossierProgramme, nom, NameResolver::Kind::File);
    if (fichier.isEmpty())
        return false;
    sons.joue(fichier);
    return true;
}

}  // namespace quill::bruitages
