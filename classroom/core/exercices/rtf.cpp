/*
 * Reads RTF bytes into a Document of paragraphs made of runs, each run either formatted text or an
 * embedded picture, and renders a Document, or plain cp1252 text, as HTML. Lecteur walks the bytes
 * once: braces push and pop an Etat on a stack, control words change that state or switch its
 * destination, and text bytes go to the current destination: body text, font table, colour table,
 * a picture's hex data, or nowhere. Runs are merged while their format stays the same and are
 * closed into a paragraph on \par and its kin. Caps on characters, runs, paragraphs, pictures and
 * picture bytes stop the reading and mark the document tronque. documentHtml uses estRtf to choose
 * between versHtml on a parsed Document and a line-per-paragraph rendering of plain text.
 */
#include "exercices/rtf.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace quill::rtf {

namespace {

constexpr int kProfondeurMax = 2000;  // nesting kept; deeper groups are read as skipped
// RTF measures in twips, 1440 per inch, so 1440 / 96 gives 15; for example, 720 twips become 48
// pixels.
constexpr int kTwipsParPixel = 15;    // 96 dots per inch

// Where the bytes of the current group go. It is kept in Etat, so a group's end brings back the
// outer destination.
enum class Destination { Texte, Ignoree, Polices, Couleurs, Image };

// A font's character set. Ansi bytes are decoded as cp1252, and the other two go through symbole's
// table; rangePolice sets it from \fcharset 2.
enum class Jeu { Ansi, Symbol, Wingdings };

// One entry of the font table, kept in m_polices under its \f number.
struct Police {
    QString nom;
    Jeu jeu = Jeu::Ansi;
};

// Paragraph properties carried in Etat. A paragraph takes those in force when its last content was
// added, or those in force at the \par that closes it.
struct ProprietesParagraphe {
    Alignement alignement = Alignement::Gauche;
    int retraitGauche = 0;
    int retraitDroit = 0;
    int retraitPremiereLigne = 0;
    int espaceAvant = 0;
    int espaceApres = 0;
    QList<Tabulation> tabulations;
    Tabulation::Genre genreTabulation = Tabulation::Genre::Gauche;  // \tqr, \tqc, \tqdec before the next \tx
};

// What a group changes and its end restores.
struct Etat {
    // Character format copied into each run by ajoute, which fills in its police there.
    Format format;
    int police = -1;  // font number; -1: the default font
    // Set by \v; while it is set, emet drops body text.
    bool cache = false;
    ProprietesParagraphe paragraphe;
    int uc = 1;  // fallback characters after \uN
    // Inherited by nested groups, so a group switched to Ignoree drops everything down to its
    // close, inner groups included.
    Destination destination = Destination::Texte;
    bool etoile = false;  // "\*" seen: the next control word must be known
};

// Destinations whose text is never shown.
const QSet<QByteArray> &destinationsIgnorees()
{
    // Control words that switch the current group to Ignoree, in the body or inside the font
    // table.
    static const QSet<QByteArray> s = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "fldinst",
        "nonshppict", "objdata", "objclass", "xe", "tc", "txe", "bkmkstart", "bkmkend", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "filetbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "mmathPr", "generator", "pgdsctbl", "userprops",
        "docvar", "template", "private", "pn", "picprop", "blipuid", "shpinst", "fchars", "lchars",
        "pgptbl", "protusertbl", "wgrffmtfilter", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc",
        "aftncn", "comment", "subject", "title", "author", "operator", "keywords", "doccomm",
    };
    return s;
}

// Starred destinations that are read all the same.
const QSet<QByteArray> &destinationsEtoileesLues()
{
    // After \*, this word lets the rest of its group be read as usual, so a \pict inside
    // \*\shppict still gives a picture.
    static const QSet<QByteArray> s = {"shppict"};
    return s;
}

// Maps a byte of a Symbol or Wingdings font to a Unicode character through a fixed table. A byte
// that is not in the table falls back to its cp1252 reading.
QChar symbole(Jeu jeu, uchar octet)
{
    if (jeu == Jeu::Symbol) {
        switch (octet) {
        case 0xB7: return QChar(0x2022);  // bullet
        case 0xA7: return QChar(0x2663);
        case 0xA8: return QChar(0x2666);
        case 0xA9: return QChar(0x2665);
        case 0xAA: return QChar(0x2660);
        case 0xAE: return QChar(0x2192);
        case 0xB0: return QChar(0x00B0);
        case 0xB4: return QChar(0x00D7);
        case 0xD8: return QChar(0x00AC);
        default: break;
        }
    } else {
        switch (octet) {
        case 0x6C: return QChar(0x25CF);
        case 0x6E: return QChar(0x25A0);
        case 0x71: return QChar(0x25A1);
        case 0x76: return QChar(0x2756);
        case 0x9F: return QChar(0x2022);
        case 0xA7: return QChar(0x25AA);
        case 0xA8: return QChar(0x25FB);
        case 0xD8: return QChar(0x27A2);
        case 0xE0: return QChar(0x2192);
        case 0xFC: return QChar(0x2714);
        case 0xFB: return QChar(0x2718);
        default: break;
        }
    }
    return cp1252::decode(QByteArray(1, char(octet))).at(0);
}

