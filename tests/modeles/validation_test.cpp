// The validation text built from the proposals, edited as a teacher would,
// and read back; the bulk add; the pupil's button of the start window; the
// "Items personnels" tab of the report window.

#include "modeles/validation.h"

#include "classe/exercicesperso.h"
#include "modeles/bilans.h"
#include "modeles/choixdossier.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::validation;
using exercicesperso::kExercicesPersonnels;
using exercicesperso::kItemsAValider;

namespace {

// Builds a QStringList from UTF-8 literals, decoding each with fromUtf8 so that accented names
// such as Léa compare equal to the lines the fixture reads back from disk.
QStringList L(std::initializer_list<const char *> lignes)
{
    QStringList r;
    for (const char *l : lignes)
        r << QString::fromUtf8(l);
    return r;
}

// Two groups: CM1 (Hugo and Léa proposed, Tom did not) and CE2 (Zoé proposed).
class ValidationTest : public ::testing::Test
{
protected:
    // Scratch folder holding the classroom; every path given to the fakes and models below is
    // relative to it or built with its chemin().
    test::Dossier d;
    EtatSession etat;
    // Records every message the models show, so a test can check that none was shown or read their
    // texts.
    test::FakeMessages messages;

    // Makes four pupils in two groups but writes proposals for only three of them, so Tom exists
    // in CM1 without being shown for validation. Léa's proposals hold an empty line and an exact
    // repeat, so the write-back and validation rules for both can be checked.
    void SetUp() override
    {
        // A pupil is a <name>_Pwd.txt file under B/<group>/; Tom gets one too, which is why bulk
        // adds reach him even without proposals.
        for (const char *eleve : {"CM1/Hugo", "CM1/Léa", "CM1/Tom", "CE2/Zoé"})
            d.ecritLignes(QStringLiteral("B/") + QString::fromUtf8(eleve) + QStringLiteral("_Pwd.txt"), {QStringLiteral("x")});
        d.ecritLignes(propositions("CM1", "Hugo"), L({"Le football est mon sport.", "Mon frère a huit ans."}));
        d.ecritLignes(propositions("CM1", "Léa"), L({"Mon chat s'appelle Caramel.", "", "Mon chat s'appelle Caramel."}));
        d.ecritLignes(propositions("CE2", "Zoé"), L({"La mer est bleue."}));
        etat.RepertoireExercices = d.chemin(QStringLiteral("Ex/"));
        etat.RepertoireBilans = d.chemin(QStringLiteral("B/"));
        // The session's ReponsesNecessaires is set to 3 for every test of this fixture.
        etat.ReponsesNecessaires = 3;
    }

    // Path, relative to the scratch folder, of a pupil's proposals waiting for validation:
    // Ex/<kItemsAValider>/<group>/<pupil>_AValider.txt.
    static QString propositions(const char *groupe, const char *eleve)
    {
        return QStringLiteral("Ex/") + kItemsAValider + u'/' + QString::fromUtf8(groupe) + u'/' + QString::fromUtf8(eleve)
               + QStringLiteral("_AValider.txt");
    }
    // Path of a pupil's validated personal items: Ex/<kExercicesPersonnels>/<group>/<pupil>.txt,
    // the file validation and bulk adds write to.
    static QString perso(const char *groupe, const char *eleve)
    {
        return QStringLiteral("Ex/") + kExercicesPersonnels + u'/' + QString::fromUtf8(groupe) + u'/'
               + QString::fromUtf8(eleve) + QStringLiteral(".txt");
    }
    // Creates the two group folders of the personal exercises; each test that validates calls it
    // before building its model.
    void SetUpDossiers()
    {
        d.creeDossier(QStringLiteral("Ex/") + kExercicesPersonnels + QStringLiteral("/CM1"));
        d.creeDossier(QStringLiteral("Ex/") + kExercicesPersonnels + QStringLiteral("/CE2"));
    }
};

}  // namespace

