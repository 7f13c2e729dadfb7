/*
 * Holds the state of the "Mon bilan" and teacher-module window: the selected group and pupil, each
 * tab's text with a counter raised whenever it is reloaded, and which buttons show; printing,
 * messages and opening files go through Services. Active comes first. In pupil mode it loads the
 * user's own files; in teacher mode it fills the group and pupil lists and selects the start
 * window's choice. A change of selection goes changeGroupe, then ChoisitEleve, videBoites and
 * ChargeBilan, which rereads each tab's file through ResolveurNoms. The free functions load a text
 * and colour in red the items whose current success count has reached the threshold.
 */
#include "modeles/bilans.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "base/texte.h"
#include "classe/configuration.h"
#include "classe/eleves.h"
#include "classe/exercicesperso.h"
#include "classe/fichiers.h"
#include "classe/lignesreussites.h"
#include "classe/reussites.h"
#include "modeles/bilanerreurs.h"
#include "modeles/choixdossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quill {
namespace {

// The "Mes erreurs" tab of a pupil's mistakes file: the period shown is the
// one the pupil last worked in.
QString TexteErreurs(const QString &fichier)
{
    // An empty name means no pupil: the tab stays empty.
    if (fichier.isEmpty())
        return {};
    const QString reel = ResolveurNoms::fichierExistant(fichier);
    // A file not written yet gives TexteMesErreurs an empty ErreursEleve, hence its "no exercise
    // yet" sentence.
    if (reel.isEmpty())
        return TexteMesErreurs({}, {});
    const std::optional<QByteArray> octets = fichiertexte::litOctets(reel);
    // A file that exists but cannot be read shows the reading message in the tab.
    if (!octets)
        return fichiertexte::messageLecture(reel);
    const ErreursEleve e = LitErreursEleve(*octets);
    // The last run's day stands for today, so the period shown is the one the pupil last worked
    // in, even when the current one has no line yet.
    return TexteMesErreurs(e, e.dateDernier);
}

using choixdossier::kChoisisTonGroupe;
using eleves::kNouveau;
using eleves::kVisiteur;

// The update program, beside the classroom programs.
QString nomMiseAJour()
{
#ifdef Q_OS_WIN
    return QStringLiteral("QLL-Maj.exe");
#else
    return QStringLiteral("QLL-Maj");
#endif
}

QStringList lignesDe(const QString &texte)
{
    // An empty text gives no line at all, where split would give one empty line.
    if (texte.isEmpty())
        return {};
    return texte.split(u'\n');
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts and colours

QString ChargeTexte(const QString &chemin)
{
    const QString reel = ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Fichier);
    // A path that does not resolve, like a file that cannot be read, gives an empty text.
    if (reel.isEmpty())
        return {};
    return fichiertexte::litTexte(reel).value_or(QString());
}

QList<CouleurLigne> ColoreItemsReussis(QStringView texte, int seuil)
{
    QList<CouleurLigne> couleurs;
    if (texte.isEmpty())
        return couleurs;
    // One colour per line of the text: the count of newlines plus one.
    couleurs.reserve(texte.count(u'\n') + 1);
    // A threshold of 999 or more eliminates nothing: every line stays black.
    const bool aucune = seuil >= 999;
    for (const QStringView ligne : texte.tokenize(u'\n')) {
        if (aucune) {
            couleurs.append(CouleurLigne::Noir);
            continue;
        }
        // The item is eliminated when its current count (after the last "-"
        // of its history) has reached the threshold: the very test of the
        // exercise loader.
        const bool elimine = DernierCompte(CoupeLigneReussite(ligne).historique.toString()) >= seuil;
        couleurs.append(elimine ? CouleurLigne::Rouge : CouleurLigne::Noir);
    }
    return couleurs;
}

ItemsPersosAffiches AfficheItemsPersos(const QString &fichierPerso, const QString &fichierReussites, int seuil)
{
    ItemsPersosAffiches affiches;
    ResolveurNoms &resolveur = ResolveurNoms::instance();
    const QString perso = resolveur.resout(fichierPerso, ResolveurNoms::Genre::Fichier);
    if (perso.isEmpty())
        return affiches;
    const QStringList items = exercicesperso::LitExercicePerso(perso).value_or(QStringList());
    const QString reussites = resolveur.resout(fichierReussites, ResolveurNoms::Genre::Fichier);
    // Without a success file, every item gets the history "0".
    const QHash<QString, QString> historiques =
        reussites.isEmpty() ? QHash<QString, QString>()
                            : PremiersHistoriques(fichiertexte::litLignes(reussites).value_or(QStringList()));
    QStringList lignes;
    for (const QString &item : items) {
        // Items are matched by CleItem; an item without a history starts at "0".
        const QString historique = historiques.value(CleItem(item), QStringLiteral("0"));
        lignes << LigneReussite(item, historique);
        // Red once the current count reaches the threshold; with a threshold of 0 every item is
        // red.
        affiches.couleurs << (DernierCompte(historique) < seuil ? CouleurLigne::Noir : CouleurLigne::Rouge);
    }
    affiches.texte = lignes.join(u'\n');
    return affiches;
}

// ---------------------------------------------------------------------------
// Bilans

Bilans::Bilans(EtatSession &etat, const Programme &programme, QString dossierProgramme, Services services)
    : m_etat(etat), m_programme(programme), m_dossierProgramme(std::move(dossierProgramme)),
      m_dossierMiseAJour(m_dossierProgramme), m_services(services)
{
}

bool Bilans::quillhear() const { return m_programme.formeModuleEnseignant == FormeModuleEnseignant::Quillhear; }

// The title up to its first " - ": "A - B" gives "A"; a title without it is kept whole.
QString Bilans::nomProgramme() const { return m_programme.titre.section(QStringLiteral(" - "), 0, 0); }

QString Bilans::lTitre() const
{
    return m_enseignant ? QStringLiteral("MODULE ENSEIGNANT") : QStringLiteral("MON BILAN");
}

QStringList Bilans::legendesOnglets() const
{
    if (quillhear())
        return {QStringLiteral("Résultats des exercices"), QStringLiteral("Bilan détaillé"),
                QStringLiteral("Items réussis"), QStringLiteral("Mot de passe")};
    return {QStringLiteral("Résultats"), QStringLiteral("Détail"), QStringLiteral("Items réussis"),
            QStringLiteral("Mot de passe")};
}

QString Bilans::bulleConfigurer() const
{
    // The name set for display wins over the computed one.
    const QString fichier =
        m_programme.fichierIniAffiche.isEmpty() ? m_programme.fichierIni() : m_programme.fichierIniAffiche;
    return QStringLiteral("Modifier le fichier de configuration ") + fichier;
}

QString Bilans::bulleBanque() const
{
    return QStringLiteral("Banque d'exercices - ") + m_programme.adresseBanqueExercices;
}

QString Bilans::bulleBoite(int onglet) const
{
    if (!quillhear())
        return {};
    if (onglet == MotDePasse)
        return QStringLiteral("Clic droit pour modifier le mot de passe");
    return QStringLiteral("Clic droit pour modifier");
}

QString Bilans::fichierOnglet(int onglet, const QString &eleve) const
{
    if (eleve.isEmpty())
        return {};
    // Paths are built from the group folder, the pupil and the program's abbreviation; the
    // password file does not depend on the program.
    const FichiersEleve f{m_etat.RepertoireGroupe, eleve, m_programme.abreviation};
    switch (onglet) {
    case Resultats: return f.exos();
    case Detail: return f.detail();
    case ItemsReussis: return f.reussites();
    case MotDePasse: return eleves::FichierMotDePasse(m_etat.RepertoireGroupe, eleve);
    // The personal items and mistakes tabs have no file here.
    default: return {};
    }
}

void Bilans::metTitre(const QString &eleve)
{
    m_titreFenetre = QStringLiteral("Bilans \"") + nomProgramme() + QStringLiteral("\" de ") + eleve;
}

void Bilans::metMessage()
{
    // Results waiting on this computer take precedence over the warning about the teacher
    // password.
    if (const int parties = m_partiesEnAttente ? m_partiesEnAttente() : 0; parties > 0) {
        m_message = parties == 1 ? QStringLiteral("Résultats en attente sur ce poste : 1 exercice")
                                 : QStringLiteral("Résultats en attente sur ce poste : %1 exercices").arg(parties);
        return;
    }
    m_message = m_etat.MotDePasseEnseignant.isEmpty()
                    ? QStringLiteral("Pour protéger l'accès \"Enseignant\", cliquer sur le bouton <Configurer>")
                    : QString();
}

QString Bilans::eleveSelectionne() const
{
    return m_eleve >= 0 && m_eleve < m_eleves.size() ? m_eleves.at(m_eleve) : QString();
}

QString Bilans::groupeSelectionne() const
{
    return m_groupe >= 0 && m_groupe < m_groupes.size() ? m_groupes.at(m_groupe) : QString();
}

// ---------------------------------------------------------------------------
// Lists and tabs

void Bilans::RemplitGroupesBilan()
{
    m_groupes = eleves::ListeGroupes(m_etat.RepertoireBilans);
    const int i = texte::indexSansCasse(m_groupes, m_etat.Groupe);
    // The session's group is kept when found, case aside; otherwise the first group, or -1 when
    // there is none.
    m_groupe = i >= 0 ? i : (m_groupes.isEmpty() ? -1 : 0);
}

void Bilans::RemplitElevesBilan()
{
    m_eleves = eleves::ListeEleves(m_etat.RepertoireGroupe);
    m_eleve = m_eleves.isEmpty() ? -1 : 0;
}

QString Bilans::fichierItemsPersos(const QString &eleve) const
{
    const QString groupe = m_enseignant ? groupeSelectionne() : m_etat.Groupe;
    if (eleve.isEmpty() || groupe.isEmpty())
        return {};
    return exercicesperso::FichierExercicePerso(m_etat.RepertoireExercices, groupe, eleve);
}

void Bilans::videBoites()
{
    // Counters move only for boxes that held text, so only those are told to change.
    if (!m_itemsPersos.texte.isEmpty()) {
        m_itemsPersos = {};
        ++m_versionItemsPersos;
    }
    for (int i = 0; i < NbOnglets; ++i) {
        if (!m_textes[i].isEmpty()) {
            m_textes[i].clear();
            ++m_versions[i];
        }
    }
    m_couleurs.clear();
}

void Bilans::ChargeBilan(const QString &eleve)
{
    m_eleveAffiche = eleve;
    for (int i = 0; i < NbOnglets; ++i) {
        m_textes[i].clear();  // the old text's memory serves the new one
        m_textes[i] = eleve.isEmpty() ? QString() : ChargeTexte(fichierOnglet(i, eleve));
        ++m_versions[i];
    }
    // The colours follow the items tab just read, with the threshold of the current settings.
    m_couleurs = ColoreItemsReussis(m_textes[ItemsReussis], m_etat.ReponsesNecessaires);
    m_texteErreurs = TexteErreurs(eleve.isEmpty() ? QString()
                                                  : FichiersEleve{m_etat.RepertoireGroupe, eleve, m_programme.abreviation}
                                                        .erreurs());
    ++m_versionErreurs;
    // For a program without personal items that box is left as it was; videBoites empties it
    // before a teacher's change of pupil.
    if (m_programme.exercicesPersonnels) {
        const QString fichier = fichierItemsPersos(eleve);
        m_itemsPersos = fichier.isEmpty() ? ItemsPersosAffiches{}
                                          : AfficheItemsPersos(fichier, fichierOnglet(ItemsReussis, eleve),
                                                               m_etat.ReponsesNecessaires);
        ++m_versionItemsPersos;
    }
}

void Bilans::selectionneGroupe(const QString &groupe)
{
    const int i = texte::indexSansCasse(m_groupes, groupe);
    // An unknown name leaves the selection as it was.
    if (i >= 0)
        m_groupe = i;
}

void Bilans::selectionneEleve(const QString &eleve)
{
    const int i = texte::indexSansCasse(m_eleves, eleve);
    if (i >= 0)
        m_eleve = i;
}

// ---------------------------------------------------------------------------
// Events

void Bilans::Active(const ChoixAccueil &accueil)
{
    m_accueil = accueil;
    // The mode is taken from the session at each activation, and the buttons below follow it.
    m_enseignant = m_etat.ModeEnseignant;

    m_visibles = {};
    m_visibles.bImprime = m_etat.ImpressionBilan || m_enseignant;
    metTitre(m_etat.Utilisateur);
    m_visibles.bTextes = !quillhear() && (m_etat.EnregistrementTexte || m_enseignant);
    // Sound recorder: the program of CheminLogSon, or else the suite's own.
    const bool magnetophone = programmeMagneto().has_value() || m_services.magnetophone;
    m_visibles.bMagneto = m_programme.enregistrementSon && (m_enseignant || m_etat.EnregistrementSon) && magnetophone;
    m_visibles.bDictee = m_programme.enregistrementSon && m_enseignant && m_services.dictee;

    if (!m_enseignant) {
        ChargeBilan(m_etat.Utilisateur);
        m_message.clear();
        ChangeOnglet(m_onglet);
        return;
    }
    // In teacher mode the pupil change below loads the tabs: the files of
    // the start window's pupil would be replaced at once, so they are not read.

    RemplitElevesBilan();
    RemplitGroupesBilan();
    m_visibles.listes = m_visibles.bConfigurer = m_visibles.bModifier = m_visibles.bAide = true;
    m_visibles.itemsPersos = m_programme.exercicesPersonnels;
    // Valider is enabled only when some personal items wait for validation.
    m_bValideActif = m_programme.exercicesPersonnels && exercicesperso::ExisteItemsAValider(m_etat.RepertoireExercices);
    m_visibles.bGererGroupes = m_visibles.bSupprimer = m_visibles.bBanque = true;
    metMessage();

    // The first group, unless the start window named a real group rather than its "choose your
    // group" entry.
    m_groupe = m_groupes.isEmpty() ? -1 : 0;
    if (accueil.groupe != kChoisisTonGroupe)
        selectionneGroupe(accueil.groupe);
    changeGroupe(m_groupe);  // its pupil change is the one of the next step

    // A visitor or a new pupil has no files here, so the group's first pupil stays selected.
    if (!accueil.eleve.isEmpty() && accueil.eleve != kVisiteur && accueil.eleve != kNouveau)
        selectionneEleve(accueil.eleve);
    // The tabs of the chosen pupil are read here, once.
    ChoisitEleve(m_eleve);
    ChangeOnglet(m_onglet);
}

void Bilans::ChoisitGroupe(int index)
{
    if (!m_enseignant)
        return;
    changeGroupe(index);
    ChoisitEleve(m_eleve);
}

void Bilans::changeGroupe(int index)
{
    // An index out of range selects no group.
    m_groupe = index >= 0 && index < m_groupes.size() ? index : -1;
    if (m_groupe < 0) {
        // No group folder at all: nobody to show.
        m_eleves.clear();
        m_eleve = -1;
    } else {
        // The group folder becomes the bilans folder, the group's name and a final '/'; every
        // pupil file path is built from it.
        m_etat.RepertoireGroupe = AvecSeparateur(m_etat.RepertoireBilans) + m_groupes.at(m_groupe) + u'/';
        RemplitElevesBilan();
    }
}

void Bilans::ChoisitEleve(int index)
{
    if (!m_enseignant)
        return;
    // An index out of range selects nobody: ChargeBilan then empties every tab.
    m_eleve = index >= 0 && index < m_eleves.size() ? index : -1;
    const QString eleve = eleveSelectionne();
    metTitre(eleve);
    // Emptying first also clears the personal items box, which ChargeBilan does not touch for
    // programs without personal items.
    videBoites();
    ChargeBilan(eleve);
}

void Bilans::ChangeOnglet(int onglet)
{
    // Any index beyond the mistakes tab falls back to the results tab.
    m_onglet = onglet >= 0 && onglet <= ongletErreurs() ? onglet : Resultats;
    // Quillhear has no tab-change handler: its print button stays enabled.
    m_imprimeActif = quillhear() || (m_onglet != MotDePasse && m_onglet != ItemsPersos && m_onglet != ongletErreurs());
}

QStringList Bilans::TamponImpression(int onglet, const QString &selection) const
{
    // Headers for the first three tabs only, taken by the tab's index.
    static const QString entetes[] = {QStringLiteral("Bilan exercices de : "),
                                      QStringLiteral("Bilan détaillé de : "),
                                      QStringLiteral("Items réussis de : ")};
    if (onglet < Resultats || onglet > ItemsReussis)
        return {};
    // In pupil mode the name is the start window's pupil.
    const QString eleve = m_enseignant ? eleveSelectionne() : m_accueil.eleve;
    QStringList tampon{entetes[onglet] + eleve, QString()};
    // A selection prints alone; otherwise the whole tab text is printed.
    tampon << lignesDe(selection.isEmpty() ? m_textes.at(onglet) : selection);
    return tampon;
}

QStringList Bilans::LignesImprimees(const QStringList &tampon)
{
    // Three empty lines start the page, and every line is indented by a tab.
    QStringList lignes{QString(), QString(), QString()};
    lignes.reserve(tampon.size() + 3);
    for (const QString &l : tampon)
        lignes << u'\t' + l;
    return lignes;
}

void Bilans::Imprime(const QString &selection)
{
    // The password tab is never printed, nor a tab beyond the last one, nor anything when the
    // print button is hidden.
    if (m_onglet == MotDePasse || m_onglet >= NbOnglets || !m_visibles.bImprime)
        return;
    m_tampon = TamponImpression(m_onglet, selection);
    if (quillhear()) {
        // A formatted document in one job, after the printer set-up.
        if (m_services.imprimante.DialogueMiseEnPage() && !m_services.imprimante.ImprimeDocument(m_tampon))
            m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                        QStringLiteral("L'impression n'a pas pu se faire."));
        return;
    }
    ImprimeTampon();
}