// Value of one hex digit, or -1. Callers use -1 to stop \'hh at the first non-digit, and to pass
// over any other byte of picture data.
int hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only ASCII letters make up a control word's name, so "\b0" reads the word "b" with the parameter
// 0.
bool estLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// A single-pass reader. It keeps a reference to the source bytes, so those bytes must outlive it;
// lit below uses it within one expression.
class Lecteur
{
public:
    explicit Lecteur(const QByteArray &source) : m_src(source) {}

    Document lit()
    {
        const qsizetype n = m_src.size();
        while (m_pos < n && !m_fini) {
            const char c = m_src.at(m_pos);
            if (c == '{') {
                ++m_pos;
                m_aSauter = 0;
                ouvreGroupe();
            } else if (c == '}') {
                ++m_pos;
                m_aSauter = 0;
                fermeGroupe();
            } else if (c == '\\') {
                ++m_pos;
                motDeControle();
            } else {
                ++m_pos;
                caractere(c);
            }
        }
        // Keeps a last paragraph that has runs but no closing \par; a forced call here would add
        // an empty paragraph.
        finParagraphe(false);
        return std::move(m_doc);
    }

    // A cap is reached: what was built is the document, the rest is not read.
    void coupe()
    {
        // The paragraph in progress is still closed by lit after its loop.
        m_doc.tronque = true;
        m_fini = true;
    }

private:
    // ---- groups ----

    void ouvreGroupe()
    {
        // Beyond the depth kept, groups are read as part of the one around them.
        if (m_pile.size() >= kProfondeurMax) {
            // The deeper group's changes stay in the current state, and its close only takes one
            // from this count.
            ++m_tropProfond;
            return;
        }
        // Saves the outer state; the new group starts as a copy of it, so it inherits format, font
        // and destination.
        m_pile.append(m_etat);
        // A \* seen just before the brace stays with the outer group, and the new group starts
        // without it.
        m_etat.etoile = false;
    }

    // The picture and the font entry are finished while the closing group's state is still
    // current, before the pop.
    void fermeGroupe()
    {
        if (m_tropProfond > 0) {
            --m_tropProfond;
            return;
        }
        // The picture ends only at the group where \pict was read, since m_niveauImage holds the
        // stack size of that moment; groups nested in it close without ending it.
        if (m_etat.destination == Destination::Image && m_pile.size() == m_niveauImage)
            termineImage();
        // A font entry written as its own group, such as {\f0 Arial}, is filed at its close even
        // without a ";".
        if (m_etat.destination == Destination::Polices)
            rangePolice();
        if (m_pile.isEmpty()) {
            m_fini = true;  // a closing brace without its opening one
            return;
        }
        // Restores everything the group changed: format, font, hidden flag, paragraph properties,
        // uc and destination.
        m_etat = m_pile.takeLast();
        // What follows the document's own group is not part of it.
        if (m_pile.isEmpty())
            m_fini = true;
    }

    // ---- tokens ----

