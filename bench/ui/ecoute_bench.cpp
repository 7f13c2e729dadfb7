// Quillhear's "J'écoute." on a real sound server: the time from the call that
// the click makes (the window's player, SonsQt::joue) to the first sample of
// the sound that the server mixes, beside paplay started on the same file in
// the same run:
//
//   bench_ecoute [--tours N] [--son FICHIER.wav]
//
// The server is the tests' own PulseAudio (tests/support/serveurson.h) with
// a null sink, recorded back from its monitor with parec: every block that
// comes is dated, which sets the sink's sample clock against the wall clock,
// and the first loud sample after a start gives the moment the sound reached
// the sink. The file's own lead-in (its silence before the first loud
// sample) is taken off every figure. Each round, in turn: paplay; the player
// on a sound it was not told of (loaded at the click, as every sound was
// before Quillhear's engine said which one comes next, and as the sound
// effects still are); the player on a sound said to come next a second
// earlier (Quillhear's first click on an item); the same sound once more
// after its end (the pupil listens again). Prints the minimum and the median
// of each and their ratio to paplay's.
#include <QWidget>  // before ui/plateformeqt.h, whose QPointer needs it whole

#include "base/fichierwav.h"
#include "ui/modules.h"
#include "ui/plateformeqt.h"

#include "support/serveurson.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

using namespace quill;

namespace {

constexpr int kFrequence = 16000;   // of the recording
constexpr int kSeuil = 1000;        // a sample this loud is heard (about -30 dB)
constexpr int kToursParDefaut = 12;

// The null sink's monitor, each block dated as it comes.
class Enregistreur
{
public:
    explicit Enregistreur(const test::ServeurSon &serveur)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), serveur.adresse());
        m_parec.setProcessEnvironment(env);
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { lit(); });
        m_horloge.start();
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + test::ServeurSon::puits() + QStringLiteral(".monitor"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kFrequence),
                       QStringLiteral("--channels=1"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=5")});
    }
    ~Enregistreur()
    {
        m_parec.kill();
        m_parec.waitForFinished(2000);
    }

    double maintenant() const { return double(m_horloge.nsecsElapsed()) / 1e6; }
    qsizetype taille() const { return m_echantillons.size(); }
    const std::vector<qint16> &echantillons() const { return m_echantillons; }

    // The wall time (ms) of sample `i` at the sink: the sink's clock runs
    // with the wall clock, and the block that came soonest after its samples
    // sets it.
    double date(qsizetype i) const { return m_origine + double(i) * 1000.0 / kFrequence; }

    // The first sample from `debut` on that is loud; -1 when none yet.
    qsizetype premierFort(qsizetype debut) const
    {
        for (qsizetype i = debut; i < qsizetype(m_echantillons.size()); ++i)
            if (std::abs(int(m_echantillons[size_t(i)])) >= kSeuil)
                return i;
        return -1;
    }
    // The last loud sample; -1 when none.
    qsizetype dernierFort() const
    {
        for (qsizetype i = qsizetype(m_echantillons.size()) - 1; i >= 0; --i)
            if (std::abs(int(m_echantillons[size_t(i)])) >= kSeuil)
                return i;
        return -1;
    }

private:
    void lit()
    {
        const double t = maintenant();
        m_octets += m_parec.readAllStandardOutput();
        const qsizetype n = m_octets.size() / 2;
        const size_t avant = m_echantillons.size();
        m_echantillons.resize(avant + size_t(n));
        std::memcpy(m_echantillons.data() + avant, m_octets.constData(), size_t(n) * 2);
        m_octets.remove(0, n * 2);
        m_origine = std::min(m_origine, t - double(m_echantillons.size()) * 1000.0 / kFrequence);
    }

    QProcess m_parec;
    QElapsedTimer m_horloge;
    QByteArray m_octets;
    std::vector<qint16> m_echantillons;
    double m_origine = std::numeric_limits<double>::max();
};

