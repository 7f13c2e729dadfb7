/*
 * Checks a pupil's typed text against accepted answers written as one text split on "|".
 * AdapteTextes first flattens both texts to one line, straightens the typed apostrophes, makes the
 * typed "oe" follow the answer's spelling and, when blanks are not respected, strips the blanks
 * around punctuation. CompareReponse then tests each answer whole, as a set of words or word by
 * word, depending on the rules. Beside the verdict, LongueurSurlignee gives how many leading typed
 * characters match an answer, so the correct start can be shown.
 */
#include "exercices/comparaison.h"

#include "base/texte.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace quill {
namespace {

// Opens a word in DecoupeMots that may hold blanks; the word runs to the next lone quote.
constexpr QChar guillemet = u'"';

// Text under the capitals rule, trimmed.
QString formeComparee(const QString &s, bool respectMajuscules)
{
    const QString r = texte::rogne(s);
    return respectMajuscules ? r : texte::minuscules(r);
}

bool memeCaractere(QChar a, QChar b, bool respectMajuscules)
{
    if (a == b)
        return true;
    if (respectMajuscules)
        return false;
    return texte::minuscule(a) == texte::minuscule(b);
}

// Every code point up to 32 separates words, which covers the space, tabs and line breaks but not
// a non-breaking space.
bool estSeparateur(QChar c) { return c.unicode() <= 32; }

// Duplicates collapse, so "le le chat" and "le chat chat" both give {le, chat}.
QSet<QString> ensembleDeMots(const QStringList &mots, bool respectMajuscules)
{
    QSet<QString> r;
    r.reserve(mots.size());
    for (const QString &m : mots)
        r.insert(formeComparee(m, respectMajuscules));
    return r;
}

}  // namespace

QString SaisieSurUneLigne(const QString &saisie)
{
    QString r = saisie;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // one break, one blank
    // Tabs, "\n" and the other control characters become blanks too, so only the "\r\n" step
    // changes the length.
    for (QChar &c : r) {
        const QChar::Category genre = c.category();
        if (genre == QChar::Other_Control || genre == QChar::Separator_Line || genre == QChar::Separator_Paragraph)
            c = u' ';
    }
    return r;
}

QString NormaliseTypographie(const QString &texte)
{
    // Order matters: "a , b" becomes "a ,b" at the ", " step and then "a,b" at the " ," step.
    static const std::array<std::pair<QLatin1String, QLatin1String>, 20> table = {{
        {QLatin1String(", "), QLatin1String(",")},
        {QLatin1String(" ,"), QLatin1String(",")},
        {QLatin1String(" ."), QLatin1String(".")},
        {QLatin1String(". "), QLatin1String(".")},
        {QLatin1String("! "), QLatin1String("!")},
        {QLatin1String(" !"), QLatin1String("!")},
        {QLatin1String("? "), QLatin1String("?")},
        {QLatin1String(" ?"), QLatin1String("?")},
        {QLatin1String("... "), QLatin1String("...")},
        {QLatin1String(" ..."), QLatin1String("...")},
        {QLatin1String("( "), QLatin1String("(")},
        {QLatin1String(" ("), QLatin1String("(")},
        {QLatin1String(") "), QLatin1String(")")},
        {QLatin1String(" )"), QLatin1String(")")},
        {QLatin1String("' "), QLatin1String("'")},
        {QLatin1String(" '"), QLatin1String("'")},
        {QLatin1String("\" "), QLatin1String("\"")},
        {QLatin1String(" \""), QLatin1String("\"")},
        {QLatin1String("( "), QLatin1String("(")},
        {QLatin1String(" ("), QLatin1String("(")},
    }};
    QString r = texte;
    // QString::replace scans left to right and never goes back over what it
    // has put in: each step runs exactly once.
    for (const auto &[avant, apres] : table)
        r.replace(avant, apres, Qt::CaseSensitive);
    return r;
}

// Quoted words keep their blanks: a "b c"d gives the three words a, b c and d. A quote left open
// takes the rest of the text as one word.
QStringList DecoupeMots(const QString &texte)
{
    QStringList mots;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && estSeparateur(texte.at(i)))
            ++i;
        if (i >= n)
            break;
        QString mot;
        if (texte.at(i) == guillemet) {
            ++i;
            while (i < n) {
                if (texte.at(i) == guillemet) {
                    // Two quotes in a row inside a quoted word stand for one quote in the word.
                    if (i + 1 < n && texte.at(i + 1) == guillemet) {
                        mot += guillemet;
                        i += 2;
                        continue;
                    }
                    ++i;  // the closing quote; the next word may follow at once
                    break;
                }
                mot += texte.at(i);
                ++i;
            }
        } else {
            const qsizetype debut = i;
            while (i < n && !estSeparateur(texte.at(i)))
                ++i;
            // A word that does not start with a quote runs to the next separator, so a quote
            // inside it stays part of the word.
            mot = texte.mid(debut, i - debut);
        }
        mots << mot;
    }
    return mots;
}

