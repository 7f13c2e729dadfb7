// The report window's model: modes, lists, tabs, colours, printing,
// deletion, refresh and the other buttons, for the three programs.

#include "base/resolveurnoms.h"
#include "modeles/bilans.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"

#include <QFile>
#include <QDir>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Warning expected in lMessage in teacher mode while MotDePasseEnseignant is empty.
const QString kAvertissement =
    QStringLiteral("Pour protéger l'accès \"Enseignant\", cliquer sur le bouton <Configurer>");

// A program folder with a configuration file and two groups: CM1 with Léa
// and Hugo, CE2 with Zoé.
struct Classe {
    // Temporary program folder; the constructor fills it with the groups, the pupils' files and
    // the configuration file.
    test::Dossier dossier;
    // The four fakes record what Bilans asks of dialogs, the desktop, the printer and the settings
    // window; the tests read those records back.
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    EtatSession etat;
    // Chosen program: it decides the file abbreviation, the exercises folder and the configuration
    // file name.
    const Programme &programme;
    // Constructed from etat, programme and the fakes, so it must stay declared after them; members
    // are built in declaration order.
    Bilans bilans;
    // Working directory at construction, put back by the destructor so a change made during one
    // test does not carry into the next.
    QString courantAvant = QDir::currentPath();

    explicit Classe(const Programme &p = Programme::quillthink())
        : programme(p), bilans(etat, p, dossier.chemin(), {messages, bureau, imprimante, parametrage})
    {
        // Abbreviation inserted into each result file name; for the default program the later
        // tests expect names like Léa_QTK_Exos.txt.
        const QString ab = p.abreviation;
        dossier.creeDossier(p.dossierExercices());
        dossier.creeDossier(QStringLiteral("_Bilans/vide.d"));  // a name with a dot is no group
        // Léa gets all four files: password, results, detail and successes. The third successes
        // line holds several dash-separated counts.
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), {QStringLiteral("chat")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_") + ab + QStringLiteral("_Exos.txt"),
                            {QStringLiteral("09/03/2026 | Terminé    |   14 /  15 | animaux")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_") + ab + QStringLiteral("_Detail.txt"),
                            {QStringLiteral("09/03/2026 à 09:30:00 - 3 items - Exercice [animaux]"),
                             QStringLiteral("Item réussi chat en 4 s."), QStringLiteral("Item réussi chien en 3 s.")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_") + ab + QStringLiteral("_Reussites.txt"),
                            {QStringLiteral("chat|3"), QStringLiteral("chien|2"), QStringLiteral("cheval|1-0-3")});
        // Name and extension in other cases, so listing and deletion are checked to match files
        // whatever their case.
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/hugo_pwd.TXT"), {QStringLiteral("lune")});
        dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Hugo_") + ab + QStringLiteral("_Exos.txt"),
                            {QStringLiteral("exos de Hugo")});
        // Zoé has only an empty password file, so her other tabs must load as empty text.
        dossier.ecritLignes(QStringLiteral("_Bilans/CE2/Zoé_Pwd.txt"), {QString()});
        // Writes an empty configuration file, so FichierIni points to a file that exists.
        etat.FichierIni = ecritIni({});
        etat.RepertoireBilans = dossier.chemin(QStringLiteral("_Bilans/"));
        etat.RepertoireExercices = dossier.chemin(p.dossierExercices() + u'/');
        // Threshold used when colouring the successes tab; with 3, "chat|3" is red and "chien|2"
        // is black.
        etat.ReponsesNecessaires = 3;
    }
    ~Classe() { QDir::setCurrent(courantAvant); }

    // Rewrites the program's configuration file and returns its path; Rafraichit reads it back.
    QString ecritIni(const QStringList &lignes)
    {
        return dossier.ecritLignes(programme.fichierIni(), lignes);
    }

    // Sets the session's group, its folder with a trailing slash, and the user, without opening
    // the window.
    void eleve(const QString &groupe, const QString &nom)
    {
        etat.Groupe = groupe;
        etat.RepertoireGroupe = etat.RepertoireBilans + groupe + u'/';
        etat.Utilisateur = nom;
    }