void Bilans::ImprimeTampon()
{
    const int copies = m_services.imprimante.DialogueImpression();
    // No copy, or a cancelled dialog, prints nothing.
    if (copies <= 0)
        return;
    const QStringList lignes = LignesImprimees(m_tampon);
    // Each copy is printed in turn; the first failure shows one message and stops the remaining
    // copies.
    for (int i = 0; i < copies; ++i) {
        if (!m_services.imprimante.ImprimeLignes(lignes)) {
            m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                        QStringLiteral("L'impression n'a pas pu se faire."));
            return;
        }
    }
}

void Bilans::Supprime()
{
    if (!m_enseignant)
        return;
    const QString eleve = eleveSelectionne();
    // An empty group has nobody to delete.
    if (eleve.isEmpty())
        return;
    const QString question =
        QStringLiteral("Voulez-vous vraiment supprimer l'élève ") + eleve + QStringLiteral(" de ce groupe ?");
    if (m_services.messages.demande(Messages::Icone::Question, QString(), question, Messages::Oui | Messages::Non)
        != Messages::Oui)
        return;
    // Each pupil file that resolves is deleted; a file not found is skipped, and a deletion that
    // fails does not stop the others.
    for (const int onglet : {ItemsReussis, MotDePasse, Detail, Resultats}) {
        const QString reel = ResolveurNoms::instance().resout(fichierOnglet(onglet, eleve), ResolveurNoms::Genre::Fichier);
        if (!reel.isEmpty())
            (void)sanslien::supprime(reel);
    }
    // The refreshed list selects its first pupil again and loads that pupil's tabs.
    RemplitElevesBilan();
    ChoisitEleve(m_eleve);
}

