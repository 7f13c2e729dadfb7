/*
 * Tests the RTF reader used for help documents: lit turns bytes into a Document of Paragraphe,
 * each holding Morceau runs that carry either text with a Format or an Image, and versHtml and
 * documentHtml turn the result into HTML, documentHtml taking plain text as well. Documents saved
 * by three word processors check text, formats and paragraph properties; short inline strings
 * check tokens, escapes, group scoping, tab stops, caps on what is built, and HTML escaping. The
 * helpers find the run that holds a piece of text, so a format can be checked by the text it
 * applies to.
 */
#include "exercices/rtf.h"

#include "support/fixtures.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::rtf;

namespace {

// The bytes must be present and recognised as RTF before they are read, so a missing or wrong data
// file fails where it is loaded.
Document litDonnees(const char *nom)
{
    const QByteArray octets = test::donneesDeTest(QStringLiteral("exercices/") + QLatin1String(nom));
    EXPECT_FALSE(octets.isEmpty()) << nom;
    EXPECT_TRUE(estRtf(octets)) << nom;
    return lit(octets);
}

// The texte() of each paragraph, in order.
QStringList textes(const Document &d)
{
    QStringList r;
    for (const Paragraphe &p : d.paragraphes)
        r << p.texte();
    return r;
}

// The run of the paragraph that holds the text.
const Morceau *morceau(const Paragraphe &p, const QString &texte)
{
    // The first text run that contains the text is returned, so a short text such as "." must
    // first appear in the run meant.
    for (const Morceau &m : p.morceaux)
        if (!m.image && m.texte.contains(texte))
            return &m;
    return nullptr;
}

// When no run holds the text, a failure is recorded and a default Format is returned so the test
// can go on.
Format format(const Paragraphe &p, const QString &texte)
{
    const Morceau *m = morceau(p, texte);
    EXPECT_NE(m, nullptr) << texte.toStdString();
    return m ? m->format : Format();
}

Document litTexte(const char *rtf) { return lit(QByteArray(rtf)); }

}  // namespace

// The bullet paragraphs show as bullet plus tab, and a line break inside a paragraph shows as "\n"
// in its text.
TEST(Rtf, WordPadDocument)
{
    const Document d = litDonnees("wordpad.rtf");
    EXPECT_EQ(textes(d), (QStringList{
                             QStringLiteral("Les accords du participe passé"),
                             QStringLiteral("Avec l'auxiliaire être, le participe s'accorde avec le sujet."),
                             QStringLiteral("•\tElle est partie."),
                             QStringLiteral("•\tIls sont venus."),
                             QStringLiteral("Exemple\u00A0: “Noël”\u00A0– fin\t3"),
                             QStringLiteral("Ligne 1\nLigne 2 {accolades} et barre \\"),
                         }));
    const Paragraphe &titre = d.paragraphes.at(0);
    EXPECT_EQ(titre.alignement, Alignement::Centre);
    EXPECT_EQ(titre.espaceApres, 200);
    const Format ft = format(titre, QStringLiteral("accords"));
    EXPECT_TRUE(ft.gras);
    // RTF sizes are in half-points: 32 is a 16-point title.
    EXPECT_EQ(ft.demiPoints, 32);
    EXPECT_EQ(ft.police, QStringLiteral("Calibri"));

    const Paragraphe &corps = d.paragraphes.at(1);
    EXPECT_EQ(corps.alignement, Alignement::Gauche);
    EXPECT_FALSE(format(corps, QStringLiteral("Avec")).gras);
    EXPECT_EQ(format(corps, QStringLiteral("Avec")).demiPoints, 22);
    EXPECT_TRUE(format(corps, QStringLiteral("être")).italique);
    EXPECT_FALSE(format(corps, QStringLiteral(", le")).italique);
    EXPECT_TRUE(format(corps, QStringLiteral("sujet")).souligne);
    EXPECT_FALSE(format(corps, QStringLiteral(".")).souligne);

    const Paragraphe &puce = d.paragraphes.at(2);
    // Indents are in twips: 720 to the left with -360 on the first line puts the bullet out in the
    // margin.
    EXPECT_EQ(puce.retraitGauche, 720);
    EXPECT_EQ(puce.retraitPremiereLigne, -360);
    // The bullet is drawn in a symbol font: the character is mapped, the font dropped.
    EXPECT_TRUE(format(puce, QStringLiteral("•")).police.isEmpty());
    EXPECT_EQ(d.paragraphes.at(4).retraitGauche, 0);  // \pard
}

