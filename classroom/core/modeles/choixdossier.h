#pragma once

#include "classe/eleves.h"
#include "classe/exercicesperso.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "classe/session.h"
#include "plateforme/fenetres.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

#include <functional>

// The start window TForm2 without its widgets: the group, pupil and exercise
// lists, the state of the buttons, and what each click and key does. The
// window mirrors this state into its controls and forwards every user action
// to the handler of the same name.
namespace quill {

// The registration dialog TfNouvelEleve as the start window sees it: shows the
// dialog and returns the name typed, or an empty text when cancelled. The
// dialog refuses the names of `listeEleves` (the pupil list as shown) and the
// names a file cannot have.
class DemandeNouvelEleve
{
public:
    virtual ~DemandeNouvelEleve() = default;
    virtual QString demande(const QStringList &listeEleves) = 0;
};

// The texts of the start window.
namespace choixdossier {
inline const QString kChoisisTonGroupe = QStringLiteral("Choisis ton groupe");
inline const QString kMesExercicesPersonnels = exercicesperso::kMesExercicesPersonnels;
inline const QString kPrefixeDossier = QStringLiteral("[+] ");
inline const QString kItemsAValider = exercicesperso::kItemsAValider;
inline const QString kExercicesPersonnels = exercicesperso::kExercicesPersonnels;
inline const QString kConfirmeQuitter = QStringLiteral("Veux-tu vraiment quitter le logiciel ?");
inline constexpr int kAttenteQuitter = 3000;
inline const QString kResultatsNonEnregistrables =
    QStringLiteral("Tes résultats ne pourront pas être enregistrés : le dossier %1 est protégé en "
                   "écriture ou plein.\nTu peux faire l'exercice comme un visiteur. Préviens ton enseignant.");
}  // namespace choixdossier

using exercicesperso::SupprimeExercicesPersosVides;

// What the start window needs besides the session.
struct ServicesChoixDossier {
    Messages &messages;
    Sons &sons;                              // the farewell sound
    Attente &attente;                        // the pause after it
    eleves::SaisieMotDePasse &motDePasse;    // TfMotDePasse
    DemandeNouvelEleve &nouvelEleve;         // TfNouvelEleve
    FenetreBilans &bilans;                   // TfBilans
};

class ModeleChoixDossier
{
public:
    // One entry of the exercise browser.
    enum class Genre {
        Dossier,    // "[+] name": a folder to enter
        Perso,      // "Mes exercices personnels"
        Exercice,   // an exercise file, or a folder of sounds
    };
    struct Entree {
        QString texte;  // as shown
        QString nom;    // the real name of the file or folder on disk
        Genre genre = Genre::Exercice;
    };

    // `reussites` is the success table of the run, loaded here for the pupil
    // who starts an exercise. `dossierProgramme` ends with a separator: the
    // configuration and the farewell sound are found there.
    ModeleChoixDossier(EtatSession &etat, const Programme &programme, TableReussites &reussites,
                       QString dossierProgramme, ServicesChoixDossier services);

    // Called with the new caption of the exercise window when a pupil starts
    // an exercise ("<title> - Elève : <pupil>").
    std::function<void(const QString &)> titreFenetreExercice;
    // Opens the editor of the pupil's proposed items (group, pupil), modally.
    std::function<void(const QString &, const QString &)> editePropositions;

    // ---- The window's events ----

