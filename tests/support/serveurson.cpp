/*
 * Runs a private PulseAudio server for the sound tests and measures what is heard through it.
 * ServeurSon::demarre starts at most one server per process, at the first call, and a Qt post
 * routine deletes it; later calls return that server, or null with the first failure's reason. The
 * server plays into a null sink whose monitor is copied to a source: joue plays a file into the
 * sink and EcouteSon records the monitor through parec. attendsEnBoucle waits on a condition while
 * events run, ecritTon writes a sine tone, and entendu estimates how long and at what pitch a
 * recording was loud.
 */
#include "support/serveurson.h"

#include "base/fichierwav.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace quill::test {

namespace {

// The single server pointer, shared by demarre and the post routine that deletes it.
ServeurSon *&leServeur()
{
    static ServeurSon *serveur = nullptr;
    return serveur;
}

void arreteLeServeur()
{
    // Registered with qAddPostRoutine, so it runs when the QCoreApplication is destroyed; the
    // destructor stops the daemon.
    delete leServeur();
    leServeur() = nullptr;
}

}  // namespace

ServeurSon *ServeurSon::demarre(QString *raison)
{
    // The start is tried only once per process: after a failure, each later call returns null at
    // once with the same reason, without starting the daemon again.
    static bool essaye = false;
    static QString pourquoi;
    if (!essaye) {
        essaye = true;
        auto *serveur = new ServeurSon;
        if (serveur->lance(&pourquoi)) {
            leServeur() = serveur;
            qAddPostRoutine(arreteLeServeur);
        } else {
            delete serveur;
        }
    }
    // raison may be null, and it is written only when there is no server.
    if (!leServeur() && raison)
        *raison = pourquoi;
    return leServeur();
}

bool ServeurSon::lance(QString *raison)
{
    // All four tools must be on PATH: the daemon, pactl to configure it, paplay for joue and parec
    // for EcouteSon.
    for (const char *outil : {"pulseaudio", "pactl", "paplay", "parec"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty()) {
            *raison = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs pulseaudio and "
                                     "pulseaudio-utils)")
                          .arg(QString::fromLatin1(outil));
            return false;
        }
    }
    if (!m_dossier.isValid() || !QDir(m_dossier.path()).mkpath(QStringLiteral("run"))
        || !QDir(m_dossier.path()).mkpath(QStringLiteral("home"))) {
        *raison = QStringLiteral("no scratch folder for the sound server");
        return false;
    }
    // Limits the runtime folder to its owner only.
    QFile::setPermissions(m_dossier.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Its own runtime folder and home (its cookie and settings), none of the
    // user's. It runs in the foreground as a child that dies with the tests,
    // even when they are killed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dossier.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), m_dossier.filePath(QStringLiteral("home")));
    // Drops any inherited PULSE_ variables so the daemon takes none of another server's settings.
    for (const char *v : {"PULSE_SERVER", "PULSE_COOKIE", "PULSE_SINK", "PULSE_SOURCE"})
        env.remove(QString::fromLatin1(v));
    m_demon.setProcessEnvironment(env);
    m_demon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // Runs in the child before exec: the kernel then sends it SIGTERM when this process dies.
    m_demon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // As root (CI) the daemon runs as a user one all the same: --system is
    // for a machine-wide server.
    m_demon.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                   QStringLiteral("--use-pid-file=false"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                   QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                   QStringLiteral("--load=module-null-sink sink_name=") + puits(),
                   // Qt offers no monitor as a microphone: the sink's monitor
                   // is heard through a plain source that copies it.
                   QStringLiteral("--load=module-remap-source master=%1.monitor source_name=%2").arg(puits(), micro()),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                       + m_dossier.filePath(QStringLiteral("run/native"))});
    // Gives up when the process does not even start within 5 s.
    if (!m_demon.waitForStarted(5000)) {
        *raison = QStringLiteral("pulseaudio does not start: ") + m_demon.errorString();
        return false;
    }
    const QDeadlineTimer limite(10000);
    bool pret = false;
    // Ready needs both the socket file and an answer to pactl info; between tries,
    // waitForFinished(50) acts as a 50 ms pause that also notices the daemon exiting, and the loop
    // gives up after 10 s.
    while (!pret && !limite.hasExpired() && m_demon.state() == QProcess::Running) {
        pret = QFileInfo::exists(m_dossier.filePath(QStringLiteral("run/native")))
               && pactl({QStringLiteral("info")});
        if (!pret)
            m_demon.waitForFinished(50);
    }
    if (!pret) {
        *raison = QStringLiteral("pulseaudio did not answer (exit code %1)").arg(m_demon.exitCode());
        return false;
    }
    // With these defaults, anything that plays or records without naming a device uses the null
    // sink and its copied monitor.
    if (!pactl({QStringLiteral("set-default-sink"), puits()})
        || !pactl({QStringLiteral("set-default-source"), micro()})) {
        *raison = QStringLiteral("pactl cannot set the null sink and its monitor's copy as defaults");
        return false;
    }
    // The program and the tools it starts talk to this server only, with its
    // cookie, never one of the user's.
    qputenv("PULSE_SERVER", adresse().toLocal8Bit());
    qputenv("PULSE_COOKIE", m_dossier.filePath(QStringLiteral("home/.config/pulse/cookie")).toLocal8Bit());
    return true;
}

