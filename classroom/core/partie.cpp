/*
 * Runs the exercise loop that the programs share. `PartieQuillthink` adds to it the
 * question-and-answer exercise. A run starts in `NouvellePartie`, which calls the subclass's
 * `DebutPartie`. That in turn uses `preparePartie`, `ouvreChoixExercice`, `proposeNbItems`,
 * `commencePartie` and `annoncePartie` in that order. Each item is drawn by `tireItem` with a
 * starting bonus and scored by `crediteItem`. The run ends in `FinExercice` or `bStopClick`.
 * `m_horlogeEnMarche` and `m_enAttente` decide whether `Timer1Timer` ticks count, and
 * `attendSansHorloge` holds the clock during blocking waits.
 */
#include "partie.h"

#include "bruitages.h"
#include "choixnbitems.h"
#include "nameresolver.h"
#include "storage.h"
#include "textrules.h"

#include <QDir>

namespace quill {
namespace {


const QString bon = QStringLiteral("Bon");
const QString pasBon = QStringLiteral("PasBon");

// The number a label shows ("5", "14"); 0 when it shows none.
int nombre(const QString &libelle)
{
    bool ok = false;
    // The label is trimmed before parsing, and its number is kept only when parsing succeeds.
    const int n = texte::entier(texte::rogne(libelle), &ok);
    return ok ? n : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared texts and rules

QString LettreFinExercice(int score, int maximum)
{
    // The whole part of score / maximum x 100, in whole numbers so that 24/25
    // is exactly 96.
    const int p = maximum > 0 ? static_cast<int>(qint64(score) * 100 / maximum) : 100;
    struct Seuil {
        int depuis;
        char lettre;
    };
    static constexpr Seuil seuils[] = {{100, 'A'}, {95, 'B'}, {90, 'C'}, {80, 'D'}, {70, 'E'},
                                       {60, 'F'},  {50, 'G'}, {40, 'H'}, {30, 'I'}};
    // Thresholds go from highest to lowest, so the first one reached gives the letter. For example
    // 96% gets 'B', and anything under 30% falls through to 'J'.
    for (const Seuil &s : seuils)
        if (p >= s.depuis)
            return QString(QChar::fromLatin1(s.lettre));
    return QStringLiteral("J");
}

QString TexteFinExercice(const QString &utilisateur, qint64 tempsExercice, int score, const QString &note,
                         const QString &noteMaxi)
{
    // `note` and `noteMaxi` are shown as given; only the plural "s" depends on `score`, and it is
    // added from 2 points up.
    return QStringLiteral("Bravo ") + utilisateur + QStringLiteral(" !\n")
           + QStringLiteral("Exercice termin\u00E9 en ") + FormateDuree(tempsExercice, FormeDuree::Compacte)
           + QStringLiteral(",\n") + QStringLiteral("avec un score de ") + note + QStringLiteral(" point")
           + (score >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" sur ") + noteMaxi + u'.';
}

QString BonusApresEchec(const QString &bonus, int numeroEssai)
{
    // An item that started at a bonus of 1 (failed in an earlier run) or is already at 0 gives
    // nothing more. Otherwise each failure lowers the bonus: for example 5 becomes 3 after the
    // first failure, 2 after the second, 1 after the third and 0 after that.
    if (bonus == QLatin1String("1") || bonus == QLatin1String("0"))
        return QStringLiteral("0");
    switch (numeroEssai) {
    case 1: return QStringLiteral("3");
    case 2: return QStringLiteral("2");
    case 3: return QStringLiteral("1");
    default: return QStringLiteral("0");
    }
}

// ---------------------------------------------------------------------------
// Partie: what the three programs share

Partie::Partie(const ServicesPartie &services, VuePartie &vue)
    : m_s(services), m_vue(vue), m_table(services.reussites)
{
}

QString Partie::titreExercice() const { return TitreExercice(etat().FichierExercice); }

JournalEleve Partie::journal() const
{
    return JournalEleve(FichiersEleve::de(etat(), m_s.programme), m_s.programme, m_s.horloge);
}

bool Partie::Demarre() { return NouvellePartie(); }

bool Partie::NouvellePartie()
{
    // When `DebutPartie` fails, the program is closing, so nothing is reset.
    if (!DebutPartie())
        return false;
    m_points = 0;
    setBonus(QStringLiteral("5"));
    if (etat().NbItemsChoisis > 0) {
        m_note = QStringLiteral("0");
        m_vue.ecritLibelle(Libelle::Note, m_note);
    }
    m_vue.ecritLibelle(Libelle::DossierCourant, titreExercice());
    return true;
}

void Partie::preparePartie()
{
    // This changes the process's current directory, so relative paths used afterwards resolve
    // against the exercise folder. Successes are saved before another exercise is chosen.
    if (!etat().RepertoireExercices.isEmpty())
        QDir::setCurrent(etat().RepertoireExercices);
    EnregistreReussites();
}

bool Partie::ouvreChoixExercice()
{
    // The clock stops first so that the time spent choosing is not counted.
    arreteHorloge();
    if (m_s.choixExercice.Ouvre() == ChoixExercice::Issue::Quitte) {
        fermeProgramme();
        return false;
    }
    m_tempsExercice = 0;
    // A run that shows no item (every one eliminated) must not count the
    // last item of the previous run again when it is interrupted.
    m_tempsItem = 0;
    return true;
}

void Partie::proposeNbItems()
{
    // This is a reference into the shared state, so `ChoisitItems` shrinks the count the rest of
    // the run uses.
    int &n = etat().NbItemsChoisis;
    if (!AfficheChoixNbItems(n, m_s.programme))
        return;
    const PresentationChoixNbItems presentation =
        PresenteChoixNbItems(etat().Utilisateur, m_nbItemsFichier, n, m_s.programme);
    const int compte = m_s.choixNbItems.Ouvre(presentation, n);
    ChoisitItems(m_liste, n, compte, m_ordreAleatoire, m_s.hasard);
}

void Partie::commencePartie()
{
    m_note = QStringLiteral("0");
    m_noteMaxi = QString::number(etat().NbItemsChoisis * 5);
    m_vue.ecritLibelle(Libelle::Note, m_note);
    m_vue.ecritLibelle(Libelle::NoteMaxi, m_noteMaxi);
}

void Partie::annoncePartie()
{
    journal().DebutPartie(etat().NbItemsChoisis, titreExercice());
    m_nbReussisPremierEssai = 0;
    m_vue.ecritLibelle(Libelle::NbItemsRepondus, QStringLiteral("0"));
    m_vue.ecritLibelle(Libelle::NbItemsTotal, QString::number(etat().NbItemsChoisis));
}

std::optional<qsizetype> Partie::tireItem()
{
    // Only the first `NbItemsChoisis` entries take part. Entries in state O (passed on the first
    // attempt) are never drawn again.
    const qsizetype n = std::min<qsizetype>(etat().NbItemsChoisis, m_liste.size());
    QList<qsizetype> candidats;
    for (qsizetype i = 0; i < n; ++i)
        if (m_liste.at(i).Etat != EtatItem::O)
            candidats.append(i);
    if (candidats.isEmpty())
        return std::nullopt;
    // In fixed order the earliest remaining entry is taken.
    const qsizetype tire =
        m_ordreAleatoire ? candidats.at(m_s.hasard.tire(static_cast<int>(candidats.size()))) : candidats.first();
    // The points at stake come from the first entry with that text.
    const QString &texte = m_liste.at(tire).Texte;
    for (qsizetype i = 0; i < n; ++i)
        if (m_liste.at(i).Texte == texte) {
            // An item already failed once (R) is worth 1 point at most; any other is worth 5.
            setBonus(m_liste.at(i).Etat == EtatItem::R ? QStringLiteral("1") : QStringLiteral("5"));
            break;
        }
    return tire;
}

void Partie::crediteItem(const QString &texte, bool premierEssai)
{
    const qsizetype n = std::min<qsizetype>(etat().NbItemsChoisis, m_liste.size());
    // The current bonus is added even when no entry matches `texte`.
    m_points += nombre(m_bonus);
    for (qsizetype i = 0; i < n; ++i) {
        ElementListe &e = m_liste[i];
        if (e.Etat == EtatItem::O || e.Texte != texte)
            continue;
        // Only the first entry with that text that is not yet in state O changes. A first-attempt
        // success retires it (O); a later success leaves it in play as R, so it comes back worth
        // 1.
        if (premierEssai) {
            e.Etat = EtatItem::O;
            ++m_nbReussisPremierEssai;
            m_vue.ecritLibelle(Libelle::NbItemsRepondus, QString::number(m_nbReussisPremierEssai));
        } else {
            e.Etat = EtatItem::R;
        }
        break;
    }
    afficheNote();
}

void Partie::afficheNote()
{
    m_note = QString::number(m_points);
    // The maximum is 5 points for each chosen item, as `commencePartie` sets.
    m_noteMaxi = QString::number(etat().NbItemsChoisis * 5);
    m_vue.ecritLibelle(Libelle::Note, m_note);
    m_vue.ecritLibelle(Libelle::NoteMaxi, m_noteMaxi);
}

void Partie::setBonus(const QString &bonus)
{
    m_bonus = bonus;
    m_vue.ecritLibelle(Libelle::Bonus, bonus);
}

void Partie::FinExercice()
{
    joueSon(bruitages::Fin);
    journal().FinPartie(m_tempsExercice, m_note, m_noteMaxi, titreExercice());
    const QString texte = TexteFinExercice(etat().Utilisateur, m_tempsExercice, m_points, m_note, m_noteMaxi);
    // The letter compares the points with the maximum read back from its label.
    const bool encore =
        m_s.retours.MsgOuiNonPerso(texte, LettreFinExercice(m_points, nombre(m_noteMaxi)));
    // Another run reuses the window, so the program is not closed.
    if (encore) {
        videZonesNouvellePartie();
        NouvellePartie();
        return;
    }

    arreteFenetre();
    // The report is offered only when it is enabled and a user is named. Successes are saved first
    // so that the report can show them.
    if (etat().ImpressionBilan && !etat().Utilisateur.isEmpty()
        && m_s.messages.demande(Messages::Icone::Question, QString(), QStringLiteral("Veux-tu voir ton bilan ?"),
                                Messages::Oui | Messages::Non)
               == Messages::Oui) {
        EnregistreReussites();
        etat().ModeEnseignant = false;
        m_s.bilans.Ouvre();
    }
    // Waits 4 seconds, and only if the goodbye sound actually started.
    adieu(4000);
    fermeProgramme();
}

void Partie::Timer1Timer()
{
    // A tick already queued when the clock stopped, or delivered during a
    // blocking wait, does not count.
    if (!m_horlogeEnMarche || m_enAttente)
        return;
    ++m_tempsItem;
    // The display shows the whole exercise time: the finished items plus the current one.
    m_vue.ecritLibelle(Libelle::Temps, FormateDuree(m_tempsExercice + m_tempsItem, FormeDuree::Alignee));
}

void Partie::bStopClick()
{
    avantQuitter();
    // `Reprendre` changes nothing. The other two choices log the interruption before starting a
    // new run or closing.
    switch (m_s.quitter.Ouvre()) {
    case Quitter::Choix::Reprendre:
        return;
    case Quitter::Choix::NouvelExercice:
        avantNouvelExercice();
        EnregistreInterruption();
        NouvellePartie();
        return;
    case Quitter::Choix::QuitterLogiciel:
        EnregistreInterruption();
        adieu(3000);
        fermeProgramme();
        return;
    }
}

void Partie::EnregistreInterruption()
{
    arreteHorloge();
    // The current item's time is added before logging. Both counters are reset when the next
    // exercise is chosen.
    m_tempsExercice += m_tempsItem;
    quill::EnregistreInterruption(journal(), m_tempsExercice, m_note, m_noteMaxi, titreExercice());
}

void Partie::EnregistreReussites() { m_table.EnregistreReussites(m_s.messages); }

void Partie::FormClose() { EnregistreReussites(); }

bool Partie::joueSon(const QString &nom)
{
    return bruitages::Joue(m_s.sons, etat().Bruitage, m_s.dossierProgramme, nom);
}

void Partie::adieu(int millisecondes)
{
    // Without a played sound there is nothing to wait for.
    if (!joueSon(bruitages::Quitter))
        return;
    // The window is redrawn before the blocking wait, so it does not look frozen.
    m_vue.redessine();
    attendSansHorloge(millisecondes);
}

void Partie::attendSansHorloge(int millisecondes)
{
    if (millisecondes <= 0)
        return;
    const bool enMarche = m_horlogeEnMarche;
    if (enMarche)
        m_vue.horloge(false);
    m_enAttente = true;
    m_s.attente.attend(millisecondes);
    m_enAttente = false;
    // The clock restarts only if it was running before and nothing stopped it during the wait.
    if (enMarche && m_horlogeEnMarche)
        m_vue.horloge(true);
}

void Partie::demarreHorloge()
{
    m_horlogeEnMarche = true;
    m_vue.horloge(true);
}

void Partie::arreteHorloge()
{
    m_horlogeEnMarche = false;
    m_vue.horloge(false);
}

void Partie::fermeProgramme()
{
    arreteHorloge();
    // The clock stops before the window closes, so no tick follows the close.
    m_finProgramme = true;
    m_vue.ferme();
}

// ---------------------------------------------------------------------------
// PartieQuillthink

PartieQuillthink::PartieQuillthink(const ServicesPartie &services, VueQuillthink &vue) : Partie(services, vue) {}

bool PartieQuillthink::DebutPartie()
{
    vue().ecritZone(VueQuillthink::Zone::Modele, QString());
    vue().ecritZone(VueQuillthink::Zone::Saisie, QString());
    vue().ecritZone(VueQuillthink::Zone::MotATraduire, QString());
    vue().ecritLibelle(Libelle::DossierCourant, QString());
    m_questionCourante.clear();
    m_reponsesCourantes.clear();
    preparePartie();
    if (!ouvreChoixExercice())
        return false;
    // No exercise was chosen, so the run is left empty and the program stays open.
    if (etat().FichierExercice.isEmpty())
        return true;

    // An exercise that cannot be read (its message is shown) leaves an empty run.
    const std::optional<Exercice> ex =
        ChargeExercice(etat().FichierExercice, m_table, FichiersEleve::de(etat(), m_s.programme),
                       etat().ReponsesNecessaires, m_s.messages);
    // A file that fails to load gives an empty item list, so `NbItemsChoisis` becomes 0 and
    // `ItemSuivant` finds nothing.
    const Exercice exercice = ex.value_or(Exercice{});
    m_consigne = exercice.Consigne;
    m_ordreAleatoire = exercice.OrdreAleatoire;
    m_modePermute = exercice.ModePermute;
    m_modeMot = exercice.ModeMot;
    m_nbItemsFichier = exercice.NbItemsFichier;
    m_liste = exercice.ListeItems;
    m_aide = exercice.Aide;
    // The count starts at every loaded item; `proposeNbItems` may then lower it.
    etat().NbItemsChoisis = static_cast<int>(m_liste.size());
    vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    vue().ecritLibelle(Libelle::DossierCourant, titreExercice());
    vue().activeAide(m_aide.existe());

    proposeNbItems();
    commencePartie();

    m_questionCourante = ItemSuivant();
    // When no item can be drawn, answering is disabled and `annoncePartie` is skipped, so the
    // journal records no start.
    if (m_questionCourante.isEmpty()) {
        vue().activeJaiEcrit(false);
        vue().activeSaisie(false);
        return true;
    }
    vue().activeJaiEcrit(true);
    vue().activeSaisie(true);
    vue().ecritZone(VueQuillthink::Zone::MotATraduire, m_questionCourante);
    annoncePartie();
    return true;
}

QString PartieQuillthink::ItemSuivant()
{
    const std::optional<qsizetype> item = tireItem();
    if (!item) {
        m_s.messages.affiche(Messages::Icone::Information, QString(),
                             QStringLiteral("Il n'y a plus d'items \u00E0 retravailler dans cet exercice !"));
        return {};
    }
    // Each new item resets the attempt count, the highlight and the item clock.
    m_numeroEssai = 0;
    vue().surligneSaisie(0);
    m_tempsItem = 0;
    demarreHorloge();
    vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    const QString &texte = m_liste.at(*item).Texte;
    const qsizetype barre = texte.indexOf(u'|');
    // The text is split at its first bar: "chat|cat|kitty" gives the question "chat" and the
    // answers "cat|kitty". Without a bar, the answers are empty.
    m_questionCourante = barre < 0 ? texte : texte.left(barre);
    m_reponsesCourantes = barre < 0 ? QString() : texte.mid(barre + 1);
    return m_questionCourante;
}

void PartieQuillthink::AfficheReponse(int millisecondes)
{
    // Only the first accepted answer is shown.
    vue().ecritZone(VueQuillthink::Zone::Modele, m_reponsesCourantes.section(u'|', 0, 0));
    m_vue.redessine();
    // With a delay, the instruction comes back after the wait; with zero, the answer stays on
    // screen.
    if (millisecondes > 0) {
        attendSansHorloge(millisecondes);
        vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
    }
}

void PartieQuillthink::bJaiEcritClick()
{
    // The attempt number is raised first, so the first check counts as attempt 1.
    ++m_numeroEssai;
    const ReglesComparaison regles{etat().RespectMajuscules, etat().RespectEspaces, m_modePermute, m_modeMot};
    const QString tape = vue().texteSaisie();
    const Verdict verdict = VerifieReponse(m_reponsesCourantes, tape, regles);
    // The checker may rewrite what was typed, and the rewritten text is shown only when it
    // differs.
    if (verdict.saisie != tape)
        vue().ecritZone(VueQuillthink::Zone::Saisie, verdict.saisie);
    vue().surligneSaisie(verdict.longueurSurlignee);

    if (verdict.juste) {
        arreteHorloge();
        m_tempsExercice += m_tempsItem;
        joueSon(bruitages::Juste);
        TermineItem();
        return;
    }

    const JournalEleve j = journal();
    // Only the first failure marks the item in the success table and logs the expected answers;
    // later failures log only what was typed.
    if (m_numeroEssai == 1) {
        m_table.MarqueEchec(m_questionCourante);
        j.PremierEchec(m_reponsesCourantes, verdict.saisie);
    } else {
        j.EchecSuivant(verdict.saisie);
    }
    joueSon(bruitages::Faux);
    setBonus(BonusApresEchec(m_bonus, m_numeroEssai));

    Retours &r = m_s.retours;
    switch (m_numeroEssai) {
    case 1:
        r.MessagePerso(QStringLiteral("As-tu bien saisi la r\u00E9ponse ? Essaie encore."), pasBon);
        break;
    case 2:
        r.MessagePerso(QStringLiteral("Non, la r\u00E9ponse va s'afficher, puis dispara\u00EEtre."), pasBon);
        // `TempsLecture` is multiplied by 1000 to give milliseconds; when it is zero or less, the
        // answer shows for 3 seconds.
        AfficheReponse(etat().TempsLecture > 0 ? etat().TempsLecture * 1000 : 3000);
        break;
    case 3:
        r.MessagePerso(QStringLiteral("Oups ! Tu n'as toujours pas saisi pr\u00E9cis\u00E9ment la r\u00E9ponse."),
                       pasBon);
        // The answer stays shown until the pupil confirms the next message, then the instruction
        // replaces it.
        AfficheReponse(0);
        r.MessagePerso(QStringLiteral("Observe la r\u00E9ponse, puis clique sur <OK>."), pasBon);
        vue().ecritZone(VueQuillthink::Zone::Modele, m_consigne);
        m_vue.redessine();
        break;
    default:
        r.MessagePerso(QStringLiteral("Observe bien la r\u00E9ponse et recopie-la."), pasBon);
        AfficheReponse(0);
        break;
    }
}

void PartieQuillthink::TermineItem()
{
    m_s.retours.MessagePerso(QStringLiteral("C'est bien, item r\u00E9ussi, continue."), bon);
    journal().ItemReussi(m_questionCourante, m_tempsItem);
    const bool premierEssai = m_numeroEssai == 1;
    // A success is recorded only for a first attempt still at the full bonus, so an item failed in
    // an earlier run (which starts at 1) never counts.
    if (premierEssai && texte::rogne(m_bonus) == QLatin1String("5"))
        m_table.AjouteReussite(m_questionCourante);
    // This must come before `ItemSuivant`, because drawing the next item overwrites `m_bonus` and
    // the current question. The text is rebuilt as "question|answers" so that it matches the list
    // entry.
    crediteItem(m_questionCourante + u'|' + m_reponsesCourantes, premierEssai);

    m_questionCourante = ItemSuivant();
    if (!m_questionCourante.isEmpty()) {
        vue().ecritZone(VueQuillthink::Zone::Saisie, QString());
        vue().activeJaiEcrit(true);
        vue().activeSaisie(true);
        vue().ecritZone(VueQuillthink::Zone::MotATraduire, m_questionCourante);
        return;
    }
    FinExercice();
}

void PartieQuillthink::videZonesNouvellePartie()
{
    vue().ecritZone(VueQuillthink::Zone::Saisie, QString());
    vue().ecritZone(VueQuillthink::Zone::Modele, QString());
}

void PartieQuillthink::arreteFenetre()
{
    vue().activeJaiEcrit(false);
    vue().activeSaisie(false);
}

}  // namespace quill
