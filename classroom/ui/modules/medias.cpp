// The module quill_medias: sounds played through QMediaPlayer and the
// microphone through QAudioSource.
#include "ui/modules.h"
#include "ui/modules/captureqt.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace quill {

namespace {

// The player and its output are made at the first sound: starting the media
// backend probes every audio device.
class LecteurMedia final : public LecteurSons
{
public:
    explicit LecteurMedia(std::function<void(const QString &)> illisible) : m_illisible(std::move(illisible)) {}

    void joue(const QString &chemin) override
    {
        if (!m_lecteur) {
            m_sortie = std::make_unique<QAudioOutput>();
            m_lecteur = std::make_unique<QMediaPlayer>();
            m_lecteur->setAudioOutput(m_sortie.get());
            QObject::connect(m_lecteur.get(), &QMediaPlayer::errorOccurred, m_lecteur.get(),
                             [this](QMediaPlayer::Error erreur, const QString &) { signale(erreur); });
        }
        m_lecteur->stop();
        m_signale = false;
        m_lecteur->setSource(QUrl::fromLocalFile(chemin));
        m_lecteur->play();
    }

    void arrete() override
    {
        if (m_lecteur)
            m_lecteur->stop();
    }

    const QObject *lecteur() const override { return m_lecteur.get(); }

private:
    void signale(QMediaPlayer::Error erreur)
    {
        // A file that was there when it was played but cannot be decoded or
        // read; nothing else concerns the pupil.
        if (!m_illisible
            || (erreur != QMediaPlayer::FormatError && erreur != QMediaPlayer::ResourceError
                && erreur != QMediaPlayer::AccessDeniedError))
            return;
        // Once for a sound, however many errors the backend raises about it.
        if (m_signale)
            return;
        m_signale = true;
        // Told later: a message box must not open inside the player's own
        // signal, nor before the caller of joue() has done its part.
        const QString fichier = m_lecteur->source().toLocalFile();
        QTimer::singleShot(0, m_lecteur.get(), [this, fichier] { m_illisible(fichier); });
    }

    std::function<void(const QString &)> m_illisible;
    std::unique_ptr<QAudioOutput> m_sortie;
    std::unique_ptr<QMediaPlayer> m_lecteur;  // destroyed before its output
    bool m_signale = false;                   // the current sound's fault is told
};

}  // namespace

class ModuleMediasQt : public QObject, public ModuleMedias
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleMedias/1")
    Q_INTERFACES(quill::ModuleMedias)

public:
    std::unique_ptr<LecteurSons> creeLecteur(std::function<void(const QString &)> illisible) override
    {
        return std::make_unique<LecteurMedia>(std::move(illisible));
    }
    std::unique_ptr<CaptureAudio> creeCapture() override { return std::make_unique<CaptureAudioQt>(); }
};

}  // namespace quill

#include "medias.moc"
