// Start-up of the three programs on the sample classroom, against a bare Qt
// window started in the same run:
//
//   bench_demarrage [--tours N] [--dossier PROGRAM_FOLDER] [--froid]
//                   [--compare OTHER_PROGRAM_FOLDER]
//
// Each round starts, one after the other, the bare window, the same window
// with one line of text (the first text loads the fonts), and each program
// with QUILL_QUITTE_A_L_ACCUEIL=1, so that each ends as soon as its first
// window is painted (the start window of Quillthink). One round warms the
// caches first and is not counted. Prints, for each, the minimum and median
// wall time from the start of the process to its end, the median processor
// time it used (steadier than the wall time on a busy machine), its peak
// resident memory as the kernel counts it, and the ratio of its times to the
// bare window's. Runs offscreen unless QT_QPA_PLATFORM says otherwise (for
// instance under xvfb-run with QT_QPA_PLATFORM=xcb).
//
// --compare adds the three programs of another folder (another build, an
// older version) to each round, so that two versions are measured side by
// side. With --froid (root only), the system's file cache is emptied before each
// start, as after switching a school's machine on: the times then include
// the reads from the disk, and a column gives the bytes each program read
// from it (the kernel's count of its block reads, read-ahead included).
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int kToursParDefaut = 20;
constexpr unsigned kDelaiSecondes = 30;  // a program that never ends is killed

struct Mesure {
    double millisecondes = 0;  // wall time
    double processeur = 0;     // user + system time, milliseconds
    double megaoctets = 0;
    double lusMo = 0;          // read from the disk, megabytes
};

struct Programme {
    std::string nom;
    std::string chemin;
    std::string argument;
    std::vector<Mesure> mesures;
    int echecs = 0;
};

volatile pid_t g_enfant = 0;

void tueEnfant(int)
{
    if (g_enfant > 0)
        kill(g_enfant, SIGKILL);
}

