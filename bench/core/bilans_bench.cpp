// Cost of opening the report window on a pupil with a year of results: a
// _Detail file of 200,000 lines and a success table of 20,000 lines, loaded
// and coloured. LoadPupil is what the window waits for before it fills its
// boxes; the other rows split it into its parts.
#include "support/anneedebilans.h"

#include <benchmark/benchmark.h>

using namespace quill;
using bench::AnneeDeBilans;
using bench::Silence;

namespace {

void LoadPupil(benchmark::State &state)
{
    AnneeDeBilans &a = AnneeDeBilans::instance();
    Silence s;
    EtatSession etat = a.etat(state.range(0) != 0);
    Bilans bilans(etat, Programme::quillthink(), a.dir.path() + u'/', {s, s, s, s});
    for (auto _ : state) {
        bilans.Active({QStringLiteral("CM1"), QStringLiteral("Lea")});
        benchmark::DoNotOptimize(bilans.couleursReussites().size());
    }
    state.counters["detail_lines"] = double(bilans.texte(Bilans::Detail).count(u'\n') + 1);
    state.counters["success_lines"] = double(bilans.couleursReussites().size());
}
BENCHMARK(LoadPupil)->Arg(0)->Arg(1)->ArgName("teacher")->Unit(benchmark::kMillisecond);

void LoadDetail(benchmark::State &state)
{
    AnneeDeBilans &a = AnneeDeBilans::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChargeTexte(a.groupe + QStringLiteral("Lea_QTK_Detail.txt")).size());
}
BENCHMARK(LoadDetail)->Unit(benchmark::kMillisecond);

void ColourSuccesses(benchmark::State &state)
{
    AnneeDeBilans &a = AnneeDeBilans::instance();
    const QString texte = ChargeTexte(a.groupe + QStringLiteral("Lea_QTK_Reussites.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ColoreItemsReussis(texte, int(state.range(0))).size());
}
BENCHMARK(ColourSuccesses)->Arg(3)->Arg(999)->ArgName("threshold")->Unit(benchmark::kMillisecond);

}  // namespace
