/*
 * Drives the start window: the group and pupil lists, the exercise browser, and the buttons that
 * start an exercise, the pupil's report or the teacher module. Choosing a group writes
 * RepertoireGroupe into the shared EtatSession and refills the pupil list; choosing a pupil sets
 * the report and personal-exercise buttons and refills the browser, which walks m_dossierParcouru
 * through the exercise tree. Group, pupil and exercise choices reach the session only when a start
 * button is pressed. Each refill bumps a revision counter so the view can tell that a list
 * changed, and m_differeExercices lets a chain of calls fill the browser only once.
 */
#include "modeles/choixdossier.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/configuration.h"
#include "classe/exercicesperso.h"
#include "classe/fichiers.h"
#include "classe/motdepasse.h"
#include "parties/bruitages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace quill {

using namespace choixdossier;

namespace {

// Case-insensitive, so "Lecture.TXT" counts as a text exercise too.
bool finitParTxt(const QString &nom) { return nom.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive); }

}  // namespace

ModeleChoixDossier::ModeleChoixDossier(EtatSession &etat, const Programme &programme, TableReussites &reussites,
                                       QString dossierProgramme, ServicesChoixDossier services)
    : m_etat(etat),
      m_programme(programme),
      m_reussites(reussites),
      m_dossierProgramme(AvecSeparateur(dossierProgramme)),
      m_services(services)
{
    // FormCreate: no report and no registration before a choice.
    m_bBilan = false;
    m_bNouvelEleve = false;
}

// ---- State ----

QString ModeleChoixDossier::texteGroupe() const
{
    // Empty while the index is -1 or past the list, for example before RemplitGroupes has run.
    return m_groupe >= 0 && m_groupe < m_groupes.size() ? m_groupes.at(m_groupe) : QString();
}

QString ModeleChoixDossier::texteEleve() const
{
    return m_eleve >= 0 && m_eleve < m_eleves.size() ? m_eleves.at(m_eleve) : QString();
}

// The browser's shown texts, in entry order; folder entries carry kPrefixeDossier before their
// name.
QStringList ModeleChoixDossier::textesEntrees() const
{
    QStringList textes;
    textes.reserve(m_entrees.size());
    for (const Entree &e : m_entrees)
        textes << e.texte;
    return textes;
}

// The visitor and "Nouveau" entries are pseudo-pupils; the comparison is exact, case included.
bool ModeleChoixDossier::estSpecial(const QString &eleve)
{
    return eleve == eleves::kVisiteur || eleve == eleves::kNouveau;
}

// False for the visitor at index 0, for "Nouveau" and for an empty or unfilled list.
bool ModeleChoixDossier::eleveNomme() const
{
    const QString eleve = texteEleve();
    return !eleve.isEmpty() && !estSpecial(eleve);
}

// ---- Opening ----

void ModeleChoixDossier::FormShow()
{
    // The exercise window opens the start window on the exercise root.
    m_dossierParcouru = AvecSeparateur(m_etat.RepertoireExercices);
    // Each step below fills the browser again in turn; only the last filling
    // shows, so it is the only one made.
    m_differeExercices = true;
    // RemplitGroupes picks the index from the session's Groupe; cChoixGroupeChange then sets
    // RepertoireGroupe from it and fills the pupils of that folder.
    RemplitGroupes();
    cChoixGroupeChange(m_groupe);
    RemplitEleves();
    m_differeExercices = false;
    // The flag is cleared first; otherwise this call would return without filling anything.
    RemplitExercices();
}

// Runs on each activation, also after a modal window closes, so the lists reflect what that window
// changed.
void ModeleChoixDossier::FormActivate()
{
    // The empty personal files go before the list is filled again, so that
    // the list never offers a file that has just been deleted.
    if (m_programme.exercicesPersonnelsListes)
        SupprimeExercicesPersosVides(m_etat.RepertoireExercices);
    // The flag is false so that a list standing on "Nouveau" does not reopen the registration
    // dialog.
    changeEleve(m_eleve, false);
    // The current user now counts as identified, so bValiderClick does not ask that pupil's
    // password again.
    m_etat.UtilisateurIdentifie = m_etat.Utilisateur;
}