ServeurSon::~ServeurSon()
{
    // Stops the daemon with SIGTERM and waits up to 5 s, then kills it and waits up to 2 s more.
    if (m_demon.state() != QProcess::NotRunning) {
        m_demon.terminate();
        if (!m_demon.waitForFinished(5000)) {
            m_demon.kill();
            m_demon.waitForFinished(2000);
        }
    }
}

QString ServeurSon::adresse() const { return QStringLiteral("unix:") + m_dossier.filePath(QStringLiteral("run/native")); }

// The environment for helper processes, pointing them at this server and its cookie.
QProcessEnvironment ServeurSon::environnement() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), adresse());
    env.insert(QStringLiteral("PULSE_COOKIE"), m_dossier.filePath(QStringLiteral("home/.config/pulse/cookie")));
    return env;
}

bool ServeurSon::pactl(const QStringList &arguments) const
{
    QProcess p;
    p.setProcessEnvironment(environnement());
    p.start(QStringLiteral("pactl"), arguments);
    // True only when pactl ends within 5 s, normally and with exit code 0.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServeurSon::joue(const QString &fichier) const
{
    QProcess p;
    p.setProcessEnvironment(environnement());
    // Waits in a local event loop instead of blocking, so events keep being handled while the file
    // plays; the loop ends when paplay finishes or fails, or after 30 s.
    QEventLoop boucle;
    QObject::connect(&p, &QProcess::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &boucle, &QEventLoop::quit);
    p.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + puits(), fichier});
    QTimer::singleShot(30000, &boucle, &QEventLoop::quit);
    // If paplay has already stopped, the loop would end only at the 30 s timer, so it runs only
    // while the process is alive.
    if (p.state() != QProcess::NotRunning)
        boucle.exec();
    // A timeout leaves paplay running, and that counts as failure.
    return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

EcouteSon::EcouteSon(const ServeurSon &serveur)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), serveur.adresse());
    m_parec.setProcessEnvironment(env);
#ifdef Q_OS_LINUX
    m_parec.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // A short latency: the samples come as they are played.
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--device=") + ServeurSon::puits() + QStringLiteral(".monitor"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kFrequence),
                   QStringLiteral("--channels=1"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
    // If parec does not start, m_prete stays false.
    if (!m_parec.waitForStarted(5000))
        return;
    const QDeadlineTimer limite(8000);
    // Ready once kFrequence / 50 samples, a fiftieth of a second, have arrived; waits at most 8 s
    // or until parec exits.
    while (echantillons().size() < kFrequence / 50 && !limite.hasExpired() && m_parec.state() == QProcess::Running)
        m_parec.waitForReadyRead(100);
    m_prete = echantillons().size() >= kFrequence / 50;
}

EcouteSon::~EcouteSon()
{
    m_parec.kill();
    m_parec.waitForFinished(2000);
}

