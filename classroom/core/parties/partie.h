#pragma once

#include "classe/journal.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "classe/session.h"
#include "exercices/exercice.h"
#include "plateforme/fenetres.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

#include <optional>

// The run of an exercise: from the choice of the exercise in the start window
// to the end-of-exercise dialog or an interruption. The engines own the run
// state and talk to their exercise window through a small view interface, so
// that they run headless in the tests.
//
// `Partie` holds what the three programs share: the counters, points at stake
// and score, the clock, the choice of the next item, the crediting of an item,
// the end of the exercise, the stop button with its quit dialog and the
// interruption. Each program adds its own items and validation in a derived
// class, one file each (`PartieQuillthink` in partiequillthink.h).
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

// What every run engine asks of its exercise window.
class VuePartie
{
public:
    virtual ~VuePartie() = default;
    virtual void ecritLibelle(Libelle libelle, const QString &texte) = 0;
    virtual void activeJaiEcrit(bool actif) = 0;  // bJaiEcrit
    virtual void activeSaisie(bool actif) = 0;    // eSaisie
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
};

// The pupil's answer as it is judged and written: one line. Every line or
// paragraph break (CR LF, CR, LF, U+0085, U+2028, U+2029) and every other control
// character (a tab...) becomes a blank, so a pasted text of several lines
// never breaks a line of the result files.
QString SaisieSurUneLigne(const QString &saisie);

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

// A wrong validation, as the run records it.
struct Echec {
    QString cle;      // the item's key in the success table
    QString modele;   // what was to be written, logged at the item's first failure
    QString essai;    // what the pupil wrote
    bool premier;     // the item's very first validation
    int numero;       // validations made on what is asked: the points at stake and the help follow it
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

    // The first run, at the first activation of the exercise window: the start
    // window, then the exercise. False when the program is ending.
    [[nodiscard]] bool Demarre();

    // Handlers of the exercise window.
    void Timer1Timer();
    void bStopClick();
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
    [[nodiscard]] bool horlogeEnMarche() const { return m_horlogeEnMarche; }
    [[nodiscard]] bool enAttente() const { return m_enAttente; }
    // The program is ending: the window has been asked to close.
    [[nodiscard]] bool finProgramme() const { return m_finProgramme; }
    TableReussites &table() { return m_table; }
    const TableReussites &table() const { return m_table; }

protected:
    // The program's own start of a run, up to its first item. False when the
    // pupil left the program from the start window.
    [[nodiscard]] virtual bool DebutPartie() = 0;
    // "Oui" at the end of an exercise, before the next run: empty the areas.
    virtual void videZonesNouvellePartie() = 0;
    // "Non, je quitte le logiciel": disable what the pupil could still use.
    virtual void arreteFenetre() = 0;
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
    virtual QString titreExercice() const;

    // A run from the start window, then the caller's steps: score 0, 5 points
    // at stake, the exercise's title. False when the program is ending.
    bool NouvellePartie();  // handlers that only go on may drop it
    // Steps shared by every DebutPartie.
    void preparePartie();                     // the working folder, then the success table written back
    [[nodiscard]] bool ouvreChoixExercice();                // the start window; false when the program ends
    void proposeNbItems();                    // TfChoixNbItems when enough items are left
    void commencePartie();                    // lNote, lNoteMaxi
    void annoncePartie();                     // the run header, the counters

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
    // A wrong validation: the item's first one marks the failure in the
    // success table and logs the model; then the attempt is logged, "faux.wav"
    // plays, the points at stake fall and the graded help follows.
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
    bool m_horlogeEnMarche = false;
    bool m_enAttente = false;
    // A wrong answer has left the item's line of _Detail open (Quillhear):
    // the right answer ends it, and so do the empty line of an interruption
    // and the closing of the window.
    bool m_ligneDetailOuverte = false;
    bool m_finProgramme = false;
    mutable bool m_journalSignale = false;  // a failed _Detail/_Exos line has been reported this run
};

}  // namespace quill
