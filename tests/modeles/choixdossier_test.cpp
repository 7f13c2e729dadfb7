/*
 * Tests for ModeleChoixDossier, the model behind the screen where a pupil picks a group, a name
 * and an exercise. Each test builds a small classroom on disk, and `ouvre` creates the model with
 * fakes for messages, sounds, waiting, password prompts, the new-pupil dialog and reports, then
 * calls FormShow and FormActivate before anything else. The tests then drive it only through its
 * handlers and check its lists, enabled flags, the shared EtatSession and the files it writes. A
 * derived fixture covers the Quillhear program, and a last test checks
 * eleves::DecaleAnciensFichiers alone.
 */
#include "modeles/choixdossier.h"

#include "base/fichiertexte.h"
#include "classe/motdepasse.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace quill;
using namespace quill::choixdossier;

namespace {

using test::FakeBilans;

using test::FakeSaisie;

// Records every pupil list the model shows in the registration dialog and answers with `reponse`;
// the tests use an empty answer as a cancelled dialog.
class FakeNouvelEleve : public DemandeNouvelEleve
{
public:
    QString reponse;
    // One entry per call, so its size counts how many times the dialog was opened.
    QList<QStringList> listes;
    QString demande(const QStringList &listeEleves) override
    {
        listes << listeEleves;
        return reponse;
    }
};

// A classroom: the program folder holds the configuration, the exercise root
// and the results root with the group CM1 (Léa, Hugo) and a pupil of the
// root itself.
class ChoixDossierTest : public ::testing::Test
{
protected:
    // Paths from d.chemin are the ones compared with the model's paths, so a trailing slash given
    // here is expected in the model's results too.
    test::Dossier d;
    // Session state shared with the model: tests set fields before `ouvre` or between calls and
    // read them back afterwards.
    EtatSession etat;
    test::FakeMessages messages;
    test::FakeSons sons;
    test::FakeAttente attente;
    FakeSaisie saisie;
    FakeNouvelEleve nouvelEleve;
    FakeBilans bilans;
    const Programme *programme = &Programme::quillthink();
    // Built for Quillthink even when a test opens Quillhear; the identification test empties it
    // before each case.
    TableReussites reussites{Programme::quillthink()};
    // Replaced by each call to `ouvre`, so a test may reopen the model with a changed session.
    std::unique_ptr<ModeleChoixDossier> m;

    // Also called again inside the identification test after `etat` is reset, so it must rewrite
    // the same files and fill the session paths each time.
    void SetUp() override
    {
        d.creeDossier(QStringLiteral("Ex/Anglais"));
        d.ecritLignes(QStringLiteral("Ex/Anglais/animaux.txt"), {QStringLiteral("Consigne"), QStringLiteral("cat|chat")});
        d.ecritLignes(QStringLiteral("Ex/b.txt"), {QStringLiteral("a|b")});
        d.ecritLignes(QStringLiteral("B/CM1/Léa_Pwd.txt"), {QStringLiteral("soleil")});
        d.ecrit(QStringLiteral("B/CM1/Hugo_Pwd.txt"), {});
        d.ecrit(QStringLiteral("B/Racine_Pwd.txt"), {});
        // An empty teacher password line, so the settings read back after the teacher module leave
        // MotDePasseEnseignant empty.
        d.ecritLignes(QStringLiteral("quillthink.ini"), {QStringLiteral("Mot de passe = ")});
        etat.FichierIni = d.chemin(QStringLiteral("quillthink.ini"));
        // The folder paths end with a slash; the model is expected to keep that form in
        // RepertoireGroupe and DossierParcouru.
        etat.RepertoireExercices = d.chemin(QStringLiteral("Ex/"));
        etat.RepertoireBilans = d.chemin(QStringLiteral("B/"));
        etat.EcritureAutorisee = true;
        bilans.etat = &etat;
    }

    ModeleChoixDossier &ouvre(const Programme &p = Programme::quillthink())
    {
        programme = &p;
        m = std::make_unique<ModeleChoixDossier>(
            etat, p, reussites, d.chemin(),
            ServicesChoixDossier{messages, sons, attente, saisie, nouvelEleve, bilans});
        // Show then activate, in this order; the deletion of empty personal exercises and the
        // identification of the current pupil are checked right after this call.
        m->FormShow();
        m->FormActivate();
        return *m;
    }

    // indexOf gives -1 for an unknown text, and that -1 reaches the handler unchanged;
    // eRepertoiresClick(-1) clears the selection.
    void choisitGroupe(const QString &groupe) { m->cChoixGroupeChange(int(m->groupes().indexOf(groupe))); }
    void choisitEleve(const QString &eleve) { m->cChoixUtilisateurChange(int(m->eleves().indexOf(eleve))); }
    void clique(const QString &entree) { m->eRepertoiresClick(int(m->textesEntrees().indexOf(entree))); }
};

// An accented name checks both the encoding of file names and that case folding stops at A-Z.
const QString Lea = QStringLiteral("Léa");

}  // namespace

// ---- Groups and pupils ----

