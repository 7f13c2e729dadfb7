#pragma once

#include <QList>
#include <QString>

#include <optional>

// Quillhear's recorder and spoken word lists reach the microphone and the
// speech synthesiser through these. The Qt implementation of the capture and
// the espeak-ng synthesiser live in classroom/ui/, the fakes in tests/support/.
namespace quill {

// The microphone: mono 16-bit samples at the rate it gives.
class CaptureAudio
{
public:
    virtual ~CaptureAudio() = default;
    // Starts recording from the default microphone. False when there is none
    // or it cannot be opened; erreur() then says why, in French.
    virtual bool demarre() = 0;
    // The samples recorded since the last call (or since demarre()).
    virtual QList<qint16> lit() = 0;
    virtual void arrete() = 0;
    // Samples per second of what lit() gives, once started.
    virtual int frequence() const = 0;
    // Empty while all goes well; a French sentence once the microphone
    // failed (unplugged, refused).
    virtual QString erreur() const = 0;
};

// A voice the synthesiser offers: its name for the teacher and its name for
// the synthesiser.
struct Voix {
    QString nom;
    QString identifiant;
    bool operator==(const Voix &) const = default;
};

// Speech synthesis, one text at a time.
class Synthese
{
public:
    virtual ~Synthese() = default;
    // The French voices, the usual one first. Empty when the synthesiser
    // cannot be used.
    virtual QList<Voix> voix() = 0;
    // Says the text with the voice at the speed (words per minute): mono
    // 16-bit samples at frequence(). nullopt when it failed.
    virtual std::optional<QList<qint16>> dit(const QString &texte, const QString &voix, int motsParMinute) = 0;
    virtual int frequence() const = 0;
};

}  // namespace quill
