/*
 * Checks how a program's INI settings are read into the session state and written back, using real
 * files in a temporary folder. The Classe fixture creates the two default folders and points the
 * state at quillthink.ini. Each call to its lit method rewrites that file and runs
 * LitConfiguration with a fake message sink, so a test can check both the state fields and the
 * messages gathered. The writing tests call EnregistreParametres, EnregistrePolice and
 * EnregistreReglageCommun, then compare the files with stored expected data or read them back
 * through LitConfiguration.
 */
#include "classe/configuration.h"
#include "classe/motdepasse.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// A program folder with its configuration file and default folders.
struct Classe {
    test::Dossier dossier;
    test::FakeMessages messages;
    EtatSession etat;
    // Taken before any test runs, because reading a text folder setting moves the current folder
    // (see FolderRule). The destructor puts it back so later tests start from the same place.
    QString courantAvant = QDir::currentPath();

    Classe()
    {
        // Both default folders exist so that empty folder keys resolve to them without any
        // message; without them FolderRule would see two reports.
        dossier.creeDossier(QStringLiteral("_Exercices_QTK"));
        dossier.creeDossier(QStringLiteral("_Bilans"));
        // LitConfiguration opens the file named here rather than one built from the folder
        // argument; MissingFile swaps in an absent name to get the failure.
        etat.FichierIni = dossier.chemin(QStringLiteral("quillthink.ini"));
    }
    ~Classe() { QDir::setCurrent(courantAvant); }

    // Overwrites the file on every call, so a second call on the same fixture reads only the new
    // lines while the state keeps what earlier calls set.
    bool lit(const QStringList &lignes, const Programme &p = Programme::quillthink())
    {
        dossier.ecritLignes(QStringLiteral("quillthink.ini"), lignes);
        return LitConfiguration(etat, p, dossier.chemin(), messages);
    }
};

}  // namespace

TEST(LitConfiguration, NumberRule)
{
    struct Case {
        const char *valeur;
        int attendu;
    };
    // Taken only when > "0" and < "9" as texts.
    const Case cases[] = {{"1", 1}, {"8", 8}, {"10", 10}, {"25", 25}, {"0", 999}, {"9", 999},
                          {"90", 999}, {"999", 999}, {"", 999}, {"2,5", 999}, {"5 s", 999}, {"0x10", 16},
                          // Beyond 32 bits, or no count of one or more: ignored, never a negative
                          // threshold that eliminates every item.
                          {"3000000000", 999}, {"0xFFFFFFFF", 999}, {"00", 999}, {"2147483647", 2147483647}};
    // Worked through the text rule: "10" sorts after "0" and before "9", so it is taken. "90"
    // sorts after "9" and is refused. "0x10" passes the text test and is read as hexadecimal 16.
    // "00" passes but counts zero, so it is ignored as well. A fresh fixture for each case keeps
    // one value from leaking into the next.
    for (const Case &c : cases) {
        Classe cl;
        // 999 is a marker: a case expecting it proves the line left the field untouched.
        cl.etat.ReponsesNecessaires = 999;
        ASSERT_TRUE(cl.lit({QStringLiteral("Reponses necessaires = ") + QString::fromLatin1(c.valeur)}));
        EXPECT_EQ(cl.etat.ReponsesNecessaires, c.attendu) << c.valeur;
    }
    Classe cl;
    cl.etat.TempsLecture = 7;
    // An empty value still resets the wait to 3, discarding the 7 set just above.
    ASSERT_TRUE(cl.lit({QStringLiteral("Temps lecture =")}));
    EXPECT_EQ(cl.etat.TempsLecture, 3);  // set again at every reading
    // The wait is counted in milliseconds: an hour at most.
    ASSERT_TRUE(cl.lit({QStringLiteral("Temps lecture = 8000000")}));
    // 8000000 is above the ceiling, so it is clamped to 3600 rather than refused.
    EXPECT_EQ(cl.etat.TempsLecture, 3600);
}

