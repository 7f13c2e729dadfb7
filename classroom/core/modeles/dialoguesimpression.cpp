/*
 * The print, PDF and text-export side of the report window's three print dialogs: the successes of
 * pupils, one exercise with or without its results, and the pupils' personal items.
 * SortieImpression holds what they share: asking for the output file, writing exported text whole,
 * sending a drawing to the printer or to a PDF, showing the error messages and offering to open
 * the file made. Each dialog model keeps its scope radios. Active fills them from the report
 * window's choice, ChoisitRadio checks one radio and sets the page-break box, and Releve gathers
 * the data. Imprime* then routes that data to an export, a PDF or the printer, so Active must come
 * before the other calls.
 */
#include "modeles/dialoguesimpression.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "classe/formats.h"

#include <QFileInfo>

#include <algorithm>

namespace quill {

using namespace impression;

namespace {

// The report window names a group, or a real pupil. Its lists never hold
// "Choisis ton groupe", "Visiteur" or "Nouveau", but they may be empty.
bool nommeGroupe(const QString &groupe) { return !groupe.isEmpty() && groupe != kChoisisTonGroupe; }

// The second and third radios of a dialog whose scope is all, the group or
// the pupil: each is offered when the report window names one, its caption
// then ending with the name.
void activeGroupeEtEleve(std::array<BoutonRadio, 3> &radios, const ChoixBilan &choix, const QString &pourGroupe,
                         const QString &pourEleve)
{
    // When a radio is not offered, its caption is left as it was; only an offered radio gets the
    // name appended.
    radios[1].actif = nommeGroupe(choix.groupe);
    if (radios[1].actif)
        radios[1].legende = pourGroupe + choix.groupe;
    // A pupil radio needs a real pupil: empty, "Visiteur" and "Nouveau" are all refused.
    radios[2].actif = choix.eleve != kVisiteur && choix.eleve != kNouveau && !choix.eleve.isEmpty();
    if (radios[2].actif)
        radios[2].legende = pourEleve + choix.eleve;
}

// The index of the first checked radio, or 0 when none is checked, so the scope then falls back to
// the first radio.
int radioCoche(const auto &radios)
{
    for (int i = 0; i < int(radios.size()); ++i)
        if (radios[i].coche)
            return i;
    return 0;
}

// Checks exactly the radio `radio` and unchecks the others; an index outside 0..N-1 unchecks them
// all, and radioCoche then answers 0.
template <std::size_t N>
void coche(std::array<BoutonRadio, N> &radios, int radio)
{
    for (int i = 0; i < int(N); ++i)
        radios[i].coche = i == radio;
}

}  // namespace

// ---------------------------------------------------------------------------
// SortieImpression

SortieImpression::SortieImpression(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                                   ServicesImpression services)
    : m_etat(etat), m_programme(programme), m_dossierProgramme(std::move(dossierProgramme)), m_services(services)
{
}

// Read from the injected clock; each Releve and Exporte asks once, so every block of one printout
// carries the same day.
QString SortieImpression::date() const { return FormateDate(m_services.horloge.maintenant().date()); }

// An export asks for a .txt file and any other non-printer output asks for a .pdf; both dialogs
// open on the program's folder.
std::optional<QString> SortieImpression::demandeFichier(Sortie sortie)
{
    std::optional<QString> fichier;
    if (sortie == Sortie::Export)
        fichier = m_services.dialogues.ChoisitFichierAEcrire(
            m_dossierProgramme, QStringLiteral("Fichiers texte (*.txt *.TXT)"), QStringLiteral("txt"));
    else
        fichier = m_services.dialogues.ChoisitFichierAEcrire(
            m_dossierProgramme, QStringLiteral("Documents PDF (*.pdf *.PDF)"), QStringLiteral("pdf"));
    // An empty name chosen counts as a cancel, so callers only have to test for nullopt.
    if (fichier && fichier->isEmpty())
        return std::nullopt;
    return fichier;
}

IssueImpression SortieImpression::exporte(const QString &fichier, const QStringList &lignes)
{
    // Encodes the lines with fichiertexte, then writes them through the byte overload below.
    return exporte(fichier, fichiertexte::encodeLignes(lignes));
}

IssueImpression SortieImpression::exporte(const QString &fichier, const QByteArray &octets)
{
    // The file is replaced whole; on failure the message shows only the file's name, not its
    // folder.
    if (!fichiertexte::remplace(fichier, octets)) {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    kFichierNonEnregistre.arg(QFileInfo(fichier).fileName()));
        return IssueImpression::Echouee;
    }
    return IssueImpression::Faite;
}