// ---- Groups and pupils ----

void ModeleChoixDossier::RemplitGroupes()
{
    // Index 0 is the prompt, so the search skips it and adds 1 back: with groups CE1 and CM2 and
    // Groupe "cm2", the search over [CE1, CM2] gives 1 and the selection is 2. A missing or
    // unknown group selects the prompt.
    m_groupes = QStringList{kChoisisTonGroupe} + eleves::ListeGroupes(m_etat.RepertoireBilans);
    const int trouve = m_etat.Groupe.isEmpty() ? -1 : texte::indexSansCasse(m_groupes.mid(1), m_etat.Groupe);
    m_groupe = trouve < 0 ? 0 : trouve + 1;
    ++m_revGroupes;
}

// Commits the list's choice to the session; with the prompt chosen there is no group and the
// report root itself serves as the group folder.
void ModeleChoixDossier::prendGroupeChoisi()
{
    if (m_groupe > 0) {
        m_etat.Groupe = texteGroupe();
        m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans) + m_etat.Groupe + u'/';
    } else {
        m_etat.Groupe.clear();
        m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans);
    }
}

// An out-of-range index falls back to the prompt; registration is offered only inside a real
// group, and only when the session's AjoutNouvelEleve allows it.
void ModeleChoixDossier::cChoixGroupeChange(int index)
{
    if (index < 0 || index >= m_groupes.size())
        index = 0;
    m_groupe = index;
    if (m_groupe > 0) {
        m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans) + texteGroupe() + u'/';
        m_bNouvelEleve = m_etat.AjoutNouvelEleve;
    } else {
        m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans);
        m_bNouvelEleve = false;
    }
    RemplitEleves();
}

void ModeleChoixDossier::RemplitEleves()
{
    // Index 0 is always the visitor; "Nouveau" is added last, only when registration runs from the
    // list and is allowed in this group.
    m_eleves = QStringList{eleves::kVisiteur} + eleves::ListeEleves(m_etat.RepertoireGroupe);
    if (m_programme.inscriptionDepuisListe && m_bNouvelEleve)
        m_eleves << eleves::kNouveau;
    ++m_revEleves;

    // Same offset as for the groups: the search skips the visitor and adds 1 back.
    const int trouve = m_etat.Utilisateur.isEmpty() ? -1 : texte::indexSansCasse(m_eleves.mid(1), m_etat.Utilisateur);
    if (m_programme.inscriptionDepuisListe) {
        // Utilisateur stays as it is; the pupil list alone follows.
        m_eleve = trouve < 0 || m_eleves.at(trouve + 1) == eleves::kNouveau ? 0 : trouve + 1;
        m_bBilan = eleveNomme();
        return;
    }
    // A user not found in this group is forgotten and the visitor is selected; changeEleve then
    // refills the browser for that choice.
    if (trouve < 0) {
        m_etat.Utilisateur.clear();
        m_eleve = 0;
    } else {
        m_eleve = trouve + 1;
    }
    changeEleve(m_eleve, false);
}

void ModeleChoixDossier::cChoixUtilisateurChange(int index) { changeEleve(index, true); }

// choixDuUtilisateur is true only for the list's own change event, so the registration dialog
// opens only when the user picks "Nouveau" there.
void ModeleChoixDossier::changeEleve(int index, bool choixDuUtilisateur)
{
    if (index < 0 || index >= m_eleves.size())
        index = 0;
    m_eleve = index;
    const bool nomme = eleveNomme();
    m_bBilan = nomme;
    if (m_programme.inscriptionDepuisListe) {
        if (choixDuUtilisateur && texteEleve() == eleves::kNouveau && m_bNouvelEleve)
            bNouvelEleveClick();
        return;
    }
    // Outside list registration the browser depends on the pupil, since a named pupil may have a
    // personal exercise entry.
    m_bExoPerso = nomme;
    RemplitExercices();
}

