/*
 * Drives the one espeak-ng instance of the process for two uses: speaking a text into 16-bit
 * samples, and turning a French word into its phoneme letters. A single static record holds three
 * things: the sample rate reported at initialisation (or the failure), the list the synthesis
 * callback fills while a text is spoken, and the name of the voice last set. Every public method
 * first calls initialise(), which runs the library's set-up only once, so a failure is remembered
 * for all later calls. dit() and phonemes() both change the library's voice, and the stored name
 * lets phonemes() skip setting "fr" again.
 */
#include "ui/modules/syntheseespeak.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace quill {
namespace {

// Shared by both classes, because the library keeps a single state for the whole process.
struct Bibliotheque {
    int frequence = 0;  // 0: not initialised, -1: failed
    QList<qint16> *cible = nullptr;
    QByteArray voix;    // the voice last set
};

Bibliotheque &bibliotheque()
{
    static Bibliotheque b;
    return b;
}

// Called by espeak-ng during espeak_Synth with each chunk of samples. It appends them to the list
// that dit() points cible at, and drops them when no call of dit() is under way. A null buffer or
// a count of zero adds nothing.
int recoit(short *echantillons, int nombre, espeak_EVENT *)
{
    Bibliotheque &b = bibliotheque();
    if (b.cible && echantillons && nombre > 0)
        b.cible->append(QList<qint16>(echantillons, echantillons + nombre));
    return 0;  // go on
}

bool initialise(const QString &donnees)
{
    Bibliotheque &b = bibliotheque();
    if (b.frequence == 0) {
        const QByteArray chemin = donnees.toLocal8Bit();
        // With synchronous output, espeak_Synth returns only after the callback has had the whole
        // text. An empty folder passes null, so the library uses its default data. The DONT_EXIT
        // option makes a failure come back as a return value instead of ending the process.
        const int f = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, donnees.isEmpty() ? nullptr : chemin.constData(),
                                        espeakINITIALIZE_DONT_EXIT);
        // Anything but a positive rate is stored as -1, so later calls report failure without
        // trying the set-up again.
        b.frequence = f > 0 ? f : -1;
        if (f > 0)
            espeak_SetSynthCallback(&recoit);
    }
    return b.frequence > 0;
}

bool langueFrancaise(const espeak_VOICE *v, QByteArray *langue)
{
    // `languages`: a priority byte, a language name and its 0, again and
    // again, then a 0.
    for (const char *p = v->languages; p && *p; p += std::strlen(p + 1) + 2) {
        const QByteArray l(p + 1);
        // "fr" matches exactly and "fr-be" matches by its prefix, while "frp" matches neither.
        if (l == "fr" || l.startsWith("fr-")) {
            *langue = l;
            return true;
        }
    }
    return false;
}

}  // namespace

SyntheseEspeak::SyntheseEspeak(const QString &donnees) : m_donnees(donnees) {}

bool SyntheseEspeak::disponible() const { return initialise(m_donnees); }

int SyntheseEspeak::frequence() const { return initialise(m_donnees) ? bibliotheque().frequence : 22050; }

QList<Voix> SyntheseEspeak::voix()
{
    QList<Voix> r;
    if (!initialise(m_donnees))
        return r;
    // Several installed voices may share a language, so the flags give at most one entry per
    // variety.
    bool france = false, belgique = false, suisse = false;
    for (const espeak_VOICE **v = espeak_ListVoices(nullptr); v && *v; ++v) {
        QByteArray langue;
        if (!langueFrancaise(*v, &langue))
            continue;
        if (langue == "fr" || langue == "fr-fr")
            france = true;
        else if (langue == "fr-be")
            belgique = true;
        else if (langue == "fr-ch")
            suisse = true;
    }
    if (france) {
        r << Voix{QStringLiteral("Français – voix d'homme"), QStringLiteral("fr")};
        // Both entries rest on the same installed voice; the part after '+' names an espeak-ng
        // variant.
        r << Voix{QStringLiteral("Français – voix de femme"), QStringLiteral("fr+f3")};
    }
    if (belgique)
        r << Voix{QStringLiteral("Français de Belgique"), QStringLiteral("fr-be")};
    if (suisse)
        r << Voix{QStringLiteral("Français de Suisse"), QStringLiteral("fr-ch")};
    return r;
}

std::optional<QList<qint16>> SyntheseEspeak::dit(const QString &texte, const QString &voix, int motsParMinute)
{
    if (!initialise(m_donnees))
        return std::nullopt;
    Bibliotheque &b = bibliotheque();
    // Cleared first, so a failed change leaves phonemes() to set "fr" again rather than trust a
    // voice the library may no longer hold.
    b.voix.clear();
    if (espeak_SetVoiceByName(voix.toUtf8().constData()) != EE_OK) {
        // An older table of voices knows them by language only.
        const QByteArray langue = voix.section(u'+', 0, 0).toUtf8();
        espeak_VOICE v{};
        v.languages = langue.constData();
        if (espeak_SetVoiceByProperties(&v) != EE_OK)
            return std::nullopt;
    }
    b.voix = voix.toUtf8();
    // A rate outside the library's bounds is pulled to the nearer bound.
    espeak_SetParameter(espeakRATE, std::clamp(motsParMinute, int(espeakRATE_MINIMUM), int(espeakRATE_MAXIMUM)), 0);
    QList<qint16> echantillons;
    // The callback may write into this local list only until cible is reset below, and that reset
    // must run on every path after the synthesis.
    b.cible = &echantillons;
    // The text is said as it is: no SSML, no phoneme codes.
    const QByteArray utf8 = texte.toUtf8();
    const espeak_ERROR e =
        espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    b.cible = nullptr;
    if (e != EE_OK)
        return std::nullopt;
    return echantillons;
}

PrononciationEspeak::PrononciationEspeak(const QString &donnees) : m_donnees(donnees) {}

bool PrononciationEspeak::disponible() const { return initialise(m_donnees); }

QString PrononciationEspeak::phonemes(const QString &mot)
{
    if (!initialise(m_donnees))
        return {};
    Bibliotheque &b = bibliotheque();
    // Skips the change when "fr" is already the voice last set, whether it was set here or by
    // dit().
    if (b.voix != "fr") {
        if (espeak_SetVoiceByName("fr") != EE_OK)
            return {};
        b.voix = "fr";
    }
    // The marks of stress (' ,), length (:), pauses (_ -), syllables and
    // liaisons (digits) are not sounds: "leur" and "leurs" come out as
    // "lWr" and "l'Wr", "ces" and "ses" as "se" and "se-".
    const QByteArray utf8 = mot.trimmed().toUtf8();
    QByteArray r;
    const void *texte = utf8.constData();
    // Each call converts one clause and moves texte past it; the library sets texte to null at the
    // end of the text.
    while (texte) {
        const char *ph = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, 0);
        if (!ph)
            break;
        for (const char *p = ph; *p; ++p) {
            const char c = *p;
            if (c == '\'' || c == ',' || c == ':' || c == '_' || c == '-' || c == ' ' || c == '%' || c == '='
                || c == '|' || (c >= '0' && c <= '9'))
                continue;
            r += c;
        }
    }
    // Each byte that is kept becomes one character.
    return QString::fromLatin1(r);
}

}  // namespace quill
