#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A sound server for the tests that must hear what the programs play or
// record: a PulseAudio daemon of the test program's own, with one null sink
// that is the default output and whose monitor is the default input. What is
// played into the sink comes back from its monitor, both to the programs'
// microphone and to the tests' own recorder.
namespace quill::test {

class ServeurSon
{
public:
    // The server of this test program: started at the first call, with the
    // program pointed at it (PULSE_SERVER), and stopped when the program
    // ends. Qt and GStreamer connect to a sound server once per process:
    // call this before anything of the test touches the sound devices.
    // nullptr when it cannot run; `raison` then says why.
    static ServeurSon *demarre(QString *raison);

    ~ServeurSon();
    ServeurSon(const ServeurSon &) = delete;
    ServeurSon &operator=(const ServeurSon &) = delete;

    // The sink's name, the default input's (its monitor), and the address
    // the programs are given.
    static QString puits() { return QStringLiteral("quill_sortie"); }
    static QString micro() { return QStringLiteral("quill_micro"); }
    QString adresse() const;

    // Plays a sound file into the sink as another program would (paplay) and
    // returns at its end, the events processed meanwhile. False when it could
    // not be played.
    bool joue(const QString &fichier) const;

private:
    ServeurSon() = default;
    bool lance(QString *raison);
    bool pactl(const QStringList &arguments) const;
    QProcessEnvironment environnement() const;

    QTemporaryDir m_dossier;
    QProcess m_demon;
};

// What reaches the sink, recorded from its monitor from the time this object
// is made: mono 16-bit samples at kFrequence, counted from the start.
class EcouteSon
{
public:
    static constexpr int kFrequence = 16000;

    explicit EcouteSon(const ServeurSon &serveur);
    ~EcouteSon();

    // The recorder runs and the server's samples come (the null sink renders
    // in blocks of up to two seconds while nothing listens to it: the first
    // samples may be that long to come).
    bool prete() const { return m_prete; }

    // The samples recorded so far, taking in what has come.
    const QList<qint16> &echantillons();

private:
    QProcess m_parec;
    QByteArray m_octets;
    QList<qint16> m_echantillons;
    bool m_prete = false;
};

// Waits until `condition` holds, at most `ms`, in a running event loop as
// the programs do: under QTest::qWaitFor, which sleeps between its passes,
// the player's messages from GStreamer come hundreds of milliseconds late.
bool attendsEnBoucle(const std::function<bool()> &condition, int ms);

// A sine of `hertz` lasting `secondes`, at half the full scale, written as a
// mono 16-bit WAV file at `frequence`; its path, or empty on failure.
QString ecritTon(const QString &chemin, int hertz, double secondes, int frequence = 22050);

// What can be heard in part of a recording: how long it is loud, in blocks of
// 5 ms, and the pitch of the loud blocks from their zero crossings.
struct Entendu {
    double secondes = 0;
    double hertz = 0;
};
Entendu entendu(const QList<qint16> &echantillons, int frequence, qsizetype debut = 0, qsizetype fin = -1);

}  // namespace quill::test
