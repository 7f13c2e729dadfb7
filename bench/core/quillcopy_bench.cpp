// Cost of Quillcopy's model display and of the validation of the last part of
// a long passage (200 parts), each beside a baseline measured in the same run:
// joining the parts, and comparing the two texts plainly. Each must stay
// linear in the length of the passage: compare the rows of 1,250, 2,500 and
// 5,000 characters.
#include "base/fichiertexte.h"
#include "base/texte.h"
#include "classe/reussites.h"
#include "exercices/comparaison.h"
#include "exercices/exercicequillcopy.h"
#include "parties/partiequillcopy.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quill;

#include <tuple>

namespace {

constexpr int kNbParties = 200;

// A passage of `longueur` characters of French-like words, cut into 200 parts
// of about the same length, each beginning with a blank but the first.
QStringList passage(int longueur)
{
    QRandomGenerator gen(7);
    static const QString lettres = QStringLiteral("abcdefghijlmnoprstuvéèàç");
    QString texte;
    while (texte.size() < longueur) {
        if (!texte.isEmpty())
            texte += gen.bounded(8) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
        const int n = 2 + static_cast<int>(gen.bounded(8));
        for (int i = 0; i < n; ++i)
            texte += lettres.at(static_cast<int>(gen.bounded(static_cast<int>(lettres.size()))));
    }
    texte.truncate(longueur - 1);
    texte += u'.';
    QStringList parties;
    const qsizetype pas = texte.size() / kNbParties;
    for (int i = 0; i < kNbParties; ++i)
        parties << texte.mid(i * pas, i == kNbParties - 1 ? -1 : pas);
    return parties;
}

// ---------------------------------------------------------------------------
// The pure computations

void JointureSeule(benchmark::State &state)
{
    const QStringList parties = passage(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parties.join(QString()));
}

void ModeleColorieDernierePartie(benchmark::State &state)
{
    const QStringList parties = passage(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculeModele(parties, kNbParties));
}

void ComparaisonSimple(benchmark::State &state)
{
    const QStringList parties = passage(static_cast<int>(state.range(0)));
    const QString attendu = parties.join(QString());
    const QString saisie = QString(attendu.data(), attendu.size());  // a copy of its own
    for (auto _ : state)
        benchmark::DoNotOptimize(attendu == saisie);
}

void VerdictDernierePartie(benchmark::State &state)
{
    const QStringList parties = passage(static_cast<int>(state.range(0)));
    const QString saisie = texte::majuscules(parties.join(QString()));  // right, capitals not respected
    bool juste = false;
    for (auto _ : state) {
        const Verdict v = VerifieParties(AssembleParties(parties, kNbParties), saisie, false, false);
        juste = v.juste;
        benchmark::DoNotOptimize(v);
    }
    state.counters["right"] = juste;
}

// ---------------------------------------------------------------------------
// The engine itself, with a window and platform that do nothing

class Silence : public VueQuillcopy,
                public Messages,
                public Retours,
                public Sons,
                public Attente,
                public Horloge,
                public Hasard,
                public ChoixExercice,
                public ChoixNbItems
{
public:
    EtatSession etat;
    QString fichier;
    QString saisie;
    qsizetype modeles = 0;

    void ecritLibelle(Libelle, const QString &) override {}
    void appliqueEtat(EtatFenetre, const Commandes &) override {}
    void horloge(bool) override {}
    void redessine() override {}
    void ferme() override {}
    void ecritModele(const QString &t) override { modeles += t.size(); }
    void coloriePartie(qsizetype, qsizetype) override {}
    QString texteSaisie() const override { return saisie; }
    void ecritSaisie(const QString &t, std::optional<qsizetype>) override { saisie = t; }
    void prepareSaisie() override {}

    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Ok; }
    void MessagePerso(const QString &, const QString &) override {}
    bool MsgOuiNonPerso(const QString &, const QString &) override { return false; }
    void joue(const QString &) override {}
    void arrete() override {}
    void attend(int) override {}
    QDateTime maintenant() const override { return QDateTime(QDate(2026, 3, 9), QTime(9, 30)); }
    int tire(int) override { return 0; }
    ChoixExercice::Issue Ouvre() override
    {
        etat.FichierExercice = fichier;
        return ChoixExercice::Issue::Valide;
    }
    int Ouvre(const PresentationChoixNbItems &, int n) override { return n; }
};

// FenetreBilans::Ouvre and Quitter::Ouvre differ from ChoixExercice's only in
// what they return: they live apart.
class Bilans : public FenetreBilans
{
public:
    void Ouvre() override {}
};
class Reprendre : public Quitter
{
public:
    Choix Ouvre() override { return Choix::Reprendre; }
};

// A run of one item, the passage, with the pupil on its last part.
struct Run {
    QTemporaryDir dir;
    Silence s;
    Bilans bilans;
    Reprendre quitter;
    TableReussites table{Programme::quillcopy()};
    PartieQuillcopy partie;
    QStringList parties;

    explicit Run(int longueur)
        : partie(ServicesPartie{s.etat, Programme::quillcopy(), table, dir.path() + u'/', s, s, s, s, s, s, s,
                                bilans, s, quitter},
                 s),
          parties(passage(longueur))
    {
        s.fichier = dir.path() + QStringLiteral("/passage.txt");
        s.etat.ReponsesNecessaires = 999;
        s.etat.Bruitage = false;
        if (!fichiertexte::ecritLignes(s.fichier, {parties.join(u'/')}))
            qFatal("Écriture impossible du jeu d'essai");
        std::ignore = partie.Demarre();  // the first item, or an end the bench does not reach
        for (int k = 1; k < kNbParties; ++k) {
            partie.bJEcouteClick();
            s.saisie = AssembleParties(parties, k);
            partie.bJaiEcritClick();
        }
        partie.bJEcouteClick();
    }
};

// A wrong validation of the last part can be repeated: from the fourth one
// the model is shown again each time, so each call judges, logs, shows the
// model and rebuilds the writing area.
void ValidationDernierePartieMoteur(benchmark::State &state)
{
    Run run(static_cast<int>(state.range(0)));
    const QString faux = AssembleParties(run.parties, kNbParties - 1) + QStringLiteral(" faux");
    for (int i = 0; i < 4; ++i) {
        run.s.saisie = faux;
        run.partie.bJaiEcritClick();
    }
    for (auto _ : state) {
        run.partie.bJaiEcritClick();
        benchmark::DoNotOptimize(run.s.saisie);
    }
    state.counters["part"] = run.partie.PartieCourante();
    state.counters["attempts"] = run.partie.EssaisPartie();
}

#define QUILLCOPY_TAILLES ->Arg(1'250)->Arg(2'500)->Arg(5'000)->Unit(benchmark::kMicrosecond)
BENCHMARK(JointureSeule) QUILLCOPY_TAILLES;
BENCHMARK(ModeleColorieDernierePartie) QUILLCOPY_TAILLES;
BENCHMARK(ComparaisonSimple) QUILLCOPY_TAILLES;
BENCHMARK(VerdictDernierePartie) QUILLCOPY_TAILLES;
BENCHMARK(ValidationDernierePartieMoteur) QUILLCOPY_TAILLES;

}  // namespace
