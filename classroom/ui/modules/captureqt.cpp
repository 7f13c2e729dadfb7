/*
 * Records the default microphone through a QAudioSource, asking for 22050 Hz mono 16-bit and
 * falling back to the device's preferred format. Incoming data is converted by TramesAudio and
 * appended to m_recus, both when the stream signals readyRead and at each lit(). lit() hands the
 * accumulated samples over and empties the buffer. demarre() and the destructor go through
 * arrete(), so starting again closes the previous source first.
 */
#include "ui/modules/captureqt.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace quill {

CaptureAudioQt::CaptureAudioQt() = default;

CaptureAudioQt::~CaptureAudioQt() { arrete(); }

bool CaptureAudioQt::demarre()
{
    // A restart discards the samples of the previous recording that were never read.
    arrete();
    m_erreur.clear();
    m_recus.clear();
    const QAudioDevice micro = QMediaDevices::defaultAudioInput();
    if (micro.isNull()) {
        m_erreur = QStringLiteral("Aucun micro n'a été trouvé sur cet ordinateur : brancher un micro, puis recommencer.");
        return false;
    }
    QAudioFormat voulu;
    voulu.setSampleRate(22050);
    voulu.setChannelCount(1);
    voulu.setSampleFormat(QAudioFormat::Int16);
    // With the preferred format, say 48000 Hz stereo, m_frequence reports 48000 and TramesAudio
    // does the conversion.
    const QAudioFormat format = micro.isFormatSupported(voulu) ? voulu : micro.preferredFormat();
    m_frequence = format.sampleRate();
    m_trames = TramesAudio(format);
    m_source = std::make_unique<QAudioSource>(micro, format);
    m_flux = m_source->start();
    // On failure the source is dropped, so arrete() and recoit() then do nothing.
    if (!m_flux || m_source->error() != QAudio::NoError) {
        m_source.reset();
        m_erreur = QStringLiteral("Le micro « %1 » ne peut pas être ouvert : il est peut-être utilisé par un autre "
                                  "programme.")
                       .arg(micro.description());
        return false;
    }
    connect(m_flux, &QIODevice::readyRead, this, &CaptureAudioQt::recoit);
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State etat) {
        // A device that stops with an error after a good start sets this message only if no
        // earlier one is kept; the connection ends with m_source.
        if (etat == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError && m_erreur.isEmpty())
            m_erreur = QStringLiteral("Le micro a cessé de répondre (débranché ?) : l'enregistrement s'est arrêté.");
    });
    return true;
}

void CaptureAudioQt::recoit()
{
    if (m_flux && m_source)
        m_trames.lit(*m_flux, m_recus);
}

QList<qint16> CaptureAudioQt::lit()
{
    recoit();
    QList<qint16> r;
    // The swap leaves m_recus empty, so each sample is returned once.
    r.swap(m_recus);
    return r;
}

void CaptureAudioQt::arrete()
{
    if (!m_source)
        return;
    // The last buffered data is read before stopping, so a lit() after arrete() still gets it.
    recoit();
    m_source->stop();
    m_source.reset();
    m_flux = nullptr;
}

}  // namespace quill