// Includes characters given as Unicode escapes, one of them outside the 16-bit range, which must
// come back as a single character.
TEST(Rtf, LibreOfficeDocument)
{
    const Document d = litDonnees("libreoffice.rtf");
    EXPECT_EQ(textes(d), (QStringList{
                             QStringLiteral("Le cœur et l’œil"),
                             QStringLiteral("Un mélange\u00A0: € 20, gras et italique, rouge, un "
                                            "idéogramme 水 et un sourire \U0001F600."),
                             QStringLiteral("Voir le site."),
                         }));
    const Paragraphe &titre = d.paragraphes.at(0);
    EXPECT_EQ(titre.alignement, Alignement::Centre);
    EXPECT_EQ(titre.espaceAvant, 240);
    EXPECT_EQ(titre.espaceApres, 120);
    EXPECT_EQ(format(titre, QStringLiteral("cœur")).police, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(format(titre, QStringLiteral("cœur")).demiPoints, 28);

    const Paragraphe &p = d.paragraphes.at(1);
    EXPECT_EQ(format(p, QStringLiteral("mélange")).police, QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(format(p, QStringLiteral("gras")).gras);
    EXPECT_FALSE(format(p, QStringLiteral(" et ")).gras);
    EXPECT_TRUE(format(p, QStringLiteral("italique")).italique);
    // Colours come from the colour table; text in the default colour has no colour at all.
    EXPECT_EQ(format(p, QStringLiteral("rouge")).couleur, (Couleur{201, 33, 30}));
    EXPECT_FALSE(format(p, QStringLiteral("sourire")).couleur.has_value());

    // The field shows its result, not its code.
    EXPECT_EQ(d.paragraphes.at(2).retraitGauche, 709);
}

// Table cells come out as text followed by a tab each, so the row reads "chat\tchien\t".
TEST(Rtf, WordDocumentWithColoursSizesAndTable)
{
    const Document d = litDonnees("couleurs.rtf");
    EXPECT_EQ(textes(d), (QStringList{
                             QStringLiteral("Les couleurs"),
                             QStringLiteral("bleu, surligné, barré, 1er, H2O’tsouligné"),
                             QStringLiteral("•\tPremier point"),
                             QStringLiteral("▪\tSecond point"),
                             QStringLiteral("chat\tchien\t"),
                             QStringLiteral("Fin—• ok"),
                         }));
    const Paragraphe &titre = d.paragraphes.at(0);
    EXPECT_EQ(titre.alignement, Alignement::Centre);
    const Format ft = format(titre, QStringLiteral("couleurs"));
    EXPECT_EQ(ft.police, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(ft.demiPoints, 48);
    EXPECT_EQ(ft.couleur, (Couleur{255, 0, 0}));

    EXPECT_EQ(d.paragraphes.at(2).retraitGauche, 720);
    EXPECT_EQ(d.paragraphes.at(2).retraitPremiereLigne, -360);

    const Paragraphe &p = d.paragraphes.at(1);
    EXPECT_EQ(p.alignement, Alignement::Justifie);
    EXPECT_EQ(format(p, QStringLiteral("bleu")).couleur, (Couleur{0, 0, 255}));
    EXPECT_EQ(format(p, QStringLiteral("bleu")).police, QStringLiteral("Calibri"));
    EXPECT_EQ(format(p, QStringLiteral("surlign")).fond, (Couleur{255, 255, 0}));
    EXPECT_FALSE(format(p, QStringLiteral("surlign")).couleur.has_value());
    EXPECT_TRUE(format(p, QStringLiteral("barr")).barre);
    // 21 half-points is 10.5 points.
    EXPECT_EQ(format(p, QStringLiteral("barr")).demiPoints, 21);
    EXPECT_EQ(format(p, QStringLiteral("er")).position, Format::Position::Exposant);
    EXPECT_EQ(format(p, QStringLiteral("2")).position, Format::Position::Indice);
    EXPECT_EQ(format(p, QStringLiteral("O")).position, Format::Position::Normale);
    EXPECT_TRUE(format(p, QStringLiteral("soulign")).souligne);
}

// Pictures: each one becomes a run of its own, with its MIME type, its decoded bytes and a size in
// pixels.
TEST(Rtf, EmbeddedPictures)
{
    const Document d = litDonnees("image.rtf");
    ASSERT_EQ(d.paragraphes.size(), 3);
    EXPECT_EQ(d.paragraphes.at(0).texte(), QStringLiteral("Regarde l'image\u00A0:"));

    // Word keeps a PNG for itself and a metafile for older readers: the PNG
    // is read, the metafile left out.
    const Paragraphe &p = d.paragraphes.at(1);
    ASSERT_EQ(p.morceaux.size(), 1);
    ASSERT_TRUE(p.morceaux.at(0).image.has_value());
    const Image &png = *p.morceaux.at(0).image;
    EXPECT_EQ(png.type, QByteArray("image/png"));
    EXPECT_EQ(png.donnees, test::donneesDeTest(QStringLiteral("exercices/image.png")));
    // The goal width of 1200 twips scaled to 50 % is 600 twips, and at 15 twips per pixel that is
    // 40 pixels; the height works out the same way to 30.
    EXPECT_EQ(png.largeur, 40);  // 1200 twips at 50 %
    EXPECT_EQ(png.hauteur, 30);
    EXPECT_EQ(p.alignement, Alignement::Centre);

    const Paragraphe &q = d.paragraphes.at(2);
    // A picture inside text stands as U+FFFC in the paragraph's text.
    EXPECT_EQ(q.texte(), QStringLiteral("Et une photo\u00A0: \uFFFC fin."));
    const Morceau *photo = nullptr;
    for (const Morceau &m : q.morceaux)
        if (m.image)
            photo = &m;
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->image->type, QByteArray("image/jpeg"));
    EXPECT_EQ(photo->image->donnees, test::donneesDeTest(QStringLiteral("exercices/image.jpg")));
    EXPECT_EQ(photo->image->largeur, 8);
    EXPECT_EQ(photo->image->hauteur, 6);

    // Each picture is written into the HTML as a base64 data URI with its width and height in
    // pixels.
    const QString html = versHtml(d);
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")
                              + QString::fromLatin1(png.donnees.toBase64()) + QStringLiteral("\" width=\"40\" height=\"30\" />")));
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/jpeg;base64,")));
}