// ---- The exercise browser ----

bool ModeleChoixDossier::contientSousDossier(const QString &dossier)
{
    // These tests stop at the first fitting entry instead of listing the whole folder.
    return ResolveurNoms::contientUn(dossier, ResolveurNoms::Genre::Dossier, [](const QString &, bool) { return true; });
}

// Any sub-folder counts at once; a .txt file counts unless it is a proposition file and
// memeAValider is false.
bool ModeleChoixDossier::contientExercices(const QString &dossier, bool memeAValider)
{
    return ResolveurNoms::contientUn(dossier, ResolveurNoms::Genre::Tout, [memeAValider](const QString &nom, bool estDossier) {
        return estDossier || (finitParTxt(nom) && (memeAValider || !exercicesperso::EstPropositions(nom)));
    });
}

// Only files are tested, by extension, case-insensitive: .wav or .mp3.
bool ModeleChoixDossier::contientSons(const QString &dossier)
{
    return ResolveurNoms::contientUn(dossier, ResolveurNoms::Genre::Fichier, [](const QString &nom, bool) {
        return nom.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive)
               || nom.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive);
    });
}

// The pupil's personal exercise: <exercise root>/<kExercicesPersonnels>/<group>/<pupil>.txt.
QString ModeleChoixDossier::cheminExercicePerso() const
{
    return AvecSeparateur(m_etat.RepertoireExercices) + kExercicesPersonnels + u'/' + texteGroupe() + u'/'
           + texteEleve() + QStringLiteral(".txt");
}

// Does nothing while a chain of refills is deferred. The selection is reset on each real filling;
// when the folder cannot be resolved the list stays empty, but the revision and the Up button are
// still updated.
void ModeleChoixDossier::RemplitExercices()
{
    if (m_differeExercices)
        return;
    m_entrees.clear();
    m_entree = -1;
    ResolveurNoms &resolveur = ResolveurNoms::instance();
    const QString dossier = resolveur.resout(m_dossierParcouru, ResolveurNoms::Genre::Dossier);
    if (!dossier.isEmpty()) {
        const QString base = AvecSeparateur(dossier);
        // The folder is read once, for its sub-folders and its exercises.
        const QList<QStringList> listes =
            resolveur.listes(dossier, {{QStringLiteral("*"), ResolveurNoms::Genre::Dossier},
                                       {QStringLiteral("*.txt"), ResolveurNoms::Genre::Fichier}});
        // The lists come back in the order the patterns were given: folders first, then .txt
        // files.
        const QStringList &sousDossiers = listes.at(0);
        if (m_programme.exercicesEnDossiers) {
            // Folders of folders first, then the folders of sounds.
            QList<Entree> dossiersDeSons;
            for (const QString &nom : sousDossiers) {
                // Names containing a dot are never offered as folders, in either mode.
                if (nom.contains(u'.'))
                    continue;
                // A folder that holds folders is navigable; one without sub-folders is itself an
                // exercise (a folder of sounds) and goes after all navigable folders.
                if (contientSousDossier(base + nom))
                    m_entrees << Entree{kPrefixeDossier + nom, nom, Genre::Dossier};
                else
                    dossiersDeSons << Entree{nom, nom, Genre::Exercice};
            }
            m_entrees << dossiersDeSons;
        } else {
            for (const QString &nom : sousDossiers) {
                // The folder of items to validate is hidden, compared in capitals; a folder is
                // listed only when it holds a sub-folder or a non-proposition .txt file.
                if (nom.contains(u'.') || texte::majuscules(nom) == texte::majuscules(kItemsAValider))
                    continue;
                if (contientExercices(base + nom, false))
                    m_entrees << Entree{kPrefixeDossier + nom, nom, Genre::Dossier};
            }
            // The personal exercise comes after the folders and before the plain exercises; its
            // nom holds the resolved full path, unlike the other entries, whose nom is relative to
            // the browsed folder.
            if (m_programme.exercicesPersonnelsListes && eleveNomme()) {
                const QString perso = resolveur.resout(cheminExercicePerso(), ResolveurNoms::Genre::Fichier);
                if (!perso.isEmpty())
                    m_entrees << Entree{kMesExercicesPersonnels, perso, Genre::Perso};
            }
            // chopped(4) drops the extension from the shown text: "Lecture.txt" is shown as
            // "Lecture".
            for (const QString &nom : listes.at(1))
                if (!exercicesperso::EstPropositions(nom))
                    m_entrees << Entree{nom.chopped(4), nom, Genre::Exercice};
        }
    }
    ++m_revEntrees;
    // Up is offered everywhere except at the exercise root, compared in capitals.
    m_bRemonter = texte::majuscules(m_dossierParcouru) != texte::majuscules(AvecSeparateur(m_etat.RepertoireExercices));
    m_bValider = false;
}