    // Opens the window as the start window would for a pupil: pupil mode, and the group and name
    // passed to Active.
    void ouvreEleve(const QString &groupe, const QString &nom)
    {
        eleve(groupe, nom);
        etat.ModeEnseignant = false;
        bilans.Active({groupe, nom});
    }

    void ouvreEnseignant(const QString &groupe, const QString &nom)
    {
        // In teacher mode the session user stays empty; the pupil to show reaches Bilans only
        // through Active.
        eleve(groupe, QString());
        etat.ModeEnseignant = true;
        bilans.Active({groupe, nom});
    }
};

}  // namespace

TEST(Bilans, PupilModeShowsOwnFilesOnly)
{
    Classe c;
    // With ImpressionBilan off, the pupil gets no print button.
    c.etat.ImpressionBilan = false;
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));

    EXPECT_EQ(c.bilans.lTitre(), QStringLiteral("MON BILAN"));
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillthink\" de Léa"));
    EXPECT_EQ(c.bilans.lMessage(), QString());
    EXPECT_EQ(c.bilans.visibilites(), Visibilites{});  // no print, no "Exercices", no teacher control
    EXPECT_EQ(c.bilans.texte(Bilans::Resultats), QStringLiteral("09/03/2026 | Terminé    |   14 /  15 | animaux"));
    EXPECT_EQ(c.bilans.texte(Bilans::ItemsReussis), QStringLiteral("chat|3\nchien|2\ncheval|1-0-3"));
    EXPECT_EQ(c.bilans.texte(Bilans::MotDePasse), QStringLiteral("chat"));
    // In pupil mode the group and pupil lists stay empty, so no other pupil can be picked.
    EXPECT_TRUE(c.bilans.groupes().isEmpty());
    EXPECT_TRUE(c.bilans.eleves().isEmpty());

    // The settings open the print and "Exercices" buttons to the pupil.
    c.etat.ImpressionBilan = true;
    c.etat.EnregistrementTexte = true;
    c.bilans.Active({QStringLiteral("CM1"), QStringLiteral("Léa")});
    Visibilites attendu;
    attendu.bImprime = attendu.bTextes = true;
    EXPECT_EQ(c.bilans.visibilites(), attendu);
    c.bilans.Textes();
    // Textes opens the exercises folder of the session.
    EXPECT_EQ(c.bureau.ouverts, QStringList{c.etat.RepertoireExercices});

    // Only the password box answers the right button, on the pupil's own file.
    c.bilans.ClicDroit(Bilans::Detail);
    c.bilans.ClicDroit(Bilans::MotDePasse);
    ASSERT_EQ(c.bureau.ouverts.size(), 2);
    EXPECT_TRUE(c.bureau.ouverts.last().endsWith(QStringLiteral("CM1/Léa_Pwd.txt")));
}

TEST(Bilans, TeacherModeShowsEveryControlAndTheWarningWithoutPassword)
{
    Classe c;
    c.etat.ImpressionBilan = false;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Hugo"));

    EXPECT_EQ(c.bilans.lTitre(), QStringLiteral("MODULE ENSEIGNANT"));
    EXPECT_EQ(c.bilans.lMessage(), kAvertissement);
    const Visibilites v = c.bilans.visibilites();
    // All teacher controls are shown; the recorder stays hidden because this program and
    // CheminLogSon do not allow it.
    EXPECT_TRUE(v.listes && v.bSupprimer && v.bGererGroupes && v.bConfigurer && v.bImprime && v.bModifier
                && v.bTextes && v.bBanque && v.bAide);
    EXPECT_FALSE(v.bMagneto);
    // Groups are sorted folder names; "vide.d" is left out, and CM1 ends up at index 1.
    EXPECT_EQ(c.bilans.groupes(), (QStringList{QStringLiteral("CE2"), QStringLiteral("CM1")}));
    EXPECT_EQ(c.bilans.groupeCourant(), 1);
    // Pupils come from the password file names and keep their case. "hugo" sorts before "Léa",
    // which is case-insensitive order, since byte order would put 'L' first.
    EXPECT_EQ(c.bilans.eleves(), (QStringList{QStringLiteral("hugo"), QStringLiteral("Léa")}));
    EXPECT_EQ(c.bilans.eleveAffiche(), QStringLiteral("hugo"));  // "Hugo" found whatever its case
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillthink\" de hugo"));
    EXPECT_EQ(c.bilans.texte(Bilans::Resultats), QStringLiteral("exos de Hugo"));
    // Activating in teacher mode points RepertoireGroupe at the folder of the group shown.
    EXPECT_EQ(c.etat.RepertoireGroupe, c.etat.RepertoireBilans + QStringLiteral("CM1/"));

    // Any non-empty teacher password removes the warning at the next Active.
    c.etat.MotDePasseEnseignant = QStringLiteral("pbkdf2-sha256$1$AA==$AA==");
    c.bilans.Active({QStringLiteral("CM1"), QStringLiteral("Hugo")});
    EXPECT_EQ(c.bilans.lMessage(), QString());
}