// The generated text lists groups in order, then each pupil who has proposals under a pupil
// header. Tom has none, so he never appears.
TEST_F(ValidationTest, TextBuiltFromTheProposals)
{
    SetUpDossiers();
    ModeleValidation m(etat, messages);
    m.FormActivate();
    // The "all groups" entry comes first, then the groups sorted, so index 1 is CE2 and index 2 is
    // CM1 in the tests below.
    EXPECT_EQ(m.groupes(), (QStringList{kTousLesGroupes, QStringLiteral("CE2"), QStringLiteral("CM1")}));
    // Léa's empty line and her repeated line are both shown as they are in her proposals file.
    const QString attendu = QStringList{
        QStringLiteral("============================== Groupe CE2============================== "),
        QStringLiteral("== Zoé=============================="),
        QStringLiteral("La mer est bleue."),
        QStringLiteral("============================== Groupe CM1============================== "),
        QStringLiteral("== Hugo=============================="),
        QStringLiteral("Le football est mon sport."),
        QStringLiteral("Mon frère a huit ans."),
        QStringLiteral("== Léa=============================="),
        QStringLiteral("Mon chat s'appelle Caramel."),
        QString(),
        QStringLiteral("Mon chat s'appelle Caramel."),
    }.join(u'\n');
    EXPECT_EQ(m.texte(), attendu);
    EXPECT_TRUE(m.bValiderActif());

    // Narrowing to a group first writes the shown text back into the proposal files, then rebuilds
    // the text from CE2 alone.
    m.cChoixGroupeChange(1);  // CE2 alone; the text shown so far is written back unchanged
    EXPECT_EQ(m.texte(), EnteteGroupe(QStringLiteral("CE2")) + QStringLiteral("\n== Zoé==============================\nLa mer est bleue."));
    EXPECT_EQ(d.litLignes(propositions("CM1", "Hugo")), L({"Le football est mon sport.", "Mon frère a huit ans."}));
    // Written back: the empty line is dropped, the exact repeat is kept until validation.
    EXPECT_EQ(d.litLignes(propositions("CM1", "Léa")), L({"Mon chat s'appelle Caramel.", "Mon chat s'appelle Caramel."}));
    // Neither building the text nor narrowing it raises a message.
    EXPECT_TRUE(messages.recus.isEmpty());
}

// Table test of LitTexteValidation: each case is a text as the teacher might leave it, with the
// expected common items, blocks in order and number of warnings.
TEST_F(ValidationTest, EditedTextReadBack)
{
    struct Cas {
        const char *nom;
        QString texte;
        QStringList communs;
        QList<Bloc> blocs;
        // Expected count of warnings only; their wording is printed when a case fails.
        int avertissements;
    };
    const QString gCM1 = EnteteGroupe(QStringLiteral("CM1"));
    const QString gCE2 = EnteteGroupe(QStringLiteral("CE2"));
    const QString hugo = EnteteEleve(QStringLiteral("Hugo"));
    const QString lea = EnteteEleve(QStringLiteral("Léa"));
    const QString zoe = EnteteEleve(QStringLiteral("Zoé"));
    // Joins lines with '\n' without a trailing newline, as the text box holds them.
    const auto texte = [](QStringList l) { return l.join(u'\n'); };
    // Read-back rules shown by the cases: blank lines never become items; common items are only
    // those before the first group header; a repeated pupil merges into its first block with one
    // warning; a group or pupil naming a path, a separator, a drive letter or a control character
    // is refused with one warning; items with no pupil header above them are dropped, never
    // attached to the previous pupil.
    const Cas cas[] = {
        {"headers only", texte({gCM1, hugo}), {}, {{"CM1", "Hugo", {}}}, 0},
        {"an item deleted, one edited", texte({gCM1, hugo, "Mon frère a neuf ans.", "", lea}), {},
         {{"CM1", "Hugo", {"Mon frère a neuf ans."}}, {"CM1", "Léa", {}}}, 0},
        {"common items at the top", texte({kEnteteCommuns, "a", "", "b", gCM1, hugo, "h", gCE2, zoe}), {"a", "b"},
         {{"CM1", "Hugo", {"h"}}, {"CE2", "Zoé", {}}}, 0},
        {"blanks around the group", texte({"============================== Groupe  CM1 ==============================", hugo, "h"}),
         {}, {{"CM1", "Hugo", {"h"}}}, 0},
        {"the same pupil twice: one block, with a notice", texte({gCM1, hugo, "a", lea, hugo, "b"}), {},
         {{"CM1", "Hugo", {"a", "b"}}, {"CM1", "Léa", {}}}, 1},
        {"a group naming a path: its pupils refused", texte({EnteteGroupe("../../x"), hugo, "a", gCM1, lea, "l"}), {},
         {{"CM1", "Léa", {"l"}}}, 1},
        {"a pupil naming a path", texte({gCM1, EnteteEleve("../Hugo"), "a", hugo, "h"}), {}, {{"CM1", "Hugo", {"h"}}}, 1},
        {"a pupil with a separator", texte({gCM1, EnteteEleve("a/b"), "a"}), {}, {}, 1},
        {"a drive letter", texte({EnteteGroupe("C:"), hugo, "a"}), {}, {}, 1},
        {"a control character", texte({gCM1, EnteteEleve("Hu\x01go"), "a"}), {}, {}, 1},
        {"items before any pupil are not given to the previous one", texte({gCM1, hugo, "h", gCE2, "perdu", zoe, "z"}),
         {}, {{"CM1", "Hugo", {"h"}}, {"CE2", "Zoé", {"z"}}}, 1},
        {"common header after a group", texte({gCM1, hugo, "h", kEnteteCommuns, "c", lea, "l"}), {},
         {{"CM1", "Hugo", {"h"}}, {"CM1", "Léa", {"l"}}}, 1},
        {"pupil header before any group", texte({hugo, "h", gCM1, lea}), {}, {{"CM1", "Léa", {}}}, 1},
    };
    for (const Cas &c : cas) {
        const Lecture l = LitTexteValidation(c.texte);
        EXPECT_EQ(l.communs, c.communs) << c.nom;
        // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
        ASSERT_EQ(l.blocs.size(), c.blocs.size()) << c.nom;
        for (qsizetype i = 0; i < l.blocs.size(); ++i) {
            EXPECT_EQ(l.blocs[i].groupe, c.blocs[i].groupe) << c.nom;
            EXPECT_EQ(l.blocs[i].eleve, c.blocs[i].eleve) << c.nom;
            EXPECT_EQ(l.blocs[i].items, c.blocs[i].items) << c.nom;
        }
        EXPECT_EQ(l.avertissements.size(), c.avertissements) << c.nom << ": " << l.avertissements.join(u'|').toStdString();
    }
    // Headers with no line after them do not allow validation; adding one empty line after the
    // last pupil header does.
    EXPECT_FALSE(ValidationPossible(texte({gCM1, hugo})));
    EXPECT_TRUE(ValidationPossible(texte({gCM1, hugo, ""})));
}

