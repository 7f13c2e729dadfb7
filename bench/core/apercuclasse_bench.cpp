// Cost of the group overview on a class of 30 pupils with a year of results
// each (the report window's pupil, 30 times: a _Detail file of 200,000 lines,
// an _Exos file and a success table of 20,000 lines each), beside reading the
// same 90 files raw in the same run. Goal: under a second on every core, and
// within 1.5 times the raw read on one thread.
//
// The yardstick ("base_ms") is the least that reading the files takes: each
// read whole and its LFs found, nothing made for a line (bench::lignesLues).
// The overview on one thread ("serial_ms") is set against it in wall time
// ("ratio") and in processor time of the thread ("serial_cpu_ms",
// "base_cpu_ms", "ratio_cpu"). Also printed: the overview on every core
// ("ms", wall time) beside the same raw read on as many threads
// ("base_par_ms", "ratio_par"); a plain read line by line through
// QFile::readLine ("plain_ms", "ratio_plain"); the former yardstick, which
// makes a byte array of each line ("old_base_ms", "old_ratio"); and the
// memory pages the overview on one thread faults in ("serial_faults"). Each
// figure is the median of alternating runs, each run started from memory
// given back to the system.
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

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

struct Temps {
    double mur = 0;  // ms, wall clock
    double cpu = 0;  // ms, processor time of the calling thread
};

Temps mesure(const std::function<void()> &travail)
{
#ifdef __GLIBC__
    // Each run starts from memory given back to the system, as the first
    // opening of the window does: what a run holds is faulted in anew
    // rather than found where the previous run left it.
    ::malloc_trim(0);
#endif
    const auto debut = std::chrono::steady_clock::now();
    const double cpu = bench::horlogeMs();
    travail();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count(),
            bench::horlogeMs() - cpu};
}

// The memory pages faulted in by the process so far.
long defautsDePage()
{
#ifdef Q_OS_UNIX
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt + r.ru_majflt;
#else
    return 0;
#endif
}

// A read of the files on `fils` threads, each taking the next file.
template <typename Lecture>
qsizetype lecture(const QStringList &fichiers, int fils, Lecture lit)
{
    std::atomic<qsizetype> suivant{0}, lignes{0};
    auto boucle = [&] {
        for (qsizetype i; (i = suivant.fetch_add(1)) < fichiers.size();)
            lignes += lit(fichiers.at(i));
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

qsizetype lectureBrute(const QStringList &fichiers, int fils) { return lecture(fichiers, fils, bench::lignesLues); }
qsizetype ancienneLecture(const QStringList &fichiers) { return lecture(fichiers, 1, bench::lignesBrutes); }
qsizetype lectureSimple(const QStringList &fichiers) { return lecture(fichiers, 1, bench::lignesParLigne); }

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
    std::vector<double> par, brutPar, serie, serieCpu, brut, brutCpu, simple, ancien, defauts;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            par.push_back(mesure([&] { apercu(fils); }).mur);
            brutPar.push_back(mesure([&] { benchmark::DoNotOptimize(lectureBrute(c.fichiers, fils)); }).mur);
            const long avant = defautsDePage();
            const Temps s = mesure([&] { apercu(1); });
            defauts.push_back(double(defautsDePage() - avant));
            serie.push_back(s.mur);
            serieCpu.push_back(s.cpu);
            const Temps b = mesure([&] { benchmark::DoNotOptimize(lectureBrute(c.fichiers, 1)); });
            brut.push_back(b.mur);
            brutCpu.push_back(b.cpu);
            simple.push_back(mesure([&] { benchmark::DoNotOptimize(lectureSimple(c.fichiers)); }).mur);
            ancien.push_back(mesure([&] { benchmark::DoNotOptimize(ancienneLecture(c.fichiers)); }).mur);
        }
    const auto rapport = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double ms = bench::mediane(serie), mb = bench::mediane(brut);
    const double cs = bench::mediane(serieCpu), cb = bench::mediane(brutCpu);
    const double mp = bench::mediane(par), mbp = bench::mediane(brutPar), ma = bench::mediane(ancien);
    const double mq = bench::mediane(simple);
    state.counters["serial_ms"] = ms;
    state.counters["base_ms"] = mb;
    state.counters["ratio"] = rapport(ms, mb);
    state.counters["serial_cpu_ms"] = cs;
    state.counters["base_cpu_ms"] = cb;
    state.counters["ratio_cpu"] = rapport(cs, cb);
    state.counters["ms"] = mp;
    state.counters["base_par_ms"] = mbp;
    state.counters["ratio_par"] = rapport(mp, mbp);
    state.counters["plain_ms"] = mq;
    state.counters["ratio_plain"] = rapport(ms, mq);
    state.counters["serial_faults"] = bench::mediane(defauts);
    state.counters["old_base_ms"] = ma;
    state.counters["old_ratio"] = rapport(ms, ma);
    state.counters["threads"] = fils;
    state.counters["pupils"] = kEleves;
    state.counters["rows"] = double(lignes);
    state.counters["missed_items"] = double(rates);
}
BENCHMARK(OverviewOfAClass)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