// Each row gives an RTF string and the text read from it; every paragraph ends with "\n".
TEST(Rtf, TokensAndEscapes)
{
    struct Cas {
        const char *rtf;
        const char16_t *texte;
    } const cas[] = {
        {R"({\rtf1 a\\b\{c\}d})", u"a\\b{c}d\n"},
        {R"({\rtf1 caf\'e9 \'80 \'9c})", u"café € œ\n"},
        {R"({\rtf1\ansi\ansicpg1252 \u233\'e9t\u233\'e9})", u"été\n"},
        {R"({\rtf1 \uc0\u233 t})", u"ét\n"},
        {R"({\rtf1 \uc2\u233 XYt})", u"ét\n"},
        {R"({\rtf1 \uc2\u233\'e9\'e9t})", u"ét\n"},
        {R"({\rtf1 \u233\par x})", u"éx\n"},                // a control word is a fallback character too
        {R"({\rtf1 \u-4064?})", u"\uF020\n"},                     // negative: 16-bit two's complement
        {R"({\rtf1 {\uc3 \u233 a}b})", u"éb\n"},            // a group end stops the skipping
        {R"({\rtf1 a{\*\unknown hidden}b})", u"ab\n"},
        {R"({\rtf1 a{\*\shpinst {\sp hidden}}b})", u"ab\n"},
        {R"({\rtf1 a{\unknowndest shown}b})", u"ashownb\n"},      // unknown, not starred: the text shows
        {R"({\rtf1 a{\fldinst HYPERLINK "x"}b})", u"ab\n"},
        {R"({\rtf1 a\bin3 {}\c})", u"ac\n"},                     // three bytes of binary data
        {"{\\rtf1 a\r\nb\n\\par\r\nc}", u"ab\nc\n"},             // line ends in the source mean nothing
        {"{\\rtf1 a\\\r\nb}", u"a\nb\n"},                          // backslash + line end is \par
        {R"({\rtf1 \tab x\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_\-y})",
         u"\tx—–•‘’“”\u00A0\u2011y\n"},
        {R"({\rtf1 a\line b\par\par c\page d})", u"a\nb\n\nc\nd\n"},
        {R"({\rtf1 vu{\v cach\'e9} ici})", u"vu ici\n"},
        {R"({\rtf1 {\info{\title T}{\author A}}{\header H}{\footer F}{\footnote N}corps})", u"corps\n"},
        {R"({\rtf1 {\stylesheet{\s1 Titre;}}x})", u"x\n"},
        {R"({\rtf1 a\par })", u"a\n"},                           // no empty paragraph at the end
        {R"({\rtf1 \b1 x\b0 y\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop z})", u"xyz\n"},
        {R"({\rtf1 x\fs99999999999999999999 y})", u"xy\n"},    // huge parameter
        {R"({\rtf1 a})}}}{{b)", u"a\n"},                           // nothing after the document's group
        {R"({\rtf1 a{\b b)", u"ab\n"},                              // groups never closed
        {R"({\rtf1 a\'e)", u"a\n"},                                // cut in the middle of an escape
        {R"({\rtf1 a\)", u"a\n"},
        {R"({\rtf1 a\u)", u"a\n"},
        {"", u""},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(litTexte(c.rtf).texte(), QString::fromUtf16(c.texte)) << c.rtf;
}

// Format state: a group end restores the format held before the group, \plain goes back to the
// defaults (24 half-points), and \deff picks the font used without \f.
TEST(Rtf, FormattingStateFollowsGroupsAndResets)
{
    const Document d = litTexte(
        R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1\froman Times New Roman;}}{\colortbl;\red255\green0\blue0;})"
        R"(\fs20 a{\b\i\ul\cf1\f0\fs40 b}c\b d\plain e\ul f\ul0 g\ulnone\strike h\strike0\super i\nosupersub j})");
    const Paragraphe &p = d.paragraphes.at(0);
    EXPECT_EQ(p.texte(), QStringLiteral("abcdefghij"));
    const Format a = format(p, QStringLiteral("a"));
    EXPECT_EQ(a.demiPoints, 20);
    EXPECT_EQ(a.police, QStringLiteral("Times New Roman"));  // \deff
    const Format b = format(p, QStringLiteral("b"));
    EXPECT_TRUE(b.gras && b.italique && b.souligne);
    EXPECT_EQ(b.couleur, (Couleur{255, 0, 0}));
    EXPECT_EQ(b.police, QStringLiteral("Arial"));
    EXPECT_EQ(b.demiPoints, 40);
    const Format c = format(p, QStringLiteral("c"));
    EXPECT_EQ(c, a);  // the group end restores
    EXPECT_TRUE(format(p, QStringLiteral("d")).gras);
    const Format e = format(p, QStringLiteral("e"));
    EXPECT_FALSE(e.gras);
    EXPECT_EQ(e.demiPoints, 24);  // \plain
    EXPECT_TRUE(format(p, QStringLiteral("f")).souligne);
    EXPECT_FALSE(format(p, QStringLiteral("g")).souligne);
    EXPECT_TRUE(format(p, QStringLiteral("h")).barre);
    EXPECT_EQ(format(p, QStringLiteral("i")).position, Format::Position::Exposant);
    EXPECT_EQ(format(p, QStringLiteral("j")).position, Format::Position::Normale);
}