// Keys match whatever their ASCII case ("mot DE passe"). The value is cut at the first '=' only
// and trimmed, so "a=b " gives "a=b". Section headers and lines without '=' are skipped silently,
// and a repeated key keeps its last value.
TEST(LitConfiguration, KeysFlagsAndLastKeyWins)
{
    Classe cl;
    ASSERT_TRUE(cl.lit({
        QStringLiteral("[Mot de passe enseignant]"),
        QStringLiteral("mot DE passe = a=b "),
        QStringLiteral("Bruitage = nOn"),
        QStringLiteral("Actif = peut-être"),
        QStringLiteral("Impression = NON"),
        QStringLiteral("Enregistrement texte = oui"),
        QStringLiteral("Respect espaces = Oui"),
        QStringLiteral("Respect majuscules = Non"),
        QStringLiteral("Respect majuscules = Oui"),
        QStringLiteral("RÉPONSES NECESSAIRES = 4"),  // accented capital: not the key
        QStringLiteral("sans signe egal"),
    }));
    EXPECT_EQ(cl.etat.MotDePasseEnseignant, QStringLiteral("a=b"));
    EXPECT_FALSE(cl.etat.Bruitage);
    EXPECT_TRUE(cl.etat.MotsDePasseEleves);
    EXPECT_FALSE(cl.etat.ImpressionBilan);
    EXPECT_TRUE(cl.etat.EnregistrementTexte);
    EXPECT_TRUE(cl.etat.RespectEspaces);
    EXPECT_TRUE(cl.etat.RespectMajuscules);
    // Stays at the fresh state's 0 because "É" is not folded to "E", so that line matches no key.
    EXPECT_EQ(cl.etat.ReponsesNecessaires, 0);
    EXPECT_TRUE(cl.messages.recus.isEmpty());

    // Flags treat odd values differently: "Oui!" is not yes, so text saving is switched off
    // although it was on before, while an empty Bruitage counts as on.
    Classe autre;
    autre.etat.EnregistrementTexte = true;
    ASSERT_TRUE(autre.lit({QStringLiteral("Enregistrement texte = Oui!"), QStringLiteral("Bruitage = ")}));
    EXPECT_FALSE(autre.etat.EnregistrementTexte);
    EXPECT_TRUE(autre.etat.Bruitage);
}

// The path is given in lower case, but the stored value takes the case found on disk,
// "Partage/Exos", plus a trailing '/'. Reading it also makes it the current folder.
TEST(LitConfiguration, FolderRule)
{
    Classe cl;
    cl.dossier.creeDossier(QStringLiteral("Partage/Exos"));
    ASSERT_TRUE(cl.lit({QStringLiteral("Repertoire Textes = ") + cl.dossier.chemin(QStringLiteral("partage/exos")),
                        QStringLiteral("Repertoire Bilans = ") + cl.dossier.chemin(QStringLiteral("_Bilans"))}));
    EXPECT_EQ(cl.etat.RepertoireExercices, cl.dossier.chemin(QStringLiteral("Partage/Exos/")));
    EXPECT_EQ(QDir::currentPath() + u'/', cl.etat.RepertoireExercices);
    EXPECT_EQ(cl.etat.RepertoireBilans, cl.dossier.chemin(QStringLiteral("_Bilans/")));

    // Empty values: the defaults beside the program; a trailing separator is kept.
    Classe vide;
    ASSERT_TRUE(vide.lit({QStringLiteral("Repertoire Textes ="), QStringLiteral("Repertoire Bilans =")}));
    EXPECT_EQ(vide.etat.RepertoireExercices, vide.dossier.chemin(QStringLiteral("_Exercices_QTK/")));
    EXPECT_EQ(vide.etat.RepertoireBilans, vide.dossier.chemin(QStringLiteral("_Bilans/")));
    EXPECT_TRUE(vide.messages.recus.isEmpty());
}

