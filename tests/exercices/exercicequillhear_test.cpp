/*
 * Tests the sound-dictation helpers: how a sound file's name yields accepted answers, a shown
 * answer, a noted form and a key; how a typed answer is judged; how a folder of sounds is loaded
 * against a pupil's success table; and how companion texts, pictures and default pictures are
 * found and read. Each test builds a temporary folder through Dossier, writes files into it, then
 * calls the helpers and compares their results. A success table is written as
 * "Lea_QHR_Reussites.txt" into that same folder and loaded before the sounds are read, so
 * elimination can be checked.
 */
#include "base/cp1252.h"
#include "classe/operationsfichiers.h"
#include "classe/programme.h"
#include "classe/reussites.h"
#include "exercices/exercicequillhear.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

using namespace quill;
using quill::test::Dossier;

namespace {

// One row per file name: the name, the folder's order flag, and the four forms expected from it.
struct Formes {
    const char *fichier;
    // False stands for a folder in file order, where a leading "##…#" prefix is taken off the
    // accepted and shown answers; true keeps it as part of the answer.
    bool ordreAleatoire;
    QStringList acceptees;
    const char *affichee;
    // The form kept for the record: escapes stay undecoded and the order prefix stays, but each
    // "£" becomes five blanks as in the shown answer.
    const char *notee;
    // The key looked up in a success table: escapes decoded, except that "#liv#" becomes "£", so
    // "1#liv#£une livre" gives "1££une livre".
    const char *cle;
};

}  // namespace

// ---------------------------------------------------------------------------
// What a file name says

TEST(Medias, FormsOfAFileName)
{
    // Example: "vingt£20.wav" is cut at "£" into the answers "vingt" and "20", the shown and noted
    // forms join them with five blanks, and the key keeps the "£".
    const Formes cas[] = {
        {"chat.wav", true, {"chat"}, "chat", "chat", "chat"},
        {"Chat.WAV", true, {"Chat"}, "Chat", "Chat", "chat"},
        {"chien.mp3", true, {"chien"}, "chien", "chien", "chien"},
        {"vingt£20.wav", true, {"vingt", "20"}, "vingt     20", "vingt     20", "vingt£20"},
        // Empty pieces are accepted answers.
        {"£oui.wav", true, {"", "oui"}, "     oui", "     oui", "£oui"},
        {"a££b.wav", true, {"a", "", "b"}, "a          b", "a          b", "a££b"},
        {"non£.wav", true, {"non", ""}, "non     ", "non     ", "non£"},
        // Escapes are decoded after the cut: "#liv#" is a "£" of the answer.
        {"qu#int#.wav", true, {"qu?"}, "qu?", "qu#int#", "qu?"},
        {"l#apo#ours.wav", true, {"l'ours"}, "l'ours", "l#apo#ours", "l'ours"},
        {"1#liv#£une livre.wav", true, {"1£", "une livre"}, "1£     une livre", "1#liv#     une livre",
         "1££une livre"},
        // Order prefixes: removed in file order only, never from the noted form.
        {"##02#chien.wav", false, {"chien"}, "chien", "##02#chien", "##02#chien"},
        {"##02#chien.wav", true, {"##02#chien"}, "##02#chien", "##02#chien", "##02#chien"},
        {"##sans dièse.wav", false, {"##sans dièse"}, "##sans dièse", "##sans dièse", "##sans dièse"},
        {"##1#vingt£20.MP3", false, {"vingt", "20"}, "vingt     20", "##1#vingt     20", "##1#vingt£20"},
        // The answer shown writes "œ"; the noted form keeps the name.
        {"soeur.wav", true, {"soeur"}, "sœur", "soeur", "soeur"},
        // Only three spellings of each extension leave the noted form; the key
        // is trimmed and lower-cased (A to Z only).
        {"Été.wAv", true, {"Été"}, "Été", "Été.wAv", "Été"},
        {" Mot.Mp3", true, {" Mot"}, " Mot", " Mot", "mot"},
    };
    // All four helpers are called on the same name, so a failing row is reported under its file
    // name.
    for (const Formes &c : cas) {
        SCOPED_TRACE(c.fichier);
        const QString f = QString::fromUtf8(c.fichier);
        EXPECT_EQ(ReponsesAcceptees(f, c.ordreAleatoire), c.acceptees);
        EXPECT_EQ(ReponseAffichee(f, c.ordreAleatoire), QString::fromUtf8(c.affichee));
        // ReponseNotee takes no order flag: the noted form is the same whatever the folder's
        // order.
        EXPECT_EQ(ReponseNotee(f), QString::fromUtf8(c.notee));
        EXPECT_EQ(CleSon(f), QString::fromUtf8(c.cle));
    }
}