// A group that is not found, either the placeholder or the absent CM2, falls back to the first
// group, CE2, and its pupil Zoé. A found group with an unknown pupil falls back to its first
// pupil, hugo.
TEST(Bilans, TeacherModeStartsOnTheFirstGroupAndPupilWhenNoneIsNamed)
{
    struct Cas {
        const char16_t *groupe;
        const char16_t *eleve;
        const char16_t *groupeAttendu;
        const char16_t *eleveAttendu;
    };
    const Cas cas[] = {
        {u"Choisis ton groupe", u"Visiteur", u"CE2", u"Zoé"},
        {u"CM1", u"Visiteur", u"CM1", u"hugo"},
        {u"CM1", u"Nouveau", u"CM1", u"hugo"},
        {u"CM1", u"Léa", u"CM1", u"Léa"},
        {u"CM1", u"Personne", u"CM1", u"hugo"},
        {u"CM2", u"Léa", u"CE2", u"Zoé"},
    };
    for (const Cas &k : cas) {
        Classe c;
        c.etat.ModeEnseignant = true;
        c.eleve(QStringLiteral("CM1"), QString());
        c.bilans.Active({QString::fromUtf16(k.groupe), QString::fromUtf16(k.eleve)});
        EXPECT_EQ(c.bilans.groupes().value(c.bilans.groupeCourant()), QString::fromUtf16(k.groupeAttendu));
        EXPECT_EQ(c.bilans.eleveAffiche(), QString::fromUtf16(k.eleveAttendu));
    }
}

TEST(Bilans, GroupAndPupilChangesLoadTheTabs)
{
    Classe c;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    // Threshold 3: "chat|3" reaches it (red), "chien|2" does not (black), and "cheval|1-0-3" is
    // judged on its last count, 3 (red).
    EXPECT_EQ(c.bilans.couleursReussites(),
              (QList<CouleurLigne>{CouleurLigne::Rouge, CouleurLigne::Noir, CouleurLigne::Rouge}));
    // The Detail tab's version must rise on reload even when the new text is empty, so a change of
    // content can be seen from the counter alone.
    const quint64 avant = c.bilans.version(Bilans::Detail);

    c.bilans.ChoisitGroupe(0);  // CE2: Zoé has a password file only
    EXPECT_EQ(c.etat.RepertoireGroupe, c.etat.RepertoireBilans + QStringLiteral("CE2/"));
    EXPECT_EQ(c.bilans.eleves(), QStringList{QStringLiteral("Zoé")});
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillthink\" de Zoé"));
    EXPECT_TRUE(c.bilans.texte(Bilans::Detail).isEmpty());
    EXPECT_TRUE(c.bilans.couleursReussites().isEmpty());
    EXPECT_GT(c.bilans.version(Bilans::Detail), avant);
}

