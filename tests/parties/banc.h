#pragma once

// A test bench for the run engines: a classroom in a scratch folder, the
// session, fakes for every platform service and window, and Quillthink's run
// (Quillcopy's is in bancquillcopy.h, Quillhear's in bancquillhear.h).

#include "classe/session.h"
#include "parties/choixnbitems.h"
#include "parties/partiequillthink.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QHash>

#include <deque>
#include <functional>

namespace quill::test {

// What every program's window does for the common part of a run: the
// labels, the two controls it shares, the clock and the closing.
template <class Vue>
class FakeVuePartie : public Vue
{
public:
    QHash<Libelle, QString> libelles;
    EtatFenetre etat = EtatFenetre::Arret;
    bool jEcoute = false, jaiEcrit = false, saisieActive = false, horlogeEnMarche = false;
    int focus = 0;  // eSaisie took the focus
    int redessins = 0;
    bool fermee = false;
    std::function<void()> surFerme;

    void ecritLibelle(Libelle l, const QString &t) override { libelles[l] = t; }
    void appliqueEtat(EtatFenetre e, const Commandes &c) override
    {
        etat = e;
        jEcoute = c.jEcoute;
        jaiEcrit = c.jaiEcrit;
        saisieActive = c.saisie;
        if (c.saisie)
            ++focus;
    }
    void horloge(bool m) override { horlogeEnMarche = m; }
    void redessine() override { ++redessins; }
    void ferme() override
    {
        fermee = true;
        if (surFerme)
            surFerme();
    }
    QString libelle(Libelle l) const { return libelles.value(l); }
};

class FakeVue : public FakeVuePartie<VueQuillthink>
{
public:
    QString motATraduire, modele, saisie;
    QStringList modeles;  // every text eModele received, in order
    bool &aide = jEcoute;  // bJEcoute opens the help document
    int surlignage = -1;

    void ecritZone(Zone z, const QString &t) override
    {
        switch (z) {
        case Zone::MotATraduire: motATraduire = t; break;
        case Zone::Modele:
            modele = t;
            modeles << t;
            break;
        case Zone::Saisie: saisie = t; break;
        }
    }
    QString texteSaisie() const override { return saisie; }
    void surligneSaisie(int n) override { surlignage = n; }
};

class FakeRetours : public Retours
{
public:
    struct Message {
        QString texte;
        QString image;
        bool operator==(const Message &) const = default;
    };
    QList<Message> messages;     // TfMessagePerso
    QList<Message> finsExercice; // TfMsgOuiNonPerso
    std::deque<bool> reponses;   // "Oui" when the script is empty
    std::function<void()> pendantMessage;  // runs while a feedback window is open

    void MessagePerso(const QString &texte, const QString &image) override
    {
        messages.append({texte, image});
        if (pendantMessage)
            pendantMessage();
    }
    bool MsgOuiNonPerso(const QString &texte, const QString &image) override
    {
        finsExercice.append({texte, image});
        if (reponses.empty())
            return true;
        const bool r = reponses.front();
        reponses.pop_front();
        return r;
    }
    QStringList textes() const
    {
        QStringList r;
        for (const Message &m : messages)
            r << m.texte;
        return r;
    }
};

// The start window: each opening runs the next scripted choice; with none
// left, the user quits the program.
class FakeChoixExercice : public ChoixExercice
{
public:
    std::deque<std::function<Issue()>> choix;
    int ouvertures = 0;
    Issue Ouvre() override
    {
        ++ouvertures;
        if (choix.empty())
            return Issue::Quitte;
        auto c = std::move(choix.front());
        choix.pop_front();
        return c();
    }
};

class FakeChoixNbItems : public ChoixNbItems
{
public:
    std::optional<int> compte;  // every item left when unset
    QList<PresentationChoixNbItems> presentations;
    int Ouvre(const PresentationChoixNbItems &p, int n) override
    {
        presentations.append(p);
        return compte.value_or(n);
    }
};

class FakeQuitter : public Quitter
{
public:
    std::deque<Choix> choix;
    int ouvertures = 0;
    Choix Ouvre() override
    {
        ++ouvertures;
        if (choix.empty())
            return Choix::Reprendre;
        const Choix c = choix.front();
        choix.pop_front();
        return c;
    }
};

// Records the waits; `pendant` runs inside each one (ticks of the clock that
// arrive meanwhile, for instance).
class AttenteTest : public FakeAttente
{
public:
    std::function<void()> pendant;
    void attend(int ms) override
    {
        FakeAttente::attend(ms);
        if (pendant)
            pendant();
    }
};

// A classroom with its program folder, exercise root and group CM1, the
// session and a fake for every service and window a run engine is given.
struct Classe {
    Dossier dossier;
    EtatSession etat;
    FakeMessages messages;
    FakeRetours retours;
    FakeSons sons;
    AttenteTest attente;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeChoixExercice choixExercice;
    FakeBilans bilans;
    FakeChoixNbItems choixNbItems;
    FakeQuitter quitter;
    const Programme &prog;
    TableReussites reussites;
    bool fermeture = false;  // FormClose has run

