#pragma once

#include "classe/journal.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "classe/session.h"
#include "exercices/analyse.h"
#include "exercices/comparaison.h"
#include "exercices/exercice.h"
#include "plateforme/fenetres.h"
#include "plateforme/langue.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The run of an exercise: from the choice of the exercise in the start window
// to the end-of-exercise dialog or an interruption. The engines own the run
// state and talk to their exercise window through a small view interface, so
// that they run headless in the tests.
//
// `Partie` holds what the three programs share, in one state machine: the
// start of a run (the start window, the loading, the item-count dialog, the
// first item), the state of the window's controls and its keys, the
// counters, points at stake and score, the clock, the choice of the next
// item, the crediting of an item, a wrong validation with its graded help,
// the end of the exercise, the stop button with its quit dialog and the
// interruption. Each program writes only what is its own in a derived class,
// one file each (`PartieQuillthink` in partiequillthink.h): how it loads and
// shows an item, how it judges what is written, the texts of its help.
namespace quill {

// The labels of an exercise window that a run fills.
enum class Libelle {
    DossierCourant,   // lDossierCourant: the exercise's title
    Bonus,            // lBonus: points at stake on the current item
    Note,             // lNote: the score
    NoteMaxi,         // lNoteMaxi: the maximum score
    NbItemsRepondus,  // lNbItemsRepondus: items right at the first attempt
    NbItemsTotal,     // lNbItemsTotal: items of the run
    Temps,            // lTemps: the clock
};

// What the pupil can use in the exercise window, by the state of the run.
enum class EtatFenetre {
    Observation,         // the pupil observes or listens before writing: bJEcoute ("J'ai lu.", "J'écoute.")
    Ecriture,            // bJaiEcrit and eSaisie, eSaisie focused
    EcritureAvecModele,  // the same, the model staying shown (Quillcopy, from the fourth wrong validation of a part)
    Arret,               // no item, or the exercise over on the closing path; bStop still works
};

[[nodiscard]] constexpr bool enEcriture(EtatFenetre etat)
{
    return etat == EtatFenetre::Ecriture || etat == EtatFenetre::EcritureAvecModele;
}

// The controls that a state of the run enables; the others are disabled.
struct Commandes {
    bool jEcoute = false;   // bJEcoute
    bool jaiEcrit = false;  // bJaiEcrit
    bool saisie = false;    // eSaisie, which takes the focus when it is enabled
    bool operator==(const Commandes &) const = default;
};

// The keys that the exercise window passes on to the run.
enum class Touche { Entree, Echap, Autre };

// What every run engine asks of its exercise window.
class VuePartie
{
public:
    virtual ~VuePartie() = default;
    virtual void ecritLibelle(Libelle libelle, const QString &texte) = 0;
    // The run's state: its controls enabled as `commandes` says, and eSaisie
    // focused when it is enabled.
    virtual void appliqueEtat(EtatFenetre etat, const Commandes &commandes) = 0;
    // Timer1: one tick a second calls Partie::Timer1Timer while it runs.
    virtual void horloge(bool enMarche) = 0;
    // Paints the window at once (before a blocking wait).
    virtual void redessine() = 0;
    // Closes the exercise window: the program ends, and the window calls
    // Partie::FormClose on its way out.
    virtual void ferme() = 0;
};

// Everything a run engine is given: the session, the program's constants, the
// pupil's success table (the start window loads it too), the platform and the
// windows it opens.
struct ServicesPartie {
    EtatSession &etat;
    const Programme &programme;
    TableReussites &reussites;
    QString dossierProgramme;  // ends with a separator: the sound effects lie there
    Messages &messages;
    Retours &retours;
    Sons &sons;
    Attente &attente;
    Horloge &horloge;
    Hasard &hasard;
    ChoixExercice &choixExercice;
    FenetreBilans &bilans;
    ChoixNbItems &choixNbItems;
    Quitter &quitter;
    // The language that the analyser of mistakes asks; without it the
    // analyser still names what needs neither pronunciation nor dictionary.
    SourceLangue *langue = nullptr;
};

// The picture letter of the end of an exercise, "A" (100 %) to "J" (below 30 %).
QString LettreFinExercice(int score, int maximum);

// The text of the end-of-exercise box: "Bravo Léa !", the run's time and its
// score, on three lines.
QString TexteFinExercice(const QString &utilisateur, qint64 tempsExercice, int score, int noteMaxi);

// The points at stake after a wrong validation: 1 and 0 drop to 0;
// otherwise 3, 2, 1, then 0 by the number of validations made.
int BonusApresEchec(int bonus, int numeroEssai);

// The messages of the graded help after wrong validations, by the number of
// validations made on what is asked.
struct TextesAide {
    QString premier;    // 1: try again
    QString deuxieme;   // 2: what was to be written is shown for the reading time
    QString troisieme;  // 3: shown...
    QString observe;    // 3: ...until this one is closed
    QString suivants;   // 4 and more: shown until the next right validation
};

// A wrong validation, as the run judged it and records it.
struct Echec {
    QString item;         // the item of the run (its line, or its sound's file name)
    QString cle;          // the item's key in the success table, marked at its first failure
    QStringList reponses; // what would have been right: the accepted answers, or the part to write
    QString modele;       // what was to be written, as _Detail notes it at the item's first failure
    QString essai;        // what the pupil wrote, as judged
    bool premier;         // the item's very first validation
    int numero;           // validations made on what is asked: the points at stake and the help follow it
};

// The pictures of TfMessagePerso: the happy and the sad face.
inline const QString kImageBon = QStringLiteral("Bon");
inline const QString kImagePasBon = QStringLiteral("PasBon");

class Partie
{
public:
    Partie(const ServicesPartie &services, VuePartie &vue);
    virtual ~Partie() = default;
    Partie(const Partie &) = delete;
    Partie &operator=(const Partie &) = delete;