    void motDeControle()
    {
        const qsizetype n = m_src.size();
        if (m_pos >= n)
            return;
        const char c = m_src.at(m_pos);
        // Not a letter: a one-character control symbol such as \' \* \{ or \~.
        if (!estLettre(c)) {
            ++m_pos;
            symboleDeControle(c);
            return;
        }
        const qsizetype debut = m_pos;
        while (m_pos < n && estLettre(m_src.at(m_pos)))
            ++m_pos;
        // The whole word is consumed, but only its first 32 bytes are kept for matching.
        const QByteArray mot = m_src.mid(debut, std::min<qsizetype>(m_pos - debut, 32));
        bool aParametre = false;
        long long valeur = 0;
        bool negatif = false;
        // A "-" belongs to the parameter only when a digit follows it.
        if (m_pos < n && m_src.at(m_pos) == '-' && m_pos + 1 < n && estChiffre(m_src.at(m_pos + 1))) {
            negatif = true;
            ++m_pos;
        }
        while (m_pos < n && estChiffre(m_src.at(m_pos))) {
            aParametre = true;
            // Once the value reaches a billion it stops growing; later digits are still consumed,
            // so they are not read as text.
            if (valeur < 1'000'000'000)
                valeur = valeur * 10 + (m_src.at(m_pos) - '0');
            ++m_pos;
        }
        // One space after a control word is its delimiter, not text.
        if (m_pos < n && m_src.at(m_pos) == ' ')
            ++m_pos;
        const int parametre = int(negatif ? -valeur : valeur);
        // \bin comes before the fallback count and the \* check: its bytes must be passed over raw
        // whatever the state, or they would be read as text and tokens.
        if (mot == "bin") {
            binaire(aParametre ? parametre : 0);
            return;
        }
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        // After \*, any word not in destinationsEtoileesLues, known or not, makes the group
        // ignored; shppict goes on to applique like any other word.
        if (m_etat.etoile) {
            m_etat.etoile = false;
            if (!destinationsEtoileesLues().contains(mot)) {
                m_etat.destination = Destination::Ignoree;
                return;
            }
        }
        applique(mot, aParametre, parametre);
    }

    void symboleDeControle(char c)
    {
        // \'hh takes at most two hex digits.
        if (c == '\'') {
            int octet = 0;
            int chiffres = 0;
            while (chiffres < 2 && m_pos < m_src.size() && hexa(m_src.at(m_pos)) >= 0) {
                octet = octet * 16 + hexa(m_src.at(m_pos));
                ++m_pos;
                ++chiffres;
            }
            if (chiffres < 2)
                octet = -1;  // a cut escape stands for nothing
            // A complete or cut \'hh counts as one fallback unit.
            if (m_aSauter > 0) {
                --m_aSauter;
                return;
            }
            if (octet >= 0)
                octet8(uchar(octet));
            return;
        }
        // A \* is never dropped as a fallback unit; it only marks the next word.
        if (c == '*') {
            m_etat.etoile = true;
            return;
        }
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}': emet(QString(QChar::fromLatin1(c))); break;
        case '~': emet(QString(QChar(0x00A0))); break;
        case '_': emet(QString(QChar(0x2011))); break;
        // A backslash just before a line break of the source acts as \par.
        case '\r':
        case '\n': finParagraphe(true); break;
        case '\t': emet(QStringLiteral("\t")); break;
        default: break;  // \- (optional hyphen), \| and \: have nothing to show
        }
    }

    void caractere(char c)
    {
        // Raw line breaks and NUL in the source are not content; only \par and its kin end a
        // paragraph.
        if (c == '\r' || c == '\n' || c == '\0')
            return;
        // Inside a picture every byte goes to the hex data, and fallback skipping does not apply
        // there.
        if (m_etat.destination == Destination::Image) {
            hexImage(c);
            return;
        }
        if (m_aSauter > 0) {
            --m_aSauter;
            return;
        }
        if (c == '\t') {
            emet(QStringLiteral("\t"));
            return;
        }
        octet8(uchar(c));
    }

    // The length is clamped to what remains, so a negative or oversized \binN cannot move m_pos
    // outside the source. Inside a picture the raw bytes join its data; elsewhere they are passed
    // over.
    void binaire(int longueur)
    {
        const qsizetype n = std::clamp<qsizetype>(longueur, 0, m_src.size() - m_pos);
        if (m_etat.destination == Destination::Image)
            m_image.donnees += m_src.mid(m_pos, n);
        m_pos += n;
    }

    // ---- characters ----

    // One byte of text in the code page of the current font.
    void octet8(uchar octet)
    {
        // In the tables ";" ends an entry instead of being text; "\red255\green0\blue0;" files one
        // colour.
        if (m_etat.destination == Destination::Polices || m_etat.destination == Destination::Couleurs) {
            if (octet == ';') {
                if (m_etat.destination == Destination::Polices)
                    rangePolice();
                else
                    rangeCouleur();
                return;
            }
        }
        // Nothing of these is kept: no character is made of their bytes.
        if (m_etat.destination == Destination::Couleurs || m_etat.destination == Destination::Ignoree
            || m_etat.destination == Destination::Image)
            return;
        const Jeu jeu = jeuCourant();
        // Symbol fonts are translated only in body text; inside the font table a name's bytes are
        // read as cp1252.
        if (jeu != Jeu::Ansi && m_etat.destination == Destination::Texte) {
            emet(QString(symbole(jeu, octet)));
            return;
        }
        emet(cp1252::decode(QByteArray(1, char(octet))));
    }

    void unicode(int code)
    {
        if (code < 0)
            code += 65536;
        const Jeu jeu = jeuCourant();
        // Word writes symbol-font characters in the private-use block.
        if (jeu != Jeu::Ansi && code >= 0xF020 && code <= 0xF0FF && m_etat.destination == Destination::Texte)
            emet(QString(symbole(jeu, uchar(code & 0xFF))));
        else if (code > 0 && code < 65536)
            emet(QString(QChar(char16_t(code))));
        // The next uc characters or control words are a fallback for readers without Unicode and
        // are dropped. The count is set even when nothing was emitted, as for code 0.
        m_aSauter = m_etat.uc;
    }

    // Text for the current destination.
    void emet(const QString &texte)
    {
        switch (m_etat.destination) {
        case Destination::Texte:
            if (!m_etat.cache)
                ajoute(texte);
            break;
        case Destination::Polices:
            // A font name takes at most 256 characters; the rest is dropped.
            if (m_nomPolice.size() < 256)
                m_nomPolice += texte;
            break;
        case Destination::Couleurs:
        case Destination::Ignoree:
        case Destination::Image: break;
        }
    }

    void ajoute(const QString &texte)
    {
        if (m_fini)
            return;
        // Only visible body text counts toward the character cap. The piece that would cross the
        // cap is dropped whole, and reading stops.
        if (m_caracteres + texte.size() > kCaracteresMax) {
            coupe();
            return;
        }
        m_caracteres += texte.size();
        Format f = m_etat.format;
        // A group without \f uses the \deff font.
        const int numero = m_etat.police < 0 ? m_policeParDefaut : m_etat.police;
        const auto p = m_polices.constFind(numero);
        // Only a known Ansi font gives a family name; symbol fonts and unknown numbers leave it
        // empty, so styleMorceau writes no font-family.
        f.police = (p == m_polices.cend() || p->jeu != Jeu::Ansi) ? QString() : p->nom;
        QList<Morceau> &morceaux = m_paragraphe.morceaux;
        // Text joins the last run when its format, font included, is the same, so "{\b a}{\b b}"
        // gives the one run "ab"; a picture run never takes text.
        if (!morceaux.isEmpty() && !morceaux.last().image && morceaux.last().format == f) {
            morceaux.last().texte += texte;
        } else {
            if (!nouveauMorceau())
                return;
            morceaux.append({f, texte, std::nullopt});
        }
        // Records the paragraph properties in force at this content, for finParagraphe.
        m_proprietes = m_etat.paragraphe;
    }

    // An unknown font number reads as Ansi.
    Jeu jeuCourant() const
    {
        const int numero = m_etat.police < 0 ? m_policeParDefaut : m_etat.police;
        const auto p = m_polices.constFind(numero);
        return p == m_polices.cend() ? Jeu::Ansi : p->jeu;
    }

    // Counts a run (or a picture) more; false, and the reading stops, beyond the cap.
    bool nouveauMorceau()
    {
        // Only new runs and pictures count here; text merged into a run does not.
        if (m_morceaux >= kMorceauxMax) {
            coupe();
            return false;
        }
        ++m_morceaux;
        return true;
    }

    // force is true for \par and its kin, so an empty paragraph is kept as a blank line. It is
    // false only at the end of input.
    void finParagraphe(bool force)
    {
        if (!force && m_paragraphe.morceaux.isEmpty())
            return;
        // Beyond the cap this paragraph is dropped and reading stops.
        if (m_doc.paragraphes.size() >= kParagraphesMax) {
            coupe();
            return;
        }
        if (force)
            m_proprietes = m_etat.paragraphe;
        m_paragraphe.alignement = m_proprietes.alignement;
        m_paragraphe.retraitGauche = m_proprietes.retraitGauche;
        m_paragraphe.retraitDroit = m_proprietes.retraitDroit;
        m_paragraphe.retraitPremiereLigne = m_proprietes.retraitPremiereLigne;
        m_paragraphe.espaceAvant = m_proprietes.espaceAvant;
        m_paragraphe.espaceApres = m_proprietes.espaceApres;
        m_paragraphe.tabulations = m_proprietes.tabulations;
        // Moving the paragraph out then resetting it leaves the next one empty, with no runs.
        m_doc.paragraphes.append(std::move(m_paragraphe));
        m_paragraphe = Paragraphe();
    }

    // ---- tables of the document ----

    void rangePolice()
    {
        // Called at ";", at a new \f and at a font group's close. The name is trimmed, so "Arial
        // ;" files "Arial".
        const QString nom = m_nomPolice.trimmed();
        m_nomPolice.clear();
        // Nothing is filed without a number or a name. Beyond kPolicesMax, only numbers already in
        // the table can be replaced.
        if (m_numeroPolice < 0 || nom.isEmpty()
            || (m_polices.size() >= kPolicesMax && !m_polices.contains(m_numeroPolice)))
            return;
        Police p;
        p.nom = nom;
        // Charset 2 is the symbol character set; the name then chooses between the Wingdings and
        // Symbol tables.
        if (m_charsetPolice == 2)
            p.jeu = nom.contains(QLatin1String("Wingdings"), Qt::CaseInsensitive) ? Jeu::Wingdings : Jeu::Symbol;
        // A repeated number replaces its earlier entry.
        m_polices.insert(m_numeroPolice, p);
        m_numeroPolice = -1;
        m_charsetPolice = 0;
    }

    // Each ";" files one entry in order, so \cfN names the Nth one. An entry without \red, \green
    // or \blue is automatic: "{\colortbl;\red255\green0\blue0;}" gives automatic, then (255,0,0).
    void rangeCouleur()
    {
        // Beyond the cap, a colour is read as the automatic one.
        if (m_couleurs.size() < kCouleursMax)
            m_couleurs.append(m_couleurDonnee ? std::optional<Couleur>(m_couleur) : std::nullopt);
        m_couleur = Couleur();
        m_couleurDonnee = false;
    }

    // An index outside the table, or an automatic entry, gives no colour, so the run keeps none.
    std::optional<Couleur> couleur(int index) const
    {
        if (index < 0 || index >= m_couleurs.size())
            return std::nullopt;
        return m_couleurs.at(index);
    }

    // ---- pictures ----

    void hexImage(char c)
    {
        // Bytes that are not hex digits, such as spaces and line breaks, are passed over. Digits
        // pair high half first, and an odd digit left at the end is dropped.
        const int v = hexa(c);
        if (v < 0)
            return;
        if (m_demiOctet < 0) {
            m_demiOctet = v;
        } else {
            m_image.donnees.append(char(m_demiOctet * 16 + v));
            m_demiOctet = -1;
        }
    }

    void termineImage()
    {
        // A picture is kept only with a type (PNG or JPEG) and some data, and only while reading
        // goes on.
        if (!m_image.type.isEmpty() && !m_image.donnees.isEmpty() && !m_fini) {
            if (m_images >= kImagesMax || m_octetsImages + m_image.donnees.size() > kOctetsImagesMax) {
                coupe();
            } else if (nouveauMorceau()) {
                ++m_images;
                m_octetsImages += m_image.donnees.size();
                // The goal size in twips, times the scale in percent, divided by 100 × 15 and
                // rounded. picwgoal 3000 at picscalex 50 gives (150000 + 750) / 1500 = 100 pixels;
                // a missing goal gives 0.
                const auto taille = [](int but, int echelle) {
                    return but > 0 ? qint64((qint64(but) * echelle + 50LL * kTwipsParPixel) / (100LL * kTwipsParPixel))
                                   : 0;
                };
                qint64 largeur = taille(m_butLargeur, m_echelleX);
                qint64 hauteur = taille(m_butHauteur, m_echelleY);
                // Within the largest side, with its proportions.
                const qint64 cote = std::max(largeur, hauteur);
                // The larger side is brought down to kCoteImageMax and the other side is scaled by
                // the same ratio.
                if (cote > kCoteImageMax) {
                    largeur = largeur * kCoteImageMax / cote;
                    hauteur = hauteur * kCoteImageMax / cote;
                }
                Image image = m_image;
                image.largeur = int(largeur);
                image.hauteur = int(hauteur);
                // The picture run takes the current character format and no text.
                m_paragraphe.morceaux.append({m_etat.format, QString(), std::move(image)});
                m_proprietes = m_etat.paragraphe;
            }
        }
        // Clearing the picture and its level means a later group close does not end the picture a
        // second time.
        m_image = Image();
        m_niveauImage = -1;
    }

    // Stores the stack size of the \pict group, so that only that group's close ends the picture;
    // both scales start at 100%.
    void commenceImage()
    {
        m_image = Image();
        m_demiOctet = -1;
        m_butLargeur = m_butHauteur = 0;
        m_echelleX = m_echelleY = 100;
        m_niveauImage = int(m_pile.size());
        m_etat.destination = Destination::Image;
    }

    // ---- control words ----

    void applique(const QByteArray &mot, bool aParametre, int parametre)
    {
        // A toggle is on without a parameter or with a nonzero one: \b turns bold on and \b0 turns
        // it off.
        const bool actif = !aParametre || parametre != 0;
        Destination &dest = m_etat.destination;

        if (dest == Destination::Ignoree)
            return;

        // Inside a picture only words that describe it count; anything else, \par included, is
        // ignored.
        if (dest == Destination::Image) {
            // Only PNG and JPEG are kept. Other formats clear the type so that termineImage drops
            // them, and so does a \pict with no format word.
            if (mot == "pngblip")
                m_image.type = "image/png";
            else if (mot == "jpegblip")
                m_image.type = "image/jpeg";
            else if (mot == "emfblip" || mot == "wmetafile" || mot == "macpict" || mot == "pmmetafile"
                     || mot == "dibitmap" || mot == "wbitmap")
                m_image.type.clear();
            else if (mot == "picwgoal")
                m_butLargeur = parametre;
            else if (mot == "pichgoal")
                m_butHauteur = parametre;
            else if (mot == "picscalex" && parametre > 0)
                m_echelleX = parametre;
            else if (mot == "picscaley" && parametre > 0)
                m_echelleY = parametre;
            return;
        }

        if (dest == Destination::Polices) {
            // \fN begins a new entry; a name still pending is filed first, under the previous
            // number.
            if (mot == "f") {
                if (!m_nomPolice.trimmed().isEmpty())
                    rangePolice();
                m_nomPolice.clear();
                m_numeroPolice = parametre;
                m_charsetPolice = 0;
            } else if (mot == "fcharset") {
                m_charsetPolice = parametre;
            } else if (mot == "u") {
                unicode(parametre);
            } else if (destinationsIgnorees().contains(mot) || mot == "panose" || mot == "falt") {
                dest = Destination::Ignoree;
            }
            return;
        }

        if (dest == Destination::Couleurs) {
            if (mot == "red") {
                m_couleur.rouge = std::clamp(parametre, 0, 255);
                m_couleurDonnee = true;
            } else if (mot == "green") {
                m_couleur.vert = std::clamp(parametre, 0, 255);
                m_couleurDonnee = true;
            } else if (mot == "blue") {
                m_couleur.bleu = std::clamp(parametre, 0, 255);
                m_couleurDonnee = true;
            }
            return;
        }

        // Destinations.
        if (mot == "fonttbl") {
            // The table destinations are set on the current group, so its close ends them.
            dest = Destination::Polices;
            m_nomPolice.clear();
            m_numeroPolice = -1;
            return;
        }
        if (mot == "colortbl") {
            dest = Destination::Couleurs;
            // A second colour table replaces the first.
            m_couleurs.clear();
            m_couleur = Couleur();
            m_couleurDonnee = false;
            return;
        }
        if (mot == "pict") {
            commenceImage();
            return;
        }
        if (destinationsIgnorees().contains(mot)) {
            dest = Destination::Ignoree;
            return;
        }

        Format &f = m_etat.format;
        ProprietesParagraphe &p = m_etat.paragraphe;

        // Characters.
        static const QHash<QByteArray, char16_t> caracteres = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"emspace", 0x2003},   {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"bullet", 0x2022},    {"lquote", 0x2018},    {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},    {"zwnj", 0x200C},
            {"tab", u'\t'},      {"line", u'\n'},      {"lbr", u'\n'},         {"cell", u'\t'},
            {"nestcell", u'\t'},
        };
        // \line gives "\n", which echappe renders as <br />: a line break inside the paragraph.
        if (const auto it = caracteres.constFind(mot); it != caracteres.cend()) {
            emet(QString(QChar(*it)));
            return;
        }
        if (mot == "u") {
            unicode(parametre);
            return;
        }
        // Each of these ends a paragraph. A table row becomes one paragraph whose cells are
        // separated by tabs.
        if (mot == "par" || mot == "page" || mot == "sect" || mot == "row" || mot == "nestrow") {
            finParagraphe(true);
            return;
        }

        // Document.
        if (mot == "uc") {
            m_etat.uc = std::clamp(parametre, 0, 16);
        } else if (mot == "deff") {
            m_policeParDefaut = parametre;
        } else if (mot == "deftab") {
            if (parametre > 0)
                m_doc.tabulationParDefaut = std::min(parametre, 31680);  // 22 inches at most
        }
        // Character format.
        else if (mot == "plain") {
            // Resets the character format and font but leaves the paragraph properties.
            f = Format();
            m_etat.police = -1;
            m_etat.cache = false;
        } else if (mot == "b") {
            f.gras = actif;
        } else if (mot == "i") {
            f.italique = actif;
        } else if (mot == "ul" || mot == "uld" || mot == "uldash" || mot == "uldashd" || mot == "uldashdd"
                   || mot == "uldb" || mot == "ulth" || mot == "ulw" || mot == "ulwave" || mot == "ulhwave"
                   || mot == "ulldash" || mot == "ulthd" || mot == "ulthdash" || mot == "ululdbwave") {
            f.souligne = actif;
        } else if (mot == "ulnone") {
            f.souligne = false;
        } else if (mot == "strike" || mot == "striked") {
            f.barre = actif;
        } else if (mot == "super") {
            f.position = actif ? Format::Position::Exposant : Format::Position::Normale;
        } else if (mot == "sub") {
            f.position = actif ? Format::Position::Indice : Format::Position::Normale;
        } else if (mot == "nosupersub") {
            f.position = Format::Position::Normale;
        } else if (mot == "fs") {
            // Half-points: \fs24 gives 12pt in the HTML; values are capped at 3276.
            if (parametre > 0)
                f.demiPoints = std::min(parametre, 3276);
        } else if (mot == "f") {
            // Resolved lazily: ajoute and jeuCourant look the number up when text comes, so a font
            // filed later still applies.
            m_etat.police = parametre;
        } else if (mot == "cf") {
            // The index is resolved now, against the colour table read so far.
            f.couleur = couleur(parametre);
        } else if (mot == "cb" || mot == "highlight" || mot == "chcbpat") {
            f.fond = couleur(parametre);
        } else if (mot == "v") {
            m_etat.cache = actif;
        }
        // Paragraph format.
        else if (mot == "pard") {
            // Paragraph measures below are in twips.
            p = ProprietesParagraphe();
        } else if (mot == "ql") {
            p.alignement = Alignement::Gauche;
        } else if (mot == "qc") {
            p.alignement = Alignement::Centre;
        } else if (mot == "qr") {
            p.alignement = Alignement::Droite;
        } else if (mot == "qj" || mot == "qd") {
            p.alignement = Alignement::Justifie;
        } else if (mot == "li" || mot == "lin") {
            p.retraitGauche = parametre;
        } else if (mot == "ri" || mot == "rin") {
            p.retraitDroit = parametre;
        } else if (mot == "fi") {
            p.retraitPremiereLigne = parametre;
        } else if (mot == "sb") {
            p.espaceAvant = parametre;
        } else if (mot == "sa") {
            p.espaceApres = parametre;
        } else if (mot == "tqr") {
            p.genreTabulation = Tabulation::Genre::Droite;
        } else if (mot == "tqc") {
            p.genreTabulation = Tabulation::Genre::Centre;
        } else if (mot == "tqdec") {
            p.genreTabulation = Tabulation::Genre::Decimale;
        } else if (mot == "tx" || mot == "tb") {
            // Kept in order of position, each once; a bar tab is a plain stop.
            const Tabulation t{std::clamp(parametre, 0, 31680), mot == "tx" ? p.genreTabulation : Tabulation::Genre::Gauche};
            p.genreTabulation = Tabulation::Genre::Gauche;
            // Stops are kept sorted by position; a stop at a position already present replaces it,
            // and at most 64 are kept.
            const auto place = std::find_if(p.tabulations.begin(), p.tabulations.end(),
                                            [&](const Tabulation &u) { return u.position >= t.position; });
            if (place != p.tabulations.end() && place->position == t.position)
                *place = t;
            else if (p.tabulations.size() < 64)
                p.tabulations.insert(place, t);
        }
        // Anything else has nothing to show.
    }

    // Held by reference, not copied.
    const QByteArray &m_src;
    qsizetype m_pos = 0;
    Etat m_etat;
    // One saved Etat for each open group up to kProfondeurMax.
    QList<Etat> m_pile;
    int m_tropProfond = 0;
    bool m_fini = false;
    int m_aSauter = 0;

    Document m_doc;
    Paragraphe m_paragraphe;
    // The properties given to the paragraph in progress when it closes.
    ProprietesParagraphe m_proprietes;
    // What was built so far, against the caps.
    qsizetype m_caracteres = 0;
    // Runs and pictures both count here.
    int m_morceaux = 0;
    int m_images = 0;
    qsizetype m_octetsImages = 0;

    QHash<int, Police> m_polices;
    // Font used while a group has no \f of its own.
    int m_policeParDefaut = 0;
    QString m_nomPolice;
    // -1 while no entry is pending.
    int m_numeroPolice = -1;
    int m_charsetPolice = 0;

    // Indexed by position in \colortbl; an empty optional is an automatic entry.
    QList<std::optional<Couleur>> m_couleurs;
    Couleur m_couleur;
    bool m_couleurDonnee = false;

    Image m_image;
    // -1 while no picture is open.
    int m_niveauImage = -1;
    // -1 while no high half is waiting for its pair.
    int m_demiOctet = -1;
    // Goal sizes in twips, 0 when not given.
    int m_butLargeur = 0;
    int m_butHauteur = 0;
    // Scales in percent.
    int m_echelleX = 100;
    int m_echelleY = 100;
};