// A paragraph takes the properties in force at its \par: they carry on to the next paragraph until
// \pard, and a group end restores those held before the group.
TEST(Rtf, ParagraphPropertiesAreThoseAtTheParagraphEnd)
{
    const Document d = litTexte(R"({\rtf1\pard\qc un\par deux\par\pard\qr\li1440\ri300\sb120 trois\par{\pard\qj quatre\par}cinq})");
    ASSERT_EQ(d.paragraphes.size(), 5);
    EXPECT_EQ(d.paragraphes.at(0).alignement, Alignement::Centre);
    EXPECT_EQ(d.paragraphes.at(1).alignement, Alignement::Centre);  // kept until \pard
    EXPECT_EQ(d.paragraphes.at(2).alignement, Alignement::Droite);
    EXPECT_EQ(d.paragraphes.at(2).retraitGauche, 1440);
    EXPECT_EQ(d.paragraphes.at(2).retraitDroit, 300);
    EXPECT_EQ(d.paragraphes.at(2).espaceAvant, 120);
    EXPECT_EQ(d.paragraphes.at(3).alignement, Alignement::Justifie);
    EXPECT_EQ(d.paragraphes.at(4).alignement, Alignement::Droite);  // the group end restores
}

// The default distance is 720 when \deftab is missing or zero; stops are sorted by position, a
// \tqr or \tqc kind applies to the next stop only, a repeated position is kept once, \tb adds a
// stop, and positions are held between 0 and 31680.
TEST(Rtf, TabStops)
{
    using G = Tabulation::Genre;
    struct Cas {
        const char *rtf;
        QList<Tabulation> tabulations;  // of the first paragraph
        int parDefaut;
    };
    const Cas cas[] = {
        {R"({\rtf1 a\tab b\par})", {}, 720},
        {R"({\rtf1\deftab1134 a\par})", {}, 1134},
        {R"({\rtf1\deftab0 a\par})", {}, 720},  // no distance: the default one
        {R"({\rtf1\pard\tx1440\tx2880 a\tab b\par})", {{1440, G::Gauche}, {2880, G::Gauche}}, 720},
        {R"({\rtf1\pard\tqr\tx4320\tqc\tx2000\tx3000 a\par})",
         {{2000, G::Centre}, {3000, G::Gauche}, {4320, G::Droite}}, 720},  // by position; a kind for one stop only
        {R"({\rtf1\pard\tqdec\tx500\tb900\tx500 a\par})", {{500, G::Gauche}, {900, G::Gauche}}, 720},
        {R"({\rtf1\pard\tx-50\tx99999 a\par})", {{0, G::Gauche}, {31680, G::Gauche}}, 720},
    };
    for (const Cas &c : cas) {
        const Document d = lit(QByteArray(c.rtf));
        ASSERT_FALSE(d.paragraphes.isEmpty()) << c.rtf;
        EXPECT_EQ(d.paragraphes.first().tabulations, c.tabulations) << c.rtf;
        EXPECT_EQ(d.tabulationParDefaut, c.parDefaut) << c.rtf;
    }

    // Stops belong to the paragraph: \pard ends them, a group keeps them.
    const Document d = lit(R"({\rtf1\pard\tx1000 a\par b\par\pard c\par\tx200{\tx300 d}\par})");
    ASSERT_EQ(d.paragraphes.size(), 4);
    EXPECT_EQ(d.paragraphes.at(1).tabulations, (QList<Tabulation>{{1000, G::Gauche}}));
    EXPECT_TRUE(d.paragraphes.at(2).tabulations.isEmpty());
    EXPECT_EQ(d.paragraphes.at(3).tabulations, (QList<Tabulation>{{200, G::Gauche}}));
    // 720 twips give 48 pixels: 15 twips per pixel.
    EXPECT_DOUBLE_EQ(enPixels(720), 48.0);
}

