/*
 * Tests analyse::Analyse, which compares an attempt with the closest accepted answer and names
 * each differing word with a Categorie, following what Pardons forgives. The rules consult a
 * Langue that may hold a pronunciation and a dictionary. The first half uses small fakes that
 * record each word they are asked about, or no libraries at all, in which case the result lists
 * the categories it could not decide; LangueEnCache wraps a Langue so each word is asked once. The
 * second half runs real pupils' dictations through espeak-ng and hunspell and is skipped when
 * either is unavailable.
 */
#include "exercices/analyse.h"

#include "ui/modules/lexiquehunspell.h"
#include "ui/modules/syntheseespeak.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

using namespace quill;
using namespace quill::analyse;

namespace {

using C = Categorie;

// One expected mistake: category, expected text and written text, with an empty side for a missing
// or extra word.
struct Attendue {
    Categorie categorie;
    const char16_t *attendu;
    const char16_t *ecrit;
};

QString txt(const char16_t *s) { return QString::fromUtf16(s); }

// Renders mistakes as name [expected / written], joined by commas, for the failure message.
std::string decrit(const QList<Faute> &fautes)
{
    QStringList r;
    for (const Faute &f : fautes)
        r << nom(f.categorie) + QStringLiteral(" [") + f.attendu + QStringLiteral(" / ") + f.ecrit + u']';
    return r.join(QStringLiteral(", ")).toStdString();
}

// Compares whole lists in order after clearing each obtained nonVerifiees, so only the category
// and both texts are checked; the unverified flags are tested on their own.
void verifie(const QList<Faute> &obtenues, const QList<Attendue> &attendues, const QString &contexte)
{
    QList<Faute> voulues;
    for (const Attendue &a : attendues)
        voulues << Faute{a.categorie, txt(a.attendu), txt(a.ecrit), {}};
    QList<Faute> sansDrapeaux = obtenues;
    for (Faute &f : sansDrapeaux)
        f.nonVerifiees = {};
    EXPECT_EQ(sansDrapeaux, voulues) << contexte.toStdString() << "\n  obtenu : " << decrit(obtenues)
                                     << "\n  voulu  : " << decrit(voulues);
}

// A dictionary and a pronunciation of a handful of words, for the rules.
class FauxLexique : public Lexique
{
public:
    // Each word maps to its lemmas; a word absent here gets an empty list, as a misspelling gets
    // from the real dictionary.
    QHash<QString, QStringList> formes{
        {u"petit"_s, {u"petit"_s}}, {u"petits"_s, {u"petit"_s}},
        {u"chante"_s, {u"chanter"_s}}, {u"chantent"_s, {u"chanter"_s}},
        {u"mangé"_s, {u"manger"_s}}, {u"manger"_s, {u"manger"_s}}, {u"mange"_s, {u"manger"_s}},
        {u"vert"_s, {u"vert"_s}}, {u"verre"_s, {u"verre"_s}}, {u"vers"_s, {u"vers"_s, u"ver"_s}},
        {u"ver"_s, {u"ver"_s}}, {u"côté"_s, {u"côté"_s}}, {u"coté"_s, {u"coter"_s}},
        {u"chat"_s, {u"chat"_s}}, {u"chats"_s, {u"chat"_s}},
    };
    // Every word asked, in order, for the cache test.
    QStringList demandes;
    QStringList lemmes(const QString &mot) override
    {
        demandes << mot;
        return formes.value(mot);
    }
};

class FaussePrononciation : public Prononciation
{
public:
    // vert, verre, vers and ver share one sound, as do chante and the misspelling chantte; an
    // absent word gets an empty string.
    QHash<QString, QString> sons{
        {u"vert"_s, u"vEr"_s}, {u"verre"_s, u"vEr"_s}, {u"vers"_s, u"vEr"_s}, {u"ver"_s, u"vEr"_s},
        {u"chante"_s, u"SA~t"_s}, {u"chantte"_s, u"SA~t"_s}, {u"mangé"_s, u"mA~Ze"_s},
        {u"manger"_s, u"mA~Ze"_s},
    };
    QStringList demandes;
    QString phonemes(const QString &mot) override
    {
        demandes << mot;
        return sons.value(mot);
    }
};

}  // namespace