void Bilans::ouvreFichierOnglet(int onglet, const QString &eleve)
{
    const QString reel = ResolveurNoms::instance().resout(fichierOnglet(onglet, eleve), ResolveurNoms::Genre::Fichier);
    if (!reel.isEmpty())
        m_services.bureau.ouvre(reel);
}

void Bilans::ouvreItemsPersos()
{
    const QString eleve = eleveSelectionne();
    const QString fichier = fichierItemsPersos(eleve);
    // Nothing is opened when the group's or the pupil's name fails its check (a non-empty answer).
    if (fichier.isEmpty() || !exercicesperso::ControleGroupe(groupeSelectionne()).isEmpty()
        || !exercicesperso::ControleEleve(eleve).isEmpty())
        return;
    // Created empty, with its folder, so that the teacher can write the first
    // items in it.
    if (!ResolveurNoms::instance().existe(fichier, ResolveurNoms::Genre::Fichier)) {
        (void)sanslien::creeDossiers(QFileInfo(fichier).absolutePath());
        // The folders are created first, since the file cannot be created without them.
        if (!CreeFichierVide(fichier)) {
            m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                        QStringLiteral("Le fichier %1 n'a pas pu être créé.")
                                            .arg(QDir::toNativeSeparators(fichier)));
            return;
        }
    }
    m_services.bureau.ouvre(fichier);
}

