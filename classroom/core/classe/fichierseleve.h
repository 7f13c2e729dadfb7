#pragma once

#include "classe/programme.h"

#include <QString>
#include <QStringList>

// Every file of a pupil and its name, in one place. In the group folder:
//
//   <first name>_Pwd.txt                the password, shared by the programs (eleves.h)
//   <first name>_<abbr>_Reussites.txt   the success table (reussites.h, lignesreussites.h)
//   <first name>_<abbr>_Reussites.old   its backup, in the programs that keep one
//   <first name>_<abbr>_Detail.txt      the log of the runs (journal.h, lignesjournal.h)
//   <first name>_<abbr>_Exos.txt        one line a run (journal.h, lignesjournal.h)
//   <first name>_<abbr>_Erreurs.txt     the mistakes by kind, created at the first
//                                       validation (journal.h, ligneserreurs.h)
//
// where <abbr> is the program's abbreviation (QTK, QCY, QHR). While a file is
// rewritten under its lock, the lock lies beside it under the same name
// ending in ".lck" (fichiers.h). The older naming, without the program,
// ("<first name>.txt", "<first name>_Detail.txt", "<first name>_Exos.txt")
// is moved to the current names where a program asks for it. Quillcopy keeps
// a pupil's personal exercise in the exercise folder (exercicesperso.h).
namespace quill {

struct EtatSession;

inline const QString kSuffixeMotDePasse = QStringLiteral("_Pwd.txt");
inline const QString kSuffixeReussites = QStringLiteral("_Reussites.txt");
inline const QString kSuffixeSauvegarde = QStringLiteral("_Reussites.old");
inline const QString kSuffixeDetail = QStringLiteral("_Detail.txt");
inline const QString kSuffixeExos = QStringLiteral("_Exos.txt");
inline const QString kSuffixeErreurs = QStringLiteral("_Erreurs.txt");

// Where one pupil's files lie: the group folder (ending with '/'), the
// pupil's name and the program's abbreviation. An empty name is the visitor,
// for whom nothing is ever read or written.
struct FichiersEleve {
    QString RepertoireGroupe;
    QString Utilisateur;
    QString abreviation = QStringLiteral("QTK");

    static FichiersEleve de(const EtatSession &etat, const Programme &programme);

    [[nodiscard]] bool nomme() const { return !Utilisateur.isEmpty(); }
    // A result file's name, "<first name>_<abbr><suffix>", and its path as
    // it is created; existing files are found without regard to case.
    QString nom(const QString &suffixe) const { return Utilisateur + u'_' + abreviation + suffixe; }
    QString chemin(const QString &suffixe) const { return RepertoireGroupe + nom(suffixe); }
    QString reussites() const { return chemin(kSuffixeReussites); }
    QString sauvegarde() const { return chemin(kSuffixeSauvegarde); }
    QString detail() const { return chemin(kSuffixeDetail); }
    QString exos() const { return chemin(kSuffixeExos); }
    QString erreurs() const { return chemin(kSuffixeErreurs); }
    // The password file's path as it is created.
    QString motDePasse() const { return RepertoireGroupe + Utilisateur + kSuffixeMotDePasse; }

    // The names of the three result files that a registration creates: the
    // success table, _Detail and _Exos, in this order.
    QStringList nomsResultats() const;
    // Their names in the older naming, in the same order.
    QStringList anciensNoms() const;
};

// Every name that a file of this pupil may have in a group folder, for the
// three programs: the password file, each program's four result files, its
// mistakes file and the older names.
QStringList NomsFichiersEleve(const QString &prenom);

}  // namespace quill