// Each line is coloured on its last count, after the last bar or dash. With threshold 3,
// "loup|3-0" ends on 0 and stays black although it once reached 3. "sans barre-3" has no bar and
// still ends on 3, so it is red. The empty line is black.
TEST(Bilans, ColoursFollowTheThreshold)
{
    const QString texte = QStringLiteral("chat|3\n"
                                         "chien|2\n"
                                         "cheval|1-0-3\n"
                                         "lapin|13\n"
                                         "loup|3-0\n"
                                         "ours|12\n"
                                         "rat|1-12\n"
                                         "pie|4\n"
                                         "|999\n"
                                         "\n"
                                         "sans barre-3");
    const auto R = CouleurLigne::Rouge;
    const auto N = CouleurLigne::Noir;
    // Red once the current count has reached the threshold (an item whose
    // count went past a threshold lowered later is eliminated too).
    EXPECT_EQ(ColoreItemsReussis(texte, 3), (QList<CouleurLigne>{R, N, R, R, N, R, R, R, R, N, R}));
    // With 12: "lapin|13", "ours|12", "rat|1-12" and "|999" are red, and "pie|4" now stays black.
    EXPECT_EQ(ColoreItemsReussis(texte, 12), (QList<CouleurLigne>{N, N, N, R, N, R, R, N, R, N, N}));
    // With 999 every line stays black, even "|999", which equals the threshold.
    EXPECT_EQ(ColoreItemsReussis(texte, 999), QList<CouleurLigne>(11, N));
    // Empty text gives no colours at all, not one black line.
    EXPECT_TRUE(ColoreItemsReussis(QString(), 3).isEmpty());
}

// The path is matched whatever its case, so "A.TXT" finds a.txt. CRLF and LF end lines, a lone CR
// is dropped ("deux\rtrois" becomes "deuxtrois"), and non-UTF-8 bytes are read with a single-byte
// encoding.
TEST(Bilans, FilesAreReadByTheTextFileRules)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("a.txt"), QByteArray("un\r\ndeux\rtrois\n\xE9t\xE9\r\n"));
    EXPECT_EQ(ChargeTexte(d.chemin(QStringLiteral("A.TXT"))), QStringLiteral("un\ndeuxtrois\nété"));
    d.ecrit(QStringLiteral("b.txt"), QByteArray("x\r\n\r\n"));
    // Only the final line break is removed, so one empty last line is kept as "x\n".
    EXPECT_EQ(ChargeTexte(d.chemin(QStringLiteral("b.txt"))), QStringLiteral("x\n"));
    // A missing file reads as an empty string, not an error.
    EXPECT_EQ(ChargeTexte(d.chemin(QStringLiteral("absent.txt"))), QString());
}

TEST(Bilans, PrintBufferWithAndWithoutSelection)
{
    Classe c;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));

    // Printing uses the active tab, which also gives the header's wording.
    c.bilans.ChangeOnglet(Bilans::Detail);
    c.imprimante.copies = 2;
    // With an empty selection the whole tab goes in the buffer: a header naming the pupil, a blank
    // line, then the text.
    c.bilans.Imprime(QString());
    const QStringList tout{QStringLiteral("Bilan détaillé de : Léa"), QString(),
                           QStringLiteral("09/03/2026 à 09:30:00 - 3 items - Exercice [animaux]"),
                           QStringLiteral("Item réussi chat en 4 s."),
                           QStringLiteral("Item réussi chien en 3 s.")};
    EXPECT_EQ(c.bilans.tampon(), tout);
    // One job per copy: three empty lines, then each line after a tab.
    ASSERT_EQ(c.imprimante.travaux.size(), 2);
    // The empty line of the buffer prints as a lone tab.
    EXPECT_EQ(c.imprimante.travaux.at(0),
              (QStringList{QString(), QString(), QString(), QStringLiteral("\tBilan détaillé de : Léa"),
                           QStringLiteral("\t"), QStringLiteral("\t09/03/2026 à 09:30:00 - 3 items - Exercice [animaux]"),
                           QStringLiteral("\tItem réussi chat en 4 s."), QStringLiteral("\tItem réussi chien en 3 s.")}));

    c.imprimante.copies = 1;
    // A selection replaces the tab's text under the same header; its unfinished last line "Item r"
    // is printed as it is.
    c.bilans.Imprime(QStringLiteral("Item réussi chat en 4 s.\nItem r"));
    EXPECT_EQ(c.bilans.tampon(), (QStringList{QStringLiteral("Bilan détaillé de : Léa"), QString(),
                                              QStringLiteral("Item réussi chat en 4 s."), QStringLiteral("Item r")}));
    // One copy adds one job: 2 + 1 = 3.
    EXPECT_EQ(c.imprimante.travaux.size(), 3);

    c.bilans.ChangeOnglet(Bilans::Resultats);
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.bilans.tampon().first(), QStringLiteral("Bilan exercices de : Léa"));
    c.bilans.ChangeOnglet(Bilans::ItemsReussis);
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.bilans.tampon().first(), QStringLiteral("Items réussis de : Léa"));
    // Two more single copies: 3 + 2 = 5.
    EXPECT_EQ(c.imprimante.travaux.size(), 5);

    // Cancelled dialog or no copy: nothing printed.
    for (const int copies : {0, -1}) {
        c.imprimante.copies = copies;
        c.bilans.Imprime(QString());
    }
    EXPECT_EQ(c.imprimante.travaux.size(), 5);

    // The password tab prints nothing and disables the button.
    c.imprimante.copies = 1;
    c.bilans.ChangeOnglet(Bilans::MotDePasse);
    // The password tab disables printing, and Imprime then does nothing even with one copy
    // requested.
    EXPECT_FALSE(c.bilans.bImprimeActif());
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.imprimante.travaux.size(), 5);
    c.bilans.ChangeOnglet(Bilans::Detail);
    EXPECT_TRUE(c.bilans.bImprimeActif());

    // A printer that fails is reported.
    c.imprimante.reussit = false;
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.messages.textes(), QStringList{QStringLiteral("L'impression n'a pas pu se faire.")});
}