const QList<qint16> &EcouteSon::echantillons()
{
    // Appends the new bytes and turns each whole 2-byte pair into a sample, keeping an odd
    // trailing byte for the next call: 5 bytes give 2 samples and leave 1.
    m_octets += m_parec.readAllStandardOutput();
    const qsizetype n = m_octets.size() / 2;
    if (n == 0)
        return m_echantillons;
    const qsizetype avant = m_echantillons.size();
    m_echantillons.resize(avant + n);
    std::memcpy(m_echantillons.data() + avant, m_octets.constData(), size_t(n) * 2);
    m_octets.remove(0, n * 2);
    return m_echantillons;
}

bool attendsEnBoucle(const std::function<bool()> &condition, int ms)
{
    // Checks once first, so a condition that is already true returns without running a loop.
    if (condition())
        return true;
    QEventLoop boucle;
    QTimer essai;
    QObject::connect(&essai, &QTimer::timeout, &boucle, [&] {
        if (condition())
            boucle.quit();
    });
    // Polls every 5 ms; the single shot ends the loop after ms milliseconds, and the final check
    // gives the result either way.
    essai.start(5);
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
    return condition();
}

QString ecritTon(const QString &chemin, int hertz, double secondes, int frequence)
{
    fichierwav::Son son;
    son.frequence = frequence;
    // n is secondes × frequence: 0.5 s at 16000 Hz gives 8000 samples, at an amplitude of 16000.
    const qsizetype n = qsizetype(secondes * frequence);
    son.echantillons.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        son.echantillons.append(qint16(16000 * std::sin(2 * std::numbers::pi * hertz * double(i) / frequence)));
    // The path on success, an empty string when the WAV could not be written.
    return fichierwav::remplace(chemin, son) ? chemin : QString();
}

Entendu entendu(const QList<qint16> &echantillons, int frequence, qsizetype debut, qsizetype fin)
{
    // A negative or too-large fin means the end; debut is clamped into [0, fin].
    if (fin < 0 || fin > echantillons.size())
        fin = echantillons.size();
    debut = std::clamp<qsizetype>(debut, 0, fin);
    // Blocks of frequence / 200 samples, 5 ms (80 at 16000 Hz), and at least 1.
    const qsizetype bloc = std::max(1, frequence / 200);
    qsizetype forts = 0;
    // The pitch: half-periods counted between the first and the last
    // crossing of each loud stretch, the sign taken as it swings past a
    // margin so that the noise around zero does not count.
    qsizetype demiPeriodes = 0, dureePeriodes = 0;
    int signe = 0;
    qsizetype premier = -1, dernier = -1, passages = 0;
    const auto finTroncon = [&] {
        // A stretch with a single crossing spans no interval and is dropped.
        if (passages > 1) {
            demiPeriodes += passages - 1;
            dureePeriodes += dernier - premier;
        }
        signe = 0;
        premier = dernier = -1;
        passages = 0;
    };
    // A trailing part shorter than a block is not looked at.
    for (qsizetype b = debut; b + bloc <= fin; b += bloc) {
        int crete = 0;
        for (qsizetype i = b; i < b + bloc; ++i)
            crete = std::max(crete, std::abs(int(echantillons[i])));
        // A block whose peak is below 3000 counts as quiet and closes the current loud stretch.
        if (crete < 3000) {
            finTroncon();
            continue;
        }
        // forts counts loud samples, which gives e.secondes.
        forts += bloc;
        for (qsizetype i = b; i < b + bloc; ++i) {
            const int v = echantillons[i];
            // Samples within ±1000 keep the previous sign, so only swings past the margin count as
            // crossings.
            const int s = v > 1000 ? 1 : v < -1000 ? -1 : 0;
            if (s != 0 && signe != 0 && s != signe) {
                if (premier < 0)
                    premier = i;
                dernier = i;
                ++passages;
            }
            if (s != 0)
                signe = s;
        }
    }
    finTroncon();
    Entendu e;
    e.secondes = double(forts) / frequence;
    // A 440 Hz tone at 16000 Hz crosses every 18.2 samples or so: 100 crossings give 99
    // half-periods over about 1800 samples, and 99 / 2 × 16000 / 1800 ≈ 440.
    e.hertz = dureePeriodes > 0 ? demiPeriodes / 2.0 * frequence / double(dureePeriodes) : 0;
    return e;
}

}  // namespace quill::test