void Bilans::Modifie()
{
    if (!m_enseignant)
        return;
    if (m_onglet == ItemsPersos && m_programme.exercicesPersonnels)
        ouvreItemsPersos();
    else
        ouvreFichierOnglet(m_onglet, eleveSelectionne());
}

void Bilans::Valide()
{
    if (!m_enseignant || !m_programme.exercicesPersonnels)
        return;
    // The tabs are reloaded whether or not the windows exist, and Valider is enabled again only if
    // items still wait.
    if (m_fenetresPersos)
        m_fenetresPersos->Validation();
    ChargeBilan(eleveSelectionne());
    m_bValideActif = exercicesperso::ExisteItemsAValider(m_etat.RepertoireExercices);
}

void Bilans::AjouteItems()
{
    if (!m_enseignant || !m_programme.exercicesPersonnels)
        return;
    if (m_fenetresPersos)
        m_fenetresPersos->AjoutItems();
    ChargeBilan(eleveSelectionne());
}

void Bilans::ClicDroit(int onglet)
{
    // The personal items open only in teacher mode, creating the file if needed.
    if (onglet == ItemsPersos && m_programme.exercicesPersonnels) {
        if (m_enseignant)
            ouvreItemsPersos();
    } else if (onglet == MotDePasse)
        ouvreFichierOnglet(onglet, m_enseignant ? eleveSelectionne() : m_etat.Utilisateur);
    else if (m_enseignant && onglet >= Resultats && onglet < MotDePasse)
        ouvreFichierOnglet(onglet, eleveSelectionne());
}