// In pupil mode the header takes the name given by the start window.
TEST(Bilans, PupilPrintHeaderNamesTheStartWindowPupil)
{
    Classe c;
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));
    c.bilans.ChangeOnglet(Bilans::ItemsReussis);
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.bilans.tampon(), (QStringList{QStringLiteral("Items réussis de : Léa"), QString(),
                                              QStringLiteral("chat|3"), QStringLiteral("chien|2"),
                                              QStringLiteral("cheval|1-0-3")}));
}

TEST(Bilans, DeletingThePupilsOfAGroup)
{
    Classe c;
    // A ".old" file with the same stem must survive deletion: only the program's named files and
    // the password file are removed.
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.old"), {QStringLiteral("chat|2")});
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));

    // "Non" keeps everything.
    c.messages.reponses = {Messages::Non};
    c.bilans.Supprime();
    ASSERT_EQ(c.messages.recus.size(), 1);
    EXPECT_EQ(c.messages.recus.at(0).texte,
              QStringLiteral("Voulez-vous vraiment supprimer l'élève Léa de ce groupe ?"));
    EXPECT_EQ(c.messages.recus.at(0).icone, Messages::Icone::Question);
    EXPECT_EQ(c.messages.recus.at(0).boutons, Messages::Oui | Messages::Non);
    // After "Non" both pupils remain.
    EXPECT_EQ(c.bilans.eleves().size(), 2);

    // The file checks below show this second request was accepted.
    c.bilans.Supprime();  // "Oui"
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt")));
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_QTK_Exos.txt")));
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt")));
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.txt")));
    EXPECT_TRUE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.old")));
    // After a deletion the list is reloaded and its first remaining pupil is shown.
    EXPECT_EQ(c.bilans.eleves(), QStringList{QStringLiteral("hugo")});
    EXPECT_EQ(c.bilans.eleveAffiche(), QStringLiteral("hugo"));

    // The last pupil: empty list, empty tabs, a title ending in " de ".
    c.bilans.Supprime();
    // Hugo's files are found whatever their case, as in "hugo_pwd.TXT" and "Hugo_QTK_Exos.txt".
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/hugo_pwd.TXT")));
    EXPECT_FALSE(c.dossier.existe(QStringLiteral("_Bilans/CM1/Hugo_QTK_Exos.txt")));
    EXPECT_TRUE(c.bilans.eleves().isEmpty());
    // -1 means no pupil is selected.
    EXPECT_EQ(c.bilans.eleveCourant(), -1);
    for (int i = 0; i < Bilans::NbOnglets; ++i)
        EXPECT_TRUE(c.bilans.texte(i).isEmpty());
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillthink\" de "));

    // Nobody left: nothing is asked.
    const auto questions = c.messages.recus.size();
    c.bilans.Supprime();
    EXPECT_EQ(c.messages.recus.size(), questions);
}