// Only the extensions ".wav" and ".mp3" count, in any case and at the very end of the name; ".wav"
// alone is a sound, while "wav" and "chatwav" have no dot and are not.
TEST(Medias, WhichEntriesAreSounds)
{
    for (const char *oui : {"Chat.WAV", "chien.mp3", "a.b.Wav", ".wav", "x.mP3"})
        EXPECT_TRUE(EstFichierSon(QString::fromUtf8(oui))) << oui;
    for (const char *non : {"chat.wma", "chat.txt", "chat.wav.txt", "wav", "chat.wave", "chat.jpg", "chatwav"})
        EXPECT_FALSE(EstFichierSon(QString::fromUtf8(non))) << non;
}

// The prefix runs from "##" to the next "#" and may hold no number ("###chat"); without that
// closing "#" nothing is taken off, a single leading "#" is no prefix, and true as the second
// argument keeps the name as it is.
TEST(Medias, RetirePrefixeOrdre)
{
    EXPECT_EQ(RetirePrefixeOrdre("##01#chat", false), "chat");
    EXPECT_EQ(RetirePrefixeOrdre("###chat", false), "chat");
    EXPECT_EQ(RetirePrefixeOrdre("##01#a#b", false), "a#b");  // the first "#" after "##"
    EXPECT_EQ(RetirePrefixeOrdre("##", false), "##");
    EXPECT_EQ(RetirePrefixeOrdre("#01#chat", false), "#01#chat");
    EXPECT_EQ(RetirePrefixeOrdre("##01#chat", true), "##01#chat");
}

// VerifieDictee is called with case counting or not, and false as its last argument in every row;
// saisie is what the writing area holds after the check.
TEST(Medias, Verdicts)
{
    struct Cas {
        const char *fichier;
        const char *tape;
        bool majuscules;
        bool juste;
        const char *saisie;  // the writing area afterwards
    };
    // Blanks around the typed text are forgiven, blanks inside it are not; an empty accepted
    // answer takes an empty or blank-only reply; the writing area takes the "oe" or "œ" spelling
    // of the name, and a typed tab comes back as a blank.
    const Cas cas[] = {
        {"bonjour.wav", "Bonjour", false, true, "Bonjour"},
        {"bonjour.wav", "Bonjour", true, false, "Bonjour"},
        {"bonjour.wav", "  bonjour  ", true, true, "  bonjour  "},
        {"été.wav", "Été", false, false, "Été"},  // only A to Z are folded
        {"Bonjour !.wav", "Bonjour!", false, false, "Bonjour!"},  // blanks are never forgiven
        {"Bonjour !.wav", "bonjour !", false, true, "bonjour !"},
        {"vingt£20.wav", "20", false, true, "20"},
        {"vingt£20.wav", "vingt20", false, false, "vingt20"},
        {"£oui.wav", "", false, true, ""},
        {"£oui.wav", "   ", false, true, "   "},
        {"oui.wav", "", false, false, ""},
        {"##01#chat.wav", "chat", false, true, "chat"},
        {"l#apo#ours.wav", "l'ours", false, true, "l'ours"},
        {"l#apo#ours.wav", "l’ours", false, false, "l’ours"},
        // "oe" and "œ" follow the name: the "œ" of the answer shown is right.
        {"cœur.wav", "coeur", false, true, "cœur"},
        {"soeur.wav", "sœur", false, true, "soeur"},
        {"soeur.wav", "soeur", false, true, "soeur"},
        // A name holding a tab is answered on one line, as the tab typed is.
        {"a\tb.wav", "a b", false, true, "a b"},
        {"a\tb.wav", "a\tb", false, true, "a b"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " / " + c.tape);
        const VerdictDictee v =
            VerifieDictee(QString::fromUtf8(c.fichier), QString::fromUtf8(c.tape), c.majuscules, false);
        EXPECT_EQ(v.juste, c.juste);
        EXPECT_EQ(v.saisie, QString::fromUtf8(c.saisie));
    }
}

// ---------------------------------------------------------------------------
// Loading a folder

namespace {

// The Texte of each loaded item in load order: the entry's name with its extension, as listed.
QStringList textes(const DossierSons &d)
{
    QStringList r;
    for (const ElementListe &e : d.ListeItems)
        r << e.Texte;
    return r;
}

// A pupil's success table read from these lines.
TableReussites table(const Dossier &dossier, const QStringList &lignes)
{
    // The table is read from this same folder for pupil "Lea" and program "QHR", so the file
    // written here must carry both in its name.
    dossier.ecritLignes(QStringLiteral("Lea_QHR_Reussites.txt"), lignes);
    TableReussites t(Programme::quillhear());
    t.ChargeReussites({dossier.chemin(), QStringLiteral("Lea"), QStringLiteral("QHR")});
    return t;
}

}  // namespace