void Bilans::Rafraichit(const ChoixAccueil &accueil)
{
    // A configuration that cannot be read any more leaves the settings in
    // force as they were.
    const EtatSession avant = m_etat;
    if (!LitConfiguration(m_etat, m_programme, m_dossierProgramme, m_services.messages)) {
        m_etat = avant;
        return;
    }
    m_accueil = accueil;
    // A password set through bConfigurer takes the warning away.
    if (m_enseignant)
        metMessage();

    if (!m_enseignant) {
        // The pupil's own files, coloured with the threshold just read.
        ChargeBilan(m_etat.Utilisateur);
        return;
    }
    // Group and pupil are kept by name: refilling the lists can shift their indexes.
    const QString groupe = groupeSelectionne();
    const QString eleve = eleveSelectionne();
    RemplitElevesBilan();
    RemplitGroupesBilan();
    if (!groupe.isEmpty()) {
        selectionneGroupe(groupe);
        changeGroupe(m_groupe);
        selectionneEleve(eleve);
        ChoisitEleve(m_eleve);
    } else {
        // With no group selected before, the first group of the new list is taken, with its first
        // pupil.
        ChoisitGroupe(m_groupe);
    }
}

void Bilans::Configure()
{
    if (m_enseignant)
        m_services.parametrage.Ouvre();
}