    // At the first activation of the exercise window, before the
    // configuration is read and names the exercise root: what the program
    // sets up beside itself on disk (Quillhear's folders of sounds).
    virtual void InstalleDossiers() {}
    // The first run, at the first activation of the exercise window: the start
    // window, then the exercise. False when the program is ending.
    [[nodiscard]] bool Demarre();

    // Handlers of the exercise window. A click on a control that the run's
    // state leaves disabled, or during a blocking wait, does nothing.
    void Timer1Timer();
    void bStopClick();
    // bJEcoute, when it is a step of the run (Quillcopy's "J'ai lu.",
    // Quillhear's "J'écoute."; Quillthink's opens the help window).
    void bJEcouteClick();
    // "J'ai écrit.": the program judges what is written.
    void bJaiEcritClick();
    // A key in the window or one of its text areas (`dansSaisie`: in eSaisie).
    // Enter validates while the pupil writes; otherwise, from anywhere but
    // eSaisie, it clicks bJEcoute while the pupil observes. Escape clicks
    // bStop until the program ends. True when the run has taken the key: it
    // must go no further (Enter never types a line break).
    bool ToucheFrappee(Touche touche, bool dansSaisie = false);
    // The exercise window closes: the pupil's success table is written back.
    void FormClose();

    // The run's state, for the window and the tests.
    const QList<ElementListe> &ListeItems() const { return m_liste; }
    int Points() const { return m_points; }
    int Bonus() const { return m_bonus; }
    int Note() const { return m_note; }
    int NoteMaxi() const { return m_noteMaxi; }
    int NbReussisPremierEssai() const { return m_nbReussisPremierEssai; }
    qint64 TempsItem() const { return m_tempsItem; }
    qint64 TempsExercice() const { return m_tempsExercice; }
    EtatFenetre etatFenetre() const { return m_etatFenetre; }
    [[nodiscard]] bool horlogeEnMarche() const { return m_horlogeEnMarche; }
    [[nodiscard]] bool enAttente() const { return m_enAttente; }
    // The program is ending: the window has been asked to close.
    [[nodiscard]] bool finProgramme() const { return m_finProgramme; }
    TableReussites &table() { return m_table; }
    const TableReussites &table() const { return m_table; }

    // What the read-aloud button says now: the instruction, the prompt or the
    // text the pupil may read, as the program gives them (texteLisible), less
    // every piece in which an accepted answer of the current item appears as
    // whole words, whatever its capitals. Empty when nothing may be read.
    QString TexteALire() const;

protected:
    // The program's steps of a run's start (see DebutPartie), in their order.
    // The areas emptied and the current item forgotten, before the start
    // window opens.
    virtual void videZonesDebutPartie() = 0;
    // The chosen exercise loaded: ListeItems, the order, the count of items
    // and NbItemsChoisis; what the window shows of the exercise. False when
    // no exercise was chosen: the run then shows nothing.
    [[nodiscard]] virtual bool chargeExercice() = 0;
    // The next item chosen (tireItem) and made ready: false when none is
    // left.
    [[nodiscard]] virtual bool ItemSuivant() = 0;
    // The item made ready is put before the pupil: the window's state and
    // what it shows.
    virtual void presenteItem() = 0;

    // What bJEcoute does as a step of the run, and how bJaiEcrit judges.
    virtual void jEcoute() {}
    virtual void jaiEcrit() = 0;
    // The controls that each state enables. By default: bJEcoute while the
    // pupil observes, bJaiEcrit and eSaisie while the pupil writes.
    virtual Commandes commandes(EtatFenetre etat) const;
    // The window takes the state; its controls follow.
    void passeA(EtatFenetre etat);