// Each folder that does not exist is reported once, naming the default folder its key stands for,
// and reading goes on. The text folder falls back to the program folder, whereas the results
// folder keeps the value it had before.
TEST(LitConfiguration, MissingFoldersAreReportedAndKeepTheirValue)
{
    Classe cl;
    cl.etat.RepertoireBilans = QStringLiteral("/ancien/");
    ASSERT_TRUE(cl.lit({QStringLiteral("Repertoire Textes = /nulle/part"), QStringLiteral("Repertoire Bilans = /nulle/part"),
                        QStringLiteral("Bruitage = Non")}));
    EXPECT_EQ(cl.etat.RepertoireExercices, cl.dossier.chemin());
    EXPECT_EQ(cl.etat.RepertoireBilans, QStringLiteral("/ancien/"));
    EXPECT_FALSE(cl.etat.Bruitage);  // reading went on
    EXPECT_EQ(cl.messages.textes(),
              (QStringList{QStringLiteral("Le répertoire où se trouve le dossier [_Exercices_QTK] est introuvable.\n"
                                          "Il est nécessaire de redéfinir son chemin d'accès dans le fichier INI."),
                           QStringLiteral("Le répertoire où se trouve le dossier [_Bilans] est introuvable.\n"
                                          "Il est nécessaire de redéfinir son chemin d'accès dans le fichier INI.")}));

    // quillhear has its own keys: "Repertoire" and "Bilan" are its folder keys, so "Repertoire
    // Textes" adds no third message, and its default folder names differ in case. It reads the
    // sound keys, and its RespectEspaces stays false even with "Oui" in the file.
    Classe hear;
    hear.etat.FichierIni = hear.dossier.chemin(QStringLiteral("quillthink.ini"));
    ASSERT_TRUE(hear.lit({QStringLiteral("Repertoire = /nulle/part"), QStringLiteral("Bilan = /nulle/part"),
                          QStringLiteral("Repertoire Textes = /ignore"), QStringLiteral("CheminLogSon = /usr/bin/rec x"),
                          QStringLiteral("Enregistrement son = OUI"), QStringLiteral("Respect espaces = Oui")},
                         Programme::quillhear()));
    EXPECT_TRUE(hear.messages.textes().at(0).contains(QStringLiteral("[_Exercices_QHR]")));
    EXPECT_TRUE(hear.messages.textes().at(1).contains(QStringLiteral("[_bilans]")));
    EXPECT_EQ(hear.messages.recus.size(), 2);
    EXPECT_EQ(hear.etat.CheminLogSon, QStringLiteral("/usr/bin/rec x"));
    EXPECT_TRUE(hear.etat.EnregistrementSon);
    EXPECT_FALSE(hear.etat.RespectEspaces);
}

// With no file the call returns false after one message. Bruitage still ends true although it was
// set false first, so the state changes even when nothing is read.
TEST(LitConfiguration, MissingFile)
{
    Classe cl;
    cl.etat.FichierIni = cl.dossier.chemin(QStringLiteral("absent.ini"));
    cl.etat.Bruitage = false;
    EXPECT_FALSE(LitConfiguration(cl.etat, Programme::quillthink(), cl.dossier.chemin(), cl.messages));
    EXPECT_EQ(cl.messages.textes(), QStringList{QStringLiteral("Fichier INI non trouvé.")});
    EXPECT_TRUE(cl.etat.Bruitage);
}

// A share that is not mounted: the classroom folder itself is missing, and
// the teacher is told which folder and what to check.
TEST(LitConfiguration, MissingClassroomFolderIsSaid)
{
    // The classroom path ends with '/', but the message quotes it without one. Only the message's
    // start and its mention of the network share are checked.
    Classe cl;
    const QString absent = cl.dossier.chemin(QStringLiteral("mnt/quill/classe/"));
    cl.etat.FichierIni = absent + QStringLiteral("quillthink.ini");
    EXPECT_FALSE(LitConfiguration(cl.etat, Programme::quillthink(), absent, cl.messages));
    ASSERT_EQ(cl.messages.recus.size(), 1);
    EXPECT_TRUE(cl.messages.recus.first().texte.startsWith(
        QStringLiteral("Le dossier de la classe %1 est introuvable.").arg(cl.dossier.chemin(QStringLiteral("mnt/quill/classe")))));
    EXPECT_TRUE(cl.messages.recus.first().texte.contains(QStringLiteral("partage réseau")));
}