void Bilans::Aide()
{
    const QString page = ResolveurNoms::instance().resout(m_dossierProgramme + m_programme.pageAide(),
                                                          ResolveurNoms::Genre::Fichier);
    if (!page.isEmpty())
        m_services.bureau.ouvre(page);
}

void Bilans::Apropos()
{
    // Sought in m_dossierMiseAJour, which the constructor sets to the program's folder.
    const QString programme = ResolveurNoms::instance().trouve(m_dossierMiseAJour, nomMiseAJour(),
                                                            ResolveurNoms::Genre::Fichier);
    if (!programme.isEmpty())
        lanceOuDit(programme);
}

void Bilans::lanceOuDit(const QString &programme)
{
    if (!m_services.bureau.lance(programme))
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    QStringLiteral("Le programme %1 n'a pas pu être lancé.")
                                        .arg(QDir::toNativeSeparators(programme)));
}

void Bilans::Banque() { m_services.bureau.ouvre(m_programme.adresseBanqueExercices); }

void Bilans::GereGroupes() { m_services.bureau.ouvre(m_etat.RepertoireBilans); }

void Bilans::Textes() { m_services.bureau.ouvre(m_etat.RepertoireExercices); }

std::optional<QString> Bilans::programmeMagneto() const
{
    // Without CheminLogSon, or when it does not resolve, there is no recorder program.
    if (m_etat.CheminLogSon.isEmpty())
        return std::nullopt;
    const QString programme = ResolveurNoms::instance().resout(m_etat.CheminLogSon, ResolveurNoms::Genre::Fichier);
    if (programme.isEmpty())
        return std::nullopt;
    return programme;
}

