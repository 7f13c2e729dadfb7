#pragma once

#include "plateforme/audio.h"
#include "ui/modules/tramesaudio.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAudioSource;
class QIODevice;

namespace quill {

// The default microphone through Qt Multimedia (QAudioSource), read as mono
// 16-bit samples whatever the device gives: 22 050 Hz mono 16 bits when the
// device takes it, else its own format, converted.
class CaptureAudioQt : public QObject, public CaptureAudio
{
public:
    CaptureAudioQt();
    ~CaptureAudioQt() override;

    bool demarre() override;
    QList<qint16> lit() override;
    void arrete() override;
    int frequence() const override { return m_frequence; }
    QString erreur() const override { return m_erreur; }

private:
    void recoit();

    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_flux;
    TramesAudio m_trames;
    QList<qint16> m_recus;
    int m_frequence = 22050;
    QString m_erreur;
};

}  // namespace quill