// ---- HTML ----

QString echappe(const QString &texte)
{
    // Escapes the characters that matter in HTML text and attribute values and turns "\n" into <br
    // />. Tabs pass unchanged and show through white-space:pre-wrap.
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        case u'\n': r += QLatin1String("<br />"); break;
        default: r += c;
        }
    }
    return r;
}

// Two lowercase hex digits per channel: (255, 128, 0) gives "#ff8000".
QString couleurHtml(const Couleur &c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.rouge, 2, 16, QLatin1Char('0'))
        .arg(c.vert, 2, 16, QLatin1Char('0'))
        .arg(c.bleu, 2, 16, QLatin1Char('0'));
}

// Rounded to whole pixels: 720 gives "48px" and -360 gives "-24px".
QString pixelsHtml(int twips) { return QString::number(qRound(double(twips) / kTwipsParPixel)) + QLatin1String("px"); }

// font-size is always written; the other properties appear only when set.
QString styleMorceau(const Format &f)
{
    QStringList s;
    if (!f.police.isEmpty()) {
        // Drops quotes, semicolons, angle brackets, ampersands, braces and backslashes, so the
        // name stays within its quotes inside the style attribute.
        QString nom;
        for (const QChar c : f.police)
            if (!QStringLiteral("\"';<>&{}\\").contains(c))
                nom += c;
        if (!nom.isEmpty())
            s << QStringLiteral("font-family:'%1'").arg(nom);
    }
    // Half-points halved: 24 gives 12pt and 21 gives 10.5pt.
    s << QStringLiteral("font-size:%1pt").arg(QString::number(f.demiPoints / 2.0));
    if (f.gras)
        s << QStringLiteral("font-weight:700");
    if (f.italique)
        s << QStringLiteral("font-style:italic");
    if (f.souligne || f.barre) {
        QStringList d;
        if (f.souligne)
            d << QStringLiteral("underline");
        if (f.barre)
            d << QStringLiteral("line-through");
        s << QStringLiteral("text-decoration:") + d.join(u' ');
    }
    if (f.position == Format::Position::Exposant)
        s << QStringLiteral("vertical-align:super");
    else if (f.position == Format::Position::Indice)
        s << QStringLiteral("vertical-align:sub");
    if (f.couleur)
        s << QStringLiteral("color:") + couleurHtml(*f.couleur);
    if (f.fond)
        s << QStringLiteral("background-color:") + couleurHtml(*f.fond);
    return s.join(QLatin1String("; "));
}

}  // namespace

