// The module quill_medias: sounds played through QMediaPlayer and the
// microphone through QAudioSource.
#include "ui/modules.h"
#include "ui/modules/captureqt.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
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
// A sound said to come next (prepare(), Quillhear's next item) is decoded
// ahead instead, and played from memory straight to the sound server
// (QAudioSink): the player above takes three to four times as long as
// paplay to be heard, and loading its sound ahead does not help, since its
// PulseAudio output places the first sample as far into the stream as the
// time the stream has waited since it was made, plus its buffer. A stream
// of the server's own, filled at once, starts as soon as it is made. The
// decoded sound stays for the replays of the same item. A sound that cannot
// be decoded ahead is played by the player when it is asked for, which
// reports it if it is unreadable.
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
        arreteDirect();
        const QUrl source = QUrl::fromLocalFile(chemin);
        if (m_prepare && m_prepare->source == source && m_prepare->etat == SonDecode::Etat::Pret
            && joueDirect(*m_prepare)) {
            ++m_numero;
            if (m_lecteur)
                m_lecteur->stop();
            return;
        }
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
        charge(source);
    }

    void arrete() override
    {
        ++m_numero;
        arreteDirect();
        if (m_lecteur)
            m_lecteur->stop();
    }

    void prepare(const QString &chemin) override
    {
        const QUrl source = QUrl::fromLocalFile(chemin);
        if (m_prepare && m_prepare->source == source && m_prepare->etat != SonDecode::Etat::Echec)
            return;
        m_prepare = std::make_unique<SonDecode>(source);
    }

    bool pret(const QString &chemin) const override
    {
        return m_prepare && m_prepare->source == QUrl::fromLocalFile(chemin)
               && m_prepare->etat == SonDecode::Etat::Pret;
    }

    const QObject *lecteur() const override { return m_lecteur.get(); }

private:
    // A sound decoded into memory, whole, as its decoder gives it.
    struct SonDecode {
        enum class Etat { Decodage, Pret, Echec };
        // Longer sounds are played by the player (10 MB of samples).
        static constexpr qsizetype kOctetsMaxi = 10 * 1024 * 1024;

        explicit SonDecode(const QUrl &fichier) : source(fichier), decodeur(new QAudioDecoder)
        {
            QObject::connect(decodeur, &QAudioDecoder::bufferReady, decodeur, [this] { lit(); });
            QObject::connect(decodeur, &QAudioDecoder::finished, decodeur, [this] {
                lit();
                if (etat == Etat::Decodage)
                    etat = octets.isEmpty() ? Etat::Echec : Etat::Pret;
            });
            QObject::connect(decodeur, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decodeur,
                             [this](QAudioDecoder::Error) { etat = Etat::Echec; });
            decodeur->setSource(source);
            decodeur->start();
        }
        ~SonDecode()
        {
            // Not inside one of its own signals.
            QObject::disconnect(decodeur, nullptr, nullptr, nullptr);
            decodeur->stop();
            decodeur->deleteLater();
        }
        SonDecode(const SonDecode &) = delete;
        SonDecode &operator=(const SonDecode &) = delete;

        void lit()
        {
            while (decodeur->bufferAvailable()) {
                const QAudioBuffer bloc = decodeur->read();
                if (etat != Etat::Decodage || !bloc.isValid())
                    continue;
                if (!format.isValid())
                    format = bloc.format();
                if (bloc.format() != format || octets.size() + bloc.byteCount() > kOctetsMaxi) {
                    etat = Etat::Echec;
                    continue;
                }
                octets.append(bloc.constData<char>(), bloc.byteCount());
            }
        }

        QUrl source;
        QAudioDecoder *decodeur;
        QAudioFormat format;
        QByteArray octets;
        Etat etat = Etat::Decodage;
    };

    // Starts the decoded sound on a new stream of the server; false when
    // the output refuses it.
    bool joueDirect(const SonDecode &son)
    {
        m_tampon = std::make_unique<QBuffer>();
        m_tampon->setData(son.octets);
        m_tampon->open(QIODevice::ReadOnly);
        m_sortieDirecte = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), son.format);
        m_sortieDirecte->start(m_tampon.get());
        if (m_sortieDirecte->error() == QAudio::NoError)
            return true;
        arreteDirect();
        return false;
    }

    void arreteDirect()
    {
        if (m_sortieDirecte)
            m_sortieDirecte->stop();
        m_sortieDirecte.reset();
        m_tampon.reset();
    }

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
    std::unique_ptr<SonDecode> m_prepare;     // the sound said to come next
    std::unique_ptr<QBuffer> m_tampon;            // its samples, read by
    std::unique_ptr<QAudioSink> m_sortieDirecte;  // the stream that plays them
    bool m_signale = false;                   // the current sound's fault is told
    quint64 m_numero = 0;                     // counts the calls of joue() and arrete()
    int m_reprises = 0;                       // the current sound played again after an empty start
};

}  // namespace

class ModuleMediasQt : public QObject, public ModuleMedias
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleMedias/2")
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