IssueImpression SortieImpression::imprime(Sortie sortie, const QString &fichier, const DessinImpression &dessin)
{
    // A printer failure gets the general message, a PDF failure names the file; Annulee passes
    // through with no message.
    if (sortie == Sortie::Imprimante) {
        const IssueImpression issue = m_services.imprimante.ImprimePages(dessin);
        if (issue == IssueImpression::Echouee)
            m_services.messages.affiche(Messages::Icone::Erreur, QString(), kImpressionImpossible);
        return issue;
    }
    const IssueImpression issue = m_services.imprimante.EnregistrePdf(fichier, dessin);
    if (issue == IssueImpression::Echouee)
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    kFichierNonEnregistre.arg(QFileInfo(fichier).fileName()));
    return issue;
}

void SortieImpression::proposeVisualiser(const QString &fichier)
{
    // Only a Yes opens the written file through the desktop service.
    if (m_services.messages.demande(Messages::Icone::Question, QString(), kExportTermine,
                                    Messages::Oui | Messages::Non)
        == Messages::Oui)
        m_services.bureau.ouvre(fichier);
}

void SortieImpression::signaleLecture(const QString &fichier)
{
    m_services.messages.affiche(Messages::Icone::Erreur, QString(), fichiertexte::messageLecture(fichier));
}

std::optional<Historiques> SortieImpression::historiques(const QString &groupe, const QString &eleve)
{
    // The success file of one pupil in the reports folder, under the program's abbreviation. A
    // read failure is reported here, and nullopt makes every caller give up the whole printout.
    const QString chemin = fichierReussites(m_etat.RepertoireBilans, groupe, eleve, m_programme.abreviation);
    std::optional<Historiques> h = LitHistoriques(chemin);
    if (!h)
        signaleLecture(chemin);
    return h;
}

// ---------------------------------------------------------------------------
// ImpressionReussites

ImpressionReussites::ImpressionReussites(const EtatSession &etat, const Programme &programme,
                                         QString dossierProgramme, ServicesImpression services)
    : SortieImpression(etat, programme, std::move(dossierProgramme), services),
      radios{{{QStringLiteral("Pour tous les utilisateurs"), true, true},
              {QStringLiteral("Pour les utilisateurs du groupe"), false, true},
              {QStringLiteral("Pour l'utilisateur courant"), false, true}}}
{
}

// The captions are reset to their bare texts first, so a name from an earlier choice cannot stay
// on a radio that is no longer offered. The checked radio is kept from the last opening.
void ImpressionReussites::Active(const ChoixBilan &choix)
{
    m_choix = choix;
    radios[2].legende = QStringLiteral("Pour l'utilisateur courant");
    radios[1].legende = QStringLiteral("Pour les utilisateurs du groupe");
    ckChgtPageActif = true;
    activeGroupeEtEleve(radios, choix, QStringLiteral("Pour les utilisateurs du groupe "),
                        QStringLiteral("Pour l'utilisateur "));
}

void ImpressionReussites::ChoisitRadio(int radio)
{
    coche(radios, radio);
    // Page breaks only mean something between several pupils, so the box is on for the "all" and
    // "group" radios.
    ckChgtPageActif = radios[0].coche || radios[1].coche;
}

// The checked radio's index taken as the scope: radio 0 all, 1 the group, 2 the pupil.
Portee ImpressionReussites::portee() const { return Portee(radioCoche(radios)); }

// One block per pupil in scope. A pupil with no success file still gets a heading, with
// fichierExiste false and no lines, but a file that exists and cannot be read aborts the whole
// relevé.
std::optional<QList<BlocReussites>> ImpressionReussites::Releve()
{
    QList<BlocReussites> blocs;
    const QString jour = date();
    for (const EleveEnPortee &e : ElevesEnPortee(m_etat.RepertoireBilans, portee(), m_choix)) {
        BlocReussites bloc;
        bloc.entete = EnteteReussites(e.groupe, e.eleve, jour);
        const QString chemin = fichierReussites(m_etat.RepertoireBilans, e.groupe, e.eleve, m_programme.abreviation);
        if (QFileInfo(chemin).isFile()) {
            std::optional<QStringList> lignes = fichiertexte::litLignes(chemin);
            if (!lignes) {
                signaleLecture(chemin);
                return std::nullopt;
            }
            bloc.fichierExiste = true;
            bloc.lignes = std::move(*lignes);
        }
        blocs.append(std::move(bloc));
    }
    return blocs;
}

