// Loading Quillhear's folder of 10,000 sounds against a pupil's success table
// of 20,000 entries, beside a plain listing of the same folder in the same
// run: the load lists, sorts, tells sounds from other files and looks each
// one up in the table, and should stay within twice the listing.
#include "classe/programme.h"
#include "classe/reussites.h"
#include "exercices/exercicequillhear.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace quill;

namespace {

constexpr int kSons = 10'000;
constexpr int kEntrees = 20'000;

struct Classe {
    QTemporaryDir dir;
    QString sons;
    TableReussites table{Programme::quillhear()};

    Classe()
    {
        sons = dir.path() + QStringLiteral("/Dictée");
        QDir().mkpath(sons);
        for (int i = 0; i < kSons; ++i) {
            // Mixed names: plain, alternatives, escape codes, two extensions.
            const QString nom = i % 4 == 0   ? QStringLiteral("mot%1.wav").arg(i)
                                : i % 4 == 1 ? QStringLiteral("Mot%1£%1.WAV").arg(i)
                                : i % 4 == 2 ? QStringLiteral("l#apo#mot%1.mp3").arg(i)
                                             : QStringLiteral("mot%1.txt").arg(i);
            QFile f(sons + u'/' + nom);
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
        }
        // Half the table names sounds of the folder, some of them eliminated.
        QStringList lignes;
        for (int i = 0; i < kEntrees; ++i)
            lignes << (i % 2 == 0 ? QStringLiteral("mot%1|%2").arg(i).arg(i % 5)
                                  : QStringLiteral("autre mot %1|1-0-2").arg(i));
        QFile f(dir.path() + QStringLiteral("/Lea_QHR_Reussites.txt"));
        if (!f.open(QIODevice::WriteOnly) || f.write(lignes.join(QStringLiteral("\r\n")).toLatin1()) < 0)
            std::abort();
        f.close();
        table.ChargeReussites({dir.path() + u'/', QStringLiteral("Lea"), QStringLiteral("QHR")});
        if (table.entrees().size() != kEntrees)
            std::abort();
    }
    static Classe &instance()
    {
        static Classe c;
        return c;
    }
};

void ListageSimple(benchmark::State &state)
{
    Classe &c = Classe::instance();
    for (auto _ : state) {
        QStringList noms;
        QDirIterator it(c.sons, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            noms.append(it.fileName());
        }
        benchmark::DoNotOptimize(noms);
    }
}
BENCHMARK(ListageSimple)->Unit(benchmark::kMillisecond);

void ChargeDossierSons(benchmark::State &state)
{
    Classe &c = Classe::instance();
    for (auto _ : state) {
        const DossierSons d = quill::ChargeDossierSons(c.sons, c.table, 3);
        benchmark::DoNotOptimize(d);
    }
    state.counters["items"] = static_cast<double>(quill::ChargeDossierSons(c.sons, c.table, 3).NbItemsChoisis);
}
BENCHMARK(ChargeDossierSons)->Unit(benchmark::kMillisecond);

// Keeps the time of each benchmark to print the ratio after the table.
class Rapport : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> temps;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                temps[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const auto liste = rapport.temps.find("ListageSimple");
    const auto charge = rapport.temps.find("ChargeDossierSons");
    if (liste != rapport.temps.end() && charge != rapport.temps.end() && liste->second > 0)
        std::printf("ChargeDossierSons / listing: %.2f (goal: 2 or less)\n", charge->second / liste->second);
    benchmark::Shutdown();
    return 0;
}
