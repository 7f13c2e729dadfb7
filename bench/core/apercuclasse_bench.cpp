// Cost of the group overview on a class of 30 pupils with a year of results
// each (the report window's pupil, 30 times: a _Detail file of 200,000 lines,
// an _Exos file and a success table of 20,000 lines each), beside reading the
// same 90 files raw (read whole and cut at each LF) in the same run. Goal:
// under a second, and within three times the raw read.
#include "support/anneedebilans.h"
#include "support/comparaison.h"
#include "support/lecturebrute.h"

#include "modeles/apercuclasse.h"

#include <QFile>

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
            for (const QString suffixe : {QStringLiteral("_Pwd.txt"), QStringLiteral("_QTK_Detail.txt"),
                                          QStringLiteral("_QTK_Exos.txt"), QStringLiteral("_QTK_Reussites.txt")}) {
                const QString cible = groupe + eleve + suffixe;
                QFile::copy(annee.groupe + QStringLiteral("Lea") + suffixe, cible);
                if (suffixe != QStringLiteral("_Pwd.txt"))
                    fichiers << cible;
            }
        }
    }
};

void OverviewOfAClass(benchmark::State &state)
{
    Classe &c = Classe::instance();
    qsizetype lignes = 0;
    qsizetype rates = 0;
    auto apercu = [&] {
        const ApercuClasse a = ApercuClasse::charge(c.groupe, Programme::quillthink());
        lignes = a.lignes().size();
        rates = a.itemsRates().size();
        benchmark::DoNotOptimize(a.lignes().data());
    };
    auto brut = [&] {
        qsizetype n = 0;
        for (const QString &f : c.fichiers)
            n += bench::lignesBrutes(f);
        benchmark::DoNotOptimize(n);
    };
    for (auto _ : state)
        bench::compareABase(state, apercu, brut, 5);
    state.counters["pupils"] = kEleves;
    state.counters["rows"] = double(lignes);
    state.counters["missed_items"] = double(rates);
}
BENCHMARK(OverviewOfAClass)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
