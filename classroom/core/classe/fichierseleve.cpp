/*
 * Builds the file names of one pupil from the group folder, the pupil's name and the program's
 * abbreviation, in both the current and the older naming, and gathers every name that a pupil may
 * have across the three programs.
 */
#include "classe/fichierseleve.h"

#include "classe/session.h"

namespace quill {

FichiersEleve FichiersEleve::de(const EtatSession &etat, const Programme &programme)
{
    return {etat.RepertoireGroupe, etat.Utilisateur, programme.abreviation};
}

QStringList FichiersEleve::nomsResultats() const
{
    return {nom(kSuffixeReussites), nom(kSuffixeDetail), nom(kSuffixeExos)};
}

QStringList FichiersEleve::anciensNoms() const
{
    return {Utilisateur + QStringLiteral(".txt"), Utilisateur + kSuffixeDetail, Utilisateur + kSuffixeExos};
}

QStringList NomsFichiersEleve(const QString &prenom)
{
    QStringList noms{prenom + kSuffixeMotDePasse};
    // An empty folder makes each path a bare name; the loop adds five names for each program.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillcopy(), &Programme::quillhear()}) {
        const FichiersEleve f{QString(), prenom, p->abreviation};
        noms << f.nom(kSuffixeReussites) << f.nom(kSuffixeSauvegarde) << f.nom(kSuffixeDetail)
             << f.nom(kSuffixeExos) << f.nom(kSuffixeErreurs);
    }
    // The older names carry no program, so they are added only once, after the three programs'
    // names.
    return noms << FichiersEleve{QString(), prenom}.anciensNoms();
}

}  // namespace quill
