/*
 * Tests the answer comparison, from the lowest step to the full verdict. The steps are typographic
 * normalisation of blanks around punctuation, word splitting with quotes, and comparison under the
 * rules for capitals, word order and single-word answers. The verdict also gives back the typing
 * area and the length of its right beginning. Most tests run a table of cases through one function
 * and stream the input on failure, so the failing case is named. VerifieReponse is checked on top
 * of the lower functions, with alternatives, the ligature, curly apostrophes and control
 * characters.
 */
#include "exercices/comparaison.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// The ligature as one character, so words can be built both with it and with the two letters "oe".
const QString oeLie = QStringLiteral("œ");

// Braced initialisation fills ReglesComparaison in the order maj, espaces, permute, mot, and
// regles() sets every flag false. The cases show maj true makes case count and espaces true makes
// blanks around punctuation count.
ReglesComparaison regles(bool maj = false, bool espaces = false, bool permute = false, bool mot = false)
{
    return {maj, espaces, permute, mot};
}

}  // namespace

// One pass removes at most one blank on each side of a table sign, so "a  , b" keeps one blank
// before the comma. "f ( x ) = 2" keeps the blank after "=" because "=" itself is not in the
// table.
TEST(NormaliseTypographie, TableStepsRunOnceLeftToRight)
{
    struct Cas {
        const char16_t *avant;
        const char16_t *apres;
    };
    const Cas cas[] = {
        {u"Bonjour , toi", u"Bonjour,toi"},
        {u"a  , b", u"a ,b"},  // two blanks before a comma leave one
        {u"Il pleut !", u"Il pleut!"},
        {u"Quoi ? Non .", u"Quoi?Non."},
        {u"Et puis ... voilà", u"Et puis...voilà"},
        {u"f ( x ) = 2", u"f(x)= 2"},
        {u"l' arbre", u"l'arbre"},
        {u"il dit \" oui \" ici", u"il dit\"oui\"ici"},
        {u"deux : trois ; quatre", u"deux : trois ; quatre"},  // ":" and ";" are not in the table
        {u"a\u00A0!", u"a\u00A0!"},  // only the blank of code 32
        {u"", u""},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(NormaliseTypographie(QString::fromUtf16(c.avant)), QString::fromUtf16(c.apres))
            << QString::fromUtf16(c.avant).toStdString();
}

TEST(DecoupeMots, BlanksAndQuotedWords)
{
    struct Cas {
        const char16_t *texte;
        QStringList mots;
    };
    // Quotes group several words into one, a doubled quote inside a group gives one quote, and a
    // quote opened without a closing one runs to the end. A quote in the middle of a word stays a
    // letter of it.
    const Cas cas[] = {
        {u"  le  petit\tchat ", {"le", "petit", "chat"}},
        {u"\"le chat\" dort", {"le chat", "dort"}},
        {u"\"il dit \"\"oui\"\"\" fin", {"il dit \"oui\"", "fin"}},
        {u"\"ouvert sans fin", {"ouvert sans fin"}},
        {u"\"a\"b", {"a", "b"}},  // the next word may follow the closing quote
        {u"\"\" x", {"", "x"}},
        {u"ab\"cd ef", {"ab\"cd", "ef"}},
        {u"", {}},
        {u"   ", {}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(DecoupeMots(QString::fromUtf16(c.texte)), c.mots) << QString::fromUtf16(c.texte).toStdString();
}

TEST(CompareReponse, CapitalsPermuteAndMot)
{
    struct Cas {
        const char16_t *reponse;
        const char16_t *saisie;
        ReglesComparaison regles;
        bool juste;
    };
    // With maj false "Paris" and "paris" match, but with maj true they differ. Leading and
    // trailing blanks and tabs are dropped on both sides, so a blank-only entry matches an empty
    // answer.
    const Cas cas[] = {
        {u"Paris", u"paris", regles(false), true},
        {u"Paris", u"paris", regles(true), false},
        {u"École", u"école", regles(false), false},  // É is never folded
        {u"École", u"école", regles(true), false},
        {u"  chat ", u"chat\t", regles(true), true},
        {u"", u"", regles(), true},
        {u"", u"  ", regles(), true},
        {u"chat", u"", regles(), false},
        // PERMUTE
        {u"le petit chat", u"chat le petit", regles(false, false, true), true},
        {u"le petit chat", u"le chat", regles(false, false, true), false},
        {u"le le chat", u"le chat chat", regles(false, false, true), true},  // repeats not counted
        {u"le petit chat", u"Chat le PETIT", regles(false, false, true), true},
        {u"le petit chat", u"Chat le petit", regles(true, false, true), false},
        {u"le petit chat", u"chat le petit", regles(false, false, false), false},
        {u"\"pomme de terre\" cuite", u"cuite \"pomme de terre\"", regles(false, false, true), true},
        // MOT
        {u"rouge vert bleu", u"vert", regles(false, false, false, true), true},
        {u"rouge vert bleu", u" VERT ", regles(false, false, false, true), true},
        {u"rouge vert bleu", u"vert bleu", regles(false, false, false, true), false},
        {u"rouge vert bleu", u"vert", regles(), false},
        {u"rouge vert bleu", u"bleu vert rouge", regles(false, false, true, true), true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(CompareReponse(QString::fromUtf16(c.reponse), QString::fromUtf16(c.saisie), c.regles), c.juste)
            << QString::fromUtf16(c.reponse).toStdString() << " / " << QString::fromUtf16(c.saisie).toStdString();
}

// Alternatives are split on "|" and any one of them is enough. Blanks before "!" are forgiven only
// while espaces is false.
TEST(VerifieReponse, SpacesAlternativesAndEmptyAnswer)
{
    EXPECT_TRUE(VerifieReponse("Il pleut !", "Il pleut!", regles(false, false)).juste);
    EXPECT_FALSE(VerifieReponse("Il pleut !", "Il pleut!", regles(false, true)).juste);
    EXPECT_TRUE(VerifieReponse("Bonjour , toi", "Bonjour, toi", regles()).juste);
    EXPECT_TRUE(VerifieReponse("house|home", "home", regles()).juste);
    EXPECT_FALSE(VerifieReponse("house|home", "hom", regles()).juste);
    EXPECT_TRUE(VerifieReponse("", "", regles()).juste);  // item "chat|"
}

// The typing area takes the answer's spelling. Typed "oeuf" against an answer written with the
// ligature comes back with the ligature, and typed with the ligature against "oeuf" it comes back
// as two letters.
TEST(VerifieReponse, OeFollowsTheAnswerInTheTypingArea)
{
    const Verdict lie = VerifieReponse(oeLie + "uf", "oeuf", regles());
    EXPECT_TRUE(lie.juste);
    EXPECT_EQ(lie.saisie, oeLie + "uf");

    const Verdict separe = VerifieReponse("oeuf", oeLie + "uf", regles());
    EXPECT_TRUE(separe.juste);
    EXPECT_EQ(separe.saisie, "oeuf");

    // Only the lower-case forms are concerned.
    const Verdict majuscule = VerifieReponse(oeLie + "uf", "OEuf", regles());
    EXPECT_FALSE(majuscule.juste);
    EXPECT_EQ(majuscule.saisie, "OEuf");
}

TEST(VerifieReponse, CurlyApostrophesAreForgivenOnBothSides)
{
    // Curly apostrophes are straight ones on either side, at the first
    // validation; the typing area is given back with straight ones. U+02BC is
    // a letter to the comparison, on both sides.
    struct Cas {
        const char16_t *reponse;
        const char16_t *saisie;
        bool espaces;
        bool juste;
        const char16_t *zone;
    };
    // The last column is the typing area the verdict gives back. With espaces true the plain
    // substitution still matches, because only the apostrophe changes and no blank is involved.
    const Cas cas[] = {
        {u"l’arbre", u"l'arbre", false, true, u"l'arbre"},
        {u"l'arbre", u"l’arbre", false, true, u"l'arbre"},
        {u"l'arbre", u"l‘arbre", false, true, u"l'arbre"},
        {u"l’arbre", u"l’arbre", false, true, u"l'arbre"},
        {u"l'arbre", u"l’arbre", true, true, u"l'arbre"},
        {u"l'arbre", u"l’ arbre", false, true, u"l' arbre"},  // blanks around it normalised as for "'"
        {u"l'arbre", u"l’ arbre", true, false, u"l' arbre"},
        {u"chat|l'arbre", u"L’ARBRE", false, true, u"L'ARBRE"},
        {u"‘a’", u"‘a’", false, true, u"'a'"},
        {u"l'arbre", u"l’abre", false, false, u"l'abre"},
        {u"l'arbre", u"l\u02BCarbre", false, false, u"l\u02BCarbre"},
        {u"l\u02BCarbre", u"l'arbre", false, false, u"l'arbre"},
    };
    for (const Cas &c : cas) {
        const QString saisie = QString::fromUtf16(c.saisie);
        const Verdict v = VerifieReponse(QString::fromUtf16(c.reponse), saisie, regles(false, c.espaces));
        EXPECT_EQ(v.juste, c.juste) << saisie.toStdString();
        EXPECT_EQ(v.saisie, QString::fromUtf16(c.zone)) << saisie.toStdString();
    }
    // Quillcopy's parts are judged alike.
    EXPECT_TRUE(VerifieParties(QStringLiteral("L’œuf"), QStringLiteral("L’oeuf"), false, false).juste);
    EXPECT_TRUE(VerifieParties(QStringLiteral("l'eau"), QStringLiteral("l’eau"), true, true).juste);
}

// A model holding a tab or another control character is judged on one line,
// as the typed text is: the tab typed, or the blank it becomes, is right.
TEST(SaisieSurUneLigne, TheModelIsJudgedOnOneLineToo)
{
    struct Cas {
        const char16_t *modele;
        const char16_t *saisie;
        bool espaces;
        bool juste;
        int surlignee;  // Quillthink's blue beginning
    };
    // The last column is Quillthink's blue beginning. For "a\t\tb" against "a b" it is 2: "a" and
    // the first control character turned blank match, then the second one meets "b".
    const Cas cas[] = {
        {u"a\tb", u"a\tb", false, true, 3},
        {u"a\tb", u"a b", false, true, 3},
        {u"a\tb", u"a b", true, true, 3},
        {u"le\tchat noir", u"le chat noir", false, true, 12},
        {u"chien|le\u000Bchat", u"le chat", false, true, 7},
        {u"le\u2028chat\u0085noir", u"le chat noir", false, true, 12},
        {u"a\tb", u"ab", false, false, 1},
        {u"a\t\tb", u"a b", true, false, 2},
    };
    for (const Cas &c : cas) {
        const QString modele = QString::fromUtf16(c.modele);
        const QString saisie = QString::fromUtf16(c.saisie);
        SCOPED_TRACE(modele.toStdString() + " / " + saisie.toStdString());
        const Verdict v = VerifieReponse(modele, saisie, regles(false, c.espaces));
        EXPECT_EQ(v.juste, c.juste);
        // These inputs hold neither apostrophes nor the ligature, so the typing area given back is
        // only the one-line form of what was typed.
        EXPECT_EQ(v.saisie, SaisieSurUneLigne(saisie));
        EXPECT_EQ(v.longueurSurlignee, c.surlignee);
        // Quillcopy's parts: no alternatives, the same rule.
        if (!modele.contains(u'|'))
            EXPECT_EQ(VerifieParties(modele, saisie, false, c.espaces).juste, c.juste);
    }
}

TEST(LongueurDebutJuste, RightBeginnings)
{
    struct Cas {
        const char16_t *modele;
        const char16_t *saisie;
        bool maj;
        int longueur;
    };
    // When the typed text is a strict beginning of the model, the count is one less than its
    // length: "mai" gives 2 and "le c" gives 3. When it runs past the model, the count stops at
    // the model's end: "maisons" gives 6. Like "É" in the comparison, "Été" against "été" gives 0
    // even with maj false.
    const Cas cas[] = {
        {u"maison", u"maisin", false, 4},
        {u"maison", u"mai", false, 2},
        {u"maison", u"maison", false, 6},
        {u"maison", u"maisons", false, 6},
        {u"Maison", u"maison", false, 6},
        {u"Maison", u"maison", true, 0},
        {u"le chat", u"le c", false, 3},
        {u"lechat", u"le chat", false, 1},  // a blank where the answer goes on without one
        {u"le chat", u"le chat", false, 7},
        {u"maison", u"", false, 0},
        {u"", u"abc", false, 0},
        {u"Été", u"été", false, 0},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(LongueurDebutJuste(QString::fromUtf16(c.modele), QString::fromUtf16(c.saisie), c.maj), c.longueur)
            << QString::fromUtf16(c.modele).toStdString() << " / " << QString::fromUtf16(c.saisie).toStdString();
}

TEST(LongueurSurlignee, LongestBeginningOfAnyAnswerOnTheUnnormalisedText)
{
    // Each alternative is measured and the longest count wins. "hom" gets 2 from "house" and 2
    // from "home", since it is a strict beginning of "home".
    EXPECT_EQ(LongueurSurlignee("house|home", "hom", false), 2);
    EXPECT_EQ(LongueurSurlignee("house|home", "home", false), 4);
    EXPECT_EQ(LongueurSurlignee(" maison ", "maisin", false), 4);  // the answer part is trimmed
    // The verdict's highlight measures the typing area as given back.
    EXPECT_EQ(VerifieReponse("maison", "maisin", regles()).longueurSurlignee, 4);
    // The typing area comes back as the three characters of the answer's spelling, so the
    // highlight counts 3 rather than the four characters typed.
    EXPECT_EQ(VerifieReponse(oeLie + "uf", "oeuf", regles()).longueurSurlignee, 3);
}
