/*
 * Plays a sound effect found in the program folder, only when effects are on and the file is
 * found, and reports whether it started.
 */
#include "parties/bruitages.h"

#include "base/resolveurnoms.h"

namespace quill::bruitages {

bool Joue(Sons &sons, bool bruitage, const QString &dossierProgramme, const QString &nom)
{
    if (!bruitage)
        return false;
    const QString fichier = ResolveurNoms::instance().trouve(dossierProgramme, nom, ResolveurNoms::Genre::Fichier);
    if (fichier.isEmpty())
        return false;
    sons.joue(fichier);
    return true;
}

}  // namespace quill::bruitages