// Three tests in turn: the whole trimmed texts, then the same word count with the same set of
// words (permute mode), then the typed text against any single word of the answer (word mode).
bool CompareReponse(const QString &reponse, const QString &saisie, const ReglesComparaison &regles)
{
    const bool maj = regles.RespectMajuscules;
    const QString saisieComparee = formeComparee(saisie, maj);
    if (saisieComparee == formeComparee(reponse, maj))
        return true;

    if (regles.ModePermute) {
        const QStringList motsReponse = DecoupeMots(reponse);
        const QStringList motsSaisie = DecoupeMots(saisie);
        // Each word of one must be a word of the other; repeats are not counted.
        if (motsReponse.size() == motsSaisie.size()
            && ensembleDeMots(motsReponse, maj) == ensembleDeMots(motsSaisie, maj))
            return true;
    }

    if (regles.ModeMot) {
        const QStringList motsReponse = DecoupeMots(reponse);
        for (const QString &mot : motsReponse)
            if (formeComparee(mot, maj) == saisieComparee)
                return true;
    }
    return false;
}

// For the model "le chat" and the typed "le c", "l", "e" and the blank count, since the model has
// a blank after "e" too. The final "c" does not count, because the model goes on, so the result is
// 3. Typing the whole "le chat" gives 7.
int LongueurDebutJuste(const QString &modele, const QString &saisie, bool respectMajuscules)
{
    const qsizetype fin = std::min(modele.size(), saisie.size());
    int compte = 0;
    for (qsizetype k = 0; k < fin; ++k) {
        if (!memeCaractere(modele.at(k), saisie.at(k), respectMajuscules))
            break;
        const bool dernierDeLaSaisie = k == saisie.size() - 1;
        if (dernierDeLaSaisie && modele.size() > saisie.size())
            break;  // typing stopped inside the answer: the last character is not counted
        // A true dernierDeLaSaisie skips the read of saisie.at(k + 1), which would be past the
        // end.
        if (dernierDeLaSaisie || saisie.at(k + 1) != u' ') {
            ++compte;
            continue;
        }
        // A blank follows in the typed text: the answer must have one there too.
        if (k + 1 < modele.size() && modele.at(k + 1) == u' ')
            ++compte;
        else
            break;
    }
    return compte;
}

int LongueurSurlignee(const QString &reponsesCourantes, const QString &saisie, bool respectMajuscules)
{
    int meilleure = 0;
    // The whole list is trimmed before the split, and the answer with the longest correct start
    // wins.
    const QStringList reponses = texte::rogne(reponsesCourantes).split(u'|');
    for (const QString &r : reponses)
        meilleure = std::max(meilleure, LongueurDebutJuste(r, saisie, respectMajuscules));
    return meilleure;
}

QString SuitOeDeLaReponse(const QString &reponse, const QString &saisie)
{
    static const QString oeLie = QStringLiteral("œ");
    static const QString oe = QStringLiteral("oe");
    QString r = saisie;
    if (reponse.contains(oeLie))
        r.replace(oe, oeLie);
    // When the answer holds both spellings, this step undoes the first one and the typed text ends
    // with "oe" throughout.
    if (reponse.contains(oe))
        r.replace(oeLie, oe);
    return r;
}

TextesAdaptes AdapteTextes(const QString &modele, const QString &saisie, bool respectEspaces)
{
    // The typing area follows the model's spelling of "œ".
    TextesAdaptes t{SaisieSurUneLigne(modele), QString(), QString()};
    t.saisie = SuitOeDeLaReponse(t.modele, SaisieSurUneLigne(saisie));

    // The typing area gets straight apostrophes, and the text judged is that
    // text: a pupil whose keyboard types "’" is judged at once as if it had
    // typed "'", and the same text validated again gets the same verdict.
    t.saisie.replace(u'‘', u'\'');
    t.saisie.replace(u'’', u'\'');
    // tape is copied before any blank normalisation, so saisie, the text shown back, keeps the
    // pupil's blanks while tape is the one judged.
    t.tape = t.saisie;
    if (!respectEspaces) {
        t.modele = NormaliseTypographie(t.modele);
        t.tape = NormaliseTypographie(t.tape);
    }
    t.modele.replace(u'‘', u'\'');
    t.modele.replace(u'’', u'\'');
    return t;
}

Verdict VerifieReponse(const QString &reponsesCourantes, const QString &saisie, const ReglesComparaison &regles)
{
    const TextesAdaptes t = AdapteTextes(reponsesCourantes, saisie, regles.RespectEspaces);
    Verdict v;
    v.saisie = t.saisie;
    // The split happens after adaptation, so each accepted answer has already had its blanks
    // normalised and its apostrophes straightened.
    const QStringList acceptees = t.modele.split(u'|');
    v.juste = std::any_of(acceptees.cbegin(), acceptees.cend(),
                          [&](const QString &r) { return CompareReponse(r, t.tape, regles); });
    // The correct start is measured on the answers flattened to one line but otherwise as written,
    // against the text shown to the pupil.
    v.longueurSurlignee = LongueurSurlignee(SaisieSurUneLigne(reponsesCourantes), v.saisie, regles.RespectMajuscules);
    return v;
}

// Only one expected text: there is no "|" split, permute mode, word mode or highlight length here.
Verdict VerifieParties(const QString &attendu, const QString &saisie, bool respectMajuscules, bool respectEspaces)
{
    const TextesAdaptes t = AdapteTextes(attendu, saisie, respectEspaces);
    Verdict v;
    v.saisie = t.saisie;
    v.juste = formeComparee(t.tape, respectMajuscules) == formeComparee(t.modele, respectMajuscules);
    return v;
}

}  // namespace quill