// A hundred thousand nested groups around one letter are still read; two thousand paragraphs stay
// under the cap, so tronque stays false.
TEST(Rtf, DeepNestingAndLongInputDoNotHurt)
{
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}";
    EXPECT_EQ(lit(rtf).texte(), QStringLiteral("xy\n"));

    QByteArray longue = "{\\rtf1 ";
    for (int i = 0; i < 2000; ++i)
        longue += "mot \\b gras\\b0 \\par ";
    longue += "}";
    const Document d = lit(longue);
    EXPECT_EQ(d.paragraphes.size(), 2000);
    EXPECT_FALSE(d.tronque);
}

namespace {

// `motif` repeated to a megabyte inside a document's group.
QByteArray unMegaOctet(const QByteArray &debut, const QByteArray &motif)
{
    // The pattern is added until the document reaches 1024 × 1024 bytes, then the closing brace is
    // added.
    QByteArray r = "{\\rtf1\\ansi " + debut;
    while (r.size() < 1024 * 1024)
        r += motif;
    return r + "}";
}

// What a Document built: paragraphs, runs, text characters, pictures and picture bytes.
struct Bati {
    qsizetype paragraphes = 0, morceaux = 0, caracteres = 0, images = 0, octetsImages = 0;
};

Bati bati(const Document &d)
{
    Bati b;
    b.paragraphes = d.paragraphes.size();
    for (const Paragraphe &p : d.paragraphes)
        for (const Morceau &m : p.morceaux) {
            ++b.morceaux;
            b.caracteres += m.texte.size();
            if (m.image) {
                ++b.images;
                b.octetsImages += m.image->donnees.size();
            }
        }
    return b;
}

}  // namespace