// How each differing word is named, one rule at a time, with a small
// dictionary and pronunciation.
TEST(Analyse, EachRuleNamesOneWord)
{
    FauxLexique lexique;
    FaussePrononciation prononciation;
    // The pronunciation comes first and the dictionary second.
    const Langue langue{&prononciation, &lexique};
    struct Cas {
        const char16_t *reponse;
        const char16_t *essai;
        QList<Attendue> fautes;
    };
    // vert for verre is a homophone because both are words that sound alike. chantte is not a
    // word, so it is a spelling mistake, and a split or joined group is one spelling mistake over
    // the whole group.
    const QList<Cas> cas = {
        {u"le chat", u"le chat.", {{C::Ponctuation, u"", u"."}}},
        {u"le petit chat", u"le petits chat", {{C::Accord, u"petit", u"petits"}}},
        {u"ils chantent", u"ils chante", {{C::Accord, u"chantent", u"chante"}}},
        {u"il a mangé", u"il a manger", {{C::Accord, u"mangé", u"manger"}}},
        // Another form of the verb that only lacks its accent is an agreement...
        {u"il a mangé", u"il a mange", {{C::Accord, u"mangé", u"mange"}}},
        // ...another word is an accent.
        {u"à côté", u"à coté", {{C::Accent, u"côté", u"coté"}}},
        {u"un verre", u"un vert", {{C::Homophone, u"verre", u"vert"}}},
        // Not a word: a spelling mistake, however it sounds.
        {u"il chante", u"il chantte", {{C::Orthographe, u"chante", u"chantte"}}},
        {u"sur le lit", u"sur lit", {{C::MotManquant, u"le", u""}}},
        {u"sur le lit", u"sur le le lit", {{C::MotEnTrop, u"", u"le"}}},
        {u"ma grand-mère", u"ma grand mère", {{C::Orthographe, u"grand-mère", u"grand mère"}}},
        {u"parce que", u"parceque", {{C::Orthographe, u"parce que", u"parceque"}}},
        {u"l'arbre", u"l’arbre", {}},  // the verdict straightens apostrophes
    };
    for (const Cas &c : cas) {
        const Resultat r = Analyse({txt(c.reponse)}, txt(c.essai), Pardons{}, langue);
        verifie(r.fautes, c.fautes, txt(c.reponse) + QStringLiteral(" / ") + txt(c.essai));
        // With both sources present every category could be decided.
        EXPECT_TRUE(r.nonDecidees.vide());
    }
}

// What the verdict forgives is never a mistake; what it does not forgive is.
TEST(Analyse, FollowsWhatTheVerdictForgives)
{
    // A default Langue has neither library.
    const Langue aucune;
    // Capitals A to Z folded, blanks around punctuation normalised.
    EXPECT_TRUE(Analyse({u"Il pleut, Léa."_s}, u"il pleut ,léa ."_s, Pardons{}, aucune).fautes.isEmpty());
    // "É" is not among A to Z: the verdict sees it, so does the analysis.
    verifie(Analyse({u"École"_s}, u"école"_s, Pardons{}, aucune).fautes, {{C::Majuscule, u"École", u"école"}},
            u"École"_s);
    // With capitals and blanks no longer forgiven, the small il and both marks with a misplaced
    // blank become mistakes.
    Pardons stricts;
    stricts.majuscules = false;
    stricts.espaces = false;
    verifie(Analyse({u"Il pleut, Léa."_s}, u"il pleut ,Léa ."_s, stricts, aucune).fautes,
            {{C::Majuscule, u"Il", u"il"}, {C::Ponctuation, u",", u","}, {C::Ponctuation, u".", u"."}},
            u"stricts"_s);
    // French spacing, kept by the normalisation for ":".
    verifie(Analyse({u"Il dit : oui"_s}, u"Il dit: oui"_s, Pardons{}, aucune).fautes,
            {{C::Ponctuation, u":", u":"}}, u"deux-points"_s);
    // Quillhear compares what is typed: a curly apostrophe is a mark of its own.
    Pardons dictee;
    // The dictation setting turns off adapte and the blanks pardon, so the curly apostrophe is a
    // punctuation mistake over the whole word.
    dictee.adapte = false;
    dictee.espaces = false;
    verifie(Analyse({u"l'ours"_s}, u"l’ours"_s, dictee, aucune).fautes,
            {{C::Ponctuation, u"l'ours", u"l’ours"}}, u"apostrophe"_s);
    // Two blanks between words, with the blanks rule on.
    verifie(Analyse({u"le chat"_s}, u"le  chat"_s, stricts, aucune).fautes,
            {{C::Ponctuation, u"le chat", u"le  chat"}}, u"blancs"_s);
}

