/*
 * Implements the run engine shared by the three programs, plus the free helpers for the closing
 * letter, the closing text and the points after a failure. Demarre and NouvellePartie go through
 * DebutPartie, which interleaves the shared steps (preparePartie, ouvreChoixExercice,
 * proposeNbItems, commencePartie, annoncePartie) with the derived class's steps in a fixed order.
 * Items come from tireItem, among the first NbItemsChoisis entries of m_liste not in state O.
 * crediteItem and enregistreEchec change those states, the points and the bonus, and push every
 * change to the labels through VuePartie. Ticks add to m_tempsItem only while m_horlogeEnMarche is
 * set and m_enAttente is not; EnregistreInterruption folds m_tempsItem into m_tempsExercice.
 */
#include "parties/partie.h"

#include "base/fichiertexte.h"
#include "classe/formats.h"
#include "classe/ligneserreurs.h"
#include "parties/bruitages.h"
#include "parties/choixnbitems.h"

#include <QDir>
#include <QRegularExpression>

#include <tuple>

namespace quill {

// ---------------------------------------------------------------------------
// Shared texts and rules

QString LettreFinExercice(int score, int maximum)
{
    // The whole part of score / maximum x 100, in whole numbers so that 24/25
    // is exactly 96.
    const int p = maximum > 0 ? static_cast<int>(qint64(score) * 100 / maximum) : 100;
    // Thresholds in descending order, so the first one reached gives the letter: 96 gives 'B', 100
    // or a zero maximum gives 'A', and 29 falls through to "J".
    struct Seuil {
        int depuis;
        char lettre;
    };
    static constexpr Seuil seuils[] = {{100, 'A'}, {95, 'B'}, {90, 'C'}, {80, 'D'}, {70, 'E'},
                                       {60, 'F'},  {50, 'G'}, {40, 'H'}, {30, 'I'}};
    for (const Seuil &s : seuils)
        if (p >= s.depuis)
            return QString(QChar::fromLatin1(s.lettre));
    return QStringLiteral("J");
}

QString TexteFinExercice(const QString &utilisateur, qint64 tempsExercice, int score, int noteMaxi)
{
    // "point" takes an "s" only from 2 upwards, so a score of 0 or 1 reads "point".
    return QStringLiteral("Bravo ") + utilisateur + QStringLiteral(" !\n")
           + QStringLiteral("Exercice terminé en ") + FormateDuree(tempsExercice, FormeDuree::Compacte)
           + QStringLiteral(",\n") + QStringLiteral("avec un score de ") + QString::number(score) + QStringLiteral(" point")
           + (score >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" sur ") + QString::number(noteMaxi)
           + u'.';
}

// A piece is kept when its normalised form contains no accepted answer as whole words; kept pieces
// stay in their simplified form, not the normalised one.
QString Partie::TexteALire() const
{
    // Compared as the judging reads them alike: one line, curly and straight
    // apostrophes, "œ" and "oe".
    auto commeJuge = [](const QString &t) {
        QString n = SaisieSurUneLigne(t).simplified();
        // The same replacements run on answers and pieces, so "cœur" with a curly apostrophe and
        // "coeur" with a straight one compare equal.
        n.replace(u'\u2019', u'\'').replace(u'\u0153', QLatin1String("oe")).replace(u'\u0152', QLatin1String("OE"));
        n.replace(u'æ', QLatin1String("ae")).replace(u'Æ', QLatin1String("AE"));
        return n;
    };
    QStringList interdits;
    for (const QString &reponse : reponsesItem()) {
        // Its words without the punctuation at its ends: " rouge." is heard
        // in "écrite en rouge,".
        QString r = commeJuge(reponse);
        // Only the ends are stripped: " rouge." becomes "rouge", and "l'eau" keeps its inner
        // apostrophe.
        r.remove(QRegularExpression(QStringLiteral("^[^\\p{L}\\p{N}]+|[^\\p{L}\\p{N}]+$"),
                                    QRegularExpression::UseUnicodePropertiesOption));
        if (!r.isEmpty())
            interdits << QRegularExpression::escape(r).replace(QLatin1String("\\ "), QLatin1String("\\s+"));
    }
    // Letters and digits on either side make another word: "a" is not heard
    // in "papa", but is in "il a".
    const QRegularExpression reponse(
        interdits.isEmpty() ? QStringLiteral("(?!)")
                            : QStringLiteral("(?<![\\p{L}\\p{N}])(?:%1)(?![\\p{L}\\p{N}])").arg(interdits.join(u'|')),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // With no forbidden answer the pattern "(?!)" never matches, so every non-empty piece is read.
    QStringList lus;
    for (const QString &piece : texteLisible()) {
        const QString p = SaisieSurUneLigne(piece).simplified();
        // Empty pieces are dropped before the test.
        if (!p.isEmpty() && !commeJuge(p).contains(reponse))
            lus << p;
    }
    return lus.join(u'\n');
}

int BonusApresEchec(int bonus, int numeroEssai)
{
    // An item already right before (bonus 1) drops to 0 at its first failure. Otherwise only the
    // validation count counts: bonus 5 at validation 2 gives 2.
    if (bonus <= 1)
        return 0;
    switch (numeroEssai) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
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
    // A fresh journal is built on each call. Its callbacks capture this, and m_journalSignale is
    // mutable because this method is const.
    JournalEleve j(FichiersEleve::de(etat(), m_s.programme), m_s.programme, m_s.horloge);
    // A line that could not be added is said once a run: the pupil goes on,
    // the teacher is to be told.
    j.surEchec([this](const QString &fichier) {
        // m_journalSignale is reset only in preparePartie, so at most one error box is shown per
        // run.
        if (m_journalSignale)
            return;
        m_journalSignale = true;
        m_s.messages.affiche(Messages::Icone::Erreur, QStringLiteral("Erreur"),
                             kReussitesNonEnregistrees.arg(QDir::toNativeSeparators(fichier))
                                 + fichiertexte::raisonRefus());
    });
    // Lines refused wait in memory; lines for a folder that does not answer
    // wait on this computer, and the pupil is told once a run.
    j.utiliseAttente(&m_table.attente());
    j.surGarde([this] { m_table.attente().annonce(m_s.messages); });
    return j;
}

bool Partie::Demarre() { return NouvellePartie(); }

// False only when DebutPartie is false, that is, when the pupil quit from the start window.
bool Partie::NouvellePartie()
{
    if (!DebutPartie())
        return false;
    m_points = 0;
    setBonus(5);
    // DebutPartie can return true without reaching commencePartie (no exercise chosen); the score
    // label is then reset here only when items are counted.
    if (etat().NbItemsChoisis > 0) {
        m_note = 0;
        m_vue.ecritLibelle(Libelle::Note, QString::number(m_note));
    }
    m_vue.ecritLibelle(Libelle::DossierCourant, titreExercice());
    return true;
}

bool Partie::DebutPartie()
{
    videZonesDebutPartie();
    preparePartie();
    if (!ouvreChoixExercice())
        return false;
    // No exercise chosen: the run stays empty but the program goes on, so this counts as success.
    if (!chargeExercice())
        return true;
    proposeNbItems();
    commencePartie();
    // Every item eliminated: nothing is shown, and the window keeps only bStop.
    if (!ItemSuivant()) {
        passeA(EtatFenetre::Arret);
        return true;
    }
    presenteItem();
    annoncePartie();
    return true;
}

void Partie::preparePartie()
{
    // Rearming here makes the once-per-run reports of journal() apply again to this run.
    m_journalSignale = false;
    m_table.attente().rearme();
    // The run is tagged as user|program abbreviation|timestamp to the millisecond, so two runs
    // started within the same second get different tags.
    m_table.attente().partieCourante(etat().Utilisateur + u'|' + m_s.programme.abreviation + u'|'
                                     + m_s.horloge.maintenant().toString(Qt::ISODateWithMs));
    if (!etat().RepertoireExercices.isEmpty())
        QDir::setCurrent(etat().RepertoireExercices);
    EnregistreReussites();
}

bool Partie::ouvreChoixExercice()
{
    // The clock stops before the start window opens, so the time spent choosing is not counted.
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
    int &n = etat().NbItemsChoisis;
    if (!AfficheChoixNbItems(n, m_s.programme))
        return;
    const PresentationChoixNbItems presentation =
        PresenteChoixNbItems(etat().Utilisateur, m_nbItemsFichier, n, m_s.programme);
    // n is a reference into the session, so ChoisitItems updates NbItemsChoisis in place. By its
    // contract, a count equal to the items left leaves the list as it is.
    const int compte = m_s.choixNbItems.Ouvre(presentation, n);
    ChoisitItems(m_liste, n, compte, m_ordreAleatoire, m_s.hasard);
}

void Partie::commencePartie()
{
    m_note = 0;
    // Five points per item: 12 items give a maximum of 60.
    m_noteMaxi = etat().NbItemsChoisis * 5;
    m_vue.ecritLibelle(Libelle::Note, QString::number(m_note));
    m_vue.ecritLibelle(Libelle::NoteMaxi, QString::number(m_noteMaxi));
}

void Partie::annoncePartie()
{
    journal().DebutPartie(etat().NbItemsChoisis, titreExercice());
    // The dictionary loads in the background while the pupil reads the
    // first item.
    if (analyseActive() && m_s.langue)
        m_s.langue->prepare();
    // The counters are reset after the first item is shown; only the pupil's answers move them.
    m_nbReussisPremierEssai = 0;
    m_vue.ecritLibelle(Libelle::NbItemsRepondus, QStringLiteral("0"));
    m_vue.ecritLibelle(Libelle::NbItemsTotal, QString::number(etat().NbItemsChoisis));
}

std::optional<qsizetype> Partie::tireItem()
{
    // The bound is capped at the list's size, so a count larger than the list never reads past its
    // end.
    const qsizetype n = std::min<qsizetype>(etat().NbItemsChoisis, m_liste.size());
    QList<qsizetype> candidats;
    for (qsizetype i = 0; i < n; ++i)
        if (m_liste.at(i).Etat != EtatItem::O)
            candidats.append(i);
    if (candidats.isEmpty())
        return std::nullopt;
    const qsizetype tire =
        m_ordreAleatoire ? candidats.at(m_s.hasard.tire(static_cast<int>(candidats.size()))) : candidats.first();
    // The points at stake come from the first entry with that text.
    const QString &texte = m_liste.at(tire).Texte;
    // Entries with the same text share one bonus: if the first of two "chat" entries is R, drawing
    // the second, even in state N, still stakes 1.
    for (qsizetype i = 0; i < n; ++i)
        if (m_liste.at(i).Texte == texte) {
            setBonus(m_liste.at(i).Etat == EtatItem::R ? 1 : 5);
            break;
        }
    return tire;
}

void Partie::crediteItem(const QString &texte, bool premierEssai)
{
    const qsizetype n = std::min<qsizetype>(etat().NbItemsChoisis, m_liste.size());
    // The bonus is added even when no entry matches the text.
    m_points += m_bonus;
    for (qsizetype i = 0; i < n; ++i) {
        ElementListe &e = m_liste[i];
        // Only the first entry with this text that is not O is marked; duplicates are credited one
        // per right answer.
        if (e.Etat == EtatItem::O || e.Texte != texte)
            continue;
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
    // The score shown always equals the points earned; the maximum is recomputed from
    // NbItemsChoisis.
    m_note = m_points;
    m_noteMaxi = etat().NbItemsChoisis * 5;
    m_vue.ecritLibelle(Libelle::Note, QString::number(m_note));
    m_vue.ecritLibelle(Libelle::NoteMaxi, QString::number(m_noteMaxi));
}

void Partie::setBonus(int bonus)
{
    m_bonus = bonus;
    m_vue.ecritLibelle(Libelle::Bonus, QString::number(bonus));
}

void Partie::enregistreEchec(const Echec &echec, const TextesAide &textes)
{
    // Only the item's very first validation marks the table, so later failures never mark it
    // again.
    if (echec.premier)
        m_table.MarqueEchec(echec.cle);
    noteEchec(journal(), echec);
    noteErreurs(echec);
    joueSon(bruitages::kFaux);
    // The new bonus depends on the bonus before this failure, so this line must run before any
    // later change to m_bonus.
    setBonus(BonusApresEchec(m_bonus, echec.numero));

    Retours &r = m_s.retours;
    switch (echec.numero) {
    case 1:
        r.MessagePerso(textes.premier, kImagePasBon);
        break;
    case 2:
        r.MessagePerso(textes.deuxieme, kImagePasBon);
        // TempsLecture is in seconds; when it is zero or negative, the model is shown for 3
        // seconds.
        montreModele(etat().TempsLecture > 0 ? etat().TempsLecture * 1000 : 3000);
        break;
    case 3:
        r.MessagePerso(textes.troisieme, kImagePasBon);
        // At the third failure the model is shown without a time limit and hidden only after the
        // observe message.
        montreModele(0);
        r.MessagePerso(textes.observe, kImagePasBon);
        cacheModele();
        break;
    default:
        r.MessagePerso(textes.suivants, kImagePasBon);
        // From the fourth failure on, the model is shown and not hidden here.
        montreModele(0);
        break;
    }
}

void Partie::noteEchec(const JournalEleve &journal, const Echec &echec)
{
    // At the item's first failure the model and the attempt are logged; after that, only the
    // attempt.
    if (echec.premier)
        journal.PremierEchec(echec.modele, echec.essai);
    else
        journal.EchecSuivant(echec.essai);
}

analyse::Pardons Partie::pardons() const
{
    analyse::Pardons p;
    // A setting that is not enforced becomes a pardon: with RespectMajuscules off, capitals are
    // forgiven.
    p.majuscules = !etat().RespectMajuscules;
    p.espaces = !etat().RespectEspaces;
    return p;
}

// The visitor, whose user name is empty, is never analysed.
bool Partie::analyseActive() const { return etat().AnalyseErreurs && !etat().Utilisateur.isEmpty(); }

erreurs::Ligne Partie::ligneErreurs(const QString &item, int numero, erreurs::Genre genre) const
{
    const QDateTime maintenant = m_s.horloge.maintenant();
    erreurs::Ligne l;
    l.date = maintenant.date();
    l.heure = maintenant.time();
    l.exercice = titreExercice();
    l.item = item;
    l.essai = numero;
    l.genre = genre;
    return l;
}

void Partie::ajouteErreurs(const QStringList &lignes)
{
    if (analyseActive())
        journal().AjouteErreurs(lignes);
}

void Partie::noteErreurs(const Echec &echec)
{
    if (!analyseActive())
        return;
    // With no language source the analysis uses a default-built Langue.
    const Langue langue = m_s.langue ? m_s.langue->langue() : Langue{};
    const analyse::Resultat r = analyse::Analyse(echec.reponses, echec.essai, pardons(), langue);
    erreurs::Ligne essai = ligneErreurs(echec.cle, echec.numero, erreurs::Genre::EssaiFaux);
    essai.motsEcrits = r.motsEcrits;
    essai.motsAttendus = r.motsAttendus;
    // The wrong attempt with its word counts comes first, then one line per fault found.
    QStringList lignes{erreurs::Ecrit(essai)};
    for (const analyse::Faute &f : r.fautes) {
        erreurs::Ligne l = ligneErreurs(echec.cle, echec.numero, erreurs::Genre::Faute);
        l.categorie = f.categorie;
        l.attendu = f.attendu;
        l.ecrit = f.ecrit;
        l.nonVerifiees = f.nonVerifiees;
        lignes << erreurs::Ecrit(l);
    }
    ajouteErreurs(lignes);
}

void Partie::noteEssaiJuste(const QString &item, const QString &saisie, int numero, const QStringList &suite)
{
    if (!analyseActive())
        return;
    erreurs::Ligne l = ligneErreurs(item, numero, erreurs::Genre::EssaiJuste);
    l.motsEcrits = analyse::CompteMots(saisie);
    // The right attempt's line comes before the program's own lines.
    ajouteErreurs(QStringList{erreurs::Ecrit(l)} + suite);
}

void Partie::FinExercice()
{
    joueSon(bruitages::kFin);
    journal().FinPartie(m_tempsExercice, m_note, m_noteMaxi, titreExercice());
    const QString texte = TexteFinExercice(etat().Utilisateur, m_tempsExercice, m_points, m_noteMaxi);
    // Yes starts a new run right away, with no closing window or farewell sound.
    const bool encore =
        m_s.retours.MsgOuiNonPerso(texte, LettreFinExercice(m_points, m_noteMaxi));
    if (encore) {
        NouvellePartie();
        return;
    }

    arreteFenetre();
    if (etat().ImpressionBilan && !etat().Utilisateur.isEmpty()
        && m_s.messages.demande(Messages::Icone::Question, QString(), QStringLiteral("Veux-tu voir ton bilan ?"),
                                Messages::Oui | Messages::Non)
               == Messages::Oui) {
        // The table is written back before the review window opens, and teacher mode is turned off
        // first.
        EnregistreReussites();
        etat().ModeEnseignant = false;
        m_s.bilans.Ouvre();
    }
    adieu(4000);
    fermeProgramme();
}

void Partie::Timer1Timer()
{
    // A tick already queued when the clock stopped, or delivered during a
    // blocking wait, does not count.
    if (!m_horlogeEnMarche || m_enAttente)
        return;
    // The label shows the exercise's earlier time plus the current item's.
    ++m_tempsItem;
    m_vue.ecritLibelle(Libelle::Temps, FormateDuree(m_tempsExercice + m_tempsItem, FormeDuree::Alignee));
}

void Partie::bStopClick()
{
    // Runs before the dialog whatever the pupil then chooses, even Reprendre.
    avantQuitter();
    switch (m_s.quitter.Ouvre()) {
    case Quitter::Choix::Reprendre:
        return;
    case Quitter::Choix::NouvelExercice:
        avantNouvelExercice();
        // The interruption is logged before the new run starts, so it belongs to the old exercise.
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

void Partie::bJEcouteClick()
{
    // A click is ignored while the state disables the control, during a blocking wait, or once the
    // program is closing.
    if (commandes(m_etatFenetre).jEcoute && !m_enAttente && !m_finProgramme)
        jEcoute();
}

void Partie::bJaiEcritClick()
{
    if (commandes(m_etatFenetre).jaiEcrit && !m_enAttente && !m_finProgramme)
        jaiEcrit();
}

bool Partie::ToucheFrappee(Touche touche, bool dansSaisie)
{
    switch (touche) {
    case Touche::Entree:
        // Enter validates from any area while the pupil writes; in Observation it clicks bJEcoute
        // only from outside eSaisie. In Arret it does nothing but is still taken.
        if (enEcriture(m_etatFenetre))
            bJaiEcritClick();
        else if (m_etatFenetre == EtatFenetre::Observation && !dansSaisie)
            bJEcouteClick();
        return true;
    case Touche::Echap:
        // Escape is taken even after the end, so it never reaches the window.
        if (!m_finProgramme)
            bStopClick();
        return true;
    case Touche::Autre:
        break;
    }
    return false;
}

Commandes Partie::commandes(EtatFenetre etat) const
{
    const bool ecriture = enEcriture(etat);
    // Arret enables no control; the two writing states enable both bJaiEcrit and eSaisie.
    return {etat == EtatFenetre::Observation, ecriture, ecriture};
}

void Partie::passeA(EtatFenetre etat)
{
    m_etatFenetre = etat;
    m_vue.appliqueEtat(etat, commandes(etat));
}

void Partie::EnregistreInterruption()
{
    // Stopping first means no late tick can add to m_tempsItem after the sum.
    arreteHorloge();
    m_tempsExercice += m_tempsItem;
    m_ligneDetailOuverte = false;  // ended by the interruption's empty line
    journal().Interruption(m_tempsExercice, m_note, m_noteMaxi, titreExercice());
}

void Partie::EnregistreReussites()
{
    // A table that cannot be written tells the pupil itself and keeps its
    // successes for the next attempt.
    std::ignore = m_table.EnregistreReussites(m_s.messages);
}

void Partie::FormClose()
{
    // The next run's header must not be written at the end of an open line.
    if (m_ligneDetailOuverte) {
        journal().AjouteDetail({QString()});
        m_ligneDetailOuverte = false;
    }
    EnregistreReussites();
}

bool Partie::joueSon(const QString &nom)
{
    // A sound is played only when Bruitage is on and its file lies in the program folder.
    return bruitages::Joue(m_s.sons, etat().Bruitage, m_s.dossierProgramme, nom);
}

void Partie::adieu(int millisecondes)
{
    // If the sound was not played, the window is neither redrawn nor kept waiting.
    if (!joueSon(bruitages::kQuitter))
        return;
    m_vue.redessine();
    attendSansHorloge(millisecondes);
}

void Partie::attendSansHorloge(int millisecondes)
{
    // A zero or negative wait changes nothing, not even m_enAttente.
    if (millisecondes <= 0)
        return;
    const bool enMarche = m_horlogeEnMarche;
    if (enMarche)
        m_vue.horloge(false);
    m_enAttente = true;
    m_s.attente.attend(millisecondes);
    m_enAttente = false;
    // The timer is restarted only if it ran before and nothing stopped the clock during the wait.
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
    // Set before ferme, which leads to FormClose, so any handler reached while closing already
    // sees the program as ending.
    m_finProgramme = true;
    m_vue.ferme();
}

}  // namespace quill
