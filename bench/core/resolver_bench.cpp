// Cost of name lookups without regard to case in a big folder: a results
// folder shared by a whole school can hold thousands of pupil files. The
// listings print their cost beside a raw listing of the same folder ("ratio").
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "support/comparaison.h"
#include "support/lecturebrute.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quill;

namespace {

struct GrosDossier {
    QTemporaryDir dir;
    QStringList noms;
    GrosDossier()
    {
        for (int i = 0; i < 10'000; ++i) {
            const QString nom = QStringLiteral("Eleve%1_QTK_Detail.txt").arg(i);
            QFile f(dir.path() + u'/' + nom);
            f.open(QIODevice::WriteOnly);
            noms << nom;
        }
    }
    static GrosDossier &instance()
    {
        static GrosDossier d;
        return d;
    }
};

void ExactCase(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    ResolveurNoms r;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.trouve(d.dir.path(), d.noms.at(i++ % d.noms.size())));
}
BENCHMARK(ExactCase);

void OtherCase(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    ResolveurNoms r;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.trouve(d.dir.path(), d.noms.at(i++ % d.noms.size()).toUpper()));
}
BENCHMARK(OtherCase);

void Missing(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    ResolveurNoms r;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.trouve(d.dir.path(), QStringLiteral("Absent%1.txt").arg(i++)));
}
BENCHMARK(Missing);

// The first lookup after the folder changed lists it again.
void OtherCaseAfterEachChange(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    ResolveurNoms r;
    const QString temoin = d.dir.path() + QStringLiteral("/temoin.txt");
    for (auto _ : state) {
        state.PauseTiming();
        if (QFile::exists(temoin))
            QFile::remove(temoin);
        else
            QFile(temoin).open(QIODevice::WriteOnly);
        state.ResumeTiming();
        benchmark::DoNotOptimize(r.trouve(d.dir.path(), QStringLiteral("ELEVE5000_QTK_DETAIL.TXT")));
    }
    // Forgetting the listings is what a change of the folder costs.
    const auto relit = [&] {
        r.oublie();
        benchmark::DoNotOptimize(r.trouve(d.dir.path(), QStringLiteral("ELEVE5000_QTK_DETAIL.TXT")));
    };
    bench::compareABase(state, relit, [&] { benchmark::DoNotOptimize(bench::dossierBrut(d.dir.path())); });
}
BENCHMARK(OtherCaseAfterEachChange);

void SortedPatternListing(benchmark::State &state)
{
    GrosDossier &d = GrosDossier::instance();
    ResolveurNoms r;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.liste(d.dir.path(), QStringLiteral("*_detail.TXT"), ResolveurNoms::Genre::Fichier));
    bench::compareABase(
        state,
        [&] { benchmark::DoNotOptimize(r.liste(d.dir.path(), QStringLiteral("*_detail.TXT"), ResolveurNoms::Genre::Fichier)); },
        [&] { benchmark::DoNotOptimize(bench::dossierBrut(d.dir.path())); });
}
BENCHMARK(SortedPatternListing)->Unit(benchmark::kMillisecond);

}  // namespace
