#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A reader for the rich text that word processors save (WordPad, LibreOffice,
// Word), for the help documents that teachers put beside their exercises. It
// keeps what a help page needs: paragraphs and their alignment and indents,
// bold, italic, underline, strike-through, raised and lowered text, fonts,
// sizes, colours, tabs, line breaks, the characters in every form the format
// writes them, and PNG and JPEG pictures. Tables come out as rows of
// tab-separated cells; lists keep the bullets or numbers that the writer put
// in front of their paragraphs. Headers, footers, notes, document
// information, fields' codes and other hidden parts are left out.
//
// The result is a small document model (tested on its own) and its HTML for a
// QTextDocument.
namespace quill::rtf {

struct Couleur {
    int rouge = 0;
    int vert = 0;
    int bleu = 0;
    bool operator==(const Couleur &) const = default;
};

struct Format {
    enum class Position { Normale, Exposant, Indice };
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    Position position = Position::Normale;
    int demiPoints = 24;               // size in half-points: 24 is 12 pt
    QString police;                    // font family; empty when none is named
    std::optional<Couleur> couleur;    // nullopt: the automatic colour
    std::optional<Couleur> fond;       // highlight; nullopt: none
    bool operator==(const Format &) const = default;
};

struct Image {
    QByteArray type;     // "image/png" or "image/jpeg"
    QByteArray donnees;
    int largeur = 0;     // shown size in pixels at 96 dots per inch; 0: the picture's own
    int hauteur = 0;
};

// A run of text of one format ("\n" is a line break within the paragraph,
// "\t" a tab), or a picture.
struct Morceau {
    Format format;
    QString texte;
    std::optional<Image> image;
};

enum class Alignement { Gauche, Centre, Droite, Justifie };

// A tab stop of a paragraph: where the text after a tab starts (Gauche),
// is centred, ends (Droite) or has its decimal point.
struct Tabulation {
    enum class Genre { Gauche, Centre, Droite, Decimale };
    int position = 0;  // twips from the left margin
    Genre genre = Genre::Gauche;
    bool operator==(const Tabulation &) const = default;
};

struct Paragraphe {
    Alignement alignement = Alignement::Gauche;
    // In twips (1/20 point, 1/1440 inch).
    int retraitGauche = 0;
    int retraitDroit = 0;
    int retraitPremiereLigne = 0;  // may be negative (hanging indent)
    int espaceAvant = 0;
    int espaceApres = 0;
    QList<Tabulation> tabulations;  // \tx, by position
    QList<Morceau> morceaux;

    // The text alone; a picture counts as U+FFFC.
    QString texte() const;
};

// What a help document may build at most. A teacher's help is a few pages; a
// document beyond these (a file of paragraph marks, a run per letter) is read
// up to the cap and marked `tronque`, so that it opens at once and in little
// memory instead of holding the window for minutes. Fonts and colours beyond
// their tables' caps are read as the default ones.
inline constexpr int kParagraphesMax = 5000;
inline constexpr int kCaracteresMax = 500000;
inline constexpr int kMorceauxMax = 5000;
inline constexpr int kImagesMax = 100;
inline constexpr qsizetype kOctetsImagesMax = 16 * 1024 * 1024;
inline constexpr int kPolicesMax = 1000;
inline constexpr int kCouleursMax = 1000;
// A picture is never shown larger than this many pixels a side.
inline constexpr int kCoteImageMax = 2400;

struct Document {
    QList<Paragraphe> paragraphes;
    // The document went beyond a cap: what is here is its beginning.
    bool tronque = false;
    // Tab stops every that many twips after a paragraph's own (\deftab;
    // half an inch unless the document says otherwise).
    int tabulationParDefaut = 720;
    // The paragraphs' texts, each followed by "\n".
    QString texte() const;
};

// Whether the bytes begin, after blanks, with "{\rtf".
[[nodiscard]] bool estRtf(const QByteArray &octets);

// Reads a rich-text document. Never fails: a damaged document gives what
// could be read of it, a document beyond the caps above its beginning.
Document lit(const QByteArray &octets);

// Twips as pixels of the screen (96 dots per inch).
double enPixels(int twips);

// The HTML of a document, for QTextDocument::setHtml: one block per
// paragraph. HTML has no tab stops: the caller gives the document's blocks
// the paragraphs' `tabulations` and its default distance.
QString versHtml(const Document &document);

// A help document as HTML: rich text when the bytes are rich text, else
// plain text in Windows-1252, one paragraph per line, under the same caps of
// paragraphs and characters. `tronque`, when given, tells whether a cap cut it.
QString documentHtml(const QByteArray &octets, bool *tronque = nullptr);

}  // namespace quill::rtf