// Common items at the top are added to every pupil shown in the text, before that pupil's own
// items.
TEST_F(ValidationTest, ValidationWithCommonItemsReachesEveryPupilShown)
{
    SetUpDossiers();
    ModeleValidation m(etat, messages);
    m.FormActivate();
    // Puts the common header and two common items in front of the generated text, as the teacher
    // would type them.
    m.metTexte(QStringList{kEnteteCommuns, QStringLiteral("commun 1"), QStringLiteral("commun 2"), m.texte()}.join(u'\n'));
    m.bValiderClick();
    EXPECT_TRUE(messages.recus.isEmpty()) << messages.textes().join(u'|').toStdString();
    EXPECT_EQ(d.litLignes(perso("CM1", "Hugo")), L({"commun 1", "commun 2", "Le football est mon sport.", "Mon frère a huit ans."}));
    // The same proposal twice is one item; the clean-up sorted the file.
    EXPECT_EQ(d.litLignes(perso("CM1", "Léa")), L({"commun 1", "commun 2", "Mon chat s'appelle Caramel."}));
    EXPECT_EQ(d.litLignes(perso("CE2", "Zoé")), L({"commun 1", "commun 2", "La mer est bleue."}));
    // Tom was not in the text, so he gets no file even though common items were given.
    EXPECT_FALSE(d.existe(perso("CM1", "Tom")));  // not shown: no proposal
    EXPECT_FALSE(d.existe(propositions("CM1", "Hugo")));
    // After validation no proposals file is left anywhere under the exercise root, and the emptied
    // text turns the button off.
    EXPECT_FALSE(exercicesperso::ExisteItemsAValider(etat.RepertoireExercices));
    EXPECT_TRUE(m.texte().isEmpty());
    EXPECT_FALSE(m.bValiderActif());
}