    explicit Classe(const Programme &p) : prog(p), reussites(p)
    {
        etat.RepertoireExercices = dossier.creeDossier(p.dossierExercices());
        etat.RepertoireBilans = dossier.creeDossier(QStringLiteral("_Bilans"));
        etat.ReponsesNecessaires = 999;
        dossier.creeDossier(QStringLiteral("_Bilans/CM1"));
    }

    ServicesPartie services()
    {
        return ServicesPartie{etat, prog, reussites, dossier.creeDossier(QStringLiteral("programme")),
                              messages, retours, sons, attente, horloge, hasard, choixExercice, bilans,
                              choixNbItems, quitter};
    }

    QString programme() const { return dossier.chemin(QStringLiteral("programme/")); }
    QString groupe() const { return dossier.chemin(QStringLiteral("_Bilans/CM1/")); }
    // A sound effect beside the program.
    void ecritSon(const QString &nom) { dossier.ecrit(QStringLiteral("programme/") + nom, "RIFF"); }

    // The pupil's three result files, as the start window creates them;
    // `reussites` fills the success file.
    void creeEleve(const QString &nom, const QStringList &reussites = {})
    {
        const QString base = QStringLiteral("_Bilans/CM1/") + nom + u'_' + prog.abreviation + u'_';
        dossier.ecritLignes(base + QStringLiteral("Reussites.txt"), reussites);
        dossier.ecrit(base + QStringLiteral("Detail.txt"), {});
        dossier.ecrit(base + QStringLiteral("Exos.txt"), {});
    }
    QByteArray fichierEleve(const QString &nom, const QString &suffixe) const
    {
        return dossier.lit(QStringLiteral("_Bilans/CM1/") + nom + u'_' + prog.abreviation + u'_' + suffixe);
    }
    // The start window sets the pupil and the group.
    void choisitEleve(const QString &utilisateur)
    {
        etat.Utilisateur = utilisateur;
        etat.Groupe = QStringLiteral("CM1");
        etat.RepertoireGroupe = groupe();
    }

    // An exercise file of the program's exercise root.
    QString exercice(const QString &nom) const { return etat.RepertoireExercices + nom + QStringLiteral(".txt"); }
    void ecritExercice(const QString &nom, const QStringList &lignes)
    {
        dossier.ecritLignes(prog.dossierExercices() + u'/' + nom + QStringLiteral(".txt"), lignes);
    }

    // The next opening of the start window starts this exercise for this
    // pupil (empty: the visitor).
    void choisira(const QString &exercice, const QString &utilisateur)
    {
        choixExercice.choix.push_back([this, exercice, utilisateur] {
            choisitEleve(utilisateur);
            etat.FichierExercice = this->exercice(exercice);
            return ChoixExercice::Issue::Valide;
        });
    }
};

// A classroom and one program's run with its fake window; closing the
// window runs FormClose.
template <class Vue, class PartieDe>
struct BancDe : Classe {
    Vue vue;
    PartieDe partie;

    explicit BancDe(const Programme &p) : Classe(p), partie(services(), vue)
    {
        vue.surFerme = [this] {
            fermeture = true;
            partie.FormClose();
        };
    }
    void tic(int secondes)
    {
        for (int i = 0; i < secondes; ++i)
            partie.Timer1Timer();
    }
};

// Quillthink's run.
struct Banc : BancDe<FakeVue, PartieQuillthink> {
    Banc() : BancDe(Programme::quillthink()) {}


    // The pupil types `texte` and validates after `secondes` ticks of the clock.
    void repond(const QString &texte, int secondes = 0)
    {
        tic(secondes);
        vue.saisie = texte;
        partie.bJaiEcritClick();
    }
};

// An expected file of tests/data/parties.
inline QByteArray attendu(const QString &nom) { return donneesDeTest(QStringLiteral("parties/") + nom); }

}  // namespace quill::test