    // "Non, je quitte le logiciel": nothing is left to use.
    virtual void arreteFenetre() { passeA(EtatFenetre::Arret); }
    // Before the quit dialog opens (Quillthink and Quillcopy write the
    // success table back; Quillhear does not).
    virtual void avantQuitter() { EnregistreReussites(); }
    // "Choisir un autre exercice", before the interruption is recorded.
    virtual void avantNouvelExercice() {}
    // The graded help shows what was to be written: for that many
    // milliseconds (then hidden again), or until told when 0.
    virtual void montreModele(int millisecondes) {}
    // ...and hides it once the pupil has observed it.
    virtual void cacheModele() {}
    // The lines that a wrong validation adds to _Detail: at the item's first
    // failure an empty line, the model and the attempt; then the attempt.
    virtual void noteEchec(const JournalEleve &journal, const Echec &echec);
    // What the program's verdict forgives, which the analyser of mistakes
    // forgives too. By default the capitals and blanks rules of the
    // settings, on texts adapted as comparaison.h adapts them.
    virtual analyse::Pardons pardons() const;
    // The mistakes file of a named pupil, when the analysis is on
    // (ligneserreurs.h): a right validation and the words it wrote, with
    // the program's own lines of the item or part (`suite`).
    void noteEssaiJuste(const QString &item, const QString &saisie, int numero, const QStringList &suite = {});
    // A line of the mistakes file, dated now, for this run's exercise.
    erreurs::Ligne ligneErreurs(const QString &item, int numero, erreurs::Genre genre) const;
    void ajouteErreurs(const QStringList &lignes);
    [[nodiscard]] bool analyseActive() const;
    virtual QString titreExercice() const;
    // The pieces of text the pupil may hear in the run's present state, and
    // the answers of the current item that must never be heard.
    virtual QStringList texteLisible() const { return {}; }
    virtual QStringList reponsesItem() const { return {}; }

    // The item to show next among the first NbItemsChoisis entries not done:
    // drawn at random with OrdreAleatoire, else the first one. Sets the
    // points at stake ("1" for an item right before, else "5"). The index in
    // ListeItems, or nullopt when none is left.
    [[nodiscard]] std::optional<qsizetype> tireItem();
    // An item answered right: its points, its state ("O" at the first
    // attempt, else "R"), the counters and the score labels.
    void crediteItem(const QString &texte, bool premierEssai);
    void afficheNote();
    void setBonus(int bonus);
    // A wrong validation, the one place where every program's are recorded:
    // the item's first one marks the failure in the success table; the
    // attempt is logged (noteEchec), its mistakes are named in the mistakes
    // file, "faux.wav" plays, the points at stake fall and the graded help
    // follows.
    void enregistreEchec(const Echec &echec, const TextesAide &textes);

    // The end of an exercise: "fin.wav", the closing lines, the "Bravo" box,
    // then a new run or the end of the program.
    void FinExercice();
    void EnregistreInterruption();
    void EnregistreReussites();

    // Sound effects beside the program, played when Bruitage is on and the
    // file exists. True when the sound was started.
    bool joueSon(const QString &nom);  // a sound not played is no fault
    // "quitter.wav", then the window waits while it plays.
    void adieu(int millisecondes);
    // The window ignores the pupil and its clock does not advance.
    void attendSansHorloge(int millisecondes);
    void demarreHorloge();
    void arreteHorloge();
    void fermeProgramme();
    JournalEleve journal() const;

    EtatSession &etat() { return m_s.etat; }
    const EtatSession &etat() const { return m_s.etat; }

    ServicesPartie m_s;
    VuePartie &m_vue;
    TableReussites &m_table;
    QList<ElementListe> m_liste;
    bool m_ordreAleatoire = true;
    int m_nbItemsFichier = 0;

    qint64 m_tempsItem = 0;
    qint64 m_tempsExercice = 0;
    int m_points = 0;
    int m_nbReussisPremierEssai = 0;
    int m_bonus = 5;     // points at stake on the current item (lBonus)
    int m_note = 0;      // the score shown (lNote)
    int m_noteMaxi = 0;  // the maximum score shown (lNoteMaxi)
    EtatFenetre m_etatFenetre = EtatFenetre::Arret;
    bool m_horlogeEnMarche = false;
    bool m_enAttente = false;
    // A wrong answer has left the item's line of _Detail open (Quillhear):
    // the right answer ends it, and so do the empty line of an interruption
    // and the closing of the window.
    bool m_ligneDetailOuverte = false;
    bool m_finProgramme = false;
    mutable bool m_journalSignale = false;  // a failed _Detail/_Exos line has been reported this run

private:
    // A run from the start window, then score 0, 5 points at stake, the
    // exercise's title. False when the program is ending.
    bool NouvellePartie();  // handlers that only go on may drop it
    // The start of every run: the areas emptied, the working folder and the
    // success table, the start window, the exercise loaded, the item-count
    // dialog, the score, then the first item put before the pupil and the
    // run's header logged. False when the pupil left the program from the
    // start window.
    [[nodiscard]] bool DebutPartie();
    void preparePartie();                     // the working folder, then the success table written back
    [[nodiscard]] bool ouvreChoixExercice();  // the start window; false when the program ends
    void proposeNbItems();                    // TfChoixNbItems when enough items are left
    void commencePartie();                    // lNote, lNoteMaxi
    void annoncePartie();                     // the run header, the counters
    void noteErreurs(const Echec &echec);     // the mistakes of a wrong validation
};

}  // namespace quill
