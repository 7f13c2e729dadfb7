// Cost of loading an exercise against a pupil's success table, and of judging
// a long answer with PERMUTE. Loading must grow with the sum of the two sizes,
// not their product: compare the rows of LoadExercise. Each row also prints
// the load beside a raw read of the same two files cut into lines ("ratio");
// so do the rows of Quillcopy's loader (Quillhear's loads a folder: see
// dossiersons_bench).
#include "base/fichiertexte.h"
#include "classe/reussites.h"
#include "exercices/comparaison.h"
#include "exercices/exercicequillthink.h"
#include "exercices/exercicequillcopy.h"
#include "support/comparaison.h"
#include "support/lecturebrute.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace quill;

namespace {

class SilentMessages : public Messages
{
public:
    Bouton demande(Icone, const QString &, const QString &, Boutons) override { return Ok; }
};

// An exercise of `items` lines and a table of `entries` keys, of which every
// other item's prompt, with a count of 3 (eliminated at 2 answers needed).
struct Classe {
    QTemporaryDir dir;
    QString exercice;
    FichiersEleve eleve;

    Classe(int items, int entries)
    {
        const QString dossier = dir.path() + u'/';
        eleve = {dossier, QStringLiteral("Lea"), QStringLiteral("QTK")};
        QStringList lignes = {QStringLiteral("Traduis les mots."), QStringLiteral("##")};
        for (int i = 0; i < items; ++i)
            lignes << QStringLiteral("mot numero %1|word number %1|other %1").arg(i);
        exercice = dossier + QStringLiteral("grand.txt");
        if (!fichiertexte::ecritLignes(exercice, lignes))
            qFatal("Écriture impossible du jeu d'essai");

        QStringList table;
        for (int i = 0; i < entries; ++i)
            table << (i % 2 == 0 && i < 2 * items ? QStringLiteral("mot numero %1|1-0-3").arg(i)
                                                  : QStringLiteral("autre cle %1|2").arg(i));
        if (!fichiertexte::ecritLignes(eleve.reussites(), table))
            qFatal("Écriture impossible du jeu d'essai");
    }
};

void LoadExercise(benchmark::State &state)
{
    const int items = static_cast<int>(state.range(0));
    const int entries = static_cast<int>(state.range(1));
    Classe classe(items, entries);
    SilentMessages messages;
    TableReussites table;
    int kept = 0;
    for (auto _ : state) {
        const std::optional<Exercice> ex = ChargeExercice(classe.exercice, table, classe.eleve, 2, messages);
        kept = ex ? ex->NbItemsChoisis : -1;
        benchmark::DoNotOptimize(kept);
    }
    const auto charge = [&] {
        benchmark::DoNotOptimize(ChargeExercice(classe.exercice, table, classe.eleve, 2, messages));
    };
    const auto brut = [&] {
        benchmark::DoNotOptimize(bench::lignesBrutes(classe.exercice) + bench::lignesBrutes(classe.eleve.reussites()));
    };
    bench::compareABase(state, charge, brut);
    state.counters["items_kept"] = kept;
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(items + entries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoadExercise)
    ->Args({1'250, 5'000})
    ->Args({2'500, 10'000})
    ->Args({5'000, 20'000})
    ->Args({5'000, 80'000})
    ->Args({10'000, 40'000})
    ->Args({20'000, 20'000})
    ->Unit(benchmark::kMillisecond);

// Quillcopy's loader on the same files: each whole line is an item, looked
// up in the table as it stands.
void LoadQuillcopyExercise(benchmark::State &state)
{
    Classe classe(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SilentMessages messages;
    TableReussites table(Programme::quillcopy());
    const auto charge = [&] {
        benchmark::DoNotOptimize(quillcopy::ChargeExercice(classe.exercice, table, classe.eleve, 2, messages));
    };
    for (auto _ : state)
        charge();
    const auto brut = [&] {
        benchmark::DoNotOptimize(bench::lignesBrutes(classe.exercice) + bench::lignesBrutes(classe.eleve.reussites()));
    };
    bench::compareABase(state, charge, brut);
}
BENCHMARK(LoadQuillcopyExercise)->Args({5'000, 20'000})->Args({20'000, 20'000})->Unit(benchmark::kMillisecond);

// A 2,000-character answer of short words and the same words shuffled.
struct LongueReponse {
    QString reponse;
    QString permutee;
    LongueReponse()
    {
        QStringList mots;
        QRandomGenerator gen(42);
        while (mots.join(u' ').size() < 2000) {
            QString mot;
            const int n = 2 + static_cast<int>(gen.bounded(7));
            for (int i = 0; i < n; ++i)
                mot += QChar(u'a' + gen.bounded(26));
            mots << mot;
        }
        reponse = mots.join(u' ').left(2000);
        QStringList autres = reponse.split(u' ');
        std::shuffle(autres.begin(), autres.end(), gen);
        permutee = autres.join(u' ');
    }
};

void JudgePermute(benchmark::State &state)
{
    const LongueReponse r;
    const ReglesComparaison regles{false, false, true, false};
    bool juste = false;
    for (auto _ : state) {
        const Verdict v = VerifieReponse(r.reponse, r.permutee, regles);
        juste = v.juste;
        benchmark::DoNotOptimize(v);
    }
    state.counters["right"] = juste;
    state.counters["chars"] = static_cast<double>(r.reponse.size());
}
BENCHMARK(JudgePermute)->Unit(benchmark::kMicrosecond);

void JudgePermuteWrong(benchmark::State &state)
{
    const LongueReponse r;
    const ReglesComparaison regles{false, false, true, true};
    const QString faux = r.permutee + QStringLiteral(" intrus");
    for (auto _ : state)
        benchmark::DoNotOptimize(VerifieReponse(r.reponse, faux, regles));
}
BENCHMARK(JudgePermuteWrong)->Unit(benchmark::kMicrosecond);

}  // namespace