void attends(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

bool attendsQue(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop boucle;
        QTimer::singleShot(1, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return true;
}

// One start: when it was asked and the first loud sample after it.
struct Depart {
    double quand = 0;
    qsizetype echantillon = -1;
};

// Starts the sound with `demarre`, waits for it to be heard and then for
// the sink to be silent again.
Depart mesure(Enregistreur &e, double dureeSon, const std::function<void()> &demarre)
{
    // Silence first, so that the first loud sample after the start is the
    // new sound's.
    (void)attendsQue([&] { return e.taille() - e.dernierFort() > kFrequence / 5; }, 5000);
    Depart d;
    const qsizetype debut = e.taille();
    d.quand = e.maintenant();
    demarre();
    (void)attendsQue([&] { return (d.echantillon = e.premierFort(debut)) >= 0; }, 5000);
    attends(int(dureeSon * 1000) + 200);
    return d;
}

// The lead-in of a WAV file: its silence before the first loud sample, ms.
double entree(const fichierwav::Son &son)
{
    for (qsizetype i = 0; i < son.echantillons.size(); ++i)
        if (std::abs(int(son.echantillons[i])) >= kSeuil)
            return double(i) * 1000.0 / son.frequence;
    return 0;
}

// The first item sound of the sample classroom.
QString sonDeLaClasse()
{
    QStringList sons;
    QDirIterator it(QStringLiteral(QUILL_DOSSIER_PROGRAMMES "/_Exercices_QHR"), {QStringLiteral("*.wav")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sons << it.next();
    sons.sort();
    return sons.value(0);
}

// `texte` padded to `largeur` characters (the names are UTF-8).
void ecritColonne(const char *texte, int largeur)
{
    int caracteres = 0;
    for (const char *c = texte; *c; ++c)
        caracteres += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    std::printf("%s%*s", texte, std::max(0, largeur - caracteres), "");
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QTemporaryDir execution;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", execution.path().toLocal8Bit());
    QApplication app(argc, argv);

    int tours = kToursParDefaut;
    QString fichier;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--tours") && i + 1 < arguments.size())
            tours = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--son") && i + 1 < arguments.size())
            fichier = arguments[++i];
        else {
            std::fprintf(stderr, "usage : %s [--tours N] [--son FICHIER.wav]\n", argv[0]);
            return 2;
        }
    }
    if (fichier.isEmpty())
        fichier = sonDeLaClasse();
    QFile f(fichier);
    const std::optional<fichierwav::Son> son =
        f.open(QIODevice::ReadOnly) ? fichierwav::decode(f.readAll()) : std::optional<fichierwav::Son>();
    if (!son) {
        std::fprintf(stderr, "%s : pas un son WAV lisible\n", qPrintable(fichier));
        return 2;
    }
    const double avance = entree(*son);

    QString raison;
    test::ServeurSon *serveur = test::ServeurSon::demarre(&raison);
    if (!serveur) {
        std::fprintf(stderr, "Pas de serveur de sons : %s\n", qPrintable(raison));
        return 2;
    }
    Enregistreur e(*serveur);
    if (!attendsQue([&] { return e.taille() > kFrequence / 10; }, 8000)) {
        std::fprintf(stderr, "Rien n'arrive de la sortie muette du serveur.\n");
        return 1;
    }

    // The sound under two names: a player never asked before loads it at
    // the click; the other is told it comes next.
    QTemporaryDir dossier;
    const QString inconnu = dossier.filePath(QStringLiteral("inconnu.wav"));
    const QString prevu = dossier.filePath(QStringLiteral("prevu.wav"));
    if (!QFile::copy(fichier, inconnu) || !QFile::copy(fichier, prevu)) {
        std::fprintf(stderr, "Copie impossible dans %s\n", qPrintable(dossier.path()));
        return 1;
    }
    modules::fixeDossier(QStringLiteral(QUILL_DOSSIER_PROGRAMMES));  // the programs' modules
    SonsQt sansAvance;
    SonsQt avecAvance;
    // Both players, and the media backend, warmed up first.
    for (SonsQt *s : {&sansAvance, &avecAvance}) {
        s->joue(inconnu);
        attends(int(son->duree() * 1000) + 300);
    }

    enum { Paplay, AuClic, Prepare, Reecoute, Nombre };
    const char *noms[Nombre] = {"paplay", "chargé au clic", "annoncé avant", "réécouté"};
    std::vector<Depart> departs[Nombre];
    for (int tour = 0; tour < tours; ++tour) {
        departs[Paplay].push_back(mesure(e, son->duree(), [&] {
            QProcess::startDetached(QStringLiteral("paplay"),
                                    {QStringLiteral("--device=") + test::ServeurSon::puits(), prevu});
        }));
        departs[AuClic].push_back(mesure(e, son->duree(), [&] { sansAvance.joue(inconnu); }));
        avecAvance.prepare(prevu);
        attends(1000);  // the pupil reads the window and finds the button
        departs[Prepare].push_back(mesure(e, son->duree(), [&] { avecAvance.joue(prevu); }));
        attends(500);
        departs[Reecoute].push_back(mesure(e, son->duree(), [&] { avecAvance.joue(prevu); }));
        // The next item is another sound: the player is told of a new one.
        avecAvance.prepare(inconnu);
        attends(300);
    }

    std::printf("Du clic sur « J'écoute. » au premier son du serveur, %d tours, %s (avance du fichier %.1f ms "
                "retirée)\n",
                tours, qPrintable(QFileInfo(fichier).fileName()), avance);
    ecritColonne("lecture", 16);
    std::printf(" %9s %14s %18s\n", "min (ms)", "médiane (ms)", "rapport min/méd.");
    double minPaplay = 0, medPaplay = 0;
    int retour = 0;
    for (int k = 0; k < Nombre; ++k) {
        std::vector<double> ms;
        int manques = 0;
        for (const Depart &d : departs[k]) {
            if (d.echantillon < 0)
                ++manques;
            else
                ms.push_back(e.date(d.echantillon) - d.quand - avance);
        }
        if (ms.empty()) {
            ecritColonne(noms[k], 16);
            std::printf(" jamais entendu\n");
            retour = 1;
            continue;
        }
        const double min = *std::min_element(ms.begin(), ms.end());
        const double med = mediane(ms);
        if (k == Paplay) {
            minPaplay = min;
            medPaplay = med;
        }
        ecritColonne(noms[k], 16);
        std::printf(" %9.1f %13.1f %11.2f / %4.2f", min, med, minPaplay > 0 ? min / minPaplay : 0,
                    medPaplay > 0 ? med / medPaplay : 0);
        if (manques > 0) {
            std::printf("  (%d non entendus)", manques);
            retour = 1;
        }
        std::printf("\n");
    }
    return retour;
}
