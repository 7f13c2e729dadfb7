/*
 * Loads each of the four plugin modules on demand from a single folder and keeps the result, a
 * working instance or a French error, for later calls. Loading is retried only when that folder
 * changes. Three wrappers put the loading off until the first real use. CaptureDifferee asks
 * quill_medias at the first demarre(), SyntheseDifferee asks quill_voix at the first voix() or
 * dit(), and LangueModules gathers quill_voix's pronunciation and quill_lexique's dictionary into
 * a cache that the analyser of mistakes reads.
 */
#include "ui/modules.h"

#include "exercices/analyse.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace quill {

namespace modules {
namespace {

// A function-local static, so fixeDossier() can be called before any load; while it stays empty
// the application's own folder is used.
QString &dossierModules()
{
    static QString dossier;
    return dossier;
}

// A module's state: tried once, kept loaded for the rest of the process
// (the objects it made may live until the end).
struct Chargement {
    QObject *instance = nullptr;
    bool essaye = false;
    QString dossier;  // where it was tried
    QString erreur;
};

template <class Interface>
Interface *charge(const char *nom, QString *erreur)
{
    // One Chargement for each Interface type, so each of the four modules keeps its own outcome; a
    // failure is not retried while the folder stays the same.
    static Chargement c;
    const QString dossier = dossierModules().isEmpty() ? QCoreApplication::applicationDirPath() : dossierModules();
    // A folder named by fixeDossier() after a first attempt makes the next call try again there.
    if (!c.essaye || c.dossier != dossier) {
        c = Chargement{nullptr, true, dossier, QString()};
        // The full path: a module is never looked for anywhere else than in
        // the programs' own folder.
        QPluginLoader chargeur(QDir(dossier).filePath(QString::fromLatin1(nom)));
        c.instance = chargeur.instance();
        // A plugin that loads but does not implement this interface, for instance one declaring
        // another IID version, counts as a failure like a missing file.
        if (!c.instance || !qobject_cast<Interface *>(c.instance)) {
            c.erreur = QStringLiteral("Le module « %1 » est absent du dossier %2 ou ne peut pas être chargé "
                                      "(%3) : réinstaller le logiciel.")
                           .arg(QString::fromLatin1(nom), QDir::toNativeSeparators(dossier), chargeur.errorString());
            qWarning("%s", qPrintable(c.erreur));
            c.instance = nullptr;
        }
    }
    // The kept message is copied out on every failing call, not only the first.
    if (!c.instance && erreur)
        *erreur = c.erreur;
    return c.instance ? qobject_cast<Interface *>(c.instance) : nullptr;
}

}  // namespace

void fixeDossier(const QString &dossier) { dossierModules() = dossier; }

ModuleMedias *medias(QString *erreur) { return charge<ModuleMedias>("quill_medias", erreur); }
ModuleGraphique *graphique(QString *erreur) { return charge<ModuleGraphique>("quill_graphique", erreur); }
ModuleVoix *voix(QString *erreur) { return charge<ModuleVoix>("quill_voix", erreur); }
ModuleLexique *lexique(QString *erreur) { return charge<ModuleLexique>("quill_lexique", erreur); }

}  // namespace modules

CaptureDifferee::CaptureDifferee() = default;
CaptureDifferee::~CaptureDifferee() = default;

bool CaptureDifferee::demarre()
{
    // The real capture is made once and kept, so a second demarre() restarts the same object;
    // without the module, m_erreur holds the loader's message.
    if (!m_reelle) {
        ModuleMedias *m = modules::medias(&m_erreur);
        if (!m)
            return false;
        m_reelle = m->creeCapture();
    }
    return m_reelle->demarre();
}

QList<qint16> CaptureDifferee::lit() { return m_reelle ? m_reelle->lit() : QList<qint16>{}; }

void CaptureDifferee::arrete()
{
    if (m_reelle)
        m_reelle->arrete();
}

// The default rate, until a real capture exists to report its own.
int CaptureDifferee::frequence() const { return m_reelle ? m_reelle->frequence() : 22050; }

// Before the module is loaded, the only error to report is the loading one.
QString CaptureDifferee::erreur() const { return m_reelle ? m_reelle->erreur() : m_erreur; }

SyntheseDifferee::SyntheseDifferee() = default;
SyntheseDifferee::~SyntheseDifferee() = default;

Synthese *SyntheseDifferee::reelle()
{
    // Tried once per object: a missing module leaves m_reelle null and is not asked for again.
    if (!m_essayee) {
        m_essayee = true;
        if (ModuleVoix *m = modules::voix())
            m_reelle = m->creeSynthese();
    }
    return m_reelle.get();
}

QList<Voix> SyntheseDifferee::voix()
{
    Synthese *s = reelle();
    return s ? s->voix() : QList<Voix>{};
}

std::optional<QList<qint16>> SyntheseDifferee::dit(const QString &texte, const QString &voix, int motsParMinute)
{
    Synthese *s = reelle();
    return s ? s->dit(texte, voix, motsParMinute) : std::nullopt;
}

int SyntheseDifferee::frequence() const
{
    // Being const, this cannot load the module, so it answers 22050 until voix() or dit() has run.
    return m_reelle ? m_reelle->frequence() : 22050;
}

LangueModules::LangueModules() : m_cache(std::make_unique<analyse::LangueEnCache>()) {}

LangueModules::~LangueModules() = default;

void LangueModules::prepare()
{
    if (m_prepare)
        return;
    m_prepare = true;
    if (ModuleLexique *m = modules::lexique())
        m_lexique = m->creeLexique();
    if (ModuleVoix *m = modules::voix())
        m_prononciation = m->creePrononciation();
}

Langue LangueModules::langue()
{
    prepare();
    // Checked once. Asking for the lemmas of "être" waits for the dictionary loading in the
    // background, and a lexicon that answers nothing is dropped before the cache sees it.
    if (!m_verifie) {
        m_verifie = true;
        // A module whose library found no dictionary answers nothing: it
        // counts as missing.
        if (m_lexique && m_lexique->lemmes(QStringLiteral("être")).isEmpty())
            m_lexique.reset();
        // The cache receives raw pointers; m_cache is declared after both owners, so it is
        // destroyed before them.
        m_cache->change({m_prononciation.get(), m_lexique.get()});
    }
    return m_cache->langue();
}

}  // namespace quill
