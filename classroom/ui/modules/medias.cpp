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
//
// Every sound is loaded afresh, the one just played too. Qt ignores a
// setSource() with the source the player already holds, and restarting a
// sound that has reached its end goes through seeks back to its start on the
// ended GStreamer pipeline, which the PulseAudio sink does not survive: the
// sound stops after its first block, unheard, and the player stays "playing"
// for good, or it reports an end without one sample played. Loading the
// source again makes a new stream. (A sound loaded ahead and not played yet
// could be started as it is; one that has played cannot.)
//
// Qt 6.4 also seeks to the start while a sound begins to load, with the end
// of the segment set to the duration known at that moment: none yet. When
// the decoder is quick enough to link the sound to the output before that
// seek (about one load in a hundred for a short WAV), the segment is empty
// and the sound ends at once at position 0 without a sample played. Such a
// sound is loaded and played again.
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
            QObject::connect(m_lecteur.get(), &QMediaPlayer::mediaStatusChanged, m_lecteur.get(),
                             [this](QMediaPlayer::MediaStatus etat) {
                                 if (etat == QMediaPlayer::EndOfMedia)
                                     fin();
                             });
        }
        ++m_numero;
        m_signale = false;
        m_reprises = 0;
        charge(QUrl::fromLocalFile(chemin));
    }

    void arrete() override
    {
        ++m_numero;
        if (m_lecteur)
            m_lecteur->stop();
    }

    const QObject *lecteur() const override { return m_lecteur.get(); }

private:
    // Twice at most: a sound of no length at all also ends at position 0.
    static constexpr int kReprisesMax = 2;

    void charge(const QUrl &source)
    {
        m_lecteur->setSource(QUrl());
        m_lecteur->setSource(source);
        m_lecteur->play();
    }

    void fin()
    {
        if (m_lecteur->position() > 0 || m_reprises >= kReprisesMax)
            return;
        ++m_reprises;
        // Not inside the player's own signal.
        QTimer::singleShot(0, m_lecteur.get(), [this, numero = m_numero, source = m_lecteur->source()] {
            if (numero == m_numero)
                charge(source);
        });
    }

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
    quint64 m_numero = 0;                     // counts the calls of joue() and arrete()
    int m_reprises = 0;                       // the current sound played again after an empty start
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