TEST(Bilans, TeacherRefreshReloadsTheSelectedPupilWithTheNewThreshold)
{
    Classe c;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_EQ(c.bilans.couleursReussites().at(1), CouleurLigne::Noir);

    // New settings: threshold 2, a password, and the same results folder.
    c.ecritIni({QStringLiteral("Reponses necessaires = 2"), QStringLiteral("Mot de passe = x"),
                QStringLiteral("Repertoire Bilans = ") + c.etat.RepertoireBilans});
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt"), {QStringLiteral("nouveau")});
    // In teacher mode a refresh keeps the pupil shown; the start-window names passed here are not
    // used to pick one.
    c.bilans.Rafraichit({QStringLiteral("Choisis ton groupe"), QStringLiteral("Visiteur")});

    EXPECT_EQ(c.etat.ReponsesNecessaires, 2);
    EXPECT_EQ(c.bilans.eleveAffiche(), QStringLiteral("Léa"));
    EXPECT_EQ(c.bilans.texte(Bilans::Detail), QStringLiteral("nouveau"));
    // With threshold 2, "chien|2" now turns red, so all three lines are.
    EXPECT_EQ(c.bilans.couleursReussites(),
              (QList<CouleurLigne>{CouleurLigne::Rouge, CouleurLigne::Rouge, CouleurLigne::Rouge}));
    EXPECT_EQ(c.bilans.lMessage(), QString());  // a password was set meanwhile
}

TEST(Bilans, PupilRefreshStaysOnThePupilsOwnFiles)
{
    Classe c;
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));
    c.ecritIni({QStringLiteral("Reponses necessaires = 2")});
    c.dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Exos.txt"), {QStringLiteral("encore")});
    // A pupil refresh rereads the settings and reloads only that pupil's files, staying in pupil
    // mode.
    c.bilans.Rafraichit({QStringLiteral("CM1"), QStringLiteral("Léa")});

    EXPECT_EQ(c.etat.ReponsesNecessaires, 2);
    EXPECT_FALSE(c.bilans.modeEnseignant());
    EXPECT_EQ(c.bilans.eleveAffiche(), QStringLiteral("Léa"));
    EXPECT_EQ(c.bilans.texte(Bilans::Resultats), QStringLiteral("encore"));
    EXPECT_EQ(c.etat.RepertoireGroupe, c.etat.RepertoireBilans + QStringLiteral("CM1/"));
    EXPECT_EQ(c.bilans.visibilites().listes, false);

    // A configuration file gone meanwhile: the message, and the settings in
    // force stay as they were.
    QFile::remove(c.etat.FichierIni);
    // Changed in memory only, to show that a failed refresh leaves the session's settings as they
    // were.
    c.etat.RepertoireExercices = QStringLiteral("/ailleurs/");
    c.bilans.Rafraichit({QStringLiteral("CM1"), QStringLiteral("Léa")});
    EXPECT_EQ(c.messages.textes().last(), QStringLiteral("Fichier INI non trouvé."));
    EXPECT_EQ(c.etat.ReponsesNecessaires, 2);
    EXPECT_EQ(c.etat.RepertoireExercices, QStringLiteral("/ailleurs/"));
}

