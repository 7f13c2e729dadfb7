#include "ui/modules/captureqt.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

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
    return qint16(std::clamp(somme / canaux, -32768.0, 32767.0));
}

}  // namespace

CaptureAudioQt::CaptureAudioQt() = default;

CaptureAudioQt::~CaptureAudioQt() { arrete(); }

bool CaptureAudioQt::demarre()
{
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
    const QAudioFormat format = micro.isFormatSupported(voulu) ? voulu : micro.preferredFormat();
    m_frequence = format.sampleRate();
    m_source = std::make_unique<QAudioSource>(micro, format);
    m_flux = m_source->start();
    if (!m_flux || m_source->error() != QAudio::NoError) {
        m_source.reset();
        m_erreur = QStringLiteral("Le micro « %1 » ne peut pas être ouvert : il est peut-être utilisé par un autre "
                                  "programme.")
                       .arg(micro.description());
        return false;
    }
    connect(m_flux, &QIODevice::readyRead, this, &CaptureAudioQt::recoit);
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State etat) {
        if (etat == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError && m_erreur.isEmpty())
            m_erreur = QStringLiteral("Le micro a cessé de répondre (débranché ?) : l'enregistrement s'est arrêté.");
    });
    return true;
}

void CaptureAudioQt::recoit()
{
    if (!m_flux || !m_source)
        return;
    const QAudioFormat format = m_source->format();
    const int trame = format.bytesPerFrame();
    if (trame <= 0)
        return;
    const QByteArray octets = m_flux->read(m_flux->bytesAvailable() / trame * trame);
    m_recus.reserve(m_recus.size() + octets.size() / trame);
    for (qsizetype i = 0; i + trame <= octets.size(); i += trame)
        m_recus.append(echantillon(octets.constData() + i, format));
}

QList<qint16> CaptureAudioQt::lit()
{
    recoit();
    QList<qint16> r;
    r.swap(m_recus);
    return r;
}

void CaptureAudioQt::arrete()
{
    if (!m_source)
        return;
    recoit();
    m_source->stop();
    m_source.reset();
    m_flux = nullptr;
}

}  // namespace quill
