// The microphone's stream read into mono samples, on a device that behaves
// as Qt's PulseAudio input does: it announces nothing (bytesAvailable() is
// 0) and gives what it holds to read() in pieces that need not end on a
// frame.
#include "ui/modules/tramesaudio.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

using namespace quill;

namespace {

class FluxMuet : public QIODevice
{
public:
    // Each piece is what one read() gives, at most the size asked.
    std::deque<QByteArray> morceaux;

    FluxMuet() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        if (morceaux.empty())
            return 0;
        QByteArray &m = morceaux.front();
        const qint64 n = std::min<qint64>(maxlen, m.size());
        std::memcpy(data, m.constData(), size_t(n));
        m.remove(0, n);
        if (m.isEmpty())
            morceaux.pop_front();
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

QAudioFormat format(QAudioFormat::SampleFormat echantillon, int canaux)
{
    QAudioFormat f;
    f.setSampleRate(22050);
    f.setChannelCount(canaux);
    f.setSampleFormat(echantillon);
    return f;
}

// Cuts the bytes into pieces of the given sizes, in turn.
std::deque<QByteArray> coupe(const QByteArray &octets, const QList<int> &tailles)
{
    std::deque<QByteArray> r;
    qsizetype i = 0;
    for (int k = 0; i < octets.size(); ++k) {
        const int t = tailles[k % tailles.size()];
        r.push_back(octets.mid(i, t));
        i += t;
    }
    return r;
}

}  // namespace

TEST(TramesAudio, EveryByteCountsThoughTheDeviceAnnouncesNothingAndCutsFrames)
{
    // Stereo 16-bit frames (4 bytes) whose channels average to 0, 1, 2...
    QByteArray octets;
    QList<qint16> attendus;
    for (qint16 i = 0; i < 3000; ++i) {
        const qint16 gauche = qint16(i * 2 - 7), droite = 7;
        octets.append(reinterpret_cast<const char *>(&gauche), 2);
        octets.append(reinterpret_cast<const char *>(&droite), 2);
        attendus << qint16(i);
    }
    struct Cas {
        const char *nom;
        QList<int> tailles;
        int lectures;  // lit() calls, each after some pieces came
    };
    const Cas cas[] = {
        {"whole frames", {4096}, 1},
        {"pieces cutting frames", {5, 3, 7, 1, 6, 2}, 1},
        {"one byte at a time over several reads", {1}, 3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        FluxMuet flux;
        TramesAudio trames(format(QAudioFormat::Int16, 2));
        QList<qint16> lus;
        std::deque<QByteArray> morceaux = coupe(octets, c.tailles);
        const size_t parLecture = (morceaux.size() + c.lectures - 1) / c.lectures;
        for (int l = 0; l < c.lectures; ++l) {
            for (size_t k = 0; k < parLecture && !morceaux.empty(); ++k) {
                flux.morceaux.push_back(morceaux.front());
                morceaux.pop_front();
            }
            trames.lit(flux, lus);
        }
        EXPECT_EQ(lus, attendus);
    }
}

TEST(TramesAudio, AFloatFrameCutAcrossTwoReadsGivesItsSample)
{
    FluxMuet flux;
    TramesAudio trames(format(QAudioFormat::Float, 1));
    const float valeurs[] = {0.5f, -0.25f};
    QByteArray octets(reinterpret_cast<const char *>(valeurs), sizeof valeurs);
    QList<qint16> lus;
    flux.morceaux.push_back(octets.left(6));
    trames.lit(flux, lus);
    EXPECT_EQ(lus, QList<qint16>{16383});
    flux.morceaux.push_back(octets.mid(6));
    trames.lit(flux, lus);
    EXPECT_EQ(lus, (QList<qint16>{16383, -8191}));
}