IssueImpression ImpressionReussites::Exporte(const QString &fichier)
{
    // A school's export is written as it is made, a few hundred kilobytes at
    // a time, rather than held whole in memory first.
    constexpr qsizetype kMorceau = 256 * 1024;
    // Written piece by piece. The buffer is reserved at twice kMorceau so that one more pupil
    // seldom makes it grow before the flush.
    fichiertexte::Remplacement export_(fichier);
    QByteArray sortie;
    sortie.reserve(2 * kMorceau);
    const auto nonEnregistre = [&] {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(),
                                    kFichierNonEnregistre.arg(QFileInfo(fichier).fileName()));
        return IssueImpression::Echouee;
    };
    const QString jour = date();
    for (const EleveEnPortee &e : ElevesEnPortee(m_etat.RepertoireBilans, portee(), m_choix)) {
        // Each pupil's block is its heading in CP1252, a blank line, the successes, then a CRLF.
        sortie += cp1252::encode(EnteteReussites(e.groupe, e.eleve, jour));
        sortie += "\r\n\r\n";
        const QString chemin = fichierReussites(m_etat.RepertoireBilans, e.groupe, e.eleve, m_programme.abreviation);
        // Read straight away: only a file that cannot be read is looked at
        // again, to tell a pupil without successes from a read error.
        if (const std::optional<QByteArray> octets = fichiertexte::litOctets(chemin)) {
            AjouteReussitesExport(*octets, sortie);
        } else if (QFileInfo(chemin).isFile()) {
            signaleLecture(chemin);
            return IssueImpression::Echouee;
        }
        sortie += "\r\n";
        // Flushed once 256 KiB or more is waiting. For example, a buffer of 300 KiB is written,
        // then emptied with its capacity kept.
        if (sortie.size() >= kMorceau) {
            if (!export_.ecrit(sortie))
                return nonEnregistre();
            sortie.resize(0);  // the room is kept for the next pieces
        }
    }
    // The last piece is written, then valide() is called; either failing shows the error.
    if (!export_.ecrit(sortie) || !export_.valide())
        return nonEnregistre();
    return IssueImpression::Faite;
}

// Asks for a file unless printing; a cancel returns false. An export streams straight to the file,
// while the printer and the PDF take a drawing built from the relevé. The result is true only when
// the output was made.
bool ImpressionReussites::ImprimeReussites(Sortie sortie)
{
    std::optional<QString> fichier;
    if (sortie != Sortie::Imprimante) {
        fichier = demandeFichier(sortie);
        if (!fichier)
            return false;
    }
    IssueImpression issue;
    if (sortie == Sortie::Export) {
        issue = Exporte(*fichier);
        if (issue != IssueImpression::Faite)
            return false;
    } else {
        std::optional<QList<BlocReussites>> blocs = Releve();
        if (!blocs)
            return false;
        // The box values are copied now, so later clicks do not change a drawing already made.
        const OptionsPages options{ckChgtPage, ckMulticol};
        issue = imprime(sortie, fichier.value_or(QString()),
                        [blocs = std::move(*blocs), options](SurfaceImpression &s) {
                            DessineReussites(s, blocs, options);
                        });
    }
    // Only a file can be opened afterwards, so the printer never gets the question.
    if (issue == IssueImpression::Faite && fichier)
        proposeVisualiser(*fichier);
    return issue == IssueImpression::Faite;
}

// ---------------------------------------------------------------------------
// ImpressionExo

ImpressionExo::ImpressionExo(const EtatSession &etat, const Programme &programme, QString dossierProgramme,
                             ServicesImpression services)
    : SortieImpression(etat, programme, std::move(dossierProgramme), services),
      radios{{{QStringLiteral("Impression simple de l'exercice"), true, true},
              {QStringLiteral("Avec toutes les réussites"), false, true},
              {QStringLiteral("Avec les réussites du groupe"), false, true},
              {QStringLiteral("Avec les réussites de l'utilisateur courant"), false, true}}}
{
}