TEST(Bilans, ButtonsOpenWhatTheyName)
{
    Classe c;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));

    // Missing help page and update program: nothing opened.
    c.bilans.Aide();
    c.bilans.Apropos();
    EXPECT_TRUE(c.bureau.ouverts.isEmpty());
    EXPECT_TRUE(c.bureau.lances.isEmpty());

    c.dossier.ecritLignes(QStringLiteral("_Aide/quillthink/index.htm"), {QStringLiteral("<html/>")});
    c.dossier.ecrit(QStringLiteral("QLL-Maj"), QByteArray("#!/bin/sh\n"));
    c.bilans.Aide();
    c.bilans.Apropos();
    c.bilans.Banque();
    c.bilans.GereGroupes();
    c.bilans.Textes();
    // In call order: the help page, the exercise bank address, the results folder for GereGroupes,
    // and the exercises folder for Textes.
    EXPECT_EQ(c.bureau.ouverts,
              (QStringList{c.dossier.chemin(QStringLiteral("_Aide/quillthink/index.htm")),
                           QStringLiteral("https://exercices.vendelia.example/think/"), c.etat.RepertoireBilans,
                           c.etat.RepertoireExercices}));
    EXPECT_EQ(c.bureau.lances, QStringList{c.dossier.chemin(QStringLiteral("QLL-Maj"))});

    c.bilans.Configure();
    EXPECT_EQ(c.parametrage.ouvertures, 1);

    // An installed suite whose classroom lies apart from its executables: the
    // update program is the installed one, never a file of that name that
    // someone left in the classroom.
    test::Dossier executables;
    executables.ecrit(QStringLiteral("QLL-Maj"), QByteArray("#!/bin/sh\n"));
    // Once an executables folder is given, Apropos launches the update program found there, not
    // the classroom's copy.
    c.bilans.indiqueDossierMiseAJour(executables.chemin());
    c.bureau.lances.clear();
    c.bilans.Apropos();
    EXPECT_EQ(c.bureau.lances, QStringList{executables.chemin(QStringLiteral("QLL-Maj"))});
    // With the installed copy removed and a classroom copy present, nothing is launched: there is
    // no fallback to the classroom folder.
    c.dossier.ecrit(QStringLiteral("QLL-Maj"), QByteArray("#!/bin/sh\n"));
    QFile::remove(executables.chemin(QStringLiteral("QLL-Maj")));
    c.bureau.lances.clear();
    c.bilans.Apropos();
    EXPECT_TRUE(c.bureau.lances.isEmpty());

    // Edit: the active tab's file; right click on every box in teacher mode.
    c.bureau.ouverts.clear();
    c.bilans.ChangeOnglet(Bilans::Detail);
    // Modifie opens the active tab's file; in teacher mode each right click opens the file behind
    // that box.
    c.bilans.Modifie();
    c.bilans.ClicDroit(Bilans::ItemsReussis);
    c.bilans.ClicDroit(Bilans::MotDePasse);
    EXPECT_EQ(c.bureau.ouverts, (QStringList{c.dossier.chemin(QStringLiteral("_Bilans/CM1/Léa_QTK_Detail.txt")),
                                             c.dossier.chemin(QStringLiteral("_Bilans/CM1/Léa_QTK_Reussites.txt")),
                                             c.dossier.chemin(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"))}));
    // A missing file is not opened.
    c.bilans.ChoisitEleve(0);  // hugo has no _Detail
    c.bilans.Modifie();
    EXPECT_EQ(c.bureau.ouverts.size(), 3);

    // The tooltip names the program's configuration file.
    EXPECT_EQ(c.bilans.bulleConfigurer(), QStringLiteral("Modifier le fichier de configuration Quillthink.ini"));
    EXPECT_EQ(c.bilans.bulleBanque(),
              QStringLiteral("Banque d'exercices - https://exercices.vendelia.example/think/"));
    EXPECT_EQ(c.bilans.legendesOnglets(), (QStringList{QStringLiteral("Résultats"), QStringLiteral("Détail"),
                                                       QStringLiteral("Items réussis"), QStringLiteral("Mot de passe")}));
}

TEST(Bilans, QuillcopyShowsTheFourCommonTabs)
{
    Classe c(Programme::quillcopy());
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillcopy\" de Léa"));
    EXPECT_EQ(c.bilans.texte(Bilans::ItemsReussis), QStringLiteral("chat|3\nchien|2\ncheval|1-0-3"));
    // The configuration file name differs per program and is lowercase here.
    EXPECT_EQ(c.bilans.bulleConfigurer(), QStringLiteral("Modifier le fichier de configuration quillcopy.ini"));
    EXPECT_EQ(c.bilans.legendesOnglets().size(), 4);
}

TEST(Bilans, QuillhearDifferences)
{
    Classe c(Programme::quillhear());
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_EQ(c.bilans.titreFenetre(), QStringLiteral("Bilans \"Quillhear\" de Léa"));
    EXPECT_EQ(c.bilans.legendesOnglets(),
              (QStringList{QStringLiteral("Résultats des exercices"), QStringLiteral("Bilan détaillé"),
                           QStringLiteral("Items réussis"), QStringLiteral("Mot de passe")}));
    // Quillhear has its own tab captions and box tooltips. In pupil mode those tooltips are off,
    // and there is never an "Exercices" button.
    EXPECT_EQ(c.bilans.bulleBoite(Bilans::Detail), QStringLiteral("Clic droit pour modifier"));
    EXPECT_EQ(c.bilans.bulleBoite(Bilans::MotDePasse), QStringLiteral("Clic droit pour modifier le mot de passe"));
    EXPECT_FALSE(c.bilans.bullesDesBoitesActives());
    EXPECT_FALSE(c.bilans.visibilites().bTextes);
    EXPECT_FALSE(c.bilans.visibilites().bMagneto);

    // No "Exercices" button even for the teacher; the recorder only with a
    // usable CheminLogSon.
    c.etat.EnregistrementTexte = true;
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_FALSE(c.bilans.visibilites().bTextes);
    // In teacher mode the tooltips are on, but the recorder stays hidden until CheminLogSon names
    // a usable program.
    EXPECT_TRUE(c.bilans.bullesDesBoitesActives());
    EXPECT_FALSE(c.bilans.visibilites().bMagneto);
    c.etat.CheminLogSon = c.dossier.chemin(QStringLiteral("absent"));
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_FALSE(c.bilans.visibilites().bMagneto);
    c.bilans.Magneto();
    EXPECT_TRUE(c.bureau.lances.isEmpty());

    // The settings file is shared by the classroom's accounts: a program
    // that others could change (here, the group) is not started on the
    // teacher's behalf, and the teacher is told why.
    c.etat.CheminLogSon = c.dossier.ecrit(QStringLiteral("enregistreur"), QByteArray("#!/bin/sh\n"));
    // Makes the recorder writable by its group, so other accounts could change it.
    ASSERT_TRUE(QFile::setPermissions(c.etat.CheminLogSon,
                                      QFile::permissions(c.etat.CheminLogSon) | QFile::WriteGroup));
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_TRUE(c.bilans.visibilites().bMagneto);
    c.messages.recus.clear();
    c.bilans.Magneto();
#ifdef Q_OS_UNIX
    EXPECT_TRUE(c.bureau.lances.isEmpty());
    ASSERT_EQ(c.messages.recus.size(), 1);
    EXPECT_TRUE(c.messages.recus.at(0).texte.startsWith(QStringLiteral("Le programme d'enregistrement ")))
        << c.messages.recus.at(0).texte.toStdString();
    EXPECT_TRUE(c.messages.recus.at(0).texte.contains(QStringLiteral("d'autres comptes que le vôtre peuvent")));
    // A program of the system is.
    c.etat.CheminLogSon = QStringLiteral("/bin/sh");
    c.ouvreEnseignant(QStringLiteral("CM1"), QStringLiteral("Léa"));
    c.bilans.Magneto();
#endif
    EXPECT_EQ(c.bureau.lances, QStringList{c.etat.CheminLogSon});
    // A pupil gets it only with EnregistrementSon.
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));
    // In pupil mode the recorder appears only when EnregistrementSon is also set.
    EXPECT_FALSE(c.bilans.visibilites().bMagneto);
    c.etat.EnregistrementSon = true;
    c.ouvreEleve(QStringLiteral("CM1"), QStringLiteral("Léa"));
    EXPECT_TRUE(c.bilans.visibilites().bMagneto);

    // Printing: the printer set-up, then the buffer as a document; the
    // button stays enabled on the password tab, where it does nothing.
    c.bilans.ChangeOnglet(Bilans::Resultats);
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.imprimante.dialogues, 0);
    EXPECT_EQ(c.imprimante.miseEnPageOuvertes, 1);
    ASSERT_EQ(c.imprimante.documents.size(), 1);
    EXPECT_EQ(c.imprimante.documents.at(0),
              (QStringList{QStringLiteral("Bilan exercices de : Léa"), QString(),
                           QStringLiteral("09/03/2026 | Terminé    |   14 /  15 | animaux")}));
    // A cancelled page setup produces no document.
    c.imprimante.miseEnPage = false;
    c.bilans.Imprime(QString());
    c.imprimante.miseEnPage = true;
    c.bilans.ChangeOnglet(Bilans::MotDePasse);
    // The button stays enabled on the password tab, but Imprime adds nothing there.
    EXPECT_TRUE(c.bilans.bImprimeActif());
    c.bilans.Imprime(QString());
    EXPECT_EQ(c.imprimante.documents.size(), 1);
    // Quillhear never uses the per-copy jobs.
    EXPECT_TRUE(c.imprimante.travaux.isEmpty());
}