// The closest accepted answer is the one compared; MOT mode adds each word.
TEST(Analyse, ComparesWithTheClosestAnswer)
{
    const Langue aucune;
    // vingts is nearer to vingt than to 20, so vingt is compared and one mistake is found.
    const Resultat r = Analyse({u"vingt"_s, u"20"_s}, u"vingts"_s, Pardons{}, aucune);
    EXPECT_EQ(r.reponse, u"vingt"_s);
    EXPECT_EQ(r.fautes.size(), 1);
    Pardons mot;
    // In word mode the attempt is compared with the closest single word of the answer, here chien.
    mot.modeMot = true;
    const Resultat m = Analyse({u"un petit chien"_s}, u"chiens"_s, mot, aucune);
    EXPECT_EQ(m.reponse, u"chien"_s);
    EXPECT_EQ(m.motsAttendus, 1);
    EXPECT_EQ(m.motsEcrits, 1);
}

// A word left out in the middle leaves every later word in its place, even
// in a long sentence with other mistakes after it.
TEST(Analyse, AWordLeftOutShiftsNothing)
{
    const Langue aucune;
    const Resultat r = Analyse({u"Le chien de mon voisin aboie toute la nuit quand la lune se lève."_s},
                               u"Le chien de voisin aboie toute la nuit quand la lune se leve."_s, Pardons{}, aucune);
    verifie(r.fautes, {{C::MotManquant, u"mon", u""}, {C::Accent, u"lève", u"leve"}}, u"voisin"_s);
    // Fourteen words are expected and thirteen written, and lève still lines up, so only its
    // accent is found.
    EXPECT_EQ(r.motsAttendus, 14);
    EXPECT_EQ(r.motsEcrits, 13);
}

// Without a dictionary or a pronunciation: the list of grammatical
// homophones and the endings still decide, and the analysis says what it
// could not.
TEST(Analyse, WithoutLibrariesFallsBackAndSaysSo)
{
    const Langue aucune;
    const Resultat r = Analyse({u"Les petits chats sont à côté de la porte."_s},
                               u"Les petit chats son a coté de la porte"_s, Pardons{}, aucune);
    // The homophone list and the endings still name each mistake.
    verifie(r.fautes,
            {{C::Accord, u"petits", u"petit"}, {C::Homophone, u"sont", u"son"}, {C::Homophone, u"à", u"a"},
             {C::Accent, u"côté", u"coté"}, {C::Ponctuation, u".", u""}},
            u"sans bibliothèques"_s);
    // Accord stays undecided because petit was judged by its ending alone.
    EXPECT_TRUE(r.nonDecidees.contient(C::Accord));
    EXPECT_TRUE(r.fautes.at(0).nonVerifiees.contient(C::Accord));  // told by its ending
    EXPECT_TRUE(r.fautes.at(1).nonVerifiees.vide());               // the list decides

    const Resultat v = Analyse({u"un verre"_s}, u"un vert"_s, Pardons{}, aucune);
    // Without libraries, vert for verre is a spelling mistake flagged as a possible homophone; the
    // undecided categories read "homophone, accord".
    verifie(v.fautes, {{C::Orthographe, u"verre", u"vert"}}, u"verre"_s);
    EXPECT_TRUE(v.fautes.at(0).nonVerifiees.contient(C::Homophone));
    EXPECT_EQ(v.nonDecidees.noms(), u"homophone, accord"_s);

    // A pronunciation without a dictionary cannot tell a word from a misspelling.
    FaussePrononciation prononciation;
    // A pronunciation with no dictionary.
    const Resultat p = Analyse({u"un verre"_s}, u"un vert"_s, Pardons{}, Langue{&prononciation, nullptr});
    EXPECT_EQ(p.fautes.at(0).categorie, C::Orthographe);
    EXPECT_TRUE(p.nonDecidees.contient(C::Homophone));
}

