#pragma once

#include "plateforme/audio.h"
#include "plateforme/langue.h"

// Speech through the espeak-ng library (not its command line): synchronous
// synthesis, the samples collected by its callback. The library is one per
// process: it is initialised at the first use and shared by every instance.
// Qt Core only, so that the sample classroom's tool links it too.
namespace quill {

class SyntheseEspeak : public Synthese
{
public:
    // `donnees`: the folder of espeak-ng-data, or empty for the system's.
    explicit SyntheseEspeak(const QString &donnees = {});

    // The French voices installed: "fr" (a man's voice), the same with a
    // woman's variant, and the Belgian and Swiss ones when present.
    QList<Voix> voix() override;
    std::optional<QList<qint16>> dit(const QString &texte, const QString &voix, int motsParMinute) override;
    int frequence() const override;

    // False when the library could not be initialised.
    bool disponible() const;

private:
    QString m_donnees;
};

// The pronunciation of French words by the same library, in the voice "fr":
// its phonemes, without the marks of stress, length and pauses. The library
// is shared with the speech, which sets its own voice before each text.
class PrononciationEspeak : public Prononciation
{
public:
    explicit PrononciationEspeak(const QString &donnees = {});
    QString phonemes(const QString &mot) override;
    // False when the library could not be initialised.
    bool disponible() const;

private:
    QString m_donnees;
};

}  // namespace quill
