/*
 * Builds the lines that a run appends to a pupil's _Detail and _Exos files, and parses them back
 * from the raw Windows-1252 bytes. The writers join the fixed Mot words of lignesjournal.h to
 * dates, durations and numbers, and the readers match those same words byte for byte. LitExos and
 * LitDebutPartie each parse one line. LitDetail walks a whole _Detail file once as a small state
 * machine: it keeps the run in progress and a first miss still waiting for its name, and reports
 * runs and missed items to a LectureDetail as it meets them. The views it hands out point into the
 * caller's bytes.
 */
#include "classe/lignesjournal.h"

#include "base/fichiertexte.h"
#include "classe/formats.h"

#include <cstring>

namespace quill::lignes {
namespace {

constexpr qsizetype kLongueurDate = 10;   // "dd/mm/yyyy"
constexpr qsizetype kLongueurHeure = 8;   // "HH:MM:SS"
constexpr qsizetype kLargeurEtat = 10;    // "Terminé" and "Interrompu" padded to it in _Exos
// kBarre, kSur and kOuvreTitre each start with a blank; index 1 picks their one significant
// character, which the readers look for between blanks they skip themselves.
constexpr char kCarBarre = kBarre.octets[1];        // "|"
constexpr char kCarSur = kSur.octets[1];            // "/"
constexpr char kCarTitre = kOuvreTitre.octets[1];   // "["

QString duree(qint64 secondes) { return FormateDuree(secondes, FormeDuree::Compacte); }

}  // namespace

// ---------------------------------------------------------------------------
// Writing

QString Tirets() { return QString(kTirets, u'-'); }

QString SaisieNotee(const QString &saisie, const Programme &programme)
{
    // Otherwise an empty attempt is logged as nothing, so EchecSuivant writes the indent alone.
    if (saisie.isEmpty() && programme.saisieVideEnPoints)
        return kSaisieVide.texte();
    return saisie;
}

QString DebutPartie(const QDateTime &instant, int nbItems, const QString &titre, const Programme &programme)
{
    // Example: 3 items and the title "animaux" give "14/12/2026 à 10:15:32 - 3 items - <label>
    // [animaux]", while 1 or 0 items get no "s". LitDebutPartie reads back only the date, the time
    // and the text inside the brackets.
    return FormateDate(instant.date()) + kA.texte() + FormateHeure(instant.time()) + kSeparateur.texte()
           + QString::number(nbItems) + kItem.texte() + (nbItems >= 2 ? QStringLiteral("s") : QString())
           + kSeparateur.texte() + programme.libelleExercice + kOuvreTitre.texte() + titre + kFermeTitre.texte();
}

QStringList PremierEchec(const QString &reponses, const QString &saisie, const Programme &programme)
{
    // The leading empty string becomes the empty line that LitDetail takes as the sign that the
    // next line holds the answers of an item missed at its first try.
    return {QString(), reponses, EchecSuivant(saisie, programme)};
}

QString EchecSuivant(const QString &saisie, const Programme &programme)
{
    return kRetrait.texte() + SaisieNotee(saisie, programme);
}

QString ItemReussi(const QString &question, qint64 dureeItem)
{
    return kItemReussi.texte() + question + kEn.texte() + duree(dureeItem) + kPoint.texte();
}

QStringList FinPartie(qint64 dureeExercice, int note, int noteMaxi)
{
    // The empty first line sets the end line apart from the items. LitDetail checks end lines
    // before it treats a line after a blank as answers, so this line is never taken for answers.
    // The score is written as n/m with no blanks, unlike in _Exos.
    return {QString(), kTempsExercice.texte() + duree(dureeExercice) + kPoint.texte(),
            kScore.texte() + QString::number(note) + u'/' + QString::number(noteMaxi) + kPoint.texte(), Tirets()};
}

QStringList Interruption(qint64 dureeExercice)
{
    return {QString(), kInterrompuApres.texte() + duree(dureeExercice) + kPoint.texte(), Tirets()};
}

QString DicteeReussie(const QString &saisie, qint64 dureeItem, bool nouveau)
{
    // The "[" follows kDeuxPoints directly, and the line ends in kUnEssai or kUnEssaiDejaTente.
    // LitDetail looks for these endings to tell an item right at once from one missed at first.
    return saisie + kDeuxPoints.texte() + u'[' + duree(dureeItem)
           + (nouveau ? kUnEssai.texte() : kUnEssaiDejaTente.texte());
}

QString DicteePremierEchec(const QString &item, const QString &saisieNotee)
{
    return item + kDeuxPoints.texte() + saisieNotee;
}

QString DicteeEchecSuivant(const QString &saisieNotee) { return kSeparateur.texte() + saisieNotee; }

QString DicteeFin(qint64 dureeItem, int essais)
{
    // Closes a missed item's line. With 3 attempts it ends " [<time> - 3 essais]", which matches
    // neither one-attempt ending, so LitDetail reports the item.
    return kOuvreTemps.texte() + duree(dureeItem) + kSeparateur.texte() + QString::number(essais) + kEssais.texte();
}

QString Exos(const QDate &date, bool termine, int note, int noteMaxi, const QString &titre)
{
    // The date is padded to kLongueurDate, the state is left-justified to kLargeurEtat so
    // "Terminé" gets three trailing blanks, and each number is padded to 4: "14/12/2026 | Terminé
    // |   14 /  15 | animaux". LitExos skips these blanks again.
    return CompleteAGauche(FormateDate(date), kLongueurDate) + kBarre.texte()
           + (termine ? kTermine.texte() : kInterrompu.texte()).leftJustified(kLargeurEtat) + kBarre.texte()
           + CompleteAGauche(note, 4) + kSur.texte() + CompleteAGauche(noteMaxi, 4) + kBarre.texte() + titre;
}

// ---------------------------------------------------------------------------
// Reading

std::optional<LigneExos> LitExos(QByteArrayView ligne)
{
    // Blanks around the line are dropped first, so the date must then start at byte 0; it is taken
    // as exactly kLongueurDate bytes.
    ligne = ligne.trimmed();
    LigneExos l;
    l.date = LitDate(ligne);
    if (!l.date.isValid())
        return std::nullopt;
    qsizetype i = kLongueurDate;
    const auto blancs = [&] {
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
    };
    const auto attend = [&](char c) {
        blancs();
        if (i >= ligne.size() || ligne[i] != c)
            return false;
        ++i;
        blancs();
        return true;
    };
    if (!attend(kCarBarre))
        return std::nullopt;
    // The byte comparison works because kTermine's "é" is one Windows-1252 byte, the same as in
    // the file. termine stays true unless "Interrompu" is met.
    const QByteArrayView etat = ligne.sliced(i);
    if (etat.startsWith(kTermine.enOctets())) {
        i += kTermine.taille;
    } else if (etat.startsWith(kInterrompu.enOctets())) {
        l.termine = false;
        i += kInterrompu.taille;
    } else {
        return std::nullopt;
    }
    if (!attend(kCarBarre))
        return std::nullopt;
    // LitNombre reads from i and moves i past the digits; a negative result means no number stood
    // there.
    const qint64 note = LitNombre(ligne, i);
    if (note < 0 || !attend(kCarSur))
        return std::nullopt;
    const qint64 maxi = LitNombre(ligne, i);
    if (maxi < 0)
        return std::nullopt;
    blancs();
    if (i >= ligne.size() || ligne[i] != kCarBarre)
        return std::nullopt;
    ++i;
    // Only the one blank of kBarre is skipped, so a title that itself begins with blanks keeps
    // them; blanks at its end were trimmed with the line.
    if (i < ligne.size() && ligne[i] == ' ')
        ++i;
    l.note = int(note);
    l.noteMaxi = int(maxi);
    l.titre = ligne.sliced(i);
    return l;
}

std::optional<PartieDetail> LitDebutPartie(QByteArrayView ligne)
{
    PartieDetail p;
    p.date = LitDate(ligne);
    // The date takes bytes 0-9, and " à " (one byte per character in Windows-1252) must follow at
    // once, so the time starts at byte 13.
    if (!p.date.isValid() || !ligne.sliced(kLongueurDate).startsWith(kA.enOctets()))
        return std::nullopt;
    constexpr qsizetype heure = kLongueurDate + kA.taille;
    p.heure = LitHeure(ligne.sliced(heure));
    if (!p.heure.isValid())
        return std::nullopt;
    // The title opens at the first "[" after the time and closes at the final "]", so a title
    // holding brackets is kept whole: "... [a [b]]" gives "a [b]".
    const qsizetype crochet = ligne.indexOf(kCarTitre, heure + kLongueurHeure);
    if (crochet < 0 || !ligne.endsWith(kFermeTitre.enOctets()))
        return std::nullopt;
    p.titre = ligne.sliced(crochet + 1, ligne.size() - crochet - 1 - kFermeTitre.taille);
    return p;
}

namespace {

// The fixed words are compared in place, their length known when the
// program is built.
template <qsizetype N>
bool memesOctets(const char *octets, const Mot<N> &mot)
{
    // There is no size check here: callers first make sure that at least taille bytes follow
    // octets.
    return std::memcmp(octets, mot.octets, size_t(mot.taille)) == 0;
}

template <qsizetype N>
bool commencePar(QByteArrayView ligne, const Mot<N> &mot)
{
    return ligne.size() >= mot.taille && memesOctets(ligne.data(), mot);
}

template <qsizetype N>
bool finitPar(QByteArrayView ligne, const Mot<N> &mot)
{
    return ligne.size() >= mot.taille && memesOctets(ligne.data() + ligne.size() - mot.taille, mot);
}

// The prompt of an "Item réussi" line: without the word, the final point
// and " en <time>" when a time ends it.
QByteArrayView itemDe(QByteArrayView ligne)
{
    QByteArrayView item = ligne.sliced(kItemReussi.taille);
    if (finitPar(item, kPoint))
        item.chop(kPoint.taille);
    // The last " en ", searched from the end, where the time is.
    for (qsizetype en = item.size() - kEn.taille; en >= 0; --en) {
        if (item[en] == kEn.octets[0] && memesOctets(item.data() + en, kEn)) {
            // The first-byte test skips most positions before the memcmp. The loop stops at the
            // first hit either way, so if no readable time follows that " en " the prompt is left
            // whole. For "Item réussi pomme en bois en 3 s." the result is "pomme en bois".
            if (LitDuree(item.sliced(en + kEn.taille)))
                item.truncate(en);
            break;
        }
    }
    return item;
}

}  // namespace

void LitDetail(QByteArrayView octets, LectureDetail &lecture)
{
    std::optional<PartieDetail> courante;
    qint64 partie = -1;        // the start lines read so far, less one
    // Set by an empty line and read only by the next non-empty line, where it marks the answers
    // line of a first miss.
    bool apresVide = false;
    bool echecOuvert = false;  // the answers of a first miss read, its item not yet
    // Points into octets. These answers become the miss's name if no "Item réussi" line comes
    // before the miss is closed.
    QByteArrayView reponsesEchec;

    const auto fermeEchec = [&] {
        // Reports an open miss under its answers. This is used when the run ends, the file ends or
        // another miss begins before an "Item réussi" line has named it.
        if (echecOuvert)
            lecture.itemRate(reponsesEchec, partie);
        echecOuvert = false;
    };
    const auto fermePartie = [&] {
        fermeEchec();
        courante.reset();
    };

    fichiertexte::LignesBrutes lignes(octets);
    QByteArrayView ligne;
    while (lignes.suivante(ligne)) {
        if (ligne.isEmpty()) {
            apresVide = true;
            continue;
        }
        const bool suiteDeVide = apresVide;
        apresVide = false;

        const char premier = ligne.front();
        // The checks run in this order on purpose. "Item réussi" lines, indented attempts and end
        // lines are handled before the answers check, because an end line also follows an empty
        // line and must not be taken for answers. Comparing the first byte first spares most
        // memcmp calls.
        if (premier == kItemReussi.octets[0] && commencePar(ligne, kItemReussi)) {
            if (echecOuvert) {
                // "Item réussi <prompt> en <time>." names the item missed.
                echecOuvert = false;
                lecture.itemRate(itemDe(ligne), partie);
            }
            continue;
        }
        if (premier == kRetrait.octets[0] && commencePar(ligne, kRetrait))
            continue;  // a wrong attempt
        const bool termine = premier == kTempsExercice.octets[0] && commencePar(ligne, kTempsExercice);
        if (termine || (premier == kInterrompuApres.octets[0] && commencePar(ligne, kInterrompuApres))) {
            QByteArrayView temps = ligne.sliced(termine ? kTempsExercice.taille : kInterrompuApres.taille);
            if (finitPar(temps, kPoint))
                temps.chop(kPoint.taille);
            const std::optional<qint64> duree = LitDuree(temps);
            // An unreadable time is reported even outside a run, and the run is still reported,
            // with no duration.
            if (!duree)
                lecture.dureeIllisible();
            fermeEchec();
            if (courante) {
                courante->termine = termine;
                courante->duree = duree;
                lecture.partie(*courante);
            }
            fermePartie();
            continue;
        }
        // Only a line starting with a digit can be a start line; one that LitDebutPartie rejects
        // falls through to the checks below.
        if (premier >= '0' && premier <= '9') {
            if (std::optional<PartieDetail> debut = LitDebutPartie(ligne)) {
                fermePartie();  // a run that never ended: its misses still count
                courante = debut;
                // partie goes from -1 to 0 at the first start line, so runs are numbered from 0,
                // those that never end included.
                ++partie;
                continue;
            }
        }
        if (!courante)
            continue;  // the end of a run: its score, its dashes
        if (suiteDeVide) {
            // The answers of an item missed at its first try.
            fermeEchec();
            echecOuvert = true;
            reponsesEchec = ligne;
            continue;
        }
        // Quillhear's item lines: missed at first when their end is not one
        // attempt.
        const qsizetype deuxPoints = ligne.indexOf(kDeuxPoints.enOctets());
        // deuxPoints > 0 keeps out lines whose item would be empty. Example: "chien : chein - ...
        // [5 s - 3 essais]" reports "chien", while "chat : [3 s - 1 essai]" reports nothing.
        if (deuxPoints > 0 && !finitPar(ligne, kUnEssai) && !finitPar(ligne, kUnEssaiDejaTente))
            lecture.itemRate(ligne.first(deuxPoints), partie);
    }
    // At the end of the file a miss still open is reported, but a run with no end line never
    // reaches partie().
    fermePartie();
}

}  // namespace quill::lignes