TEST(Analyse, TheCacheAsksEachWordOnce)
{
    FauxLexique lexique;
    FaussePrononciation prononciation;
    LangueEnCache cache({&prononciation, &lexique});
    std::ignore = Analyse({u"un verre"_s}, u"un vert"_s, Pardons{}, cache.langue());
    // Copies of what each fake was asked during the first analysis through the cache.
    const QStringList prononces = prononciation.demandes, cherches = lexique.demandes;
    // vert reached the pronunciation once.
    EXPECT_EQ(prononces.count(u"vert"_s), 1);
    // Three more identical analyses ask neither fake anything new.
    for (int i = 0; i < 3; ++i)
        std::ignore = Analyse({u"un verre"_s}, u"un vert"_s, Pardons{}, cache.langue());
    EXPECT_EQ(prononciation.demandes, prononces);
    EXPECT_EQ(lexique.demandes, cherches);
    // A default cache holds no dictionary.
    EXPECT_EQ(LangueEnCache().langue().lexique, nullptr);
}

TEST(Analyse, CategoryWordsReadBack)
{
    // Each category's name reads back as that same category.
    for (const Categorie c : kCategories)
        EXPECT_EQ(categorieDeNom(nom(c)), c);
    EXPECT_EQ(categorieDeNom(u"faute"), std::nullopt);
    // The capital C'est still matches ses, while two forms of one verb do not count.
    EXPECT_TRUE(HomophonesGrammaticaux(u"C'est"_s, u"ses"_s));
    EXPECT_FALSE(HomophonesGrammaticaux(u"sais"_s, u"sait"_s));  // two forms of one verb
    // Lists the grammatical homophones of a word, here where for ou.
    EXPECT_EQ(PartenairesGrammaticaux(u"ou"_s), QStringList{u"où"_s});
}

// ---------------------------------------------------------------------------
// Real attempts with espeak-ng and hunspell-fr

namespace {

// Starts the real espeak-ng pronunciation and hunspell dictionary and records why either cannot be
// used; the cache is given both in any case.
struct Bibliotheques {
    std::unique_ptr<PrononciationEspeak> prononciation = std::make_unique<PrononciationEspeak>();
    std::unique_ptr<LexiqueHunspell> lexique = std::make_unique<LexiqueHunspell>();
    LangueEnCache cache;
    QString absente;
    Bibliotheques()
    {
        if (!prononciation->disponible())
            absente = QStringLiteral("espeak-ng ne démarre pas");
        else if (!lexique->disponible())
            absente = QStringLiteral("hunspell-fr absent (scripts/install-deps.sh l'installe)");
        cache.change({prononciation.get(), lexique.get()});
    }
};

// A function-local static, built on first use and shared by both tests below, so the libraries
// start once.
Bibliotheques &bibliotheques()
{
    static Bibliotheques b;
    return b;
}

}  // namespace