// One teacher password for the three programs: the teachers' shared file
// wins when its box is checked; an older classroom without it, or with the
// box unchecked, keeps each program's own password.
TEST(LitConfiguration, SharedTeacherPassword)
{
    const QString propre = motdepasse::hache(QStringLiteral("propre"));
    const QString commun = motdepasse::hache(QStringLiteral("commun"));
    struct Cas {
        const char *nom;
        std::optional<QStringList> fichierCommun;
        QString attendu;
    };
    const Cas cas[] = {
        {"older classroom", std::nullopt, propre},
        {"box checked", QStringList{QStringLiteral("Meme mot de passe = Oui"), QStringLiteral("Mot de passe = ") + commun},
         commun},
        {"box checked, no password", QStringList{QStringLiteral("Meme mot de passe = oui"), QStringLiteral("Mot de passe = ")},
         QString()},
        {"box unchecked", QStringList{QStringLiteral("Meme mot de passe = Non"), QStringLiteral("Mot de passe = ") + commun},
         propre},
    };
    // The shared value replaces the program's own whenever the box is checked, even when it is
    // blank; an unchecked box or a missing shared file keeps the program's hash.
    for (const Cas &c : cas) {
        Classe cl;
        // The shared file sits beside quillthink.ini in the program folder; in the older-classroom
        // case it is simply not written.
        if (c.fichierCommun)
            cl.dossier.ecritLignes(QStringLiteral("quill-enseignant.ini"), *c.fichierCommun);
        ASSERT_TRUE(cl.lit({QStringLiteral("Mot de passe = ") + propre})) << c.nom;
        EXPECT_EQ(cl.etat.MotDePasseEnseignant, c.attendu) << c.nom;
    }

    // Written and read back; the program's own file is not touched.
    Classe cl;
    ASSERT_TRUE(cl.lit({QStringLiteral("Mot de passe = ") + propre}));
    // Given the program's INI path, EnregistreReglageCommun writes the shared file in the same
    // folder, with each section followed by an empty line.
    ASSERT_TRUE(EnregistreReglageCommun(cl.etat.FichierIni, {true, commun}, cl.messages));
    EXPECT_EQ(cl.dossier.litLignes(QStringLiteral("quill-enseignant.ini")),
              (QStringList{QStringLiteral("[Le même mot de passe pour les trois logiciels]"),
                           QStringLiteral("Meme mot de passe = Oui"), QString(), QStringLiteral("[Mot de passe enseignant]"),
                           QStringLiteral("Mot de passe = ") + commun, QString()}));
    EXPECT_EQ(cl.dossier.litLignes(QStringLiteral("quillthink.ini")), QStringList{QStringLiteral("Mot de passe = ") + propre});
}

