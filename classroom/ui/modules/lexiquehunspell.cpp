/*
 * Finds the French hunspell files and loads them on a thread started by the constructor. The first
 * call of lemmes(), connu() or disponible() waits for that load through dictionnaire(), which
 * takes the result once and keeps it. A missing file or a dictionary not in UTF-8 leaves no
 * dictionary, and every question then answers empty or false.
 */
#include "ui/modules/lexiquehunspell.h"

#include <hunspell/hunspell.hxx>

#include <QFileInfo>

namespace quill {

namespace {

// UTF-8 both ways, the only dictionary encoding kept by the loading thread.
std::string versDictionnaire(const QString &mot) { return mot.toStdString(); }

QString depuisDictionnaire(const std::string &texte) { return QString::fromStdString(texte); }

}  // namespace

QString LexiqueHunspell::dictionnaireInstalle()
{
    // Tried in this order; the first path whose .dic twin also exists wins, so fr_FR.aff without
    // fr_FR.dic falls through to fr.aff.
    static const char *const chemins[] = {
        "/usr/share/hunspell/fr_FR.aff", "/usr/share/hunspell/fr.aff",
        "/usr/share/myspell/dicts/fr_FR.aff", "/usr/share/myspell/fr_FR.aff",
    };
    for (const char *aff : chemins) {
        const QString a = QString::fromLatin1(aff);
        QString d = a;
        d.replace(QLatin1String(".aff"), QLatin1String(".dic"));
        if (QFileInfo::exists(a) && QFileInfo::exists(d))
            return a;
    }
    return {};
}

LexiqueHunspell::LexiqueHunspell(const QString &aff, const QString &dic)
{
    QString a = aff, d = dic;
    // With no .aff given, any .dic passed is ignored and derived from the installed one.
    if (a.isEmpty()) {
        a = dictionnaireInstalle();
        d = a;
        d.replace(QLatin1String(".aff"), QLatin1String(".dic"));
    }
    if (a.isEmpty() || !QFileInfo::exists(a) || !QFileInfo::exists(d)) {
        // With no loading started, m_attendu is set at once so dictionnaire() never calls get() on
        // an empty future and returns null.
        m_attendu = true;
        return;
    }
    // The paths are captured as std::string copies, so the thread uses nothing of the object's
    // arguments.
    m_chargement = std::async(std::launch::async, [a = a.toStdString(), d = d.toStdString()] {
        auto h = std::make_unique<Hunspell>(a.c_str(), d.c_str());
        // The French dictionaries are UTF-8; another encoding would need
        // every word converted, and is not used.
        if (std::string(h->get_dict_encoding()) != "UTF-8")
            h.reset();
        return h;
    });
}

// The future comes from std::async, so destroying the object before the load ends waits for the
// thread.
LexiqueHunspell::~LexiqueHunspell() = default;

Hunspell *LexiqueHunspell::dictionnaire()
{
    // get() is allowed only once on a future; the result then lives in m_dictionnaire.
    if (!m_attendu) {
        m_attendu = true;
        m_dictionnaire = m_chargement.get();
    }
    return m_dictionnaire.get();
}

bool LexiqueHunspell::disponible() { return dictionnaire() != nullptr; }

bool LexiqueHunspell::connu(const QString &mot)
{
    Hunspell *h = dictionnaire();
    return h && !mot.isEmpty() && h->spell(versDictionnaire(mot));
}

QStringList LexiqueHunspell::lemmes(const QString &mot)
{
    Hunspell *h = dictionnaire();
    if (!h || mot.isEmpty())
        return {};
    QStringList r;
    const std::string forme = versDictionnaire(mot);
    // Each analysis is a list of fields: "st:chanter po:v1_it____a po:ipre...".
    for (const std::string &analyse : h->analyze(forme)) {
        const QStringList champs = depuisDictionnaire(analyse).split(u' ', Qt::SkipEmptyParts);
        for (const QString &champ : champs)
            if (champ.startsWith(QLatin1String("st:"))) {
                const QString lemme = champ.mid(3);
                if (!lemme.isEmpty() && !r.contains(lemme))
                    r << lemme;
            }
    }
    // A word the dictionary accepts without analysing it is its own lemma.
    if (r.isEmpty() && h->spell(forme))
        r << mot;
    return r;
}

}  // namespace quill
