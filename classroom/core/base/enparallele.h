#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace quill {

// Runs `travail(i)` for each i below n on `fils` threads, the calling one
// included, each thread taking the next i as soon as it is free; returns when
// every i is done. `apres(faits)` follows each i done on the calling thread,
// with the number done so far on all of them: the place to tell progress.
template <typename Travail, typename Apres>
void EnParallele(qsizetype n, int fils, Travail travail, Apres apres)
{
    std::atomic<qsizetype> suivant{0};
    std::atomic<qsizetype> faits{0};
    auto boucle = [&](bool ici) {
        for (qsizetype i; (i = suivant.fetch_add(1)) < n;) {
            travail(i);
            const qsizetype f = faits.fetch_add(1) + 1;
            if (ici)
                apres(f);
        }
    };
    std::vector<std::unique_ptr<QThread>> autres;
    for (qsizetype k = 1; k < std::min<qsizetype>(fils, n); ++k) {
        autres.emplace_back(QThread::create(boucle, false));
        autres.back()->start();
    }
    boucle(true);
    for (const auto &t : autres)
        t->wait();
}

template <typename Travail>
void EnParallele(qsizetype n, int fils, Travail travail)
{
    EnParallele(n, fils, std::move(travail), [](qsizetype) {});
}

}  // namespace quill