// The exercise list is read again from the exercise folder at each opening, with the first one
// selected, or -1 when none exists. The plain-print radio is checked again and the page-break box
// turned off.
void ImpressionExo::Active(const ChoixBilan &choix)
{
    m_choix = choix;
    exercices = ListeExercices(m_etat.RepertoireExercices);
    exercice = exercices.isEmpty() ? -1 : 0;
    radios[3].legende = QStringLiteral("Avec les réussites de l'utilisateur courant");
    radios[2].legende = QStringLiteral("Avec les réussites du groupe courant");
    coche(radios, 0);
    ckChgtPageActif = false;
    radios[1].actif = true;
    if (nommeGroupe(choix.groupe)) {
        radios[2].actif = true;
        radios[2].legende = QStringLiteral("Avec les réussites du groupe ") + choix.groupe;
    } else {
        radios[2].actif = false;
    }
    // A visitor has no results, so the pupil radio is not offered and its caption stays as just
    // reset.
    if (choix.eleve == kVisiteur) {
        radios[3].actif = false;
        return;
    }
    if (choix.eleve == kNouveau || choix.eleve.isEmpty()) {
        radios[3].actif = false;
    } else {
        radios[3].actif = true;
        radios[3].legende = QStringLiteral("Avec les réussites de ") + choix.eleve;
    }
}

void ImpressionExo::ChoisitRadio(int radio)
{
    coche(radios, radio);
    // Page breaks only apply to the several-pupil radios 1 and 2; plain print and a single pupil
    // turn the box off.
    ckChgtPageActif = !(radios[0].coche || radios[3].coche);
}

std::optional<ReleveExercice> ImpressionExo::Releve()
{
    // Requires a valid `exercice`; ImprimeExercice checks the range before calling.
    const EntreeExercice &x = exercices.at(exercice);
    std::optional<QStringList> fichier = fichiertexte::litLignesEnseignant(x.chemin);
    if (!fichier) {
        signaleLecture(x.chemin);
        return std::nullopt;
    }
    ReleveExercice releve;
    releve.fichier = std::move(*fichier);
    QStringList items;
    // The items are the lines of the exercise file that estItem accepts; the whole file is kept
    // for the printout too.
    for (const QString &ligne : std::as_const(releve.fichier))
        if (estItem(ligne))
            items << ligne;
    const QString jour = date();
    const int choisi = radioCoche(radios);
    // A plain print is one block whose heading has no group or pupil, followed by the bare items.
    if (choisi == 0) {
        releve.blocs.append({EnteteExercice(x.entree, {}, {}, jour), {}, items});
        return releve;
    }
    releve.avecEleves = true;
    // The radio is one ahead of the scope: radio 1 gives Portee 0 (all), radio 2 the group and
    // radio 3 the pupil.
    for (const EleveEnPortee &e : ElevesEnPortee(m_etat.RepertoireBilans, Portee(choisi - 1), m_choix)) {
        const std::optional<Historiques> h = historiques(e.groupe, e.eleve);
        if (!h)
            return std::nullopt;
        BlocExercice bloc;
        bloc.entete = EnteteExercice(x.entree, e.groupe, e.eleve, jour);
        int elimines = 0;
        bloc.lignes.reserve(items.size());
        for (const QString &item : std::as_const(items)) {
            // An item with no history is printed with "0". It counts as eliminated when estElimine
            // says so under the session's ReponsesNecessaires.
            const std::optional<QString> historique = h->de(item);
            if (estElimine(historique, m_etat.ReponsesNecessaires))
                ++elimines;
            bloc.lignes << item + QStringLiteral(" | ") + historique.value_or(QStringLiteral("0"));
        }
        bloc.resume = ResumeEliminations(elimines, int(items.size()));
        releve.blocs.append(std::move(bloc));
    }
    return releve;
}

// Returns false when there is no exercise or a read fails. A cancelled save dialog returns true,
// and so do a cancelled print and a finished one; only Echouee gives false.
bool ImpressionExo::ImprimeExercice(Sortie sortie)
{
    if (exercice < 0 || exercice >= exercices.size()) {
        m_services.messages.affiche(Messages::Icone::Information, QString(), kPasDExercice);
        return false;
    }
    std::optional<QString> fichier;
    if (sortie != Sortie::Imprimante) {
        fichier = demandeFichier(sortie);
        if (!fichier)
            return true;
    }
    std::optional<ReleveExercice> releve = Releve();
    if (!releve)
        return false;
    IssueImpression issue;
    if (sortie == Sortie::Export) {
        issue = exporte(*fichier, ExporteExercice(*releve));
    } else {
        const OptionsPages options{ckChgtPage, ckMulticol};
        issue = imprime(sortie, fichier.value_or(QString()),
                        [releve = std::move(*releve), options](SurfaceImpression &s) {
                            DessineExercice(s, releve, options);
                        });
    }
    if (issue == IssueImpression::Faite && fichier)
        proposeVisualiser(*fichier);
    return issue != IssueImpression::Echouee;
}

// ---------------------------------------------------------------------------
// ImpressionItemsPersos

