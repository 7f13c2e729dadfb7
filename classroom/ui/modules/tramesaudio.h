#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QList>

class QIODevice;

namespace quill {

// What a sound device's stream gives, as mono 16-bit samples: each whole
// frame, its channels averaged. A read may end in the middle of a frame; its
// bytes wait for the rest of the frame.
class TramesAudio
{
public:
    explicit TramesAudio(const QAudioFormat &format = {}) : m_format(format) {}

    // Reads everything the stream holds now and adds its samples. Qt's
    // PulseAudio input tells nothing of what it holds (bytesAvailable() stays
    // at 0 while read() gives data): the stream is read until read() gives
    // nothing more.
    void lit(QIODevice &flux, QList<qint16> &echantillons);

private:
    void ajoute(const char *octets, qsizetype taille, QList<qint16> &echantillons);

    QAudioFormat m_format;
    QByteArray m_reste;  // the start of a frame cut by the last read
};

}  // namespace quill
