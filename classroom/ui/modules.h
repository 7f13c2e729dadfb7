#pragma once

#include "plateforme/audio.h"
#include "plateforme/langue.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QObject;
class QWidget;

// The parts of the programs that need large libraries (Qt Multimedia and the
// sound server's libraries, Qt Charts with OpenGL, espeak-ng) live in modules
// beside the programs, loaded the first time they are needed: a pupil who
// only writes never waits for them at start-up. Each module is a Qt plugin
// that makes the objects below; it links Qt and its own library only, never
// the classroom code, so the programs hand it plain values (absolute paths,
// points) and take back plain values.
//
//   quill_medias     sounds played (QMediaPlayer) and the microphone (QAudioSource)
//   quill_graphique  the chart of a pupil's scores in the class overview (Qt Charts)
//   quill_voix       speech for the word lists, the pronunciation of words (espeak-ng)
//   quill_lexique    the French dictionary that gives a form's lemma (hunspell-fr)

namespace quill {

namespace analyse {
class LangueEnCache;
}

// One window's media player.
class LecteurSons
{
public:
    virtual ~LecteurSons() = default;
    // Plays the file at this absolute path; a new sound replaces the one under way.
    virtual void joue(const QString &chemin) = 0;
    virtual void arrete() = 0;
    // Loads the file at this absolute path ahead, silent, for a joue() to come.
    virtual void prepare(const QString &chemin) = 0;
    // The file is loaded ahead and will start at once (for the tests).
    virtual bool pret(const QString &chemin) const = 0;
    // The QMediaPlayer, once a sound has been played (for the tests).
    virtual const QObject *lecteur() const = 0;
};

class ModuleMedias
{
public:
    virtual ~ModuleMedias() = default;
    // `illisible` is told, from the event loop and once for a sound, the
    // path of a sound that the player found it cannot decode or read.
    virtual std::unique_ptr<LecteurSons> creeLecteur(std::function<void(const QString &)> illisible) = 0;
    virtual std::unique_ptr<CaptureAudio> creeCapture() = 0;
};

// The chart of one pupil's scores over time.
class GraphiqueScores
{
public:
    virtual ~GraphiqueScores() = default;
    virtual QWidget *widget() = 0;
    // Points: x in milliseconds since the epoch, y a percentage. The date
    // axis runs from `debut` to `fin` with `graduations` ticks; with no
    // point at all, only the title is shown.
    virtual void affiche(const QString &titre, const QList<QPointF> &termines, const QList<QPointF> &interrompus,
                         const QDateTime &debut, const QDateTime &fin, int graduations) = 0;
    virtual QList<QPointF> termines() const = 0;
    virtual QList<QPointF> interrompus() const = 0;
};

class ModuleGraphique
{
public:
    virtual ~ModuleGraphique() = default;
    // A child widget of `parent`, which owns it.
    virtual GraphiqueScores *creeGraphique(QWidget *parent) = 0;
};

class ModuleVoix
{
public:
    virtual ~ModuleVoix() = default;
    virtual std::unique_ptr<Synthese> creeSynthese() = 0;
    // nullptr when the library cannot be initialised.
    virtual std::unique_ptr<Prononciation> creePrononciation() = 0;
};

class ModuleLexique
{
public:
    virtual ~ModuleLexique() = default;
    // Starts loading the dictionary at once, in the background.
    virtual std::unique_ptr<Lexique> creeLexique() = 0;
};

}  // namespace quill

Q_DECLARE_INTERFACE(quill::ModuleMedias, "fr.quill.ModuleMedias/2")
Q_DECLARE_INTERFACE(quill::ModuleGraphique, "fr.quill.ModuleGraphique/1")
Q_DECLARE_INTERFACE(quill::ModuleVoix, "fr.quill.ModuleVoix/2")
Q_DECLARE_INTERFACE(quill::ModuleLexique, "fr.quill.ModuleLexique/1")

namespace quill::modules {

// The folder the modules are read from: the programs' own folder, unless a
// test names another (a module is then looked for again there).
void fixeDossier(const QString &dossier);

// The module, loaded at the first call and kept; nullptr when it is missing
// or cannot be loaded, and `erreur` (when given) then says so in French.
ModuleMedias *medias(QString *erreur = nullptr);
ModuleGraphique *graphique(QString *erreur = nullptr);
ModuleVoix *voix(QString *erreur = nullptr);
ModuleLexique *lexique(QString *erreur = nullptr);

}  // namespace quill::modules

namespace quill {

// The microphone, through quill_medias once recording starts. Without the
// module, demarre() fails and erreur() says why.
class CaptureDifferee : public CaptureAudio
{
public:
    CaptureDifferee();
    ~CaptureDifferee() override;
    bool demarre() override;
    QList<qint16> lit() override;
    void arrete() override;
    int frequence() const override;
    QString erreur() const override;

private:
    std::unique_ptr<CaptureAudio> m_reelle;
    QString m_erreur;
};

// Speech, through quill_voix at the first question. Without the module there
// is no voice and nothing is said.
class SyntheseDifferee : public Synthese
{
public:
    SyntheseDifferee();
    ~SyntheseDifferee() override;
    QList<Voix> voix() override;
    std::optional<QList<qint16>> dit(const QString &texte, const QString &voix, int motsParMinute) override;
    int frequence() const override;

private:
    Synthese *reelle();

    std::unique_ptr<Synthese> m_reelle;
    bool m_essayee = false;
};

// The pronunciation and the dictionary that the analyser of mistakes uses,
// from quill_voix and quill_lexique, with what they answered kept for the
// process. The modules are loaded by prepare() (the dictionary then loads in
// the background) or at the first question; a missing module, or a library
// that cannot start, is simply absent and the analyser says what it could
// not decide.
class LangueModules : public SourceLangue
{
public:
    LangueModules();
    ~LangueModules() override;
    void prepare() override;
    Langue langue() override;

private:
    std::unique_ptr<Prononciation> m_prononciation;
    std::unique_ptr<Lexique> m_lexique;
    std::unique_ptr<analyse::LangueEnCache> m_cache;
    bool m_prepare = false;
    bool m_verifie = false;
};

}  // namespace quill