// Only folder entries open, and only when the opened folder would show something; here
// propositions count, so a folder holding only proposition files still opens.
void ModeleChoixDossier::OuvreDossier()
{
    if (m_entree < 0 || m_entree >= m_entrees.size())
        return;
    const Entree entree = m_entrees.at(m_entree);
    if (entree.genre != Genre::Dossier)
        return;
    const QString dossier = m_dossierParcouru + entree.nom;
    const bool ouvrable = m_programme.exercicesEnDossiers ? contientSousDossier(dossier)
                                                         : contientExercices(dossier, true);
    if (!ouvrable)
        return;
    // The trailing '/' keeps m_dossierParcouru ending in a separator, which the name
    // concatenations and bRemonterClick rely on.
    m_dossierParcouru = dossier + u'/';
    RemplitExercices();
}

// With folders of sounds, one click descends into a folder of folders, or enables Validate when
// the folder holds sounds. Otherwise a folder opens at once and an exercise enables Validate.
void ModeleChoixDossier::eRepertoiresClick(int index)
{
    m_entree = index >= 0 && index < m_entrees.size() ? index : -1;
    if (m_entree < 0) {
        m_bValider = false;
        return;
    }
    const Entree &entree = m_entrees.at(m_entree);
    if (m_programme.exercicesEnDossiers) {
        const QString dossier = m_dossierParcouru + entree.nom;
        if (contientSousDossier(dossier)) {
            m_dossierParcouru = dossier + u'/';
            RemplitExercices();
        } else {
            m_bValider = contientSons(dossier);
        }
        return;
    }
    if (entree.genre == Genre::Dossier) {
        m_bValider = false;
        OuvreDossier();
    } else {
        m_bValider = true;
    }
}

// With folders of sounds a double click only descends; otherwise OuvreDossier ignores any entry
// that is not a folder.
void ModeleChoixDossier::eRepertoiresDblClick(int index)
{
    m_entree = index >= 0 && index < m_entrees.size() ? index : -1;
    if (m_programme.exercicesEnDossiers) {
        if (m_entree < 0)
            return;
        const QString dossier = m_dossierParcouru + m_entrees.at(m_entree).nom;
        if (contientSousDossier(dossier)) {
            m_dossierParcouru = dossier + u'/';
            RemplitExercices();
        }
        return;
    }
    OuvreDossier();
}

// A folder entry is only selected here, without being opened; any other entry behaves as a click.
void ModeleChoixDossier::eRepertoiresSelection(int index)
{
    if (index >= 0 && index < m_entrees.size() && m_entrees.at(index).genre == Genre::Dossier) {
        m_entree = index;
        m_bValider = false;
        return;
    }
    eRepertoiresClick(index);
}