// Only entries ending in ".wav" or ".mp3" are taken, whatever their kind, and they are listed
// without regard to case, so "Zèbre" comes after "dossier"; the ".txt" and ".wma" files are left
// out.
TEST(ChargeDossierSons, ItemsInListingOrderAndTheOrderOfTheFirstLetIn)
{
    Dossier d;
    for (const char *nom : {"sons/##02#chien.wav", "sons/##01#chat.WAV", "sons/##01#chat.txt", "sons/chat.wma",
                            "sons/Zèbre.mp3", "sons/abeille.Mp3", "sons/##sans dièse.wav"})
        d.ecrit(QString::fromUtf8(nom), "RIFF");
    d.creeDossier("sons/dossier.wav");  // an entry of any kind
    // An empty table: no key is found, so nothing is eliminated.
    const TableReussites visiteur(Programme::quillhear());

    const DossierSons s = ChargeDossierSons(d.chemin("sons"), visiteur, 999);
    EXPECT_EQ(textes(s), (QStringList{"##01#chat.WAV", "##02#chien.wav", "##sans dièse.wav", "abeille.Mp3",
                                      "dossier.wav", "Zèbre.mp3"}));
    // The first item listed, "##01#chat.WAV", starts with "##", so the folder is in file order.
    EXPECT_FALSE(s.OrdreAleatoire);
    EXPECT_EQ(s.NbItemsFichier, 6);
    EXPECT_EQ(s.NbItemsChoisis, 6);
    for (const ElementListe &e : s.ListeItems)
        EXPECT_EQ(e.Etat, EtatItem::N);

    // The first file let in decides: once the "##" files are eliminated, the
    // folder is in random order.
    const TableReussites t = table(d, {"##01#chat|3", "##02#chien|2-4", "##sans dièse|5", "abeille|1"});
    // With 3 as the threshold the three "##" entries are eliminated and "abeille", noted 1, stays;
    // NbItemsFichier still counts all six sounds, NbItemsChoisis only the three kept.
    const DossierSons reste = ChargeDossierSons(d.chemin("sons"), t, 3);
    EXPECT_EQ(textes(reste), (QStringList{"abeille.Mp3", "dossier.wav", "Zèbre.mp3"}));
    EXPECT_TRUE(reste.OrdreAleatoire);
    EXPECT_EQ(reste.NbItemsFichier, 6);
    EXPECT_EQ(reste.NbItemsChoisis, 3);
}

// Each name is matched by its CleSon key: "Chat.wav" gives "chat" and "qu#int#.mp3" gives "qu?",
// both eliminated at threshold 2, while "vingt£20" is noted 1 under its whole key and stays.
TEST(ChargeDossierSons, EliminationByTheSoundsKey)
{
    Dossier d;
    for (const char *nom : {"s/Chat.wav", "s/l#apo#ours.wav", "s/vingt£20.wav", "s/qu#int#.mp3", "s/mer.mp3"})
        d.ecrit(QString::fromUtf8(nom), "");
    // Keys as the pupils typed them: "l'ours" and "qu?" match the decoded
    // names; "vingt" does not match a name with alternatives.
    const TableReussites t = table(d, {"chat|2", "l'ours|4", "vingt|9", "vingt£20|1", "qu?|0-2", "mer|1"});
    EXPECT_EQ(textes(ChargeDossierSons(d.chemin("s"), t, 2)), (QStringList{"mer.mp3", "vingt£20.wav"}));
    // 999 lets everything in.
    EXPECT_EQ(ChargeDossierSons(d.chemin("s"), t, 999).NbItemsChoisis, 5);
}

// An empty folder, a missing one, a plain file and a folder without sounds all give no items, a
// count of zero and a folder in random order, since no first item exists to decide.
TEST(ChargeDossierSons, EmptyMissingOrUnreadableFolders)
{
    Dossier d;
    d.creeDossier("vide");
    d.ecrit("pas un dossier", "x");
    d.ecrit("seulement/chat.txt", "x");
    const TableReussites t(Programme::quillhear());
    for (const char *dossier : {"vide", "absent", "pas un dossier", "seulement"}) {
        const DossierSons s = ChargeDossierSons(d.chemin(dossier), t, 999);
        EXPECT_TRUE(s.ListeItems.isEmpty()) << dossier;
        EXPECT_EQ(s.NbItemsFichier, 0) << dossier;
        EXPECT_TRUE(s.OrdreAleatoire) << dossier;
    }
    EXPECT_TRUE(ChargeDossierSons(QString(), t, 999).ListeItems.isEmpty());  // never the working folder
}