TEST(LitConfiguration, FontKeys)
{
    // " +18pt" is read as 18 despite its spaces, sign and unit, and the style name matches in any
    // case. The later empty "Police =" leaves the name already read.
    Classe cl;
    ASSERT_TRUE(cl.lit({QStringLiteral("Police = Comic Sans MS"), QStringLiteral("Taille police =  +18pt"),
                        QStringLiteral("Style police = bolditalicstrike"), QStringLiteral("Couleur police = 255"),
                        QStringLiteral("Police =")}));
    const Police &p = cl.etat.FontDialog1;
    EXPECT_EQ(p.nom, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(p.taille, 18);
    EXPECT_TRUE(p.gras && p.italique && p.barre && !p.souligne);
    EXPECT_EQ(p.couleur, 255);

    // A size of 0 and unreadable size, colour and style values each leave the font exactly as it
    // was: here the default with size 20.
    Classe inchangee;
    inchangee.etat.FontDialog1.taille = 20;
    ASSERT_TRUE(inchangee.lit({QStringLiteral("Taille police = 0"), QStringLiteral("Taille police = grand"),
                               QStringLiteral("Couleur police = rouge"), QStringLiteral("Style police =")}));
    EXPECT_EQ(inchangee.etat.FontDialog1, [] { Police p; p.taille = 20; return p; }());

    // The extremes of a 32-bit colour code, and one past them.
    struct Couleur {
        const char *valeur;
        qint32 attendu;
    };
    const Couleur couleurs[] = {{"-2147483648", std::numeric_limits<qint32>::min()},
                                {"2147483647", std::numeric_limits<qint32>::max()},
                                {"$FFFFFFFF", -1},
                                {"-$80000000", 7},
                                {"2147483648", 7},
                                {"-2147483649", 7}};
    // Decimal values cover the full signed 32-bit range. "$FFFFFFFF" is read as hexadecimal and
    // lands on -1 by its bit pattern. A signed hexadecimal value, and decimals one past either
    // end, leave the preset 7.
    for (const Couleur &c : couleurs) {
        Classe cl;
        cl.etat.FontDialog1.couleur = 7;
        ASSERT_TRUE(cl.lit({QStringLiteral("Couleur police = ") + QString::fromLatin1(c.valeur)}));
        EXPECT_EQ(cl.etat.FontDialog1.couleur, c.attendu) << c.valeur;
    }
}

// NomStyle and StyleDepuisNom are checked against one table: each name is written by one and read
// back, upper-cased, by the other. Reading first clears every flag, which the preset gras shows on
// the empty name. The names do not follow one fixed order of parts, as "StrikeOut", "BoldStrike",
// "UnderLineStrike" and "BoldStrikeUnderLine" show.
TEST(StyleNames, BothWays)
{
    struct Case {
        const char *nom;
        bool g, i, s, b;
    };
    const Case cases[] = {
        {"", false, false, false, false},
        {"Bold", true, false, false, false},
        {"Italic", false, true, false, false},
        {"BoldItalic", true, true, false, false},
        {"UnderLine", false, false, true, false},
        {"BoldUnderLine", true, false, true, false},
        {"ItalicUnderLine", false, true, true, false},
        {"BoldItalicUnderLine", true, true, true, false},
        {"StrikeOut", false, false, false, true},
        {"BoldStrike", true, false, false, true},
        {"ItalicStrike", false, true, false, true},
        {"BoldItalicStrike", true, true, false, true},
        {"UnderLineStrike", false, false, true, true},
        {"BoldStrikeUnderLine", true, false, true, true},
        {"ItalicUnderLineStrike", false, true, true, true},
    };
    for (const Case &c : cases) {
        Police p;
        p.gras = c.g, p.italique = c.i, p.souligne = c.s, p.barre = c.b;
        EXPECT_EQ(NomStyle(p), QString::fromLatin1(c.nom));
        Police lu;
        lu.gras = true;
        StyleDepuisNom(QString::fromLatin1(c.nom).toUpper(), lu);
        EXPECT_EQ(lu, p) << c.nom;
    }
    Police tout;
    tout.gras = tout.italique = tout.souligne = tout.barre = true;
    EXPECT_EQ(NomStyle(tout), QStringLiteral("BoldItalicStrike"));
    // An unknown name clears all flags rather than keeping them.
    Police inconnu;
    inconnu.gras = true;
    StyleDepuisNom(QStringLiteral("Gras"), inconnu);
    EXPECT_EQ(inconnu, Police());
}

namespace {

// Values as a settings dialog would hand them, with strings untrimmed (" 5 "). The byte-for-byte
// tests compare against stored expected files built from these values, so changing one here means
// changing those files.
ParametresSaisis parametresExemple()
{
    ParametresSaisis p;
    p.motsDePasseEleves = false;
    p.reponsesNecessaires = QStringLiteral("3");
    p.tempsLecture = QStringLiteral(" 5 ");
    p.bruitage = true;
    p.ajoutNouvelEleve = false;
    p.impression = true;
    p.repertoireBilans = QStringLiteral("/srv/classe/_Bilans");
    p.enregistrementTexte = true;
    p.respectEspaces = false;
    p.respectMajuscules = true;
    p.cheminLogSon = QStringLiteral("/usr/bin/audacity");
    p.enregistrementSon = true;
    return p;
}

}  // namespace

// Each program writes its own layout over the same old file. The comparison is on raw bytes, so
// line endings, spacing and key order all matter.
TEST(EnregistreParametres, WritesBothLayoutsByteForByte)
{
    for (const auto &[programme, attendu] :
         {std::pair{&Programme::quillthink(), "attendu_quillthink.ini"}, std::pair{&Programme::quillhear(), "attendu_quillhear.ini"}}) {
        test::Dossier d;
        test::FakeMessages m;
        const QString ini = d.ecrit(QStringLiteral("classe.ini"), test::donneesDeTest(QStringLiteral("classe/ancien.ini")));
        ASSERT_TRUE(EnregistreParametres(ini, parametresExemple(), *programme, m));
        EXPECT_EQ(d.lit(QStringLiteral("classe.ini")), test::donneesDeTest(QString::fromLatin1("classe/") + QString::fromLatin1(attendu)))
            << attendu;
        EXPECT_TRUE(m.recus.isEmpty());
    }
}

// Neither writer creates a file that does not exist, and both fail without a message, leaving any
// report to the caller.
TEST(EnregistreParametres, NothingWhenTheFileIsMissing)
{
    test::Dossier d;
    test::FakeMessages m;
    EXPECT_FALSE(EnregistreParametres(d.chemin(QStringLiteral("absent.ini")), parametresExemple(), Programme::quillthink(), m));
    EXPECT_FALSE(EnregistrePolice(d.chemin(QStringLiteral("absent.ini")), Police(), m));
    EXPECT_FALSE(d.existe(QStringLiteral("absent.ini")));
    EXPECT_TRUE(m.recus.isEmpty());
}

// The typed password has spaces and mixed case. Only its hash is written, and a later entry
// without the spaces and with other capitals still matches it.
TEST(EnregistreParametres, TeacherPasswordIsStoredHashed)
{
    test::Dossier d;
    test::FakeMessages m;
    const QString ini = d.ecritLignes(QStringLiteral("q.ini"), {});
    ParametresSaisis p = parametresExemple();
    p.motDePasseEnseignant = QStringLiteral("  Maîtresse ");
    ASSERT_TRUE(EnregistreParametres(ini, p, Programme::quillthink(), m));

    EtatSession etat;
    etat.FichierIni = ini;
    ASSERT_TRUE(LitConfiguration(etat, Programme::quillthink(), d.chemin(), m));
    EXPECT_TRUE(motdepasse::estHache(etat.MotDePasseEnseignant));
    EXPECT_FALSE(d.lit(QStringLiteral("q.ini")).contains("tresse"));
    EXPECT_TRUE(motdepasse::correspond(QStringLiteral("MAîTRESSE"), etat.MotDePasseEnseignant));

    // An untouched field holds the stored hash, which is written back as it is.
    const QString stocke = etat.MotDePasseEnseignant;
    // A value that is already a hash is written back unchanged rather than hashed again, so saving
    // other settings keeps the password working.
    p.motDePasseEnseignant = stocke;
    ASSERT_TRUE(EnregistreParametres(ini, p, Programme::quillthink(), m));
    ASSERT_TRUE(LitConfiguration(etat, Programme::quillthink(), d.chemin(), m));
    EXPECT_EQ(etat.MotDePasseEnseignant, stocke);
}

// Writing the font twice leaves a single font section at the end of the file, matching the stored
// expected copy.
TEST(EnregistrePolice, ReplacesTheFontSectionAtTheEnd)
{
    test::Dossier d;
    test::FakeMessages m;
    const QString ini = d.ecrit(QStringLiteral("q.ini"), test::donneesDeTest(QStringLiteral("classe/ancien.ini")));
    Police p;
    p.nom = QStringLiteral("Liberation Sans");
    p.taille = 14;
    p.italique = p.souligne = true;
    p.couleur = CodeCouleur(0, 0, 255);
    ASSERT_TRUE(EnregistrePolice(ini, p, m));
    ASSERT_TRUE(EnregistrePolice(ini, p, m));  // once, however many times
    EXPECT_EQ(d.lit(QStringLiteral("q.ini")), test::donneesDeTest(QStringLiteral("classe/attendu_police.ini")));

    // Settings written over a file without a font section give none.
    test::Dossier sans;
    // The settings writer adds no font keys of its own.
    const QString ini2 = sans.ecritLignes(QStringLiteral("q.ini"), {QStringLiteral("Bruitage = Non")});
    ASSERT_TRUE(EnregistreParametres(ini2, parametresExemple(), Programme::quillthink(), m));
    EXPECT_FALSE(sans.lit(QStringLiteral("q.ini")).contains("Police"));
}