// True only when an exercise was validated and may start; on a folder entry the folder opens
// instead and false is returned.
bool ModeleChoixDossier::eRepertoiresEntree()
{
    if (m_entree >= 0 && m_entree < m_entrees.size() && m_entrees.at(m_entree).genre == Genre::Dossier) {
        eRepertoiresDblClick(m_entree);
        return false;
    }
    return m_bValider && bValiderClick();
}

// From "/ex/CP/Sons/": chop gives "/ex/CP/Sons", the last '/' is at 6, and left(7) gives
// "/ex/CP/".
void ModeleChoixDossier::bRemonterClick()
{
    if (!m_bRemonter)
        return;
    QString dossier = m_dossierParcouru;
    dossier.chop(1);
    const qsizetype coupure = dossier.lastIndexOf(u'/');
    if (coupure < 0)
        return;
    m_dossierParcouru = dossier.left(coupure + 1);
    RemplitExercices();
}

// ---- Identification and starting ----

bool ModeleChoixDossier::identifie(bool annulationSilencieuse)
{
    switch (eleves::IdentifieEleve(m_etat, m_services.motDePasse, m_services.messages)) {
    case eleves::Identification::Reussie:
        return true;
    case eleves::Identification::Annulee:
        if (annulationSilencieuse)
            return false;
        [[fallthrough]];
    case eleves::Identification::Refusee:
        m_services.messages.affiche(Messages::Icone::Aucune, QString(), eleves::kMotDePasseIncorrect);
        return false;
    case eleves::Identification::ChoixAnnule:
    case eleves::Identification::Erreur:
        return false;
    }
    return false;
}

// Older files are shifted before the result files are created, so the new files do not take their
// place.
void ModeleChoixDossier::prepareFichiersEleve()
{
    if (m_programme.decaleAnciensFichiers)
        eleves::DecaleAnciensFichiers(m_etat.RepertoireGroupe, m_etat.Utilisateur, m_programme);
    eleves::CreeFichiersResultats(m_etat.RepertoireGroupe, m_etat.Utilisateur, m_programme);
}

// Writable when the group folder accepts writing and the success file either does not exist yet or
// is writable. The warning is keyed by folder and pupil, and a writable check clears the key, so a
// later failure warns again.
bool ModeleChoixDossier::resultatsEnregistrables()
{
    const FichiersEleve fichiers = FichiersEleve::de(m_etat, m_programme);
    const QString reussites = ResolveurNoms::fichierExistant(fichiers.reussites());
    const bool ecriture = DossierAccepteEcriture(m_etat.RepertoireGroupe)
                          && (reussites.isEmpty() || QFileInfo(reussites).isWritable());
    const QString avertissement = m_etat.RepertoireGroupe + u'|' + m_etat.Utilisateur;
    if (ecriture) {
        m_avertissementEcriture.clear();
        return true;
    }
    // Once for the pupil in this folder, not at every exercise.
    if (m_avertissementEcriture != avertissement)
        m_services.messages.affiche(Messages::Icone::Avertissement, QString(),
                                    kResultatsNonEnregistrables.arg(
                                        QDir::toNativeSeparators(m_etat.RepertoireGroupe)));
    m_avertissementEcriture = avertissement;
    return false;
}