TEST(Rtf, WhatIsBuiltIsCapped)
{
    // Shapes that once built hundreds of thousands of paragraphs or runs (a
    // megabyte of paragraph marks held the help window 8.7 s): each is read up
    // to a cap and marked cut, the beginning kept.
    const QByteArray png = "89504e470d0a1a0a";
    const struct {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"paragraph marks", unMegaOctet("debut", "\\par ")},
        {"a run per letter", unMegaOctet("debut", "a\\b b\\b0 ")},
        {"one endless paragraph", unMegaOctet("debut ", "abcdefgh ")},
        {"pictures", unMegaOctet("debut", "{\\pict\\pngblip " + png + "}")},
    };
    for (const auto &c : cas) {
        const Document d = lit(c.octets);
        const Bati b = bati(d);
        EXPECT_TRUE(d.tronque) << c.nom;
        EXPECT_LE(b.paragraphes, kParagraphesMax) << c.nom;
        EXPECT_LE(b.morceaux, kMorceauxMax) << c.nom;
        EXPECT_LE(b.caracteres, kCaracteresMax) << c.nom;
        EXPECT_LE(b.images, kImagesMax) << c.nom;
        ASSERT_FALSE(d.paragraphes.isEmpty()) << c.nom;
        EXPECT_TRUE(d.paragraphes.first().texte().startsWith(QStringLiteral("debut"))) << c.nom;
    }
    // Pictures stop at exactly kImagesMax.
    EXPECT_EQ(bati(lit(cas[3].octets)).images, kImagesMax);

    // Tables of fonts and colours and ignored groups build nothing: the text
    // after them is read.
    const Document polices = lit(unMegaOctet("{\\fonttbl", "{\\f1 Arial;}{\\f2 Times;}").chopped(1) + "}x}");
    EXPECT_EQ(polices.texte(), QStringLiteral("x\n"));
    const Document couleurs = lit(unMegaOctet("{\\colortbl", "\\red1\\green2\\blue3;").chopped(1) + "}x}");
    EXPECT_EQ(couleurs.texte(), QStringLiteral("x\n"));
    const Document ignore = lit(unMegaOctet("{\\*\\cache ", "abcdefgh").chopped(1) + "}x}");
    EXPECT_EQ(ignore.texte(), QStringLiteral("x\n"));

    // A picture asking to be drawn two billion twips wide is drawn within
    // the largest side, with its proportions.
    const Document geante = litTexte("{\\rtf1{\\pict\\pngblip\\picwgoal2000000000\\pichgoal1000000000 89504e47}}");
    ASSERT_EQ(bati(geante).images, 1);
    const Image &image = *geante.paragraphes.first().morceaux.first().image;
    EXPECT_EQ(image.largeur, kCoteImageMax);
    EXPECT_EQ(image.hauteur, kCoteImageMax / 2);

    // Plain text under the same caps, and the note of the cut.
    bool tronque = false;
    // Twice kParagraphesMax line breaks give at most kParagraphesMax paragraphs; the flag is
    // written on every call, so the short text sets it back to false.
    QByteArray lignes;
    for (int i = 0; i < 2 * kParagraphesMax; ++i)
        lignes += "\r\n";
    EXPECT_LE(documentHtml(lignes, &tronque).count(QStringLiteral("<p ")), kParagraphesMax);
    EXPECT_TRUE(tronque);
    documentHtml(QByteArray(kCaracteresMax + 1, 'a'), &tronque);
    EXPECT_TRUE(tronque);
    documentHtml("court\r\n", &tronque);
    EXPECT_FALSE(tronque);
}