// Each picture stands as the one character U+FFFC.
QString Paragraphe::texte() const
{
    QString r;
    for (const Morceau &m : morceaux)
        r += m.image ? QString(QChar(0xFFFC)) : m.texte;
    return r;
}

// Each paragraph is followed by "\n", the last one included.
QString Document::texte() const
{
    QString r;
    for (const Paragraphe &p : paragraphes)
        r += p.texte() + u'\n';
    return r;
}

// Leading bytes up to the space, such as whitespace and control bytes, are skipped; the rest must
// begin with "{\rtf", as "{\rtf1" does.
bool estRtf(const QByteArray &octets)
{
    qsizetype i = 0;
    while (i < octets.size() && uchar(octets.at(i)) <= ' ')
        ++i;
    return octets.mid(i, 5) == "{\\rtf";
}

Document lit(const QByteArray &octets) { return Lecteur(octets).lit(); }

// Not rounded, unlike pixelsHtml.
double enPixels(int twips) { return double(twips) / kTwipsParPixel; }

QString versHtml(const Document &document)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\" /></head><body>\n");
    for (const Paragraphe &p : document.paragraphes) {
        html += QLatin1String("<p");
        switch (p.alignement) {
        case Alignement::Gauche: break;
        case Alignement::Centre: html += QLatin1String(" align=\"center\""); break;
        case Alignement::Droite: html += QLatin1String(" align=\"right\""); break;
        case Alignement::Justifie: html += QLatin1String(" align=\"justify\""); break;
        }
        // Margins and first-line indent become pixels through pixelsHtml; with \li360\fi-720 the
        // indent is max(-720, -360) = -360 twips, which is -24px.
        html += QStringLiteral(" style=\"white-space:pre-wrap; margin-top:%1; margin-bottom:%2; margin-left:%3; "
                               "margin-right:%4; text-indent:%5\">")
                    .arg(pixelsHtml(p.espaceAvant), pixelsHtml(p.espaceApres), pixelsHtml(p.retraitGauche),
                         pixelsHtml(p.retraitDroit),
                         // The first line never starts left of the page.
                         pixelsHtml(std::max(p.retraitPremiereLigne, -std::max(p.retraitGauche, 0))));
        // An empty paragraph still takes one line.
        if (p.morceaux.isEmpty())
            html += QLatin1String("<br />");
        for (const Morceau &m : p.morceaux) {
            if (m.image) {
                // The picture's bytes are embedded as a base64 data URI with its type; a zero size
                // writes no attribute.
                html += QStringLiteral("<img src=\"data:%1;base64,%2\"")
                            .arg(QString::fromLatin1(m.image->type), QString::fromLatin1(m.image->donnees.toBase64()));
                if (m.image->largeur > 0)
                    html += QStringLiteral(" width=\"%1\"").arg(m.image->largeur);
                if (m.image->hauteur > 0)
                    html += QStringLiteral(" height=\"%1\"").arg(m.image->hauteur);
                html += QLatin1String(" />");
            } else {
                html += QStringLiteral("<span style=\"%1\">%2</span>").arg(styleMorceau(m.format), echappe(m.texte));
            }
        }
        html += QLatin1String("</p>\n");
    }
    html += QLatin1String("</body></html>\n");
    return html;
}