namespace {

// Why the recorder program must not be started, or empty when it may. The
// settings file that names it is shared by every account of the classroom,
// so whoever could change the program (or a folder above it) would run their
// own code in the teacher's session: the program and each folder above it
// must belong to this account or to the system, and no one else may write
// there.
QString raisonDeNePasLancer(const QString &programme)
{
#ifdef Q_OS_UNIX
    const uint moi = uint(::getuid());
    QString chemin = QFileInfo(programme).canonicalFilePath();
    // The canonical path resolves links, so the checks apply to the real file; it is empty when
    // the file does not exist.
    if (chemin.isEmpty())
        return QStringLiteral("il est introuvable");
    for (;;) {
        const QFileInfo f(chemin);
        // Owned by the system administrator (uid 0) or by the current account.
        const bool proprietaire = f.ownerId() == 0 || f.ownerId() == moi;
        // Write access for the group or for others is refused, even when the owner is fine.
        const bool autresEcrivent = f.permissions() & (QFile::WriteGroup | QFile::WriteOther);
        if (!proprietaire || autresEcrivent)
            return f.isDir() ? QStringLiteral("d'autres comptes que le vôtre peuvent modifier son dossier %1")
                                   .arg(QDir::toNativeSeparators(chemin))
                             : QStringLiteral("d'autres comptes que le vôtre peuvent le modifier");
        const QString parent = f.absolutePath();
        // The root is its own parent: there the walk ends with every level accepted.
        if (parent == chemin)
            return {};
        chemin = parent;
    }
#else
    // On other systems nothing is checked: the program may be started.
    Q_UNUSED(programme);
    return {};
#endif
}

}  // namespace

void Bilans::Magneto()
{
    // A program that passes the checks is started and ends here; a refused one gets a warning,
    // then the suite's own recorder opens if there is one.
    if (const std::optional<QString> programme = programmeMagneto()) {
        const QString raison = raisonDeNePasLancer(*programme);
        if (raison.isEmpty()) {
            lanceOuDit(*programme);
            return;
        }
        m_services.messages.affiche(
            Messages::Icone::Avertissement, QString(),
            QStringLiteral("Le programme d'enregistrement %1 (CheminLogSon) n'est pas lancé : %2. Placez-le dans "
                           "un dossier que vous seul ou l'administrateur pouvez modifier.")
                .arg(QDir::toNativeSeparators(*programme), raison));
    }
    // Also reached when CheminLogSon names no program.
    if (m_services.magnetophone)
        m_services.magnetophone->Ouvre();
}

void Bilans::Dictee()
{
    // The dictation window opens only in teacher mode, and only when the suite provides one.
    if (m_services.dictee && m_enseignant)
        m_services.dictee->Ouvre();
}

}  // namespace quill
