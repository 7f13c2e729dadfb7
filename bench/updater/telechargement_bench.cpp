// QLL-Maj's downloads of a 200 MB file from a local HTTP server (python3's
// http.server, a process of its own), beside curl fetching the same file from
// the same server in the same run: wall time of each, their ratio, and the
// peak resident memory of QLL-Maj during the download, without a key and with
// a key (the signature checked as the file is read back). Medians of 3 runs.
#include "updater/core/clienthttpqt.h"
#include "updater/core/signature.h"
#include "updater/core/telechargeur.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qllmaj;

namespace {

// 200 × 1024 × 1024 = 209,715,200 bytes, written below in 200 blocks of 1 MiB.
constexpr qint64 kTaille = 200LL * 1024 * 1024;

// Takes the vector by value; an empty one gives 0, which the ratio's max(1.0, …) keeps out of the
// divisor.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The peak resident size since the last reset, in MB.
void remetLePic()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one;
    // if the open fails, the old peak stays.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
double picMo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A line like "VmHWM:   123456 kB": after the six-character tag and trimming, the first field
    // is in kB, so /1024 gives MB, here about 120.6.
    for (const QByteArray &ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
double residentMo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Parsed the same way as picMo, on the current resident size (VmRSS).
    for (const QByteArray &ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Shared by main and the benchmarks: the served folder, the server process, the file's URL, where
// each download is written, and the public key that matches gros.bin.sig.
struct Banc {
    QTemporaryDir dossier;
    QProcess serveur;
    QString url;
    QString sortie;
    QByteArray publique;
};

// Set in main before any benchmark runs; the registered lambdas capture nothing and reach the
// bench through this pointer.
Banc *g_banc = nullptr;

// QProcess::execute blocks until curl ends, so the time includes starting curl; the file goes to
// curl.bin.
double curlMs()
{
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                               g_banc->dossier.filePath(QStringLiteral("curl.bin")), g_banc->url});
    return double(t.nsecsElapsed()) / 1e6;
}

void Telecharge(benchmark::State &state, bool avecCle)
{
    // Without a key, a default CleVerification; with one, the public key given as hex text.
    const CleVerification cle = avecCle ? CleVerification::depuisTexte(QString::fromLatin1(g_banc->publique.toHex()))
                                        : CleVerification();
    std::vector<double> moi, curl, pics;
    for (auto _ : state) {
        // Three runs within the single iteration, curl first each time, then QLL-Maj on the same
        // URL.
        for (int i = 0; i < 3; ++i) {
            curl.push_back(curlMs());
            ClientHttpQt client(false);
            Telechargeur telechargeur(client, nullptr, cle, 256LL * 1024 * 1024);
            // The resident size before the download is taken off the peak, so 60 MB before and a
            // peak of 68 MB record 8.
            const double avant = residentMo();
            remetLePic();
            QElapsedTimer t;
            t.start();
            const Telechargeur::Resultat r = telechargeur.telechargeFichier(g_banc->url, g_banc->sortie);
            moi.push_back(double(t.nsecsElapsed()) / 1e6);
            pics.push_back(picMo() - avant);
            // A failed download ends this benchmark with its detail and leaves the counters unset.
            if (!r.ok) {
                state.SkipWithError(r.detail.toUtf8().constData());
                return;
            }
        }
    }
    state.counters["ms"] = mediane(moi);
    state.counters["curl_ms"] = mediane(curl);
    // Dividing by at least 1 ms keeps the ratio finite when curl's median is 0.
    state.counters["ratio"] = mediane(moi) / std::max(1.0, mediane(curl));
    state.counters["pic_memoire_Mo"] = mediane(pics);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // libsodium must be initialised before randombytes_buf and the key calls; curl and python3
    // must be on the PATH.
    if (sodium_init() < 0 || QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
        std::fprintf(stderr, "curl, python3 et libsodium sont nécessaires (scripts/install-deps.sh)\n");
        return 1;
    }
    Banc banc;
    g_banc = &banc;
    // 200 MB of varied bytes.
    {
        QFile f(banc.dossier.filePath(QStringLiteral("gros.bin")));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // Each 1 MiB block is refilled with random bytes, so the file does not repeat one block.
        QByteArray bloc(1024 * 1024, '\0');
        for (qint64 ecrit = 0; ecrit < kTaille; ecrit += bloc.size()) {
            randombytes_buf(bloc.data(), size_t(bloc.size()));
            if (f.write(bloc) != bloc.size())
                return 1;
        }
    }
    // Listening on port 0 makes the system pick a free local port; the listener closes at the end
    // of the block so python3 can bind it.
    int port = 0;
    {
        QTcpServer libre;
        libre.listen(QHostAddress::LocalHost, 0);
        port = libre.serverPort();
    }
    // http.server serves its working directory, so gros.bin and gros.bin.sig are reachable under
    // the URL's path.
    banc.serveur.setWorkingDirectory(banc.dossier.path());
    banc.serveur.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"),
                                                   QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                   QString::number(port)});
    banc.serveur.waitForStarted();
    banc.url = QStringLiteral("http://127.0.0.1:%1/gros.bin").arg(port);
    banc.sortie = banc.dossier.filePath(QStringLiteral("recu.bin"));
    // The signature of the manifest and the file, as the publisher makes it.
    {
        unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        banc.publique = QByteArray(reinterpret_cast<const char *>(pk), sizeof pk);
        QFile f(banc.dossier.filePath(QStringLiteral("gros.bin")));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        // The whole file is read into memory once to build the signed message from the URL, an
        // empty second argument and the content.
        const QByteArray message = CleVerification::messageSigne(banc.url, {}, f.readAll());
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), sk);
        QFile s(banc.dossier.filePath(QStringLiteral("gros.bin.sig")));
        if (!s.open(QIODevice::WriteOnly) || s.write(sig) != sig.size())
            return 1;
    }
    // Polls up to 50 times, 100 ms apart (about 5 s), until curl -f fetches the signature, so the
    // server answers before timing starts; if it never does, the benchmarks still run.
    for (int essai = 0; essai < 50 && QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-sfo"), QStringLiteral("/dev/null"), banc.url + QStringLiteral(".sig")}) != 0; ++essai)
        QThread::msleep(100);

    benchmark::RegisterBenchmark("telechargement_200_Mo_sans_cle", [](benchmark::State &s) { Telecharge(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("telechargement_200_Mo_avec_cle", [](benchmark::State &s) { Telecharge(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server is a separate process: it is killed and waited for before exit.
    banc.serveur.kill();
    banc.serveur.waitForFinished();
    return 0;
}
