#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

#include <optional>

// Pupils: their password file, identification and registration. A pupil
// exists in a group when "<first name>_Pwd.txt" exists in the group's folder;
// the first name, exactly as typed at registration, builds all their file
// names (fichierseleve.h). The dialogs (password prompt, registration) are thin windows that
// call what is here.
namespace quill::eleves {

// The texts shown to the pupil.
inline const QString kSaisisMotDePasse = QStringLiteral("Saisis ton mot de passe.");
inline const QString kSaisisPrenom = QStringLiteral("Saisis ton prénom.");
inline const QString kPrenomExistant =
    QStringLiteral("Prénom déjà existant dans la liste. Choisir un autre prénom");
inline const QString kPrenomCaractereInterdit =
    QStringLiteral("Un prénom ne peut contenir aucun de ces caractères : \\ / : * ? \" < > |\n"
                   "Choisir un autre prénom");
inline const QString kPrenomCaractereInvisible =
    QStringLiteral("Le prénom contient un caractère invisible (tabulation, saut de ligne...).\n"
                   "Choisir un autre prénom");
inline const QString kPrenomTropLong =
    QStringLiteral("Le prénom est trop long pour servir de nom à ses fichiers.\n"
                   "Choisir un prénom plus court");
inline const QString kMotDePasseDejaChoisi =
    QStringLiteral("Un mot de passe vient d'être choisi pour ce prénom sur un autre poste.\n"
                   "Saisis-le pour continuer.");
inline const QString kPrenomPoints =
    QStringLiteral("« . » et « .. » ne peuvent pas servir de prénom. Choisir un autre prénom");
inline const QString kMotDePasseNonEnregistre =
    QStringLiteral("Ton mot de passe n'a pas pu être enregistré dans le fichier %1 : tu devras en choisir un "
                   "autre la prochaine fois.\nPréviens ton enseignant : ce fichier est peut-être protégé en "
                   "écriture.");
inline const QString kMotDePasseIncorrect = QStringLiteral("Mot de passe incorrect.");
inline const QString kAccesRefuse = QStringLiteral("Accès refusé");

// Captions of the password prompt.
inline const QString kTitreSaisie = QStringLiteral("Saisie du mot de passe");
inline const QString kTitreSaisieEnseignant = QStringLiteral("Saisie du mot de passe enseignant");
inline const QString kTitreChoix = QStringLiteral("Choix du mot de passe");

// The special entries of the pupil list.
inline const QString kVisiteur = QStringLiteral("Visiteur");
inline const QString kNouveau = QStringLiteral("Nouveau");

// The pupils of a group: the names of its "*_Pwd.txt" files, in listing order.
QStringList ListeEleves(const QString &repertoireGroupe);

// The groups of a results root: its sub-folders whose names hold no dot, in
// listing order.
QStringList ListeGroupes(const QString &repertoireBilans);

// The password prompt as the core sees it: shows the dialog with this
// caption and returns what was typed; an empty text means cancelled.
class SaisieMotDePasse
{
public:
    virtual ~SaisieMotDePasse() = default;
    virtual QString demande(const QString &titre) = 0;
};

// ---- The password file ----

// The pupil's password file in the group folder (a folder path ending with a
// separator). An existing file is found without regard to case; otherwise the
// path is built with the name as given.
QString FichierMotDePasse(const QString &repertoireGroupe, const QString &prenom);

// The stored password: the last line of the file, empty when the file has no
// line, when its last line is empty or when the file does not exist.
// nullopt when the file exists but cannot be read.
[[nodiscard]] std::optional<QString> MotDePasseStocke(const QString &fichier);

// Writes the password as the only line of the file, untrimmed; true when it
// was written. The file is replaced atomically, under the pupil's lock.
[[nodiscard]] bool EnregistreMotDePasse(const QString &fichier, const QString &motDePasse);

// ---- Identification ----

// Whether the typed text opens the pupil whose stored password is given: the
// normal forms (trimmed, A to Z lowered) are equal, or the typed text is the
// teacher password (hashed or legacy form; an empty one opens nobody).
[[nodiscard]] bool VerifieMotDePasse(const QString &saisie, const QString &stocke, const QString &motDePasseEnseignant);

// The first password of a pupil who has none: the prompt "Choix du mot de
// passe"; false when cancelled. The typed text is stored as typed. A file
// that cannot be written is said (kMotDePasseNonEnregistre), and the pupil
// goes on and is asked to choose again next time. When the same pupil chose a password on another
// post in the meantime, it is kept: the choice succeeds only when the typed
// text opens it, else kMotDePasseDejaChoisi is shown and false returned.
[[nodiscard]] bool ChoixMotDePasse(const EtatSession &etat, SaisieMotDePasse &saisie, Messages &messages);

enum class Identification {
    Reussie,      // right password, or first password chosen
    Refusee,      // a wrong password was typed
    Annulee,      // the password prompt was cancelled (and not accepted)
    ChoixAnnule,  // the choice of a first password was cancelled
    Erreur,       // the password file could not be read; a message was shown
};

// Identifies `etat.Utilisateur` of `etat.RepertoireGroupe`: asks the password
// when one is stored, else lets the pupil choose one. Shows no message except
// the read error: what follows a refusal belongs to the caller ("Mot de passe
// incorrect." as kMotDePasseIncorrect). Leaves `UtilisateurIdentifie` alone.
Identification IdentifieEleve(const EtatSession &etat, SaisieMotDePasse &saisie, Messages &messages);

// ---- The dialogs' checks ----

// The password prompt's "Valider": the notice to show, or empty when the
// dialog may close.
QString ControleSaisieMotDePasse(const QString &saisie);

// The registration dialog's "Valider": the notice to show (the dialog then
// stays open with the name), or empty when the name is accepted.
// `listeEleves` is the pupil list of the start window as shown ("Visiteur"
// and the pupils of the group). The duplicate test compares in A to Z
// capitals, or exactly when the program says so.
QString ValideNouvelEleve(const QString &nom, const QStringList &listeEleves, const Programme &programme);

// The same checks for the dialogs' "Valider": the notice, if any, is shown
// through `messages`; true when the dialog may close with the text.
[[nodiscard]] bool AccepteSaisieMotDePasse(const QString &saisie, Messages &messages);
[[nodiscard]] bool AccepteNouvelEleve(const QString &nom, const QStringList &listeEleves, const Programme &programme,
                        Messages &messages);

// The file-name check alone: the notice, or empty when the name can be part
// of a file name on every machine that may share the results folder. Control
// characters are refused, and so are the invisible format characters
// (bidirectional overrides, zero-width spaces and joiners, soft hyphen...)
// with which one name can be made to look like another.
QString ControleNomFichier(const QString &nom);

// The longest first name, in bytes of the file system's encoding, whose
// files all fit the file system's names: the longest file name of a pupil
// in the three programs, and the temporary name of its rewrite.
qsizetype OctetsMaxPrenom();

// ---- Registration and result files ----

// The registration button: false, after "Accès refusé", when the program
// could not write at start-up.
[[nodiscard]] bool InscriptionAutorisee(const EtatSession &etat, Messages &messages);

// Creates, empty, each of the pupil's three result files that does not exist
// yet (without regard to case). Errors are ignored.
void CreeFichiersResultats(const QString &repertoireGroupe, const QString &prenom, const Programme &programme);

// Registers a pupil whose name ValideNouvelEleve accepted: the password file
// and the three result files are created empty where missing. True when the
// password file and the result files exist afterwards (the pupil is then
// listed, and their results can be kept).
[[nodiscard]] bool InscritEleve(const QString &repertoireGroupe, const QString &prenom, const Programme &programme);

// What a registration that failed says.
QString MessageInscriptionImpossible(const QString &prenom, const QString &repertoireGroupe);

// Moves the pupil's result files of the older naming ("<name>.txt",
// "<name>_Detail.txt", "<name>_Exos.txt") to the current names, each only
// when the old file exists and the new name is free (both without regard to
// case). A failed renaming is ignored.
void DecaleAnciensFichiers(const QString &repertoireGroupe, const QString &prenom, const Programme &programme);

}  // namespace quill::eleves