TEST_F(ChoixDossierTest, GroupsAreTheFoldersWithoutADot)
{
    d.creeDossier(QStringLiteral("B/ce2"));
    d.creeDossier(QStringLiteral("B/Archives.2024"));
    d.ecrit(QStringLiteral("B/LISEZMOI"), "x");  // a file, even without a dot, is no group
    etat.Groupe = QStringLiteral("cm1");
    ouvre();
    // The placeholder comes first, then folders in case-insensitive order ("ce2" before "CM1");
    // the dotted folder and the plain file are left out.
    EXPECT_EQ(m->groupes(), (QStringList{kChoisisTonGroupe, QStringLiteral("ce2"), QStringLiteral("CM1")}));
    EXPECT_EQ(m->texteGroupe(), QStringLiteral("CM1"));  // found without regard to case
    // Selecting a group also sets the session's group folder, with a trailing slash.
    EXPECT_EQ(etat.RepertoireGroupe, d.chemin(QStringLiteral("B/CM1/")));
    EXPECT_TRUE(m->bNouvelEleveActif());

    // FormShow rebuilds the list, and a stored group that no longer exists falls back to the
    // placeholder at index 0.
    etat.Groupe = QStringLiteral("CM2");  // no longer there
    m->FormShow();
    EXPECT_EQ(m->groupeChoisi(), 0);
}

TEST_F(ChoixDossierTest, NoGroupMeansTheResultsRoot)
{
    ouvre();
    EXPECT_EQ(m->texteGroupe(), kChoisisTonGroupe);
    // Without a group the results root itself is the group folder, so its own pupil "Racine" is
    // listed after the visitor.
    EXPECT_EQ(etat.RepertoireGroupe, d.chemin(QStringLiteral("B/")));
    EXPECT_EQ(m->eleves(), (QStringList{eleves::kVisiteur, QStringLiteral("Racine")}));
    // Registration needs a group: the button stays off at the root.
    EXPECT_FALSE(m->bNouvelEleveActif());

    // With AjoutNouvelEleve off the button stays off even once a real group is chosen.
    etat.AjoutNouvelEleve = false;
    choisitGroupe(QStringLiteral("CM1"));
    EXPECT_FALSE(m->bNouvelEleveActif());
}

TEST_F(ChoixDossierTest, PupilsAreKnownByTheirPasswordFilesInAnyCase)
{
    // The _Pwd.txt suffix is matched in any case, and the name before it is kept exactly, dots
    // included.
    d.ecrit(QStringLiteral("B/CM1/JEAN.PAUL_PWD.TXT"), {});
    d.ecrit(QStringLiteral("B/CM1/Zoé_pwd.txt"), {});
    d.ecrit(QStringLiteral("B/CM1/Luc_QTK_Detail.txt"), {});  // results alone make no pupil
    d.ecrit(QStringLiteral("B/CM1/_Pwd.txt"), {});            // no name at all
    ouvre();
    choisitGroupe(QStringLiteral("CM1"));
    // The visitor stays first; the real pupils follow in case-insensitive order.
    EXPECT_EQ(m->eleves(), (QStringList{eleves::kVisiteur, QStringLiteral("Hugo"), QStringLiteral("JEAN.PAUL"), Lea,
                                        QStringLiteral("Zoé")}));
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
    // The visitor has no report; choosing a listed pupil enables the report and the personal
    // exercise button.
    EXPECT_FALSE(m->bBilanActif());
    choisitEleve(QStringLiteral("JEAN.PAUL"));
    EXPECT_TRUE(m->bBilanActif());
    EXPECT_TRUE(m->bExoPersoActif());
}

TEST_F(ChoixDossierTest, CurrentPupilSelectedOrForgottenWhenTheGroupChanges)
{
    etat.Groupe = QStringLiteral("CM1");
    etat.Utilisateur = QStringLiteral("LÉA");  // listed as "Léa": É is no A-Z letter
    ouvre();
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
    // A stored pupil not found in the group is selected as the visitor and erased from the
    // session.
    EXPECT_TRUE(etat.Utilisateur.isEmpty());

    etat.Utilisateur = QStringLiteral("hugo");
    m->FormShow();
    m->FormActivate();
    // "hugo" matches "Hugo" since only A-Z letters are folded.
    EXPECT_EQ(m->texteEleve(), QStringLiteral("Hugo"));
    EXPECT_EQ(etat.UtilisateurIdentifie, QStringLiteral("hugo"));  // the pupil who just worked

    // Changing group rebuilds the pupil list, and a pupil absent from the new list is dropped the
    // same way.
    choisitGroupe(kChoisisTonGroupe);  // Hugo is not registered there
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
    EXPECT_TRUE(etat.Utilisateur.isEmpty());
}

// ---- The exercise browser ----