// The order matters: pupil and group reach the session, the password is asked only for a pupil
// other than the one already identified, an unwritable folder turns the pupil into a visitor, and
// only then are the files prepared, the successes loaded and the exercise file set. A false return
// starts nothing.
bool ModeleChoixDossier::bValiderClick()
{
    if (m_entree < 0 || m_entree >= m_entrees.size())
        return false;
    const Entree entree = m_entrees.at(m_entree);

    const QString eleve = texteEleve();
    if (titreFenetreExercice)
        titreFenetreExercice(m_programme.titre + QStringLiteral(" - Elève : ") + eleve);
    // "Nouveau" is no pupil either: nobody is identified under that name.
    m_etat.Utilisateur = estSpecial(eleve) ? QString() : eleve;
    prendGroupeChoisi();

    if (m_etat.MotsDePasseEleves && !m_etat.Utilisateur.isEmpty()
        && m_etat.Utilisateur != m_etat.UtilisateurIdentifie && !identifie(false))
        return false;

    if (!m_etat.Utilisateur.isEmpty() && !resultatsEnregistrables()) {
        // The pupil works as the visitor does: nothing would be kept anyway.
        m_etat.Utilisateur.clear();
        if (titreFenetreExercice)
            titreFenetreExercice(m_programme.titre + QStringLiteral(" - Elève : ") + eleves::kVisiteur);
    }
    if (!m_etat.Utilisateur.isEmpty()) {
        prepareFichiersEleve();
        m_reussites.ChargeReussites(FichiersEleve::de(m_etat, m_programme));
    }

    // The personal exercise already holds its full path; other entries are joined to the browsed
    // folder, and with folders of sounds the browser moves into the folder that was started.
    switch (entree.genre) {
    case Genre::Perso:
        m_etat.FichierExercice = entree.nom;
        break;
    case Genre::Exercice:
    case Genre::Dossier:
        m_etat.FichierExercice = m_dossierParcouru + entree.nom;
        if (m_programme.exercicesEnDossiers)
            m_dossierParcouru = m_etat.FichierExercice + u'/';
        break;
    }
    return true;
}

// Opens the pupil's report: never for the visitor, and when passwords are used only if the pupil's
// password file exists and a different pupil passes a silent-cancel identification.
void ModeleChoixDossier::bBilanClick()
{
    prendGroupeChoisi();
    m_etat.ModeEnseignant = false;
    const QString eleve = texteEleve();
    m_etat.Utilisateur = estSpecial(eleve) ? QString() : eleve;
    if (m_etat.Utilisateur.isEmpty())
        return;
    if (m_etat.MotsDePasseEleves) {
        const QString fichier = eleves::FichierMotDePasse(m_etat.RepertoireGroupe, m_etat.Utilisateur);
        if (!ResolveurNoms::fichierExiste(fichier))
            return;
        if (m_etat.Utilisateur != m_etat.UtilisateurIdentifie && !identifie(true))
            return;
    }
    m_etat.UtilisateurIdentifie = m_etat.Utilisateur;
    // The result files are created first, so the report always finds files to show.
    prepareFichiersEleve();
    m_services.bilans.Ouvre();
}

// The teacher password is asked only when one is set; an empty entry or a mismatch returns
// silently. Group, pupil and exercise root are remembered so that the lists can be restored after
// the report window returns.
void ModeleChoixDossier::bSuperviseurClick()
{
    prendGroupeChoisi();
    if (!m_etat.MotDePasseEnseignant.isEmpty()) {
        const QString saisie = m_services.motDePasse.demande(m_programme.titreSaisieEnseignant);
        if (saisie.isEmpty() || !motdepasse::correspond(saisie, m_etat.MotDePasseEnseignant))
            return;
    }
    const QString groupe = texteGroupe();
    const QString eleve = texteEleve();
    const QString racine = texte::majuscules(AvecSeparateur(m_etat.RepertoireExercices));
    m_etat.ModeEnseignant = true;
    m_services.bilans.Ouvre();

    // The teacher may have changed the settings, the groups and the pupils.
    // A file gone meanwhile has been reported; the settings read at start stay.
    std::ignore = LitConfiguration(m_etat, m_programme, m_dossierProgramme, m_services.messages);
    // ...and the exercises (Quillhear's "Créer une dictée" makes a folder of
    // sounds): the browser is filled again where it stood, or at the exercise
    // root when that folder is gone or the root has changed.
    if (texte::majuscules(AvecSeparateur(m_etat.RepertoireExercices)) != racine
        || !ResolveurNoms::instance().existe(m_dossierParcouru, ResolveurNoms::Genre::Dossier))
        m_dossierParcouru = AvecSeparateur(m_etat.RepertoireExercices);
    m_differeExercices = true;
    // The pupils are filled before the groups and again by the group change; the remembered names
    // are then looked up in the full lists, and a name that is gone falls back to index 0.
    RemplitEleves();
    RemplitGroupes();
    cChoixGroupeChange(std::max(0, texte::indexSansCasse(m_groupes, groupe)));
    changeEleve(std::max(0, texte::indexSansCasse(m_eleves, eleve)), false);
    m_differeExercices = false;
    RemplitExercices();
}