// Twips become pixels at 15 per pixel: \sb300 gives 20px, \li450 gives 30px and \fi-150 gives
// -10px; \fs21 gives 10.5pt; "<", "&" and quotes in the text are escaped.
TEST(Rtf, Html)
{
    const QString html = versHtml(litTexte(
        R"({\rtf1{\fonttbl{\f0 Comic Sans MS;}{\f1 Bad'Font<x>;}}{\colortbl;\red0\green128\blue255;\red255\green255\blue0;})"
        R"(\pard\qc\sb300\li450\fi-150\f0\fs21 <a & "b">\b\i\ul\strike\cf1\highlight2 x\plain\f1\sub y\line z\par\par\tab w})"));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<p align=\"center\" style=\"white-space:pre-wrap; margin-top:20px; margin-bottom:0px; margin-left:30px; "
        "margin-right:0px; text-indent:-10px\">")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(
        QStringLiteral("<span style=\"font-family:'Comic Sans MS'; font-size:10.5pt\">&lt;a &amp; &quot;b&quot;&gt;</span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(
        "font-weight:700; font-style:italic; text-decoration:underline line-through; color:#0080ff; background-color:#ffff00\">x<")))
        << html.toStdString();
    // A font name cannot break out of the style.
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'BadFontx'; font-size:12pt; vertical-align:sub\">y<br />z</span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<br /></p>")));  // the empty paragraph keeps its line
    // A hanging indent wider than the left indent stops at the page's edge.
    EXPECT_TRUE(versHtml(litTexte(R"({\rtf1\li300\fi-600 x})")).contains(QStringLiteral("margin-left:20px; margin-right:0px; text-indent:-20px")));
    EXPECT_TRUE(html.contains(QStringLiteral(">\tw</span>")));
}

// Plain text: the accented bytes are read as cp1252 ("Première"), each line becomes a paragraph,
// an empty line a paragraph holding only a break, and estRtf accepts blanks and line breaks before
// "{\rtf".
TEST(Rtf, PlainTextHelpDocument)
{
    const QByteArray texte = "Premi\xE8re ligne <b>\r\n\r\nTroisi\xE8me\r\n";
    EXPECT_FALSE(estRtf(texte));
    EXPECT_TRUE(estRtf(" \r\n{\\rtf1 x}"));
    const QString html = documentHtml(texte);
    EXPECT_TRUE(html.contains(QStringLiteral(">Première ligne &lt;b&gt;</p>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("><br /></p>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Troisième</p>")));
    EXPECT_EQ(html.count(QStringLiteral("<p ")), 3);
    EXPECT_TRUE(documentHtml("{\\rtf1 {\\b gras}}").contains(QStringLiteral("font-weight:700")));
}
