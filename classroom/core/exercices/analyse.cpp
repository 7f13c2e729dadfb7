/*
 * Names the mistakes of a typed answer against the closest expected answer. Analyse makes one pair
 * of expected and typed text for each answer, splits both into word and mark tokens (decoupe),
 * aligns them with an edit-cost table (aligne) and keeps the cheapest pair. fautes then turns each
 * step of that alignment that is not equal into a Faute, joining a word cut or two words glued
 * together into one mistake, and hands each replaced word to Classement. Classement tries
 * capitals, grammatical homophones, agreements, accents and sound in that order. It asks the
 * Langue's dictionary and pronunciation when they are present and records in nonDecidees what it
 * could not check without them; LangueEnCache can stand between it and those sources, keeping each
 * answer per word.
 */
#include "exercices/analyse.h"

#include "base/texte.h"
#include "exercices/comparaison.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace quill::analyse {

namespace {

// ---------------------------------------------------------------------------
// Words and marks

struct Jeton {
    // The token's text as it stands in the compared string, hyphens inside a word included.
    QString texte;
    bool ponctuation = false;
    // A blank (or the start, or the end of the text) on each side: a mark's
    // French spacing.
    bool blancAvant = true;
    bool blancApres = true;
    QString compare;  // the form compared: capitals A to Z folded when forgiven
};

// Any code unit up to the space (tabs, line ends, controls), plus the no-break, narrow no-break
// and thin spaces.
bool estBlanc(QChar c)
{
    return c.unicode() <= 32 || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

// The hyphen is not listed: decoupe treats it only at the ends of a word, so "grand-mère" stays
// one word.
bool estPonctuation(QChar c)
{
    switch (c.unicode()) {
    case u'.': case u',': case u';': case u':': case u'!': case u'?': case u'(': case u')': case u'[': case u']':
    case u'"': case u'/': case u'…': case u'«': case u'»': case u'“': case u'”':
    case u'\u2014': case u'\u2013':
        return true;
    default:
        return false;
    }
}

bool estTiret(QChar c) { return c == u'-'; }

// Blanks only separate tokens and are never tokens themselves; each token records whether a blank,
// or an end of the text, touches it on either side.
QList<Jeton> decoupe(const QString &texte)
{
    QList<Jeton> jetons;
    const qsizetype n = texte.size();
    qsizetype i = 0;
    auto ajoute = [&](qsizetype debut, qsizetype fin, bool ponctuation) {
        Jeton j;
        j.texte = texte.mid(debut, fin - debut);
        j.ponctuation = ponctuation;
        j.blancAvant = debut == 0 || estBlanc(texte.at(debut - 1));
        j.blancApres = fin >= n || estBlanc(texte.at(fin));
        jetons << j;
    };
    while (i < n) {
        const QChar c = texte.at(i);
        if (estBlanc(c)) {
            ++i;
            continue;
        }
        if (estPonctuation(c)) {
            // "..." and "?!" runs of one mark are one token.
            qsizetype fin = i + 1;
            // Only repeated dots are merged, so "..." is one token while "?!" gives two.
            while (fin < n && texte.at(fin) == c && c == u'.')
                ++fin;
            ajoute(i, fin, true);
            i = fin;
            continue;
        }
        // A word runs to the next blank or mark; hyphens inside it are kept, while hyphens at
        // either end are peeled off below.
        qsizetype fin = i;
        while (fin < n && !estBlanc(texte.at(fin)) && !estPonctuation(texte.at(fin)))
            ++fin;
        // A dialogue dash glued to a word is a mark of its own.
        qsizetype debut = i;
        while (debut < fin && estTiret(texte.at(debut)))
            ++debut;
        if (debut > i)
            ajoute(i, debut, true);
        qsizetype finMot = fin;
        while (finMot > debut && estTiret(texte.at(finMot - 1)))
            --finMot;
        if (finMot > debut)
            ajoute(debut, finMot, false);
        if (fin > finMot)
            ajoute(finMot, fin, true);
        i = fin;
    }
    return jetons;
}

// Curly single quotes become the straight one, so the two apostrophe shapes compare equal.
QString apostrophesDroites(QString s)
{
    s.replace(u'\u2019', u'\'');
    s.replace(u'\u2018', u'\'');
    return s;
}

// Lower case, every letter (not only A to Z), straight apostrophes.
QString minusculesTout(const QString &s) { return apostrophesDroites(s.toLower()); }

// Splits each letter into its base and its accents (form D), drops the accents and writes out the
// ligatures, so "cœur" gives "coeur" and "é" gives "e".
QString sansAccents(const QString &s)
{
    QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : std::as_const(d)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        switch (c.unicode()) {
        case u'\u0153': r += QLatin1String("oe"); break;
        case u'\u0152': r += QLatin1String("OE"); break;
        case u'æ': r += QLatin1String("ae"); break;
        case u'Æ': r += QLatin1String("AE"); break;
        default: r += c; break;
        }
    }
    return r;
}

// Letters only, for words joined or cut ("grand-mère", "grand mère").
QString lettres(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// Levenshtein distance kept in one row: `diagonale` holds the previous row's value at j - 1. An
// empty side costs the other's length, and "chat" against "chats" gives 1.
int distance(QStringView a, QStringView b)
{
    const qsizetype n = a.size(), m = b.size();
    if (n == 0 || m == 0)
        return int(std::max(n, m));
    std::vector<int> ligne(size_t(m) + 1);
    for (qsizetype j = 0; j <= m; ++j)
        ligne[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        int diagonale = ligne[0];
        ligne[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const int haut = ligne[size_t(j)];
            ligne[size_t(j)] = std::min({haut + 1, ligne[size_t(j) - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = haut;
        }
    }
    return ligne[size_t(m)];
}

// ---------------------------------------------------------------------------
// The grammatical homophones

// Each group holds different words that sound the same; any two of a group
// are a pair. Forms of one word (sais / sait, met / mets) never share a
// group: those are agreements.
const QList<QStringList> &groupes()
{
    // "ces" and "ses", "la" and "là", "mes" and "mais" each sit in two groups, so one word can
    // have partners from both.
    static const QList<QStringList> g = {
        {u"a"_s, u"à"_s},
        {u"as"_s, u"à"_s},
        {u"et"_s, u"est"_s},
        {u"son"_s, u"sont"_s},
        {u"on"_s, u"ont"_s},
        {u"ou"_s, u"où"_s},
        {u"ces"_s, u"ses"_s, u"c'est"_s, u"s'est"_s, u"sait"_s},
        {u"ces"_s, u"ses"_s, u"c'est"_s, u"s'est"_s, u"sais"_s},
        {u"c'était"_s, u"s'était"_s},
        {u"ce"_s, u"se"_s},
        {u"la"_s, u"là"_s, u"l'a"_s},
        {u"la"_s, u"là"_s, u"l'as"_s},
        {u"ma"_s, u"m'a"_s},
        {u"ta"_s, u"t'a"_s},
        {u"sa"_s, u"ça"_s},
        {u"mon"_s, u"m'ont"_s},
        {u"ton"_s, u"t'ont"_s},
        {u"mes"_s, u"mais"_s, u"m'est"_s, u"met"_s},
        {u"mes"_s, u"mais"_s, u"m'est"_s, u"mets"_s},
        {u"leur"_s, u"leurs"_s},
        {u"peu"_s, u"peut"_s},
        {u"peu"_s, u"peux"_s},
        {u"ni"_s, u"n'y"_s},
        {u"si"_s, u"s'y"_s},
        {u"sans"_s, u"s'en"_s, u"c'en"_s},
        {u"dans"_s, u"d'en"_s},
        {u"quand"_s, u"quant"_s, u"qu'en"_s},
        {u"quel"_s, u"qu'elle"_s},
        {u"quelle"_s, u"qu'elle"_s},
        {u"quels"_s, u"qu'elles"_s},
        {u"quelles"_s, u"qu'elles"_s},
        {u"près"_s, u"prêt"_s},
        {u"du"_s, u"dû"_s},
        {u"sur"_s, u"sûr"_s},
        {u"notre"_s, u"nôtre"_s},
        {u"votre"_s, u"vôtre"_s},
    };
    return g;
}

const QSet<std::pair<QString, QString>> &paires()
{
    // Built once, in both orders (a, b and b, a), so a lookup works whichever word comes first;
    // the set drops the pairs that two groups share.
    static const QSet<std::pair<QString, QString>> p = [] {
        QSet<std::pair<QString, QString>> r;
        for (const QStringList &g : groupes())
            for (const QString &a : g)
                for (const QString &b : g)
                    if (a != b)
                        r.insert({a, b});
        return r;
    }();
    return p;
}

// Forms of one word that dictionaries keep under lemmas of their own: the
// pronouns and determiners that agree.
bool accordGrammatical(const QString &a, const QString &b)
{
    static const QList<QStringList> groupes = {
        {u"il"_s, u"ils"_s},
        {u"elle"_s, u"elles"_s},
        {u"ce"_s, u"cet"_s, u"cette"_s, u"ces"_s},
        {u"mon"_s, u"ma"_s, u"mes"_s},
        {u"ton"_s, u"ta"_s, u"tes"_s},
        {u"son"_s, u"sa"_s, u"ses"_s},
        {u"notre"_s, u"nos"_s},
        {u"votre"_s, u"vos"_s},
        {u"le"_s, u"la"_s, u"les"_s},
        {u"un"_s, u"une"_s, u"des"_s},
        {u"au"_s, u"aux"_s},
        {u"tout"_s, u"tous"_s, u"toute"_s, u"toutes"_s},
        {u"celui"_s, u"celle"_s, u"ceux"_s, u"celles"_s},
    };
    for (const QStringList &g : groupes)
        if (g.contains(a) && g.contains(b))
            return true;
    return false;
}

// "c'était" / "s'était": the same word after "c'" and "s'".
bool elisionsHomophones(const QString &a, const QString &b)
{
    const qsizetype ia = a.indexOf(u'\''), ib = b.indexOf(u'\'');
    // The apostrophe must be the second character of both words and what follows it must be the
    // same, at least one character: "c'est" and "s'est" pass, "qu'en" does not.
    if (ia != 1 || ib != 1 || a.mid(2) != b.mid(2) || a.size() < 3)
        return false;
    const QChar pa = a.at(0), pb = b.at(0);
    return (pa == u'c' && pb == u's') || (pa == u's' && pb == u'c');
}

// ---------------------------------------------------------------------------
// Agreement by the endings, when no dictionary tells the lemmas

bool accordParTerminaisons(const QString &a, const QString &b)
{
    // The empty ending is in the set, so a word with an ending added matches the bare word: "chat"
    // and "chats" share "chat" (p = 4), leaving "" and "s".
    static const QSet<QString> terminaisons = {
        QString(), u"s"_s, u"x"_s, u"e"_s, u"es"_s, u"nt"_s, u"ent"_s,
        u"er"_s, u"é"_s, u"ée"_s, u"és"_s, u"ées"_s, u"ez"_s, u"ai"_s, u"ais"_s, u"ait"_s, u"aient"_s,
        u"ons"_s, u"a"_s, u"as"_s, u"i"_s, u"is"_s, u"it"_s, u"ie"_s, u"ies"_s, u"ir"_s,
        u"u"_s, u"us"_s, u"ue"_s, u"ues"_s,
    };
    qsizetype p = 0;
    while (p < a.size() && p < b.size() && a.at(p) == b.at(p))
        ++p;
    // At least two shared leading characters are needed, and identical words are never an
    // agreement.
    if (p < 2 || (a.size() == b.size() && p == a.size()))
        return false;
    const QString fa = a.mid(p), fb = b.mid(p);
    if (terminaisons.contains(fa) && terminaisons.contains(fb))
        return true;
    // cheval / chevaux / chevals, travail / travaux, bijou / bijous
    static const std::pair<const char16_t *, const char16_t *> pluriels[] = {
        {u"aux", u"al"}, {u"aux", u"als"}, {u"aux", u"ail"}, {u"aux", u"ails"}, {u"eaux", u"eaus"},
        {u"oux", u"ous"}, {u"eux", u"eus"},
    };
    // Each plural pair is tried both ways round; "chevaux" and "cheval" end in "aux" and "al" and
    // both chop to "chev", so they agree.
    for (const auto &[x, y] : pluriels)
        for (const auto &[u, v] : {std::pair{&a, &b}, std::pair{&b, &a}})
            if (u->endsWith(QStringView(x)) && v->endsWith(QStringView(y))
                && u->chopped(QStringView(x).size()) == v->chopped(QStringView(y).size()))
                return true;
    return false;
}

// ---------------------------------------------------------------------------
// Naming one word that differs

class Classement
{
public:
    explicit Classement(const Langue &langue) : m_langue(langue) {}

    // Every category that some classification could not verify, gathered over all the words this
    // object has classed.
    Categories nonDecidees;

    // The checks run from the most certain to the least; the first that fits decides, and a word
    // that fits none stays a spelling mistake.
    Faute classe(const QString &attendu, const QString &ecrit)
    {
        Faute f{Categorie::Orthographe, attendu, ecrit, {}};
        const QString a = minusculesTout(attendu), e = minusculesTout(ecrit);
        // Equal once lowered: if the texts also match with apostrophes straightened but not
        // lowered, only an apostrophe shape differed ("l’eau", "l'eau"); otherwise capitals did
        // ("Paris", "paris").
        if (a == e) {
            // Only capitals, or the apostrophe's shape, differ.
            f.categorie = apostrophesDroites(attendu) == apostrophesDroites(ecrit) ? Categorie::Ponctuation
                                                                                   : Categorie::Majuscule;
            return f;
        }
        if (HomophonesGrammaticaux(a, e) || elisionsHomophones(a, e)) {
            f.categorie = Categorie::Homophone;
            return f;
        }
        if (accordGrammatical(a, e)) {
            f.categorie = Categorie::Accord;
            return f;
        }
        // Asked before the accent test because both the accent case and the agreement cases below
        // depend on it.
        const std::optional<bool> lemme = memeLemme(a, e);
        // Without a dictionary, "mange" and "mangé" have no known lemma and their endings "e" and
        // "é" are both listed, so they become an agreement; "cote" and "côté" share only "co", so
        // they stay an accent.
        if (sansAccents(a) == sansAccents(e)) {
            // "mange" for "mangé" is another form of the verb, not an accent
            // forgotten; "coté" for "côté" is another word, and "ecole" none.
            f.categorie = Categorie::Accent;
            if (lemme.value_or(false))
                f.categorie = Categorie::Accord;
            else if (!lemme && accordParTerminaisons(a, e))
                f.categorie = Categorie::Accord;
            // Without a dictionary the agreement was never checked, whichever category was chosen.
            if (!m_langue.lexique)
                f.nonVerifiees.ajoute(Categorie::Accord);
            nonDecidees |= f.nonVerifiees;
            return f;
        }
        // Words that differ beyond accents but share a lemma ("chante", "chantaient") are an
        // agreement.
        if (lemme.value_or(false)) {
            f.categorie = Categorie::Accord;
            return f;
        }
        if (!lemme && accordParTerminaisons(a, e)) {
            f.categorie = Categorie::Accord;
            if (!m_langue.lexique) {
                f.nonVerifiees.ajoute(Categorie::Accord);
                nonDecidees |= f.nonVerifiees;
            }
            return f;
        }
        // Another word that sounds the same: the written word must be a
        // word, or "chantte" would be a homophone of "chante".
        if (m_langue.lexique && m_langue.prononciation) {
            // The written word counts as known as lowered or as typed; a word with no phonemes is
            // never a homophone.
            if (m_langue.lexique->connu(e) || m_langue.lexique->connu(ecrit)) {
                const QString pa = m_langue.prononciation->phonemes(a);
                if (!pa.isEmpty() && pa == m_langue.prononciation->phonemes(e))
                    f.categorie = Categorie::Homophone;
            }
        } else {
            // Homophones need both sources, so without them the category is flagged as not
            // checked.
            f.nonVerifiees.ajoute(Categorie::Homophone);
        }
        if (!m_langue.lexique)
            f.nonVerifiees.ajoute(Categorie::Accord);
        nonDecidees |= f.nonVerifiees;
        return f;
    }

private:
    // Whether both forms share a lemma; nothing when the dictionary is
    // missing or does not know one of them (a name, a word misspelt).
    std::optional<bool> memeLemme(const QString &a, const QString &e)
    {
        // Nothing also when one word has no lemma at all, so an unknown word never proves two
        // words are different.
        if (!m_langue.lexique)
            return std::nullopt;
        const QStringList la = lemmesMinuscules(a), le = lemmesMinuscules(e);
        if (la.isEmpty() || le.isEmpty())
            return std::nullopt;
        for (const QString &l : la)
            if (le.contains(l))
                return true;
        return false;
    }

    QStringList lemmesMinuscules(const QString &mot)
    {
        QStringList r;
        for (const QString &l : m_langue.lexique->lemmes(mot))
            r << minusculesTout(l);
        return r;
    }

    Langue m_langue;
};

// ---------------------------------------------------------------------------
// Alignment

enum class Pas : quint8 { Egal, Remplace, Manque, EnTrop };

struct Etape {
    Pas pas;
    // -1 when the step has no expected token (a word too many); `ecrit` is -1 for a missing word.
    qsizetype attendu = -1;  // index in the expected tokens
    qsizetype ecrit = -1;    // index in the written tokens
};

// The cost of leaving out or adding one token; a full replacement of one word by an unrelated word
// costs at most 1.0, no more than one such step.
constexpr double kCoutManque = 1.0;
constexpr double kInterdit = 1e6;

// Marks must also have the same blanks around them, so "mot :" and "mot:" differ; for words only
// the compared form counts.
bool egaux(const Jeton &a, const Jeton &b)
{
    return a.ponctuation == b.ponctuation && a.compare == b.compare
           && (!a.ponctuation || (a.blancAvant == b.blancAvant && a.blancApres == b.blancApres));
}

// Replacing a word by a word that looks like it costs less than leaving one
// out and adding the other, so that a word misspelt stays in its place;
// a mark is only ever replaced by a mark.
double coutRemplace(const Jeton &a, const Jeton &b)
{
    if (egaux(a, b))
        return 0;
    if (a.ponctuation != b.ponctuation)
        return kInterdit;
    if (a.ponctuation)
        return 0.3;
    // Words are compared lowered and without accents, each edit weighed by the longer length:
    // "chat" against "chats" gives 0.2 + 0.8 * 1/5 = 0.36.
    const QString fa = sansAccents(minusculesTout(a.texte)), fb = sansAccents(minusculesTout(b.texte));
    const qsizetype plusLong = std::max(fa.size(), fb.size());
    const double d = plusLong == 0 ? 0 : double(distance(fa, fb)) / double(plusLong);
    return 0.2 + 0.8 * d;
}

struct Alignement {
    std::vector<Etape> etapes;
    double cout = 0;
};

// Leading and trailing equal tokens are set aside, and only the middle is costed. For "le chat
// dort" against "le chats dort", debut = 1, fin = 1 and the one cell costs min(0.36, 2, 2), which
// gives one Remplace step.
Alignement aligne(const QList<Jeton> &attendus, const QList<Jeton> &ecrits)
{
    Alignement r;
    const qsizetype n = attendus.size(), m = ecrits.size();
    // The same words at both ends need no table.
    qsizetype debut = 0;
    while (debut < n && debut < m && egaux(attendus.at(debut), ecrits.at(debut)))
        ++debut;
    qsizetype fin = 0;
    // The bound n - debut keeps the trailing run from reusing tokens already counted at the start.
    while (fin < n - debut && fin < m - debut && egaux(attendus.at(n - 1 - fin), ecrits.at(m - 1 - fin)))
        ++fin;
    for (qsizetype i = 0; i < debut; ++i)
        r.etapes.push_back({Pas::Egal, i, i});

    const qsizetype ln = n - debut - fin, lm = m - debut - fin;
    const size_t largeur = size_t(lm) + 1;
    std::vector<double> cout((size_t(ln) + 1) * largeur);
    auto c = [&](qsizetype i, qsizetype j) -> double & { return cout[size_t(i) * largeur + size_t(j)]; };
    for (qsizetype i = 0; i <= ln; ++i)
        c(i, 0) = double(i) * kCoutManque;
    for (qsizetype j = 0; j <= lm; ++j)
        c(0, j) = double(j) * kCoutManque;
    for (qsizetype i = 1; i <= ln; ++i)
        for (qsizetype j = 1; j <= lm; ++j)
            c(i, j) = std::min({c(i - 1, j - 1) + coutRemplace(attendus.at(debut + i - 1), ecrits.at(debut + j - 1)),
                                c(i - 1, j) + kCoutManque, c(i, j - 1) + kCoutManque});
    // Only the middle is costed, since equal tokens at the ends cost nothing.
    r.cout = c(ln, lm);

    std::vector<Etape> milieu;
    qsizetype i = ln, j = lm;
    constexpr double epsilon = 1e-9;
    // The walk back from the last cell prefers a replacement, then a missing token, then an added
    // one, so on equal costs a word stays in its place rather than becoming a missing word and an
    // added one.
    while (i > 0 || j > 0) {
        const qsizetype ia = debut + i - 1, je = debut + j - 1;
        if (i > 0 && j > 0) {
            const double remplace = coutRemplace(attendus.at(ia), ecrits.at(je));
            // The epsilon absorbs rounding in the summed costs; a word-for-mark replacement is
            // never taken.
            if (std::abs(c(i, j) - (c(i - 1, j - 1) + remplace)) < epsilon && remplace < kInterdit) {
                milieu.push_back({remplace == 0 ? Pas::Egal : Pas::Remplace, ia, je});
                --i;
                --j;
                continue;
            }
        }
        if (i > 0 && std::abs(c(i, j) - (c(i - 1, j) + kCoutManque)) < epsilon) {
            milieu.push_back({Pas::Manque, ia, -1});
            --i;
            continue;
        }
        // Reached only when j > 0, since a cell with i > 0 and j == 0 always matches the missing
        // step above.
        milieu.push_back({Pas::EnTrop, -1, je});
        --j;
    }
    // The middle was gathered from the end, so it is reversed before the trailing equal steps
    // follow with their indices in the full lists.
    r.etapes.insert(r.etapes.end(), milieu.rbegin(), milieu.rend());
    for (qsizetype k = fin; k > 0; --k)
        r.etapes.push_back({Pas::Egal, n - k, m - k});
    return r;
}

QList<Jeton> jetonsCompares(const QString &texte, bool majuscules)
{
    QList<Jeton> jetons = decoupe(texte);
    // When capitals are forgiven the compared form is lowered; otherwise it is the text as typed.
    for (Jeton &j : jetons)
        j.compare = majuscules ? texte::minuscules(j.texte) : j.texte;
    return jetons;
}

// ---------------------------------------------------------------------------
// The mistakes of an alignment

// Two steps that together replace one word by two, or two by one, whose
// letters are the same.
std::optional<Faute> coupeOuJoint(const QList<Jeton> &attendus, const QList<Jeton> &ecrits, const Etape &a,
                                  const Etape &b)
{
    QList<qsizetype> ia, ie;
    for (const Etape *e : {&a, &b}) {
        if (e->attendu >= 0)
            ia << e->attendu;
        if (e->ecrit >= 0)
            ie << e->ecrit;
    }
    // Exactly three tokens, with both sides present: two expected and one written, or one expected
    // and two written.
    if (ia.size() + ie.size() != 3 || ia.isEmpty() || ie.isEmpty())
        return std::nullopt;
    std::sort(ia.begin(), ia.end());
    std::sort(ie.begin(), ie.end());
    // The two tokens on the same side must follow each other.
    if ((ia.size() == 2 && ia[1] != ia[0] + 1) || (ie.size() == 2 && ie[1] != ie[0] + 1))
        return std::nullopt;
    QStringList ta, te;
    for (const qsizetype i : ia) {
        if (attendus.at(i).ponctuation)
            return std::nullopt;
        ta << attendus.at(i).texte;
    }
    for (const qsizetype i : ie) {
        if (ecrits.at(i).ponctuation)
            return std::nullopt;
        te << ecrits.at(i).texte;
    }
    const QString attendu = ta.join(u' '), ecrit = te.join(u' ');
    // "parce que" against "parceque", or "grand-mère" against "grand mère", match once lowered,
    // unaccented and kept to letters and digits, and give one spelling mistake.
    if (lettres(sansAccents(minusculesTout(attendu))) != lettres(sansAccents(minusculesTout(ecrit))))
        return std::nullopt;
    return Faute{Categorie::Orthographe, attendu, ecrit, {}};
}

// The steps are read in order; a pair of steps that cuts or joins words takes both steps.
QList<Faute> fautes(const QList<Jeton> &attendus, const QList<Jeton> &ecrits, const std::vector<Etape> &etapes,
                    Classement &classement)
{
    QList<Faute> r;
    for (size_t k = 0; k < etapes.size(); ++k) {
        const Etape &e = etapes[k];
        if (e.pas == Pas::Egal)
            continue;
        // A word cut in two or two words joined ("grand mère", "parceque"):
        // one spelling mistake, not a word missing or added.
        if (k + 1 < etapes.size() && e.pas != Pas::Egal && etapes[k + 1].pas != Pas::Egal) {
            // Only the step right after is tried, so a cut or a join must come out of the
            // alignment as two adjacent steps.
            if (const std::optional<Faute> f = coupeOuJoint(attendus, ecrits, e, etapes[k + 1])) {
                r << *f;
                ++k;
                continue;
            }
        }
        switch (e.pas) {
        case Pas::Egal:
            break;
        case Pas::Manque: {
            const Jeton &j = attendus.at(e.attendu);
            // A missing mark is a punctuation mistake, not a missing word.
            r << Faute{j.ponctuation ? Categorie::Ponctuation : Categorie::MotManquant, j.texte, QString(), {}};
            break;
        }
        case Pas::EnTrop: {
            const Jeton &j = ecrits.at(e.ecrit);
            r << Faute{j.ponctuation ? Categorie::Ponctuation : Categorie::MotEnTrop, QString(), j.texte, {}};
            break;
        }
        case Pas::Remplace: {
            const Jeton &a = attendus.at(e.attendu), &b = ecrits.at(e.ecrit);
            // A mark replaced by another mark is a punctuation mistake.
            if (a.ponctuation)
                r << Faute{Categorie::Ponctuation, a.texte, b.texte, {}};
            else
                r << classement.classe(a.texte, b.texte);
            break;
        }
        }
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------

bool HomophonesGrammaticaux(const QString &a, const QString &b)
{
    // Both words are lowered and their apostrophes straightened before the lookup, so capitals and
    // apostrophe shapes do not matter.
    return paires().contains({minusculesTout(a), minusculesTout(b)});
}

// Gathers every other word of every group holding this one, each once: "ces" gives "ses", "c'est",
// "s'est", "sait", "sais".
QStringList PartenairesGrammaticaux(const QString &mot)
{
    const QString m = minusculesTout(mot);
    QStringList r;
    for (const QStringList &g : groupes())
        if (g.contains(m))
            for (const QString &autre : g)
                if (autre != m && !r.contains(autre))
                    r << autre;
    return r;
}

// Marks and dialogue dashes are not counted: "— Grand-mère !" counts 1.
int CompteMots(const QString &texte)
{
    int n = 0;
    for (const Jeton &j : decoupe(texte))
        if (!j.ponctuation)
            ++n;
    return n;
}

Resultat Analyse(const QStringList &reponses, const QString &essai, const Pardons &pardons, const Langue &langue)
{
    // The texts as the verdict compared them, one pair for each answer.
    struct Candidat {
        QString reponse;
        QString modele;
        QString tape;
    };
    QList<Candidat> candidats;
    auto ajoute = [&](const QString &reponse) {
        // With `adapte`, each candidate compares the texts AdapteTextes returns for the answer and
        // the typed text, while `reponse` keeps the answer itself.
        if (pardons.adapte) {
            const TextesAdaptes t = AdapteTextes(reponse, essai, !pardons.espaces);
            candidats << Candidat{reponse, t.modele, t.tape};
        } else {
            candidats << Candidat{reponse, reponse, essai};
        }
    };
    for (const QString &r : reponses)
        ajoute(r);
    // In word mode each word of an answer with several words is also a candidate, after all the
    // whole answers.
    if (pardons.modeMot)
        for (const QString &r : reponses) {
            const QStringList mots = DecoupeMots(r);
            if (mots.size() > 1)
                for (const QString &m : mots)
                    ajoute(m);
        }
    // With no answer, the expected text is empty and every typed token comes out as added.
    if (candidats.isEmpty())
        candidats << Candidat{QString(), QString(), essai};

    // The closest answer: the one whose alignment costs least.
    qsizetype meilleur = -1;
    Alignement alignement;
    QList<Jeton> attendus, ecrits;
    for (qsizetype k = 0; k < candidats.size(); ++k) {
        QList<Jeton> a = jetonsCompares(candidats.at(k).modele, pardons.majuscules);
        QList<Jeton> e = jetonsCompares(candidats.at(k).tape, pardons.majuscules);
        Alignement al = aligne(a, e);
        // A strictly lower cost is needed, so on a tie the earlier candidate wins: a whole answer
        // before its words.
        if (meilleur < 0 || al.cout < alignement.cout) {
            meilleur = k;
            alignement = std::move(al);
            attendus = std::move(a);
            ecrits = std::move(e);
        }
    }

    Resultat r;
    r.reponse = candidats.at(meilleur).reponse;
    for (const Jeton &j : attendus)
        r.motsAttendus += j.ponctuation ? 0 : 1;
    for (const Jeton &j : ecrits)
        r.motsEcrits += j.ponctuation ? 0 : 1;
    Classement classement(langue);
    r.fautes = fautes(attendus, ecrits, alignement.etapes, classement);
    r.nonDecidees = classement.nonDecidees;
    // The alignment found nothing although the verdict refused the answer: the texts are compared
    // after texte::rogne, lowered when capitals are forgiven, and any difference left is reported
    // as one punctuation mistake on the whole texts.
    if (r.fautes.isEmpty()) {
        // The words and marks agree but the verdict did not: blanks
        // between words (the blanks rule on).
        const Candidat &c = candidats.at(meilleur);
        const QString m = pardons.majuscules ? texte::minuscules(c.modele) : c.modele;
        const QString t = pardons.majuscules ? texte::minuscules(c.tape) : c.tape;
        if (texte::rogne(m) != texte::rogne(t))
            r.fautes << Faute{Categorie::Ponctuation, texte::rogne(c.modele), texte::rogne(c.tape), {}};
    }
    return r;
}

// ---------------------------------------------------------------------------
// LangueEnCache

void LangueEnCache::change(const Langue &source)
{
    // A new source makes every cached answer stale, so all three caches are emptied.
    m_source = source;
    m_phonemes.clear();
    m_lemmes.clear();
    m_connus.clear();
}

Langue LangueEnCache::langue()
{
    // The returned Langue points at this object for each source it has, so classification calls
    // come through the caches below; a missing source stays null.
    return {m_source.prononciation ? this : nullptr, m_source.lexique ? this : nullptr};
}

QString LangueEnCache::phonemes(const QString &mot)
{
    if (!m_source.prononciation)
        return {};
    // The first query of a word asks the source and stores the answer; later queries reuse it
    // until change().
    auto it = m_phonemes.constFind(mot);
    if (it == m_phonemes.cend())
        it = m_phonemes.insert(mot, m_source.prononciation->phonemes(mot));
    return *it;
}

QStringList LangueEnCache::lemmes(const QString &mot)
{
    if (!m_source.lexique)
        return {};
    auto it = m_lemmes.constFind(mot);
    if (it == m_lemmes.cend())
        it = m_lemmes.insert(mot, m_source.lexique->lemmes(mot));
    return *it;
}

bool LangueEnCache::connu(const QString &mot)
{
    if (!m_source.lexique)
        return false;
    auto it = m_connus.constFind(mot);
    if (it == m_connus.cend())
        it = m_connus.insert(mot, m_source.lexique->connu(mot));
    return *it;
}

}  // namespace quill::analyse