// Dictation sentences of the CE2 and CM1 years as pupils write them, with
// the categories a teacher's correction grid gives them.
TEST(AnalyseReelle, DictationAttemptsOfPupils)
{
    Bibliotheques &b = bibliotheques();
    if (!b.absente.isEmpty())
        GTEST_SKIP() << b.absente.toStdString();
    struct Cas {
        const char16_t *reponse;
        const char16_t *essai;
        QList<Attendue> fautes;
    };
    // Each case lists its mistakes in sentence order; the accent, homophone and agreement verdicts
    // rest on the real dictionary and pronunciation.
    const QList<Cas> cas = {
        {u"Les petits chats sont à côté de la porte.", u"Les petit chats son a coté de la porte",
         {{C::Accord, u"petits", u"petit"}, {C::Homophone, u"sont", u"son"}, {C::Homophone, u"à", u"a"},
          {C::Accent, u"côté", u"coté"}, {C::Ponctuation, u".", u""}}},
        // The same word in another form: the agreement rule wins over the sound.
        {u"il a mangé", u"il a manger", {{C::Accord, u"mangé", u"manger"}}},
        {u"Le chien de mon voisin aboie toute la nuit.", u"Le chien de voisin aboie toute la nuit.",
         {{C::MotManquant, u"mon", u""}}},
        {u"Mes parents sont partis en vacances.", u"Mes parents son partis en vacances.",
         {{C::Homophone, u"sont", u"son"}}},
        {u"Il est à l'école.", u"Il et a l'école.", {{C::Homophone, u"est", u"et"}, {C::Homophone, u"à", u"a"}}},
        {u"Les oiseaux chantent dans les arbres.", u"Les oiseaux chante dans les arbres.",
         {{C::Accord, u"chantent", u"chante"}}},
        {u"Ma sœur est allée au cinéma.", u"Ma soeur est allé au cinema.",
         {{C::Accord, u"allée", u"allé"}, {C::Accent, u"cinéma", u"cinema"}}},
        {u"Aujourd'hui, il fait beau.", u"aujourd'hui il fait beau.", {{C::Ponctuation, u",", u""}}},
        {u"Nous irons à la piscine mercredi.", u"Nous irons à la pissine mercredi.",
         {{C::Orthographe, u"piscine", u"pissine"}}},
        {u"Le garçon regarde les étoiles.", u"Le garcon regarde les etoiles.",
         {{C::Accent, u"garçon", u"garcon"}, {C::Accent, u"étoiles", u"etoiles"}}},
        {u"Elle a pris son cartable.", u"Elle à pris sont cartable.",
         {{C::Homophone, u"a", u"à"}, {C::Homophone, u"son", u"sont"}}},
        {u"On a vu des chevaux.", u"Ont a vu des chevals.",
         {{C::Homophone, u"On", u"Ont"}, {C::Accord, u"chevaux", u"chevals"}}},
        {u"Ces fleurs sont belles.", u"Ses fleurs sont belle.",
         {{C::Homophone, u"Ces", u"Ses"}, {C::Accord, u"belles", u"belle"}}},
        {u"C'est le livre de Paul.", u"S'est le livre de paul.", {{C::Homophone, u"C'est", u"S'est"}}},
        {u"Où est ton cahier ?", u"Ou est ton cahier ?", {{C::Homophone, u"Où", u"Ou"}}},
        {u"Les enfants jouent dans la cour.", u"Les enfants jouent dans la court.",
         {{C::Homophone, u"cour", u"court"}}},
        {u"Il boit un verre d'eau.", u"Il boit un vert d'eau.", {{C::Homophone, u"verre", u"vert"}}},
        {u"La mer est calme.", u"La mère est calme.", {{C::Homophone, u"mer", u"mère"}}},
        {u"Le chat dort sur le lit.", u"Le chat dort sur le le lit.", {{C::MotEnTrop, u"", u"le"}}},
        {u"Pierre et Marie vont à la mer.", u"Pierre et Marie vont à la mer", {{C::Ponctuation, u".", u""}}},
        {u"Les élèves écoutent la maîtresse.", u"Les élèves écoute la maitresse.",
         {{C::Accord, u"écoutent", u"écoute"}, {C::Accent, u"maîtresse", u"maitresse"}}},
        {u"Tu as oublié ton manteau.", u"Tu a oublier ton manto.",
         {{C::Accord, u"as", u"a"}, {C::Accord, u"oublié", u"oublier"}, {C::Orthographe, u"manteau", u"manto"}}},
        {u"Demain, nous partirons en voyage.", u"Demain nous partirons en voyage",
         {{C::Ponctuation, u",", u""}, {C::Ponctuation, u".", u""}}},
        {u"Il fait très froid ce matin.", u"Il fait trés froid se matin.",
         {{C::Accent, u"très", u"trés"}, {C::Homophone, u"ce", u"se"}}},
        {u"Le petit garçon a perdu sa balle.", u"Le petit garçon a perdu ça balle.",
         {{C::Homophone, u"sa", u"ça"}}},
        {u"Ils ont mangé des pommes.", u"Il ont mangé des pomme.",
         {{C::Accord, u"Ils", u"Il"}, {C::Accord, u"pommes", u"pomme"}}},
        {u"Nous sommes allés au marché.", u"Nous sommes allé au marché.", {{C::Accord, u"allés", u"allé"}}},
        {u"Elle mange une pomme et une poire.", u"Elle mange une pomme est une poire.",
         {{C::Homophone, u"et", u"est"}}},
        {u"Les enfants sont contents.", u"Les enfants sont content.", {{C::Accord, u"contents", u"content"}}},
        {u"Mon grand-père habite à la campagne.", u"Mon grand père habite à la campagne.",
         {{C::Orthographe, u"grand-père", u"grand père"}}},
        {u"Il faut que tu viennes.", u"Il faut que tu vienne.", {{C::Accord, u"viennes", u"vienne"}}},
        {u"Elle s'est lavé les mains.", u"Elle c'est lavé les mains.", {{C::Homophone, u"s'est", u"c'est"}}},
        {u"Il y a beaucoup de monde.", u"Il y a boucoup de monde.", {{C::Orthographe, u"beaucoup", u"boucoup"}}},
        {u"Le bateau glisse sur l'eau.", u"Le batau glise sur lo.",
         {{C::Orthographe, u"bateau", u"batau"}, {C::Orthographe, u"glisse", u"glise"},
          {C::Orthographe, u"l'eau", u"lo"}}},
        {u"Quand il pleut, je reste à la maison.", u"Quant il pleut, je reste a la maison.",
         {{C::Homophone, u"Quand", u"Quant"}, {C::Homophone, u"à", u"a"}}},
        {u"Le loup a faim.", u"Le loup a fin.", {{C::Homophone, u"faim", u"fin"}}},
    };
    for (const Cas &c : cas) {
        const Resultat r = Analyse({txt(c.reponse)}, txt(c.essai), Pardons{}, b.cache.langue());
        verifie(r.fautes, c.fautes, txt(c.reponse) + QStringLiteral(" / ") + txt(c.essai));
        // With the real libraries nothing is left undecided.
        EXPECT_TRUE(r.nonDecidees.vide()) << r.nonDecidees.noms().toStdString();
    }
    // The set must keep at least 30 sentences.
    EXPECT_GE(cas.size(), 30);
}

// What the libraries answer, as the analyser reads them.
TEST(AnalyseReelle, LibrariesAnswerAsExpected)
{
    Bibliotheques &b = bibliotheques();
    if (!b.absente.isEmpty())
        GTEST_SKIP() << b.absente.toStdString();
    // A conjugated form leads to its infinitive, and a misspelling has no lemma.
    EXPECT_EQ(b.lexique->lemmes(u"chantent"_s), QStringList{u"chanter"_s});
    EXPECT_TRUE(b.lexique->lemmes(u"sont"_s).contains(u"être"_s));
    EXPECT_TRUE(b.lexique->lemmes(u"chantte"_s).isEmpty());
    // The homophone rule needs vert and verre to sound alike, leur and leurs too, and vert to
    // differ from verte.
    EXPECT_EQ(b.prononciation->phonemes(u"vert"_s), b.prononciation->phonemes(u"verre"_s));
    EXPECT_EQ(b.prononciation->phonemes(u"leur"_s), b.prononciation->phonemes(u"leurs"_s));
    EXPECT_NE(b.prononciation->phonemes(u"vert"_s), b.prononciation->phonemes(u"verte"_s));
}