// The thousand names are written in reverse order; the number is zero-padded to four digits, so
// the listing's order is the numeric one.
TEST(ChargeDossierSons, AThousandItemsAndAFolderFoundWhateverItsCase)
{
    Dossier d;
    QStringList attendus;
    for (int i = 999; i >= 0; --i) {
        // Example: i = 7 gives "##0007#mot7.wav".
        const QString nom = QStringLiteral("##%1#mot%2.wav").arg(i, 4, 10, QChar(u'0')).arg(i);
        d.ecrit("Dictée/" + nom, "");
        attendus.prepend(nom);
    }
    // The folder is asked for as "DICTéE" and written as "Dictée": it is found even though the
    // case of its ASCII letters differs.
    const DossierSons s = ChargeDossierSons(d.chemin("DICTéE"), TableReussites(Programme::quillhear()), 999);
    EXPECT_EQ(textes(s), attendus);
    EXPECT_FALSE(s.OrdreAleatoire);
}

// ---------------------------------------------------------------------------
// Companions and default pictures

TEST(Medias, CompanionsFoundWhateverTheirCase)
{
    // A companion has the sound's base name and the ".txt" or ".jpg" extension, both matched
    // without regard to case; a sound without one gets an empty path.
    Dossier d;
    d.ecrit("s/Chat.WAV", "");
    d.ecrit("s/chat.txt", "x");
    d.ecrit("s/CHAT.jpg", "x");
    d.ecrit("s/éléphant.mp3", "");
    d.ecrit("s/éléphant.TXT", "x");
    d.ecrit("s/chien.wav", "");
    EXPECT_EQ(FichierCompagnon(d.chemin("s"), "Chat.WAV", Compagnon::Texte), d.chemin("s/chat.txt"));
    EXPECT_EQ(FichierCompagnon(d.chemin("s"), "Chat.WAV", Compagnon::Image), d.chemin("s/CHAT.jpg"));
    EXPECT_EQ(FichierCompagnon(d.chemin("s"), "éléphant.mp3", Compagnon::Texte), d.chemin("s/éléphant.TXT"));
    EXPECT_TRUE(FichierCompagnon(d.chemin("s"), "chien.wav", Compagnon::Texte).isEmpty());
    EXPECT_TRUE(FichierCompagnon(d.chemin("s"), "chien.wav", Compagnon::Image).isEmpty());

    // ImageParDefaut finds "QLL_ParDefaut.BMP" in the program folder for kImageItem; no picture is
    // found here for kImageDemarrage.
    d.ecrit("programme/QLL_ParDefaut.BMP", "BM");
    EXPECT_EQ(ImageParDefaut(d.chemin("programme"), kImageItem), d.chemin("programme/QLL_ParDefaut.BMP"));
    EXPECT_TRUE(ImageParDefaut(d.chemin("programme"), kImageDemarrage).isEmpty());
}

TEST(Medias, CompanionTextEncodings)
{
    Dossier d;
    // A first line of 20000 "é" written in cp1252, followed by a second line, checks that a long
    // line comes back whole and the next line is still read.
    const QString longue = QString(20000, u'é') + QStringLiteral(" fin");
    struct Cas {
        const char *nom;
        QByteArray octets;
        QStringList lignes;
    };
    // Valid UTF-8 is read as UTF-8; after a byte-order mark an invalid byte becomes U+FFFD; a lone
    // CR is dropped while an empty line is kept; an empty file gives an empty list, not a missing
    // one.
    const QList<Cas> cas = {
        {"cp1252.txt", cp1252::encode(longue) + "\r\nL\x9C" "uvre \x80\r\n", {longue, "Lœuvre €"}},
        {"utf8.txt", "Il est tr\xC3\xA8s gros.\nfin", {"Il est très gros.", "fin"}},
        {"bom.txt", "\xEF\xBB\xBFtr\xE8s\r\n", {"tr\uFFFDs"}},
        {"ascii.txt", "un\r\n\r\ndeux\rtrois", {"un", "", "deuxtrois"}},
        {"vide.txt", "", {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // d.ecrit returns the path of the file it wrote, which is what gets read back.
        const std::optional<QStringList> lignes = LitTexteCompagnon(d.ecrit(c.nom, c.octets));
        ASSERT_TRUE(lignes.has_value());
        EXPECT_EQ(*lignes, c.lignes);
    }
    // A missing file and a folder both give no value at all, unlike an empty file, which gives an
    // empty list.
    EXPECT_FALSE(LitTexteCompagnon(d.chemin("absent.txt")).has_value());
    d.creeDossier("dossier.txt");
    EXPECT_FALSE(LitTexteCompagnon(d.chemin("dossier.txt")).has_value());
}
