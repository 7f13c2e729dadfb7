#pragma once

// A cost beside its yardstick, measured in the same run: the work under test
// and a plain version of the same input and output (a raw read, a raw folder
// listing) are timed in alternation, in processor time of the thread (system
// calls included) so that other programs on a busy machine weigh on neither,
// and the medians and their ratio are printed as counters of the benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace quill::bench {

inline double horlogeMs()
{
#ifdef Q_OS_UNIX
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

template <typename Travail>
double dureeMs(Travail &travail)
{
    const double debut = horlogeMs();
    travail();
    return horlogeMs() - debut;
}

inline double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Adds the counters "ms" (the work), "base_ms" (the yardstick) and "ratio".
template <typename Travail, typename Base>
void compareABase(benchmark::State &state, Travail travail, Base base, int tours = 21)
{
    std::vector<double> t, b;
    for (int i = 0; i < tours; ++i) {
        t.push_back(dureeMs(travail));
        b.push_back(dureeMs(base));
    }
    const double mt = mediane(t);
    const double mb = mediane(b);
    state.counters["ms"] = mt;
    state.counters["base_ms"] = mb;
    state.counters["ratio"] = mb > 0 ? mt / mb : 0.0;
}

}  // namespace quill::bench
