#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

namespace quill {

// Runs `travail(i)` for each i below n on `fils` threads, the calling one
// included, each thread taking the next i as soon as it is free; returns when
// every i is done. `travail(i, fil)` is told too which thread runs it, from 0
// (the calling one) to fils - 1: the place to keep what a thread reuses from
// one i to the next. `apres(faits)` follows each i done on the calling
// thread, with the number done so far on all of them: the place to tell
// progress.
template <typename Travail, typename Apres>
void EnParallele(qsizetype n, int fils, Travail travail, Apres apres)
{
    std::atomic<qsizetype> suivant{0};
    std::atomic<qsizetype> faits{0};
    auto boucle = [&](int fil) {
        for (qsizetype i; (i = suivant.fetch_add(1)) < n;) {
            if constexpr (std::is_invocable_v<Travail &, qsizetype, int>)
                travail(i, fil);
            else
                travail(i);
            const qsizetype f = faits.fetch_add(1) + 1;
            if (fil == 0)
                apres(f);
        }
    };
    std::vector<std::unique_ptr<QThread>> autres;
    for (int k = 1; k < std::min<qsizetype>(fils, n); ++k) {
        autres.emplace_back(QThread::create(boucle, k));
        autres.back()->start();
    }
    boucle(0);
    for (const auto &t : autres)
        t->wait();
}

template <typename Travail>
void EnParallele(qsizetype n, int fils, Travail travail)
{
    EnParallele(n, fils, std::move(travail), [](qsizetype) {});
}

}  // namespace quill
