// Cost of the group overview on a class of 30 pupils with a year of results
// each (the report window's pupil, 30 times: a _Detail file of 200,000 lines,
// an _Exos file and a success table of 20,000 lines each), beside reading the
// same 90 files raw (read whole and cut at each LF) in the same run. Goal:
// under a second, and within three times the raw read.
//
// The overview reads the pupils on every core: it is timed on the wall clock
// ("ms"), beside the raw read of the files on as many threads as it uses
// ("base_par_ms", "ratio") and on one ("base_ms"). The overview on one thread
// is timed too ("serial_ms", "ratio_serial": against the single-threaded raw
// read). Each figure is the median of alternating runs.
#include "support/anneedebilans.h"
#include "support/comparaison.h"
#include "support/lecturebrute.h"

#include "modeles/apercuclasse.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

using namespace quill;

namespace {

constexpr int kEleves = 30;

struct Classe {
    QTemporaryDir dir;
    QString groupe = dir.path() + QStringLiteral("/CM1/");
    QStringList fichiers;

    static Classe &instance()
    {
        static Classe c;
        return c;
    }

private:
    Classe()
    {
        const bench::AnneeDeBilans &annee = bench::AnneeDeBilans::instance();
        QDir().mkpath(groupe);
        for (int n = 0; n < kEleves; ++n) {
            const QString eleve = QStringLiteral("Eleve%1").arg(n, 2, 10, QLatin1Char('0'));
            for (const QString &suffixe : {QStringLiteral("_Pwd.txt"), QStringLiteral("_QTK_Detail.txt"),
                                          QStringLiteral("_QTK_Exos.txt"), QStringLiteral("_QTK_Reussites.txt")}) {
                const QString cible = groupe + eleve + suffixe;
                QFile::copy(annee.groupe + QStringLiteral("Lea") + suffixe, cible);
                if (suffixe != QStringLiteral("_Pwd.txt"))
                    fichiers << cible;
            }
        }
    }
};

double murMs(const std::function<void()> &travail)
{
    const auto debut = std::chrono::steady_clock::now();
    travail();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// The raw read of the files on `fils` threads, each taking the next file.
qsizetype lectureBrute(const QStringList &fichiers, int fils)
{
    std::atomic<qsizetype> suivant{0}, lignes{0};
    auto boucle = [&] {
        for (qsizetype i; (i = suivant.fetch_add(1)) < fichiers.size();)
            lignes += bench::lignesBrutes(fichiers.at(i));
    };
    std::vector<std::unique_ptr<QThread>> autres;
    for (int k = 1; k < fils; ++k) {
        autres.emplace_back(QThread::create(boucle));
        autres.back()->start();
    }
    boucle();
    for (const auto &t : autres)
        t->wait();
    return lignes;
}

void OverviewOfAClass(benchmark::State &state)
{
    Classe &c = Classe::instance();
    const int fils = std::max(1, QThread::idealThreadCount());
    qsizetype lignes = 0;
    qsizetype rates = 0;
    auto apercu = [&](int n) {
        ChargementApercu suivi;
        suivi.fils = n;
        const std::optional<ApercuClasse> a = ApercuClasse::charge(c.groupe, Programme::quillthink(), suivi);
        lignes = a->lignes().size();
        rates = a->itemsRates().size();
        benchmark::DoNotOptimize(a->lignes().data());
    };
    std::vector<double> t, serie, brut, brutPar;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            t.push_back(murMs([&] { apercu(fils); }));
            brutPar.push_back(murMs([&] { benchmark::DoNotOptimize(lectureBrute(c.fichiers, fils)); }));
            serie.push_back(murMs([&] { apercu(1); }));
            brut.push_back(murMs([&] { benchmark::DoNotOptimize(lectureBrute(c.fichiers, 1)); }));
        }
    const double mt = bench::mediane(t), ms = bench::mediane(serie), mb = bench::mediane(brut),
                 mbp = bench::mediane(brutPar);
    state.counters["ms"] = mt;
    state.counters["base_par_ms"] = mbp;
    state.counters["ratio"] = mbp > 0 ? mt / mbp : 0.0;
    state.counters["serial_ms"] = ms;
    state.counters["base_ms"] = mb;
    state.counters["ratio_serial"] = mb > 0 ? ms / mb : 0.0;
    state.counters["threads"] = fils;
    state.counters["pupils"] = kEleves;
    state.counters["rows"] = double(lignes);
    state.counters["missed_items"] = double(rates);
}
BENCHMARK(OverviewOfAClass)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