// tronque may be null; when it is not, it tells whether reading stopped at a cap.
QString documentHtml(const QByteArray &octets, bool *tronque)
{
    if (estRtf(octets)) {
        const Document document = lit(octets);
        if (tronque)
            *tronque = document.tronque;
        return versHtml(document);
    }
    // Non-RTF bytes are read as cp1252 text, one paragraph per line, under the same paragraph and
    // character caps.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\" /></head><body>\n");
    int paragraphes = 0;
    qsizetype caracteres = 0;
    bool coupe = false;
    const QString texte = cp1252::decode(octets);
    fichiertexte::pourChaqueLigne(QStringView(texte), [&](QStringView ligne) {
        // The line that would cross either cap is left out, the loop stops, and the cut is
        // reported through tronque.
        if (paragraphes >= kParagraphesMax || caracteres + ligne.size() > kCaracteresMax) {
            coupe = true;
            return false;
        }
        ++paragraphes;
        caracteres += ligne.size();
        html += QLatin1String("<p style=\"white-space:pre-wrap; margin-top:0px; margin-bottom:0px\">");
        html += ligne.isEmpty() ? QStringLiteral("<br />") : echappe(ligne.toString());
        html += QLatin1String("</p>\n");
        return true;
    });
    if (tronque)
        *tronque = coupe;
    html += QLatin1String("</body></html>\n");
    return html;
}

}  // namespace quill::rtf