TEST_F(ChoixDossierTest, BrowserListsFoldersWithContentPersonalEntryThenExercises)
{
    // A folder holding neither .txt files nor sub-folders is not listed.
    d.creeDossier(QStringLiteral("Ex/Vide"));
    d.ecrit(QStringLiteral("Ex/Vide/notes.doc"), "x");
    // A folder holding only files to validate is not listed either.
    d.ecrit(QStringLiteral("Ex/Propositions/Hugo_AValider.TXT"), "x");   // proposals only
    d.creeDossier(QStringLiteral("Ex/Niveaux/CE1"));                        // a sub-folder alone is enough
    d.ecrit(QStringLiteral("Ex/v1.0/a.txt"), "x");                          // a dot: never listed
    // The bracketed folders for items to validate and for personal exercises get no entry of their
    // own except the latter, which appears with the "[+]" prefix.
    d.ecrit(QStringLiteral("Ex/[Tous les items à valider]/a.txt"), "x");
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt"), "a|b\r\n");
    d.ecrit(QStringLiteral("Ex/C.TXT"), "x");
    d.ecrit(QStringLiteral("Ex/Zoé_avalider.txt"), "x");
    d.ecrit(QStringLiteral("Ex/notes.doc"), "x");
    ouvre();
    const QStringList dossiers = {QStringLiteral("[+] [Tous les exercices personnels]"),
                                  QStringLiteral("[+] Anglais"), QStringLiteral("[+] Niveaux")};
    // Exercises are .txt files in any case, shown without extension; files to validate and other
    // extensions are left out.
    EXPECT_EQ(m->textesEntrees(), (dossiers + QStringList{QStringLiteral("b"), QStringLiteral("C")}));

    choisitGroupe(QStringLiteral("CM1"));
    choisitEleve(Lea);
    // The personal entry appears between folders and exercises only for a pupil who has a file in
    // the personal folder of their group.
    EXPECT_EQ(m->textesEntrees(),
              (dossiers + QStringList{kMesExercicesPersonnels, QStringLiteral("b"), QStringLiteral("C")}));
    choisitEleve(QStringLiteral("Hugo"));  // no file of his own
    EXPECT_FALSE(m->textesEntrees().contains(kMesExercicesPersonnels));
}

TEST_F(ChoixDossierTest, ClicksEnterFoldersAndEnableTheStart)
{
    ouvre();
    EXPECT_FALSE(m->bRemonterActif());
    EXPECT_FALSE(m->bValiderActif());
    // Enter with no selection returns false and changes nothing.
    EXPECT_FALSE(m->eRepertoiresEntree());  // Enter with nothing clicked does nothing

    clique(QStringLiteral("b"));
    EXPECT_TRUE(m->bValiderActif());
    // -1 clears the selection, and the start is disabled again.
    m->eRepertoiresClick(-1);
    EXPECT_FALSE(m->bValiderActif());

    // A single click on a folder entry enters it and lists its exercises.
    clique(QStringLiteral("[+] Anglais"));  // one click opens a folder
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Anglais/")));
    EXPECT_EQ(m->textesEntrees(), QStringList{QStringLiteral("animaux")});
    EXPECT_TRUE(m->bRemonterActif());
    EXPECT_FALSE(m->bValiderActif());

    m->bRemonterClick();
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/")));
    EXPECT_FALSE(m->bRemonterActif());
    // At the exercise root going up is a no-op, matching the disabled button.
    m->bRemonterClick();  // never above the root
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/")));

    // A double-click enters a folder the same way as a click.
    m->eRepertoiresDblClick(int(m->textesEntrees().indexOf(QStringLiteral("[+] Anglais"))));
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Anglais/")));
    clique(QStringLiteral("animaux"));
    // Enter on a selected exercise returns true and sets the full path with its .txt extension.
    EXPECT_TRUE(m->eRepertoiresEntree());
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Anglais/animaux.txt")));
}

TEST_F(ChoixDossierTest, ArrowKeysSelectAndEnterOpensOrStarts)
{
    ouvre();
    const int anglais = int(m->textesEntrees().indexOf(QStringLiteral("[+] Anglais")));
    // Unlike a click, selecting with the keyboard only marks a folder, so arrow keys can move past
    // it.
    m->eRepertoiresSelection(anglais);  // a folder is only selected: the pupil may move past it
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/")));
    EXPECT_FALSE(m->bValiderActif());
    EXPECT_FALSE(m->eRepertoiresEntree());  // Enter enters it
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Anglais/")));
    m->eRepertoiresSelection(0);  // "animaux"
    EXPECT_TRUE(m->bValiderActif());
    EXPECT_TRUE(m->eRepertoiresEntree());
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Anglais/animaux.txt")));
}

TEST_F(ChoixDossierTest, ExerciseFileKeepsTheCaseOfItsExtension)
{
    d.ecrit(QStringLiteral("Ex/Dictée.TXT"), "a|b\r\n");
    ouvre();
    clique(QStringLiteral("Dictée"));
    ASSERT_TRUE(m->bValiderClick());
    // The path is built from the real file name, so ".TXT" is kept and the file exists at that
    // path.
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Dictée.TXT")));
    EXPECT_TRUE(QFile::exists(etat.FichierExercice));
}

TEST_F(ChoixDossierTest, PersonalExerciseAndAFileOfTheSameName)
{
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt"), "a|b\r\n");
    d.ecrit(QStringLiteral("Ex/Mes exercices personnels 2.txt"), "a|b\r\n");
    etat.MotsDePasseEleves = false;
    ouvre();
    choisitGroupe(QStringLiteral("CM1"));
    choisitEleve(Lea);
    // The personal entry resolves to the pupil's own file in the personal folder of the group.
    clique(kMesExercicesPersonnels);
    ASSERT_TRUE(m->bValiderClick());
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt")));
    // An exercise that only begins with the same words is that exercise.
    clique(QStringLiteral("Mes exercices personnels 2"));
    ASSERT_TRUE(m->bValiderClick());
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Mes exercices personnels 2.txt")));
}