    // Each opening: the browser starts at the exercise root, the lists are
    // filled.
    void FormShow();
    // Once per opening, after FormShow.
    void FormActivate();
    void cChoixGroupeChange(int index);
    void cChoixUtilisateurChange(int index);
    void eRepertoiresClick(int index);
    void eRepertoiresDblClick(int index);
    // The selection moved with the arrow keys: an exercise is picked as by a
    // click, a folder is only selected (the pupil can move past it).
    void eRepertoiresSelection(int index);
    // The Enter key in the browser: enters a selected folder, or acts as
    // bValider when that button is enabled. True when an exercise was started
    // (the window then closes as after bValider).
    [[nodiscard]] bool eRepertoiresEntree();
    void bRemonterClick();
    // True when the window closes: the exercise is chosen.
    [[nodiscard]] bool bValiderClick();
    void bBilanClick();
    void bSuperviseurClick();
    void bNouvelEleveClick();
    // The pupil's personal exercises: after identification, the editor of
    // the items the pupil proposes to the teacher.
    void bExoPersoClick();
    // True when the user confirmed: the window closes, then Adieu().
    [[nodiscard]] bool bQuitterClick();
    // After the window has closed on bQuitter: the farewell sound and the
    // pause, when sounds are on and "quitter.wav" lies beside the program.
    void Adieu();

    // ---- The operations ----

    void RemplitGroupes();
    void RemplitEleves();
    void RemplitExercices();
    void OuvreDossier();

    // ---- State, for the window and the tests ----

    const QStringList &groupes() const { return m_groupes; }
    int groupeChoisi() const { return m_groupe; }
    QString texteGroupe() const;
    const QStringList &eleves() const { return m_eleves; }
    int eleveChoisi() const { return m_eleve; }
    QString texteEleve() const;
    // A pupil of the list is chosen (not the visitor, not "Nouveau").
    [[nodiscard]] bool eleveNomme() const;
    const QList<Entree> &entrees() const { return m_entrees; }
    QStringList textesEntrees() const;
    int entreeChoisie() const { return m_entree; }
    // The folder the browser shows (ends with a separator).
    const QString &DossierParcouru() const { return m_dossierParcouru; }

    [[nodiscard]] bool bValiderActif() const { return m_bValider; }
    [[nodiscard]] bool bRemonterActif() const { return m_bRemonter; }
    [[nodiscard]] bool bBilanActif() const { return m_bBilan; }
    [[nodiscard]] bool bExoPersoActif() const { return m_bExoPerso; }
    [[nodiscard]] bool bNouvelEleveActif() const { return m_bNouvelEleve; }

    // Grow by one each time the list is filled again, so that the window
    // rebuilds its widget only then.
    int revisionGroupes() const { return m_revGroupes; }
    int revisionEleves() const { return m_revEleves; }
    int revisionEntrees() const { return m_revEntrees; }

    const Programme &programme() const { return m_programme; }

private:
    [[nodiscard]] static bool estSpecial(const QString &eleve);
    void prendGroupeChoisi();
    // The pupil change; `choixDuUtilisateur` when the user picked the entry
    // (only then may "Nouveau" open the registration).
    void changeEleve(int index, bool choixDuUtilisateur);
    [[nodiscard]] bool identifie(bool annulationSilencieuse);
    void prepareFichiersEleve();
    // Whether the pupil's results can be written in the group folder; when
    // they cannot, the pupil is told, once for this pupil and folder.
    [[nodiscard]] bool resultatsEnregistrables();
    [[nodiscard]] static bool contientExercices(const QString &dossier, bool memeAValider);
    [[nodiscard]] static bool contientSousDossier(const QString &dossier);
    [[nodiscard]] static bool contientSons(const QString &dossier);
    QString cheminExercicePerso() const;

    EtatSession &m_etat;
    const Programme &m_programme;
    TableReussites &m_reussites;
    QString m_dossierProgramme;
    ServicesChoixDossier m_services;

    QStringList m_groupes;
    int m_groupe = -1;
    QStringList m_eleves;
    int m_eleve = -1;
    QList<Entree> m_entrees;
    int m_entree = -1;
    QString m_dossierParcouru;
    bool m_differeExercices = false;  // FormShow fills the browser once, at its end
    QString m_avertissementEcriture;   // folder and pupil last told their results cannot be written

    bool m_bValider = false;
    bool m_bRemonter = false;
    bool m_bBilan = false;
    bool m_bExoPerso = false;
    bool m_bNouvelEleve = false;

    int m_revGroupes = 0;
    int m_revEleves = 0;
    int m_revEntrees = 0;
};

}  // namespace quill