ImpressionItemsPersos::ImpressionItemsPersos(const EtatSession &etat, const Programme &programme,
                                             QString dossierProgramme, ServicesImpression services)
    : SortieImpression(etat, programme, std::move(dossierProgramme), services),
      radios{{{QStringLiteral("Tous les items personnels"), true, true},
              {QStringLiteral("Tous les items personnels du groupe"), false, true},
              {QStringLiteral("Tous les items personnels du user courant"), false, true}}}
{
}

void ImpressionItemsPersos::Active(const ChoixBilan &choix)
{
    m_choix = choix;
    // The first radio is checked and offered again at every opening.
    coche(radios, 0);
    radios[0].actif = true;
    // The page-break box follows the radio checked again.
    ckChgtPageActif = true;
    // The group and pupil radios get these captions followed by the name when offered.
    activeGroupeEtEleve(radios, choix, QStringLiteral("Tous les items personnels du groupe "),
                        QStringLiteral("Tous les items personnels de "));
}

void ImpressionItemsPersos::ChoisitRadio(int radio)
{
    coche(radios, radio);
    // The box is off only for the single-pupil radio.
    ckChgtPageActif = !radios[2].coche;
}

Portee ImpressionItemsPersos::portee() const { return Portee(radioCoche(radios)); }

// One block per personal exercise file in scope, with the file's pupil history. Every line is
// printed with its history, or "0", and marked " (Eliminé)" when eliminated, but only item lines
// count in the summary. For example, 4 lines of which 3 are items, 2 of them eliminated, give
// ResumeEliminations(2, 3).
std::optional<QList<BlocItemsPersos>> ImpressionItemsPersos::Releve()
{
    QList<BlocItemsPersos> blocs;
    const QString jour = date();
    for (const exercicesperso::ExercicePerso &f : ExercicesPersosEnPortee(m_etat.RepertoireExercices, portee(), m_choix)) {
        std::optional<QStringList> lignes = exercicesperso::LitExercicePerso(f.chemin);
        if (!lignes) {
            signaleLecture(f.chemin);
            return std::nullopt;
        }
        const std::optional<Historiques> h = historiques(f.groupe, f.eleve);
        if (!h)
            return std::nullopt;
        BlocItemsPersos bloc;
        bloc.entete = EnteteItemsPersos(f.groupe, f.eleve, jour);
        int items = 0;
        int elimines = 0;
        bloc.items.reserve(lignes->size());
        for (const QString &ligne : std::as_const(*lignes)) {
            const std::optional<QString> historique = h->de(ligne);
            const bool elimine = estElimine(historique, m_etat.ReponsesNecessaires);
            if (estItem(ligne)) {
                ++items;
                if (elimine)
                    ++elimines;
            }
            QString sortie = ligne + u' ' + historique.value_or(QStringLiteral("0"));
            if (elimine)
                sortie += QStringLiteral(" (Eliminé)");
            bloc.items.append({std::move(sortie), elimine});
        }
        bloc.resume = ResumeEliminations(elimines, items);
        // The raw lines are kept alongside the formatted ones for the printout.
        bloc.fichier = std::move(*lignes);
        blocs.append(std::move(bloc));
    }
    return blocs;
}

bool ImpressionItemsPersos::ImprimeItemsPersos(Sortie sortie)
{
    std::optional<QString> fichier;
    if (sortie != Sortie::Imprimante) {
        fichier = demandeFichier(sortie);
        if (!fichier)
            return false;
    }
    std::optional<QList<BlocItemsPersos>> blocs = Releve();
    if (!blocs)
        return false;
    IssueImpression issue;
    if (sortie == Sortie::Export) {
        // The export also takes the eliminated-items box, as the printout does.
        issue = exporte(*fichier, ExporteItemsPersos(*blocs, ckItemsElimines));
    } else {
        OptionsItemsPersos options;
        options.ckChgtPage = ckChgtPage;
        options.ckMulticol = ckMulticol;
        options.ckItemsElimines = ckItemsElimines;
        issue = imprime(sortie, fichier.value_or(QString()),
                        [blocs = std::move(*blocs), options](SurfaceImpression &s) {
                            DessineItemsPersos(s, blocs, options);
                        });
    }
    if (issue == IssueImpression::Faite && fichier)
        proposeVisualiser(*fichier);
    // True only for printer output that did not fail; a written export or PDF still returns false
    // here.
    return sortie == Sortie::Imprimante && issue != IssueImpression::Echouee;
}

}  // namespace quill