TEST_F(ChoixDossierTest, EmptyPersonalExercisesDeletedAtActivation)
{
    // An empty file and one holding only blank lines are deleted by FormActivate; a file with
    // content after a blank line is kept.
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt"), "");
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Hugo.txt"), "\r\n\r\n");
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Zoé.txt"), "\r\na|b\r\n");
    // Folders with a dot inside the personal folder are not visited, so this empty file survives.
    d.ecrit(QStringLiteral("Ex/[Tous les exercices personnels]/v.1/Max.txt"), "");  // folder with a dot
    etat.Groupe = QStringLiteral("CM1");
    etat.Utilisateur = Lea;
    ouvre();
    EXPECT_FALSE(d.existe(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Léa.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Hugo.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("Ex/[Tous les exercices personnels]/CM1/Zoé.txt")));
    EXPECT_TRUE(d.existe(QStringLiteral("Ex/[Tous les exercices personnels]/v.1/Max.txt")));
    EXPECT_FALSE(m->textesEntrees().contains(kMesExercicesPersonnels));  // not offered once deleted
}

// ---- Starting an exercise ----

TEST_F(ChoixDossierTest, VisitorStartsWithoutIdentificationOrFiles)
{
    QStringList titres;
    ouvre();
    // Set after `ouvre`, so only the title sent by the start is recorded.
    m->titreFenetreExercice = [&](const QString &t) { titres << t; };
    choisitGroupe(QStringLiteral("CM1"));
    clique(QStringLiteral("b"));
    ASSERT_TRUE(m->bValiderClick());
    // The visitor starts at once: no password prompt, no pupil in the session, and no results file
    // written in the group.
    EXPECT_EQ(titres, QStringList{QStringLiteral("Quillthink - Version 3.7 - Elève : Visiteur")});
    EXPECT_TRUE(etat.Utilisateur.isEmpty());
    EXPECT_EQ(etat.Groupe, QStringLiteral("CM1"));
    EXPECT_TRUE(saisie.titres.isEmpty());
    EXPECT_FALSE(d.existe(QStringLiteral("B/CM1/Visiteur_QTK_Detail.txt")));
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/b.txt")));
}