// Within CM1, Léa's header is rewritten to name a path and a header for a pupil who does not exist
// is appended. Both are refused in a single message while Hugo's block still validates.
TEST_F(ValidationTest, RefusedBlocksWriteNothingAndLoseNothing)
{
    SetUpDossiers();
    ModeleValidation m(etat, messages);
    m.FormActivate();
    // Index 2 is CM1 in the list checked by the first test.
    m.cChoixGroupeChange(2);  // CM1
    QString texte = m.texte();
    texte.replace(EnteteEleve(QStringLiteral("Léa")), EnteteEleve(QStringLiteral("../../../Léa")));
    texte += QStringLiteral("\n") + EnteteEleve(QStringLiteral("Inconnu")) + QStringLiteral("\nx");
    m.metTexte(texte);
    m.bValiderClick();
    // ASSERT first, so front() is never called on an empty list.
    ASSERT_EQ(messages.recus.size(), 1);
    const QString message = messages.recus.front().texte;
    EXPECT_TRUE(message.contains(QStringLiteral("« ../../../Léa »"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Il n'y a pas d'élève « Inconnu » dans le groupe « CM1 »")));
    // Hugo validated; Léa's proposals untouched; nothing written outside.
    EXPECT_EQ(d.litLignes(perso("CM1", "Hugo")), L({"Le football est mon sport.", "Mon frère a huit ans."}));
    // Written back once, when the text was narrowed to CM1; not validated.
    EXPECT_EQ(d.litLignes(propositions("CM1", "Léa")), L({"Mon chat s'appelle Caramel.", "Mon chat s'appelle Caramel."}));
    // Checks the places a path built from "../../../Léa" could have reached: nothing was written
    // there.
    EXPECT_FALSE(d.existe(QStringLiteral("Léa.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("Ex/Léa.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("Ex/") + kExercicesPersonnels + QStringLiteral("/CM1/Inconnu.txt")));
    EXPECT_FALSE(d.existe(QStringLiteral("Ex/") + kItemsAValider + QStringLiteral("/CM1/Inconnu_Avalider.txt")));
}

// Leaving a group writes the teacher's edits back while keeping what a pupil added in the
// meantime.
TEST_F(ValidationTest, SwitchingGroupsSavesTheTeachersEdits)
{
    SetUpDossiers();
    ModeleValidation m(etat, messages);
    m.FormActivate();
    m.cChoixGroupeChange(2);  // CM1
    QString texte = m.texte();
    // The line is removed together with its newline, so no blank line takes its place.
    texte.replace(QStringLiteral("Mon frère a huit ans.\n"), QString());
    texte.replace(QStringLiteral("football"), QStringLiteral("rugby"));
    m.metTexte(texte);
    // Meanwhile Hugo adds a proposal from his post.
    d.ecritLignes(propositions("CM1", "Hugo"), L({"Le football est mon sport.", "Mon frère a huit ans.", "J'ai un vélo."}));
    m.cChoixGroupeChange(1);
    // The merged file keeps the edited line, loses the deleted one, keeps the new proposal and
    // comes out sorted.
    EXPECT_EQ(d.litLignes(propositions("CM1", "Hugo")), L({"J'ai un vélo.", "Le rugby est mon sport."}));
    EXPECT_TRUE(messages.recus.isEmpty());

    // A proposal that looks like a header is shown as an item and stays one.
    d.ecritLignes(propositions("CE2", "Zoé"), L({"== pas un en-tête", "b"}));
    // Choosing CE2 again writes the current text back and reloads, so Zoé's new file is shown.
    m.cChoixGroupeChange(1);
    EXPECT_TRUE(m.texte().contains(QStringLiteral("\n == pas un en-tête\n")));
    // Deactivating the form also writes the shown text back.
    m.FormDeactivate();
    EXPECT_EQ(d.litLignes(propositions("CE2", "Zoé")), L({" == pas un en-tête", "b"}));
}

// Table test of ModeleAjoutItems: typed items are added to every pupil with a password file in the
// chosen group, or in every group, after a confirmation.
TEST_F(ValidationTest, BulkAdd)
{
    struct Cas {
        const char *nom;
        // Index in the model's group list: 0 is every group, 2 is CM1.
        int groupe;  // in the list: 0 every group
        QString texte;
        // Scripted answer to the confirmation question.
        Messages::Bouton reponse;
        QStringList attendusAvecItems;
        // Expected return of bValiderClick: true only in the two confirmed cases that have items.
        bool vide;
        // Expected first message; empty when no question should be asked and kPasDItems is the
        // only message.
        QString question;
    };
    const Cas cas[] = {
        {"every group, every pupil with a password file", 0, "a\n\nb", Messages::Oui,
         {"CE2/Zoé", "CM1/Hugo", "CM1/Léa", "CM1/Tom"}, true, "Valider pour tous les groupes ?"},
        {"one group", 2, "a", Messages::Oui, {"CM1/Hugo", "CM1/Léa", "CM1/Tom"}, true, "Valider pour le groupe CM1 ?"},
        {"answered no", 0, "a", Messages::Non, {}, false, "Valider pour tous les groupes ?"},
        {"nothing typed", 0, "", Messages::Oui, {}, false, {}},
        {"empty lines only", 0, "\n\n", Messages::Oui, {}, false, {}},
    };
    for (const Cas &c : cas) {
        // A fresh folder for each case, so one case's added items cannot show up in the next.
        test::Dossier dossier;
        for (const char *eleve : {"CM1/Hugo", "CM1/Léa", "CM1/Tom", "CE2/Zoé"})
            dossier.ecritLignes(QStringLiteral("B/") + QString::fromUtf8(eleve) + QStringLiteral("_Pwd.txt"), {QStringLiteral("x")});
        // A password file under a folder named a.b: the group list stays CE2 and CM1, and Intrus
        // never gets items.
        dossier.ecrit(QStringLiteral("B/a.b/Intrus_Pwd.txt"), {});
        EtatSession e;
        e.RepertoireExercices = dossier.chemin(QStringLiteral("Ex/"));
        e.RepertoireBilans = dossier.chemin(QStringLiteral("B/"));
        test::FakeMessages msg;
        msg.reponses = {c.reponse};
        ModeleAjoutItems m(e, msg);
        m.FormActivate();
        EXPECT_EQ(m.groupes(), (QStringList{kTousLesGroupes, QStringLiteral("CE2"), QStringLiteral("CM1")})) << c.nom;
        m.cChoixGroupeChange(c.groupe);
        EXPECT_EQ(m.bValiderClick(c.texte), c.vide) << c.nom;
        // With nothing but blanks typed, no confirmation is asked and only kPasDItems is shown.
        if (c.question.isEmpty()) {
            EXPECT_EQ(msg.textes(), QStringList{kPasDItems}) << c.nom;
        } else {
            EXPECT_EQ(msg.textes().value(0), c.question) << c.nom;
        }
        QStringList avecItems;
        for (const char *eleve : {"CE2/Zoé", "CM1/Hugo", "CM1/Léa", "CM1/Tom", "a.b/Intrus"}) {
            const QString f = QStringLiteral("Ex/") + kExercicesPersonnels + u'/' + QString::fromUtf8(eleve) + QStringLiteral(".txt");
            if (dossier.existe(f)) {
                avecItems << QString::fromUtf8(eleve);
                // "a\n\nb" gives the items a and b, with the blank line dropped.
                EXPECT_EQ(dossier.litLignes(f), c.texte == QStringLiteral("a") ? L({"a"}) : L({"a", "b"})) << c.nom;
            }
        }
        EXPECT_EQ(avecItems, c.attendusAvecItems) << c.nom;
    }
}

// The start window's personal-exercise button asks for the pupil's password, then hands group and
// pupil to editePropositions.
TEST_F(ValidationTest, PupilButtonOfTheStartWindow)
{
    d.ecritLignes(QStringLiteral("B/CM1/Hugo_Pwd.txt"), {QStringLiteral("velo")});
    // An ini file with an empty password entry, named by FichierIni below.
    d.ecritLignes(QStringLiteral("quillcopy.ini"), {QStringLiteral("Mot de passe = ")});
    etat.FichierIni = d.chemin(QStringLiteral("quillcopy.ini"));
    etat.MotsDePasseEleves = true;
    etat.EcritureAutorisee = true;
    test::FakeSons sons;
    test::FakeAttente attente;
    test::FakeSaisie saisie;
    test::FakeBilans bilans;
    // Registers no new pupil: the dialog always answers with an empty name.
    struct SansInscription : DemandeNouvelEleve {
        QString demande(const QStringList &) override { return {}; }
    } nouvel;
    TableReussites reussites(Programme::quillcopy());
    ModeleChoixDossier m(etat, Programme::quillcopy(), reussites, d.chemin(),
                         ServicesChoixDossier{messages, sons, attente, saisie, nouvel, bilans});
    QStringList editions;
    // Records each request to edit proposals as "group/pupil" instead of opening the editor.
    m.editePropositions = [&](const QString &g, const QString &e) { editions << g + u'/' + e; };
    m.FormShow();
    m.FormActivate();

    // No group, then the visitor: nothing happens.
    m.bExoPersoClick();
    // After CM1 is chosen, user index 0 is the visitor, for whom the button stays off and clicking
    // does nothing.
    m.cChoixGroupeChange(int(m.groupes().indexOf(QStringLiteral("CM1"))));
    m.cChoixUtilisateurChange(0);
    EXPECT_FALSE(m.bExoPersoActif());
    m.bExoPersoClick();
    EXPECT_TRUE(editions.isEmpty());
    EXPECT_TRUE(saisie.titres.isEmpty());

    // A wrong password, then the right one.
    m.cChoixUtilisateurChange(int(m.eleves().indexOf(QStringLiteral("Hugo"))));
    EXPECT_TRUE(m.bExoPersoActif());
    // A wrong password shows a message and opens nothing.
    saisie.reponses = {QStringLiteral("auto")};
    m.bExoPersoClick();
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Mot de passe incorrect.")});
    EXPECT_TRUE(editions.isEmpty());
    saisie.reponses = {QStringLiteral("velo")};
    m.bExoPersoClick();
    // The second prompt succeeds, opens CM1/Hugo's proposals and identifies Hugo in the session.
    EXPECT_EQ(saisie.titres.last(), QStringLiteral("Saisie du mot de passe"));
    EXPECT_EQ(editions, QStringList{QStringLiteral("CM1/Hugo")});
    EXPECT_EQ(etat.UtilisateurIdentifie, QStringLiteral("Hugo"));
    // Identified: not asked again.
    m.bExoPersoClick();
    // Still two prompts after the third click: an identified pupil is not asked again.
    EXPECT_EQ(saisie.titres.size(), 2);
    EXPECT_EQ(editions.size(), 2);

    // Tom has no proposals yet: his empty file and both group folders are made.
    d.ecrit(QStringLiteral("B/CM1/Tom_Pwd.txt"), {});
    // Choosing the current group again reloads its pupils, so Tom's new password file is listed.
    m.cChoixGroupeChange(m.groupeChoisi());
    m.cChoixUtilisateurChange(int(m.eleves().indexOf(QStringLiteral("Tom"))));
    // Tom's password file is empty, so the prompt's answer becomes his first password.
    saisie.reponses = {QStringLiteral("nouveau")};  // chooses his first password
    m.bExoPersoClick();
    EXPECT_EQ(editions.last(), QStringLiteral("CM1/Tom"));
    // His proposals file is created empty before the editor is called.
    EXPECT_EQ(d.lit(propositions("CM1", "Tom")), QByteArray());

    // Once his items are validated, the entry is there and starts his exercise.
    EXPECT_FALSE(m.textesEntrees().contains(choixdossier::kMesExercicesPersonnels));
    // An empty returned string means the items were added.
    ASSERT_EQ(exercicesperso::AjouteItemsEleve(etat.RepertoireExercices, QStringLiteral("CM1"), QStringLiteral("Tom"),
                                               L({"Le chat dort."})),
              QString());
    // Refreshes the entries so the new file is seen.
    m.RemplitExercices();
    const int entree = int(m.textesEntrees().indexOf(choixdossier::kMesExercicesPersonnels));
    ASSERT_GE(entree, 0);
    m.eRepertoiresClick(entree);
    EXPECT_TRUE(m.bValiderClick());
    // Validating the entry starts the exercise from Tom's personal items file.
    EXPECT_EQ(etat.FichierExercice, d.chemin(perso("CM1", "Tom")));
}

// The report window's personal items tab shows each item with its successes and a colour, and
// opens the validation and file windows.
TEST_F(ValidationTest, PersonalItemsTabOfTheReportWindow)
{
    d.ecritLignes(perso("CM1", "Hugo"), L({"Le chat dort.", "Il pleut."}));
    // Success lines differ from the items in case and spacing yet still match them: " le CHAT
    // dort. |1-3" is shown as "Le chat dort.|1-3".
    d.ecritLignes(QStringLiteral("B/CM1/Hugo_QCY_Reussites.txt"), L({" le CHAT dort. |1-3", "il pleut.|2"}));
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    // Counts how often each window is opened; `pendant` runs inside Validation, as the teacher's
    // work in that window would.
    struct Fenetres : FenetresItemsPersos {
        int validations = 0, ajouts = 0;
        std::function<void()> pendant;
        void Validation() override { ++validations; if (pendant) pendant(); }
        void AjoutItems() override { ++ajouts; }
    } fenetres;
    etat.ModeEnseignant = true;
    Bilans b(etat, Programme::quillcopy(), d.chemin(), {messages, bureau, imprimante, parametrage});
    b.metFenetresItemsPersos(&fenetres);
    b.Active({QStringLiteral("CM1"), QStringLiteral("Hugo")});
    EXPECT_EQ(b.nbOnglets(), 5);
    EXPECT_TRUE(b.visibilites().itemsPersos);
    // The validate button is on while proposals exist.
    EXPECT_TRUE(b.bValideActif());
    EXPECT_EQ(b.itemsPersos().texte, QStringLiteral("Le chat dort.|1-3\nIl pleut.|2"));
    // The first item is red and the second black.
    EXPECT_EQ(b.itemsPersos().couleurs, (QList<CouleurLigne>{CouleurLigne::Rouge, CouleurLigne::Noir}));
    b.ChangeOnglet(Bilans::ItemsPersos);
    // Printing is off on this tab.
    EXPECT_FALSE(b.bImprimeActif());

    // Validation, then the tab and the button again.
    fenetres.pendant = [&] {
        // Validates Hugo's two proposals keeping only "Mon frère a huit ans.", which then joins
        // his items with a success count of 0.
        ASSERT_EQ(exercicesperso::ValidePropositions(etat.RepertoireExercices, QStringLiteral("CM1"), QStringLiteral("Hugo"),
                                                     L({"Le football est mon sport.", "Mon frère a huit ans."}),
                                                     L({"Mon frère a huit ans."})),
                  QString());
        // Handles Léa's and Zoé's proposals as well, so none remain and the button is off after
        // Valide returns.
        for (const char *e : {"Léa"})
            (void)exercicesperso::ValidePropositions(etat.RepertoireExercices, QStringLiteral("CM1"), QString::fromUtf8(e),
                                                     L({"Mon chat s'appelle Caramel.", "Mon chat s'appelle Caramel."}), {});
        (void)exercicesperso::ValidePropositions(etat.RepertoireExercices, QStringLiteral("CE2"), QStringLiteral("Zoé"),
                                                 L({"La mer est bleue."}), {});
    };
    b.Valide();
    EXPECT_EQ(fenetres.validations, 1);
    EXPECT_FALSE(b.bValideActif());
    EXPECT_EQ(b.itemsPersos().texte, QStringLiteral("Le chat dort.|1-3\nIl pleut.|2\nMon frère a huit ans.|0"));

    // Right click: Tom's file is made, with its folder, and opened.
    b.ChoisitEleve(int(b.eleves().indexOf(QStringLiteral("Tom"))));
    EXPECT_TRUE(b.itemsPersos().texte.isEmpty());
    // A right click creates the missing file with its folder and asks the desktop to open it.
    b.ClicDroit(Bilans::ItemsPersos);
    EXPECT_EQ(bureau.ouverts, QStringList{d.chemin(perso("CM1", "Tom"))});
    EXPECT_TRUE(d.existe(perso("CM1", "Tom")));

    // Pupil mode: the pupil's own items, no teacher button, no right click.
    etat.ModeEnseignant = false;
    // A pupil session: the user, the group and the group's report folder, as the start window sets
    // them.
    etat.Utilisateur = QStringLiteral("Hugo");
    etat.Groupe = QStringLiteral("CM1");
    etat.RepertoireGroupe = etat.RepertoireBilans + QStringLiteral("CM1/");
    b.Active({QStringLiteral("CM1"), QStringLiteral("Hugo")});
    // In pupil mode the flag is off but the text still holds the pupil's own items.
    EXPECT_FALSE(b.visibilites().itemsPersos);
    EXPECT_TRUE(b.itemsPersos().texte.startsWith(QStringLiteral("Le chat dort.|1-3")));
    b.ClicDroit(Bilans::ItemsPersos);
    // The right click opened nothing more in pupil mode.
    EXPECT_EQ(bureau.ouverts.size(), 1);
}