// One start of `chemin`; false when it could not start or did not end well.
bool lance(const std::string &chemin, const std::string &argument, Mesure &mesure)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *arguments[] = {const_cast<char *>(chemin.c_str()),
                         argument.empty() ? nullptr : const_cast<char *>(argument.c_str()), nullptr};

    const auto debut = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int erreur = posix_spawn(&pid, chemin.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) {
        std::fprintf(stderr, "%s : %s\n", chemin.c_str(), std::strerror(erreur));
        return false;
    }
    g_enfant = pid;
    alarm(kDelaiSecondes);
    int statut = 0;
    rusage usage{};
    pid_t fini;
    do {
        fini = wait4(pid, &statut, 0, &usage);
    } while (fini < 0 && errno == EINTR);
    const auto fin = std::chrono::steady_clock::now();
    alarm(0);
    g_enfant = 0;
    if (fini != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return false;
    mesure.millisecondes = std::chrono::duration<double, std::milli>(fin - debut).count();
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    mesure.processeur = ms(usage.ru_utime) + ms(usage.ru_stime);
    mesure.megaoctets = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    mesure.lusMo = double(usage.ru_inblock) * 512.0 / 1e6;  // blocks of 512 bytes
    return true;
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<double> champ(const std::vector<Mesure> &mesures, double Mesure::*membre)
{
    std::vector<double> v;
    for (const Mesure &m : mesures)
        v.push_back(m.*membre);
    return v;
}

// Qt's platform and runtime folder, unless the caller chose them.
void prepareEnvironnement()
{
    setenv("QUILL_QUITTE_A_L_ACCUEIL", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dossier = "/tmp/quill-bench-" + std::to_string(getuid());
        mkdir(dossier.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", dossier.c_str(), 1);
    }
}

// Empties the file cache (root only): the next start reads from the disk.
bool videCache()
{
    sync();
    const int f = open("/proc/sys/vm/drop_caches", O_WRONLY);
    if (f < 0)
        return false;
    const bool fait = write(f, "3", 1) == 1;
    close(f);
    return fait;
}

}  // namespace

int main(int argc, char **argv)
{
    int tours = kToursParDefaut;
    std::string dossier = QUILL_DOSSIER_PROGRAMMES;
    bool froid = false;
    std::string autre;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tours" && i + 1 < argc)
            tours = std::max(1, std::atoi(argv[++i]));
        else if (a == "--dossier" && i + 1 < argc)
            dossier = argv[++i];
        else if (a == "--froid")
            froid = true;
        else if (a == "--compare" && i + 1 < argc)
            autre = argv[++i];
        else {
            std::fprintf(stderr, "usage : %s [--tours N] [--dossier DOSSIER_DES_PROGRAMMES] [--froid] [--compare DOSSIER]\n",
                         argv[0]);
            return 2;
        }
    }
    for (std::string *d : {&dossier, &autre})
        if (!d->empty() && d->back() != '/')
            *d += '/';
    prepareEnvironnement();
    if (froid && !videCache()) {
        std::fprintf(stderr, "--froid : le cache des fichiers ne peut être vidé (%s) ; il faut être root.\n",
                     std::strerror(errno));
        return 2;
    }
    signal(SIGALRM, tueEnfant);

    std::vector<Programme> programmes = {
        {"fenêtre nue", QUILL_FENETRE_NUE, "", {}},
        {"avec un texte", QUILL_FENETRE_NUE, "--texte", {}},
        {"Quillthink", dossier + "quillthink", "", {}},
        {"Quillcopy", dossier + "quillcopy", "", {}},
        {"Quillhear", dossier + "quillhear", "", {}},
    };
    if (!autre.empty()) {
        for (const char *nom : {"quillthink", "quillcopy", "quillhear"})
            programmes.push_back({std::string(nom) + " (autre)", autre + nom, "", {}});
    }
    // In turn within each round, so that a drift of the machine touches all.
    for (int tour = 0; tour <= tours; ++tour) {
        for (Programme &p : programmes) {
            Mesure m;
            if (froid)
                (void)videCache();
            if (!lance(p.chemin, p.argument, m))
                ++p.echecs;
            else if (tour > 0)
                p.mesures.push_back(m);
        }
    }

    std::printf("Démarrage jusqu'à la première fenêtre, %d tours, plate-forme %s, classe %s%s\n", tours,
                std::getenv("QT_QPA_PLATFORM"), dossier.c_str(), froid ? ", cache vidé avant chaque démarrage" : "");
    std::printf("%-16s %9s %13s %13s %13s %12s %18s", "programme", "min (ms)", "médiane (ms)", "CPU méd. (ms)",
                "RSS méd. (Mo)", "RSS max (Mo)", "rapport min/méd./CPU");
    if (froid)
        std::printf(" %13s %8s", "lu méd. (Mo)", "rapport");
    std::printf("\n");
    double minNue = 0;
    double medNue = 0;
    double cpuNue = 0;
    double lusNue = 0;
    int retour = 0;
    for (const Programme &p : programmes) {
        if (p.mesures.empty()) {
            std::printf("%-16s aucune mesure (%d échecs) : %s\n", p.nom.c_str(), p.echecs, p.chemin.c_str());
            retour = 1;
            continue;
        }
        const std::vector<double> temps = champ(p.mesures, &Mesure::millisecondes);
        const std::vector<double> memoire = champ(p.mesures, &Mesure::megaoctets);
        const double min = *std::min_element(temps.begin(), temps.end());
        const double med = mediane(temps);
        const double cpu = mediane(champ(p.mesures, &Mesure::processeur));
        const double lus = mediane(champ(p.mesures, &Mesure::lusMo));
        if (&p == &programmes.front()) {
            minNue = min;
            medNue = med;
            cpuNue = cpu;
            lusNue = lus;
        }
        const auto rapport = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%-16s %9.1f %13.1f %13.1f %13.1f %12.1f %6.2f / %4.2f / %4.2f", p.nom.c_str(), min, med, cpu,
                    mediane(memoire), *std::max_element(memoire.begin(), memoire.end()), rapport(min, minNue),
                    rapport(med, medNue), rapport(cpu, cpuNue));
        if (froid)
            std::printf(" %13.1f %8.2f", lus, rapport(lus, lusNue));
        if (p.echecs > 0) {
            std::printf("  (%d échecs)", p.echecs);
            retour = 1;
        }
        std::printf("\n");
    }
    return retour;
}