TEST_F(ChoixDossierTest, IdentificationBranchesOfTheStart)
{
    // A hashed teacher password for the case where the teacher's word stands in for a pupil's.
    const QString maitre = motdepasse::hache(QStringLiteral("Maitre"), QByteArray(16, 'x'), 10);
    struct Cas {
        const char *nom;
        QString eleve;
        bool motsDePasse;
        QString identifie;
        QString enseignant;
        std::deque<QString> tape;
        bool demarre;
        QStringList titres;
        QStringList messagesAttendus;
    };
    const QString saisieTitre = eleves::kTitreSaisie;
    const QString choixTitre = eleves::kTitreChoix;
    const QStringList incorrect{eleves::kMotDePasseIncorrect};
    // Each row gives the pupil, whether passwords are on, a prior identification, the teacher
    // hash, the typed answers, whether the start succeeds, the prompt titles and the messages
    // expected.
    const Cas cas[] = {
        {"right", Lea, true, {}, {}, {QStringLiteral(" SOLEIL")}, true, {saisieTitre}, {}},
        {"wrong", Lea, true, {}, {}, {QStringLiteral("lune")}, false, {saisieTitre}, incorrect},
        {"cancelled", Lea, true, {}, {}, {}, false, {saisieTitre}, incorrect},
        {"teacher master", Lea, true, {}, maitre, {QStringLiteral("maitre")}, true, {saisieTitre}, {}},
        {"first password", QStringLiteral("Hugo"), true, {}, {}, {QStringLiteral("velo")}, true, {choixTitre}, {}},
        {"choice cancelled", QStringLiteral("Hugo"), true, {}, {}, {}, false, {choixTitre}, {}},
        {"already identified", Lea, true, Lea, {}, {}, true, {}, {}},
        {"passwords off", Lea, false, {}, {}, {}, true, {}, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Earlier cases write Hugo's password and the Exos files, so each case first restores the
        // files it depends on.
        d.ecritLignes(QStringLiteral("B/CM1/Léa_Pwd.txt"), {QStringLiteral("soleil")});
        d.ecrit(QStringLiteral("B/CM1/Hugo_Pwd.txt"), {});
        for (const QString &f : {QStringLiteral("Léa_QTK_Exos.txt"), QStringLiteral("Hugo_QTK_Exos.txt")})
            QFile::remove(d.chemin(QStringLiteral("B/CM1/") + f));
        d.ecritLignes(QStringLiteral("B/CM1/Léa_QTK_Reussites.txt"), {QStringLiteral("a|2")});
        // The session is reset and SetUp rerun so no field set by an earlier case leaks into this
        // one.
        etat = EtatSession{};
        SetUp();
        etat.MotsDePasseEleves = c.motsDePasse;
        etat.MotDePasseEnseignant = c.enseignant;
        etat.Groupe = QStringLiteral("CM1");
        messages.recus.clear();
        saisie.titres.clear();
        saisie.reponses = c.tape;
        reussites.vide();
        ouvre();
        // Set after `ouvre`, so the start sees the identification given by the case.
        etat.UtilisateurIdentifie = c.identifie;
        choisitEleve(c.eleve);
        clique(QStringLiteral("b"));
        EXPECT_EQ(m->bValiderClick(), c.demarre);
        EXPECT_EQ(saisie.titres, c.titres);
        EXPECT_EQ(messages.textes(), c.messagesAttendus);
        // Utilisateur and Groupe are taken even when the identification fails.
        EXPECT_EQ(etat.Utilisateur, c.eleve);
        EXPECT_EQ(etat.RepertoireGroupe, d.chemin(QStringLiteral("B/CM1/")));
        // The Exos file exists only when the start succeeded.
        EXPECT_EQ(d.existe(QStringLiteral("B/CM1/") + c.eleve + QStringLiteral("_QTK_Exos.txt")), c.demarre);
        // Only Léa has a results file, with one line, so only her successful start fills the
        // table.
        EXPECT_EQ(reussites.entrees().size(), c.demarre && c.eleve == Lea ? 1 : 0);
        if (c.demarre) {
            EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/b.txt")));
        }
        if (c.demarre && c.titres == QStringList{choixTitre}) {
            // When Hugo chooses his first password, the typed word becomes the content of his
            // password file.
            EXPECT_EQ(d.litLignes(QStringLiteral("B/CM1/Hugo_Pwd.txt")), QStringList{QStringLiteral("velo")});
        }
    }
}

TEST_F(ChoixDossierTest, NouveauIsNoPupil)
{
    // "Nouveau" stays a reserved name even with a password file: no report, no prompt, and the
    // start goes on as a visitor.
    d.ecrit(QStringLiteral("B/CM1/Nouveau_Pwd.txt"), "x\r\n");
    etat.Groupe = QStringLiteral("CM1");
    ouvre();
    choisitEleve(eleves::kNouveau);
    EXPECT_FALSE(m->bBilanActif());
    clique(QStringLiteral("b"));
    ASSERT_TRUE(m->bValiderClick());
    EXPECT_TRUE(etat.Utilisateur.isEmpty());
    EXPECT_TRUE(saisie.titres.isEmpty());
}

// ---- Report, teacher module, registration, quitting ----

TEST_F(ChoixDossierTest, OwnReportIdentifiesThePupil)
{
    etat.Groupe = QStringLiteral("CM1");
    ouvre();
    choisitEleve(Lea);
    // One empty answer cancels; unlike the start, a cancelled report prompt shows no message.
    saisie.reponses = {{}};  // cancelled: no message
    m->bBilanClick();
    EXPECT_TRUE(bilans.modes.isEmpty());
    EXPECT_TRUE(messages.recus.isEmpty());

    saisie.reponses = {QStringLiteral("lune")};
    m->bBilanClick();
    EXPECT_TRUE(bilans.modes.isEmpty());
    EXPECT_EQ(messages.textes(), QStringList{eleves::kMotDePasseIncorrect});

    etat.ModeEnseignant = true;
    saisie.reponses = {QStringLiteral("soleil")};
    m->bBilanClick();
    // Even with ModeEnseignant set, the report of a pupil opens with false.
    EXPECT_EQ(bilans.modes, QList<bool>{false});
    EXPECT_EQ(etat.UtilisateurIdentifie, Lea);
    // A correct password identifies the pupil and creates the detail file.
    EXPECT_TRUE(d.existe(QStringLiteral("B/CM1/Léa_QTK_Detail.txt")));
    m->bBilanClick();  // identified: no more prompt
    EXPECT_EQ(bilans.modes.size(), 2);
    // Three prompts in all: cancelled, wrong and right; the fourth click asked nothing.
    EXPECT_EQ(saisie.titres.size(), 3);

    // A pupil whose password file vanished gets no report while passwords are
    // on, and any listed pupil gets one when they are off.
    choisitEleve(QStringLiteral("Hugo"));
    QFile::remove(d.chemin(QStringLiteral("B/CM1/Hugo_Pwd.txt")));
    // With passwords on and no password file there is no report and no prompt.
    m->bBilanClick();
    EXPECT_EQ(bilans.modes.size(), 2);
    etat.MotsDePasseEleves = false;
    m->bBilanClick();
    EXPECT_EQ(bilans.modes.size(), 3);
    EXPECT_EQ(saisie.titres.size(), 3);
}

TEST_F(ChoixDossierTest, TeacherModuleThenSettingsReadAndChoicesRestored)
{
    etat.MotDePasseEnseignant = motdepasse::hache(QStringLiteral("Maitre"), QByteArray(16, 'x'), 10);
    etat.Groupe = QStringLiteral("CM1");
    ouvre();
    choisitEleve(QStringLiteral("Hugo"));
    saisie.reponses = {QStringLiteral("faux")};
    m->bSuperviseurClick();
    EXPECT_TRUE(bilans.modes.isEmpty());
    // The prompt still had the teacher title, but a refusal shows no message.
    EXPECT_TRUE(messages.recus.isEmpty());  // a refused teacher password says nothing
    EXPECT_EQ(saisie.titres, QStringList{eleves::kTitreSaisieEnseignant});

    // Runs while the fake report is open, standing for what the teacher does there.
    bilans.pendant = [&] {
        // The teacher adds a group and changes the settings.
        d.creeDossier(QStringLiteral("B/CE1"));
        d.ecritLignes(QStringLiteral("quillthink.ini"), {QStringLiteral("Mot de passe = "),
                                                         QStringLiteral("Ajout nouvel eleve = Non")});
    };
    saisie.reponses = {QStringLiteral(" MAITRE")};
    m->bSuperviseurClick();
    EXPECT_EQ(bilans.modes, QList<bool>{true});
    // After the teacher module the settings are read again from the ini file: empty password,
    // registration off.
    EXPECT_TRUE(etat.MotDePasseEnseignant.isEmpty());
    EXPECT_FALSE(etat.AjoutNouvelEleve);
    // The group list is rebuilt with the new folder, and the chosen group and pupil are selected
    // again.
    EXPECT_EQ(m->groupes(), (QStringList{kChoisisTonGroupe, QStringLiteral("CE1"), QStringLiteral("CM1")}));
    EXPECT_EQ(m->texteGroupe(), QStringLiteral("CM1"));
    EXPECT_EQ(m->texteEleve(), QStringLiteral("Hugo"));
    EXPECT_FALSE(m->bNouvelEleveActif());

    // No teacher password: no prompt. A pupil deleted meanwhile leaves "Visiteur".
    bilans.pendant = [&] { QFile::remove(d.chemin(QStringLiteral("B/CM1/Hugo_Pwd.txt"))); };
    m->bSuperviseurClick();
    // No teacher password now, so no new prompt; the pupil deleted meanwhile is replaced by the
    // visitor.
    EXPECT_EQ(saisie.titres.size(), 2);
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
}

TEST_F(ChoixDossierTest, Registration)
{
    etat.Groupe = QStringLiteral("CM1");
    ouvre();
    nouvelEleve.reponse = QStringLiteral("Zoé B");
    m->bNouvelEleveClick();
    ASSERT_EQ(nouvelEleve.listes.size(), 1);
    // The dialog receives the pupils listed at the moment of the click.
    EXPECT_EQ(nouvelEleve.listes.at(0), (QStringList{eleves::kVisiteur, QStringLiteral("Hugo"), Lea}));
    for (const char *suffixe : {"_Pwd.txt", "_QTK_Reussites.txt", "_QTK_Detail.txt", "_QTK_Exos.txt"})
        EXPECT_TRUE(d.existe(QStringLiteral("B/CM1/Zoé B") + QLatin1String(suffixe))) << suffixe;
    // The new pupil is selected at once and has a report.
    EXPECT_EQ(m->texteEleve(), QStringLiteral("Zoé B"));
    EXPECT_TRUE(m->bBilanActif());

    nouvelEleve.reponse.clear();  // cancelled
    m->bNouvelEleveClick();
    // A cancelled dialog adds nobody: visitor, Hugo, Léa and Zoé B.
    EXPECT_EQ(m->eleves().size(), 4);

    etat.EcritureAutorisee = false;
    nouvelEleve.reponse = QStringLiteral("Max");
    m->bNouvelEleveClick();
    EXPECT_EQ(messages.textes(), QStringList{eleves::kAccesRefuse});
    // The dialog is still shown when writing is refused; the refusal comes after its answer and
    // nothing is created.
    EXPECT_EQ(nouvelEleve.listes.size(), 2);
    EXPECT_FALSE(d.existe(QStringLiteral("B/CM1/Max_Pwd.txt")));
}

TEST_F(ChoixDossierTest, ReadOnlyGroupFolderWarnsOnceAndThePupilGoesOnAsAVisitor)
{
    test::PetitDisque disque;
    // Needs a small read-only volume; the test is skipped when it cannot be mounted here.
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    QDir().mkpath(disque.chemin(QStringLiteral("CM1")));
    ASSERT_TRUE(fichiertexte::ecritLignes(disque.chemin(QStringLiteral("CM1/Léa_Pwd.txt")), {QStringLiteral("soleil")}));
    ASSERT_TRUE(disque.lectureSeule());
    etat.RepertoireBilans = disque.chemin();
    etat.MotsDePasseEleves = false;
    QStringList titres;
    ouvre();
    m->titreFenetreExercice = [&](const QString &t) { titres << t; };
    choisitGroupe(QStringLiteral("CM1"));
    choisitEleve(Lea);
    // Starting twice checks that the warning about unsaved results appears once only, while the
    // pupil each time goes on as a visitor.
    for (int fois = 0; fois < 2; ++fois) {
        clique(QStringLiteral("b"));
        ASSERT_TRUE(m->bValiderClick());
        EXPECT_TRUE(etat.Utilisateur.isEmpty());
    }
    EXPECT_EQ(messages.textes(),
              QStringList{kResultatsNonEnregistrables.arg(QDir::toNativeSeparators(disque.chemin(QStringLiteral("CM1/"))))});
    EXPECT_EQ(titres.last(), QStringLiteral("Quillthink - Version 3.7 - Elève : Visiteur"));
    // No results are loaded for a pupil whose folder cannot be written.
    EXPECT_TRUE(reussites.entrees().isEmpty());

    // Registering there says why nothing happened.
    messages.recus.clear();
    nouvelEleve.reponse = QStringLiteral("Zoé");
    m->bNouvelEleveClick();
    EXPECT_EQ(messages.textes(),
              QStringList{eleves::MessageInscriptionImpossible(QStringLiteral("Zoé"), disque.chemin(QStringLiteral("CM1/")))});
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
}

TEST_F(ChoixDossierTest, QuittingAsksThenSaysGoodbye)
{
    ouvre();
    // Each answer is consumed by one confirmation; Annuler keeps the program open and Ok quits.
    messages.reponses = {Messages::Annuler};
    EXPECT_FALSE(m->bQuitterClick());
    messages.reponses = {Messages::Ok};
    EXPECT_TRUE(m->bQuitterClick());
    EXPECT_EQ(messages.textes(), (QStringList{kConfirmeQuitter, kConfirmeQuitter}));
    // The confirmation is shown without an icon.
    EXPECT_EQ(messages.recus.at(0).icone, Messages::Icone::Aucune);

    m->Adieu();  // no sound file: no sound, no wait
    EXPECT_TRUE(sons.joues.isEmpty());
    EXPECT_TRUE(attente.attentes.isEmpty());
    // The goodbye sound is QUITTER.WAV in the program folder; it is played only while Bruitage is
    // on.
    d.ecrit(QStringLiteral("QUITTER.WAV"), "RIFF");
    etat.Bruitage = false;
    m->Adieu();
    EXPECT_TRUE(sons.joues.isEmpty());
    etat.Bruitage = true;
    m->Adieu();
    EXPECT_EQ(sons.joues, QStringList{d.chemin(QStringLiteral("QUITTER.WAV"))});
    // After the sound the model waits 3000 through the waiting service.
    EXPECT_EQ(attente.attentes, QList<int>{3000});
}

// ---- Quillhear ----

class ChoixDossierQuillhearTest : public ChoixDossierTest
{
protected:
    void SetUp() override
    {
        ChoixDossierTest::SetUp();
        // Animaux holds a sound, Textes none, Cycle 3 only a sub-folder with an MP3, and v.2 has a
        // dot so it is never listed.
        d.ecrit(QStringLiteral("Ex/Animaux/chat.wav"), "RIFF");
        d.ecrit(QStringLiteral("Ex/Animaux/chat.txt"), "x");
        d.ecrit(QStringLiteral("Ex/Textes/lisez.txt"), "x");  // no sound
        d.ecrit(QStringLiteral("Ex/Cycle 3/Dictées/a.MP3"), "x");
        d.creeDossier(QStringLiteral("Ex/v.2/x"));
    }
};

TEST_F(ChoixDossierQuillhearTest, BrowserListsFoldersOfFoldersThenFoldersOfSounds)
{
    ouvre(Programme::quillhear());
    // Folders holding folders get "[+]" and come first; the other folders follow without prefix.
    EXPECT_EQ(m->textesEntrees(), (QStringList{QStringLiteral("[+] Cycle 3"), QStringLiteral("Anglais"),
                                               QStringLiteral("Animaux"), QStringLiteral("Textes")}));
    clique(QStringLiteral("Textes"));
    // A folder without sounds can be selected but does not enable the start.
    EXPECT_FALSE(m->bValiderActif());
    clique(QStringLiteral("Animaux"));
    EXPECT_TRUE(m->bValiderActif());
    clique(QStringLiteral("[+] Cycle 3"));
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Cycle 3/")));
    EXPECT_EQ(m->textesEntrees(), QStringList{QStringLiteral("Dictées")});
    clique(QStringLiteral("Dictées"));
    // Enter on a folder of sounds sets the exercise to that folder, without a trailing slash, and
    // the browser moves into it.
    EXPECT_TRUE(m->eRepertoiresEntree());
    EXPECT_EQ(etat.FichierExercice, d.chemin(QStringLiteral("Ex/Cycle 3/Dictées")));
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Cycle 3/Dictées/")));
}

TEST_F(ChoixDossierQuillhearTest, NouveauEntryRegistersAndOlderFilesAreMoved)
{
    etat.Groupe = QStringLiteral("CM1");
    etat.MotsDePasseEleves = false;
    // Old unprefixed files of Hugo, plus a prefixed Exos file already in place, to check which of
    // them the start moves.
    d.ecritLignes(QStringLiteral("B/CM1/Hugo.txt"), {QStringLiteral("chat|1")});
    d.ecritLignes(QStringLiteral("B/CM1/Hugo_Detail.txt"), {QStringLiteral("ancien")});
    d.ecritLignes(QStringLiteral("B/CM1/Hugo_Exos.txt"), {QStringLiteral("ancien")});
    d.ecritLignes(QStringLiteral("B/CM1/Hugo_QHR_Exos.txt"), {QStringLiteral("nouveau")});
    ouvre(Programme::quillhear());
    // With registration allowed, the Quillhear pupil list ends with "Nouveau".
    EXPECT_EQ(m->eleves().last(), eleves::kNouveau);

    choisitEleve(QStringLiteral("Hugo"));
    EXPECT_TRUE(m->bBilanActif());
    clique(QStringLiteral("Animaux"));
    ASSERT_TRUE(m->bValiderClick());
    // The old results file becomes the QHR results file, and the old detail file the QHR detail
    // file.
    EXPECT_EQ(d.litLignes(QStringLiteral("B/CM1/Hugo_QHR_Reussites.txt")), QStringList{QStringLiteral("chat|1")});
    EXPECT_EQ(d.litLignes(QStringLiteral("B/CM1/Hugo_QHR_Detail.txt")), QStringList{QStringLiteral("ancien")});
    EXPECT_EQ(d.litLignes(QStringLiteral("B/CM1/Hugo_QHR_Exos.txt")), QStringList{QStringLiteral("nouveau")});
    // The old Exos file stays where it is because the QHR name was already taken.
    EXPECT_TRUE(d.existe(QStringLiteral("B/CM1/Hugo_Exos.txt")));  // the new name was taken
    EXPECT_FALSE(d.existe(QStringLiteral("B/CM1/Hugo.txt")));
    EXPECT_EQ(reussites.entrees().size(), 1);

    // Choosing the "Nouveau" entry opens the registration dialog at once.
    nouvelEleve.reponse = QStringLiteral("visiteur");  // Quillhear compares exactly: the dialog accepts it
    choisitEleve(eleves::kNouveau);
    ASSERT_EQ(nouvelEleve.listes.size(), 1);
    EXPECT_TRUE(d.existe(QStringLiteral("B/CM1/visiteur_Pwd.txt")));
    EXPECT_EQ(m->texteEleve(), QStringLiteral("visiteur"));

    nouvelEleve.reponse.clear();  // cancelled: nothing created, "Nouveau" left
    choisitEleve(eleves::kNouveau);
    EXPECT_EQ(nouvelEleve.listes.size(), 2);
    // A cancelled dialog moves the selection off "Nouveau"; the list holds the visitor, Hugo, Léa,
    // visiteur and "Nouveau".
    EXPECT_NE(m->texteEleve(), eleves::kNouveau);
    EXPECT_EQ(m->eleves().size(), 5);
}

TEST_F(ChoixDossierQuillhearTest, PupilListKeepsUtilisateurAndTeacherPromptCaption)
{
    etat.Utilisateur = QStringLiteral("Inconnu");
    etat.MotDePasseEnseignant = QStringLiteral("maitre");
    etat.AjoutNouvelEleve = false;
    ouvre(Programme::quillhear());
    EXPECT_EQ(m->texteEleve(), eleves::kVisiteur);
    // Unlike Quillthink, an unknown pupil is shown as the visitor but kept in the session.
    EXPECT_EQ(etat.Utilisateur, QStringLiteral("Inconnu"));
    EXPECT_FALSE(m->eleves().contains(eleves::kNouveau));
    m->bSuperviseurClick();
    // The teacher prompt of Quillhear uses the ordinary prompt title.
    EXPECT_EQ(saisie.titres, QStringList{eleves::kTitreSaisie});
}

TEST_F(ChoixDossierQuillhearTest, TeacherModuleListsTheDictationCreatedMeanwhile)
{
    // The ini file names the exercise root without a trailing slash; the browser still reports its
    // folders with one.
    d.ecritLignes(QStringLiteral("quillthink.ini"),
                  {QStringLiteral("Repertoire = ") + d.chemin(QStringLiteral("Ex"))});
    ouvre(Programme::quillhear());
    clique(QStringLiteral("[+] Cycle 3"));
    ASSERT_EQ(m->textesEntrees(), QStringList{QStringLiteral("Dictées")});
    // "Créer une dictée" in the teacher module makes a new folder of sounds
    // where the browser stands.
    bilans.pendant = [&] { d.ecrit(QStringLiteral("Ex/Cycle 3/Les saisons/hiver.wav"), "RIFF"); };
    m->bSuperviseurClick();
    // After the teacher module the browser stays in the folder it was showing and lists the folder
    // created meanwhile.
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/Cycle 3/")));
    EXPECT_EQ(m->textesEntrees(), (QStringList{QStringLiteral("Dictées"), QStringLiteral("Les saisons")}));

    // A folder removed meanwhile: the browser goes back to the exercise root.
    bilans.pendant = [&] { QDir(d.chemin(QStringLiteral("Ex/Cycle 3"))).removeRecursively(); };
    m->bSuperviseurClick();
    // When the shown folder disappears the browser returns to the exercise root, where going up is
    // again off.
    EXPECT_EQ(m->DossierParcouru(), d.chemin(QStringLiteral("Ex/")));
    EXPECT_EQ(m->textesEntrees(), (QStringList{QStringLiteral("Anglais"), QStringLiteral("Animaux"), QStringLiteral("Textes")}));
    EXPECT_FALSE(m->bRemonterActif());
}

TEST(DecaleAnciensFichiers, MovesOnlyToFreeNames)
{
    test::Dossier d;
    // Source names are matched in any case; the moved files get the fixed QHR names.
    d.ecrit(QStringLiteral("g/léa.TXT"), "r");
    d.ecrit(QStringLiteral("g/Léa_detail.txt"), "d");
    d.ecrit(QStringLiteral("g/Léa_Exos.txt"), "e");
    d.ecrit(QStringLiteral("g/Léa_qhr_exos.txt"), "E");
    eleves::DecaleAnciensFichiers(d.chemin(QStringLiteral("g/")), Lea, Programme::quillhear());
    EXPECT_EQ(d.lit(QStringLiteral("g/Léa_QHR_Reussites.txt")), "r");
    EXPECT_EQ(d.lit(QStringLiteral("g/Léa_QHR_Detail.txt")), "d");
    // A QHR Exos file already present blocks that move, so both Exos files remain with their own
    // contents.
    EXPECT_EQ(d.lit(QStringLiteral("g/Léa_qhr_exos.txt")), "E");
    EXPECT_EQ(d.lit(QStringLiteral("g/Léa_Exos.txt")), "e");
    EXPECT_FALSE(d.existe(QStringLiteral("g/léa.TXT")));
}
