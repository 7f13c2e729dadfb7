// What the teacher waits for when the report window opens on a pupil with a
// year of results (a _Detail file of 200,000 lines, a success table of
// 20,000 lines): OpenWindow is the model's loading and colouring and the
// boxes' first lines, up to the first paint; FillBoxes goes on until the boxes
// hold the whole files, which they do between events while the window is
// already in use. Run offscreen.
#include "support/anneedebilans.h"
#include "ui/fenetrebilans.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>

#include <benchmark/benchmark.h>

using namespace quill;
using bench::AnneeDeBilans;
using bench::Silence;

namespace {

void OpenWindow(benchmark::State &state)
{
    AnneeDeBilans &a = AnneeDeBilans::instance();
    Silence s;
    EtatSession etat = a.etat(true);
    const bool complet = state.range(1) != 0;
    for (auto _ : state) {
        TfBilans f(etat, Programme::quillthink(), a.dir.path() + u'/',
                   [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Lea")}; }, {s, s, s, s});
        f.FormActivate();
        f.PageControl1->setCurrentIndex(state.range(0));
        f.show();
        QCoreApplication::processEvents();
        f.grab();  // the first paint
        while (complet && !f.boitesCompletes())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.BilanDetail->document()->blockCount());
    }
}
BENCHMARK(OpenWindow)
    ->Args({1, 0})
    ->Args({2, 0})
    ->ArgNames({"tab", "filled"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(OpenWindow)->Name("FillBoxes")->Args({1, 1})->ArgNames({"tab", "filled"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