// Registration needs authorisation; the group is applied again so that RepertoireGroupe names the
// chosen group before the name is asked, and an empty name cancels.
void ModeleChoixDossier::bNouvelEleveClick()
{
    if (!eleves::InscriptionAutorisee(m_etat, m_services.messages))
        return;
    cChoixGroupeChange(m_groupe);
    const QString nom = m_services.nouvelEleve.demande(m_eleves);
    if (nom.isEmpty())
        return;
    if (!eleves::InscritEleve(m_etat.RepertoireGroupe, nom, m_programme))
        m_services.messages.affiche(Messages::Icone::Avertissement, QString(),
                                    eleves::MessageInscriptionImpossible(nom, m_etat.RepertoireGroupe));
    // The list is refilled even when registration failed; the new name is then selected only when
    // it is found exactly, case included.
    RemplitEleves();
    const int index = m_eleves.indexOf(nom);
    if (index >= 0)
        m_eleve = index;
    if (m_programme.inscriptionDepuisListe)
        m_bBilan = eleveNomme();
    else
        changeEleve(m_eleve, false);
}

// Needs a named pupil in a real group whose password file exists; a cancelled identification is
// silent.
void ModeleChoixDossier::bExoPersoClick()
{
    const QString eleve = texteEleve();
    if (!eleveNomme() || m_groupe <= 0)
        return;
    const QString groupe = texteGroupe();
    m_etat.Utilisateur = eleve;
    m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans) + groupe + u'/';
    const QString motDePasse = eleves::FichierMotDePasse(m_etat.RepertoireGroupe, eleve);
    if (!ResolveurNoms::fichierExiste(motDePasse))
        return;
    if (m_etat.MotsDePasseEleves && eleve != m_etat.UtilisateurIdentifie && !identifie(true))
        return;
    m_etat.Groupe = groupe;
    m_etat.UtilisateurIdentifie = eleve;
    // The names come from the folder listings; they are checked all the same
    // before they name folders.
    if (!exercicesperso::ControleGroupe(groupe).isEmpty() || !exercicesperso::ControleEleve(eleve).isEmpty())
        return;
    if (const QString erreur = exercicesperso::PreparePropositions(m_etat.RepertoireExercices, groupe, eleve);
        !erreur.isEmpty()) {
        m_services.messages.affiche(Messages::Icone::Avertissement, QString(), erreur);
        return;
    }
    if (editePropositions)
        editePropositions(groupe, eleve);
    // Refilled so that the personal exercise entry can appear once it is prepared.
    RemplitExercices();
}

bool ModeleChoixDossier::bQuitterClick()
{
    // True only when the user confirms with Ok.
    return m_services.messages.demande(Messages::Icone::Aucune, QString(), kConfirmeQuitter,
                                       Messages::Ok | Messages::Annuler)
           == Messages::Ok;
}

void ModeleChoixDossier::Adieu()
{
    // Waits kAttenteQuitter only when Joue reports that the quit sound was played.
    if (bruitages::Joue(m_services.sons, m_etat.Bruitage, m_dossierProgramme, bruitages::kQuitter))
        m_services.attente.attend(kAttenteQuitter);
}

}  // namespace quill
