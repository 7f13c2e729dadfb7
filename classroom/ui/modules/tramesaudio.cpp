/*
 * Turns the raw bytes of an audio input into mono 16-bit samples. lit() drains the device in fixed
 * blocks, up to a cap per call, and hands each block to ajoute(). ajoute() joins the block to the
 * bytes left over from the previous read, converts every whole frame with echantillon() and keeps
 * the rest for the next call. The format given at construction fixes the frame size and the sample
 * type for every read.
 */
#include "ui/modules/tramesaudio.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quill {

namespace {

// One frame of the device's format as a mono 16-bit sample: the channels
// averaged.
qint16 echantillon(const char *trame, const QAudioFormat &format)
{
    const int canaux = std::max(1, format.channelCount());
    const int taille = format.bytesPerSample();
    double somme = 0;
    for (int c = 0; c < canaux; ++c) {
        const char *p = trame + c * taille;
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            // Unsigned 8-bit samples are centred on 128: 255 gives 127 × 256 = 32512.
            somme += (int(quint8(*p)) - 128) * 256;
            break;
        case QAudioFormat::Int16: {
            qint16 v;
            std::memcpy(&v, p, 2);
            somme += v;
            break;
        }
        case QAudioFormat::Int32: {
            qint32 v;
            std::memcpy(&v, p, 4);
            // Scaled down by 2^16, so that 65536 becomes 1.
            somme += v / 65536.0;
            break;
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, p, 4);
            somme += double(v) * 32767.0;
            break;
        }
        default:
            break;
        }
    }
    // Float input beyond ±1 is clipped here. An unknown sample format adds nothing, which gives
    // silence.
    return qint16(std::clamp(somme / canaux, -32768.0, 32767.0));
}

constexpr qsizetype kBloc = 16384;
// More than any device gives between two calls; what is left is read at the
// next one.
constexpr qint64 kMaxParLecture = 4 * 1024 * 1024;

}  // namespace

void TramesAudio::lit(QIODevice &flux, QList<qint16> &echantillons)
{
    QByteArray bloc(kBloc, Qt::Uninitialized);
    for (qint64 total = 0; total < kMaxParLecture;) {
        const qint64 lus = flux.read(bloc.data(), bloc.size());
        if (lus <= 0)
            break;
        ajoute(bloc.constData(), qsizetype(lus), echantillons);
        total += lus;
    }
}

void TramesAudio::ajoute(const char *octets, qsizetype taille, QList<qint16> &echantillons)
{
    const int trame = m_format.bytesPerFrame();
    // A format without a frame size, such as a default one, yields nothing and keeps no bytes.
    if (trame <= 0 || taille <= 0)
        return;
    m_reste.append(octets, taille);
    // With 4-byte frames and 10 bytes held, two frames are converted and 2 bytes stay for the next
    // read.
    const qsizetype entieres = m_reste.size() / trame;
    for (qsizetype i = 0; i < entieres; ++i)
        echantillons.append(echantillon(m_reste.constData() + i * trame, m_format));
    m_reste.remove(0, entieres * trame);
}

}  // namespace quill
