#include "bancquillcopy.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

using Etat = EtatFenetre;

const QString lea = QStringLiteral("Léa");
const QString hugo = QStringLiteral("Hugo");
const QString plusDItems = QStringLiteral("Il n'y a plus d'items à retravailler dans ce dossier !");
const QString continue_ = QStringLiteral("C'est bien, continue.");
const QString itemReussi = QStringLiteral("C'est bien, item réussi, continue.");
const QString essaieEncore = QStringLiteral("As-tu bien saisi la partie écrite en rouge ? Essaie encore.");

}  // namespace

// ---------------------------------------------------------------------------
// Whole runs against expected result files

TEST(PartieQuillcopy, WrongSecondPartLogsOnlyTheAttemptAndTheItemComesBackFilledIn)
{
    BancQuillcopy b;
    b.ecritExercice("dictee", {"ORDRE", "Le chat/ dort/ sur le lit.", "Il pleut."});
    b.creeEleve(lea, {"le chat/ dort/ sur le lit.|2", "il pleut.|1"});
    b.choisira("dictee", lea);
    b.retours.reponses = {false};            // "Non, je quitte le logiciel"
    b.messages.reponses = {Messages::Non};   // no report

    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_EQ(b.choixNbItems.presentations.size(), 1);
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "10");
    EXPECT_EQ(b.vue.libelle(Libelle::Bonus), "5");
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "dictee");
    EXPECT_EQ(b.vue.etat, Etat::Observation);
    EXPECT_EQ(b.vue.modele, "Le chat dort sur le lit.");
    EXPECT_EQ(b.vue.partieRouge(), "Le chat");

    b.tic(3);  // the item's clock starts at the first reading
    b.lit();
    EXPECT_EQ(b.vue.etat, Etat::Ecriture);
    EXPECT_TRUE(b.vue.modele.isEmpty());
    EXPECT_EQ(b.vue.preparations, 1);
    b.ecrit("Le chat", 4);
    EXPECT_EQ(b.retours.messages.last(), (FakeRetours::Message{continue_, "Bon"}));
    EXPECT_EQ(b.vue.etat, Etat::Observation);
    EXPECT_EQ(b.vue.partieRouge(), " dort");
    EXPECT_EQ(b.vue.rouge->first, 7);

    b.lit();
    b.ecrit(" dors", 2);
    EXPECT_EQ(b.partie.Bonus(), 3);
    EXPECT_EQ(b.retours.messages.last(), (FakeRetours::Message{essaieEncore, "PasBon"}));
    EXPECT_EQ(b.vue.etat, Etat::Ecriture);
    EXPECT_EQ(b.vue.saisie, "Le chat dors");
    EXPECT_EQ(b.vue.selection, 7);
    b.ecrit(" dort", 3);
    b.lit();
    b.ecrit(" sur le lit.", 5);
    EXPECT_EQ(b.retours.messages.last().texte, itemReussi);
    EXPECT_EQ(b.partie.Points(), 3);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);

    // ORDRE: back at once for one point, its parts right at their first
    // validation filled in.
    EXPECT_EQ(b.partie.ItemCourant(), "Le chat/ dort/ sur le lit.");
    EXPECT_EQ(b.partie.Bonus(), 1);
    EXPECT_EQ(b.vue.saisie, "Le chat");
    EXPECT_EQ(b.partie.PartieCourante(), 2);
    EXPECT_EQ(b.vue.partieRouge(), " dort");
    b.lit();
    b.ecrit(" dort", 2);  // the third part is filled in: the item is complete
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::O);
    EXPECT_EQ(b.partie.Points(), 4);
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsRepondus), "1");

    b.lit();
    b.ecrit("Il pleut", 3);  // the first validation of the item: model and attempt logged, "-0"
    b.ecrit("Il pleut .", 1);  // blanks not respected
    b.ecritJuste(2);
    EXPECT_EQ(b.partie.Points(), 8);

    ASSERT_EQ(b.retours.finsExercice.size(), 1);
    EXPECT_EQ(b.retours.finsExercice.at(0).image, "D");  // 80 %
    EXPECT_EQ(b.vue.etat, Etat::Arret);
    EXPECT_TRUE(b.vue.modele.isEmpty());
    EXPECT_FALSE(b.messages.textes().contains(plusDItems));  // the end of an exercise goes without it
    EXPECT_TRUE(b.fermeture);

    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("qcy_parties_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), attendu("qcy_parties_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), attendu("qcy_parties_Reussites.txt"));
}

TEST(PartieQuillcopy, EmptyPartsTrailingSlashAndEmptyAttempt)
{
    BancQuillcopy b;
    b.ecritExercice("vides", {"ORDRE", "Un//deux", "chat/"});
    b.creeEleve(hugo);
    b.choisira("vides", hugo);
    b.retours.reponses = {false};
    b.messages.reponses = {Messages::Non};
    ASSERT_TRUE(b.partie.Demarre());

    EXPECT_EQ(b.partie.Parties(), QStringList({"Un", "", "deux"}));
    b.ecritJuste(1);
    EXPECT_EQ(b.vue.modele, "Undeux");
    EXPECT_EQ(b.vue.rouge, (std::pair<qsizetype, qsizetype>{2, 0}));  // the empty part
    b.lit();
    b.ecrit("", 1);  // right: nothing added
    EXPECT_EQ(b.vue.partieRouge(), "deux");
    b.ecritJuste(1);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::O);  // three validations, three parts

    EXPECT_EQ(b.partie.Parties(), QStringList({"chat"}));  // no part after the trailing "/"
    b.lit();
    b.ecrit("", 2);  // an empty attempt
    b.ecrit("chat", 1);
    b.ecritJuste(1);  // back for one point

    EXPECT_EQ(b.partie.Points(), 9);
    EXPECT_EQ(b.fichierEleve(hugo, "Detail.txt"), attendu("qcy_vides_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Exos.txt"), attendu("qcy_vides_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), attendu("qcy_vides_Reussites.txt"));
}

// ---------------------------------------------------------------------------
// Wrong validations

TEST(PartieQuillcopy, MessagesModelAndBonusByAttemptsOnAPart)
{
    BancQuillcopy b;
    b.ecritExercice("loup", {"Le loup/ hurle."});
    b.choisira("loup", QString());
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.choixNbItems.presentations.isEmpty());  // a single item
    b.lit();

    struct Essai {
        QString tape;
        int bonus;
        QStringList messages;  // the messages of this validation
        QStringList modeles;   // what eModele showed meanwhile
        Etat etat;
        QString modele;        // eModele afterwards
    };
    const QString rouge = "Le loup hurle.";
    const QList<Essai> essais = {
        {"Le lou", 3, {essaieEncore}, {}, Etat::Ecriture, ""},
        {"Le lous", 2, {"Non, la partie écrite en rouge va s'afficher, puis disparaître."}, {rouge}, Etat::Ecriture, ""},
        {"Le lout", 1,
         {"Oups ! Tu n'as toujours pas saisi précisément la partie écrite en rouge.",
          "Observe la partie écrite en rouge, puis clique sur <OK>."},
         {rouge}, Etat::Ecriture, ""},
        {"Le lo", 0, {"Observe bien la partie écrite en rouge et recopie-la."}, {rouge}, Etat::EcritureAvecModele, rouge},
        {"Le lu", 0, {"Observe bien la partie écrite en rouge et recopie-la."}, {rouge}, Etat::EcritureAvecModele, rouge},
    };
    for (const Essai &e : essais) {
        SCOPED_TRACE(e.tape.toStdString());
        const qsizetype messages = b.retours.messages.size();
        const qsizetype modeles = b.vue.modeles.size();
        b.ecrit(e.tape);
        EXPECT_EQ(b.partie.Bonus(), e.bonus);
        EXPECT_EQ(b.retours.textes().mid(messages), e.messages);
        EXPECT_EQ(b.vue.modeles.mid(modeles), e.modeles);
        EXPECT_EQ(b.vue.etat, e.etat);
        EXPECT_EQ(b.vue.modele, e.modele);
        EXPECT_EQ(b.vue.saisie, e.tape);
        EXPECT_EQ(b.vue.selection, 0);  // the whole attempt, to be typed over
    }
    EXPECT_EQ(b.attente.attentes, QList<int>{3000});  // the second one only
    EXPECT_EQ(b.partie.EssaisPartie(), 5);

    // The next part starts its count of attempts again; the points at stake
    // do not come back from 0.
    b.ecrit("Le loup");
    EXPECT_EQ(b.vue.etat, Etat::Observation);
    EXPECT_EQ(b.partie.EssaisPartie(), 0);
    b.lit();
    b.ecrit(" hurla");
    EXPECT_EQ(b.partie.Bonus(), 0);
    EXPECT_EQ(b.retours.messages.last().texte, essaieEncore);
    EXPECT_EQ(b.vue.saisie, "Le loup hurla");
    EXPECT_EQ(b.vue.selection, 7);
    b.ecrit(" hurle.");
    EXPECT_EQ(b.partie.Points(), 0);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);
}

TEST(PartieQuillcopy, BonusGoesBackUpOnTheNextPart)
{
    BancQuillcopy b;
    b.ecritExercice("pluie", {"Il pleut/ fort."});
    b.choisira("pluie", QString());
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("Il pleu");
    b.ecrit("Il pleuu");
    EXPECT_EQ(b.partie.Bonus(), 2);
    b.ecrit("Il pleut");
    b.lit();
    b.ecrit(" for");
    EXPECT_EQ(b.partie.Bonus(), 3);
    b.ecrit(" fort.");
    EXPECT_EQ(b.partie.Points(), 3);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);
    // Back for one point: a wrong validation sets 0 for good.
    EXPECT_EQ(b.partie.Bonus(), 1);
    b.lit();
    b.ecrit("Il pleus");
    EXPECT_EQ(b.partie.Bonus(), 0);
    b.ecrit("Il pleut");
    b.lit();
    b.ecrit(" for");
    EXPECT_EQ(b.partie.Bonus(), 0);
}

TEST(PartieQuillcopy, ReadingTimeOfTheModel)
{
    for (const auto &[lecture, attente] : {std::pair{3, 3000}, {0, 3000}, {-2, 3000}, {5, 5000}}) {
        BancQuillcopy b;
        b.etat.TempsLecture = lecture;
        b.ecritExercice("un", {"soleil"});
        b.choisira("un", QString());
        ASSERT_TRUE(b.partie.Demarre());
        b.lit();
        b.attente.pendant = [&] {
            EXPECT_EQ(b.vue.modele, "soleil");
            EXPECT_TRUE(b.partie.enAttente());
            b.partie.bJaiEcritClick();  // no validation while the window waits
            b.tic(2);                   // nor a tick of the clock
        };
        b.ecrit("x", 1);
        b.ecrit("y", 1);
        EXPECT_EQ(b.attente.attentes, QList<int>{attente}) << lecture;
        EXPECT_TRUE(b.vue.modele.isEmpty());
        EXPECT_EQ(b.partie.EssaisPartie(), 2);
        EXPECT_EQ(b.partie.TempsItem(), 2);
    }
}

TEST(PartieQuillcopy, RightPartIsRewrittenWithTheModelsText)
{
    BancQuillcopy b;
    b.ecritExercice("chat", {"Le Chat ,/ dit-il/ ,dort."});
    b.choisira("chat", QString());
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("le chat,");  // capitals and blanks not respected
    EXPECT_EQ(b.vue.saisie, "Le Chat ,");
    EXPECT_EQ(b.vue.selection, std::nullopt);

    // The parts already right come back from the model even when the pupil
    // changed them; only the text after them stays.
    b.lit();
    b.vue.saisie = "Le Cha , dit-ill";
    b.partie.bJaiEcritClick();
    EXPECT_EQ(b.vue.saisie, "Le Chat ,dit-ill");
    EXPECT_EQ(b.vue.selection, 9);

    // With capitals respected, a capital differs.
    b.etat.RespectMajuscules = true;
    b.ecrit(" Dit-il");
    EXPECT_EQ(b.partie.PartieCourante(), 2);
    b.ecrit(" dit-il");
    EXPECT_EQ(b.partie.PartieCourante(), 3);
}

TEST(PartieQuillcopy, OeAndApostrophesFollowTheModel)
{
    BancQuillcopy b;
    b.ecritExercice("oeuf", {QStringLiteral("L’œuf/ du bœuf")});
    b.choisira("oeuf", QString());
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("L'oeuf");  // "oe" becomes "œ"; the curly apostrophe of the model is straight
    EXPECT_EQ(b.partie.PartieCourante(), 2);
    EXPECT_EQ(b.vue.saisie, QStringLiteral("L’œuf"));  // the model's own text
    b.lit();
    b.ecrit(" du boeux");
    EXPECT_EQ(b.vue.saisie, QStringLiteral("L’œuf du bœux"));  // harmonised in the writing area
    EXPECT_EQ(b.vue.selection, 5);
}

// ---------------------------------------------------------------------------
// The state of the window, the keys and the clock

TEST(PartieQuillcopy, KeysInEachState)
{
    BancQuillcopy b;
    b.ecritExercice("deux", {"ORDRE", "un/ deux", "trois"});
    b.choisira("deux", QString());
    ASSERT_TRUE(b.partie.Demarre());

    // Observing: Enter reads; other keys are left to the areas.
    EXPECT_FALSE(b.partie.ToucheFrappee(Touche::Autre));
    EXPECT_EQ(b.vue.etat, Etat::Observation);
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree));
    EXPECT_EQ(b.vue.etat, Etat::Ecriture);
    EXPECT_TRUE(b.partie.horlogeEnMarche());

    // Writing: Enter validates, and is taken (no line break).
    b.vue.saisie = "un";
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree));
    EXPECT_EQ(b.partie.PartieCourante(), 2);
    EXPECT_EQ(b.vue.etat, Etat::Observation);

    // Clicks on a disabled button change nothing.
    b.partie.bJaiEcritClick();
    EXPECT_EQ(b.partie.EssaisPartie(), 0);
    b.lit();
    b.partie.bJEcouteClick();
    EXPECT_EQ(b.vue.etat, Etat::Ecriture);

    // Esc clicks bStop: the quit dialog.
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Echap));
    EXPECT_EQ(b.quitter.ouvertures, 1);
    EXPECT_EQ(b.vue.etat, Etat::Ecriture);  // "Reprendre l'exercice"
}

TEST(PartieQuillcopy, ItemClockRunsFromTheFirstReadingToTheEnd)
{
    BancQuillcopy b;
    b.ecritExercice("deux", {"ORDRE", "un/ deux", "trois"});
    b.creeEleve(lea);
    b.choisira("deux", lea);
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_FALSE(b.partie.horlogeEnMarche());
    b.tic(5);  // observing before the first reading: not counted
    b.lit();
    b.ecrit("un", 2);
    b.tic(1);  // observing the next part: the clock goes on
    b.lit();
    EXPECT_EQ(b.partie.TempsItem(), 3);
    b.ecrit(" deux", 1);
    EXPECT_FALSE(b.partie.horlogeEnMarche());
    EXPECT_EQ(b.partie.TempsExercice(), 4);

    // The next item is observed: its clock has not started, and the time of
    // the previous item is not counted twice by an interruption.
    b.tic(4);
    EXPECT_EQ(b.partie.TempsItem(), 0);
    b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
    b.partie.bStopClick();
    EXPECT_TRUE(b.fermeture);
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt")
                    .endsWith("Item r\xE9ussi un/ deux en 4 s.\r\n\r\nExercice interrompu apr\xE8s 4 s.\r\n"
                              "--------------------------------------------------------------------\r\n"));
}

TEST(PartieQuillcopy, ItemCompleteAtOnceWhenEveryPartIsAcquired)
{
    BancQuillcopy b;
    b.ecritExercice("ha", {"ORDRE", "ha/ha", "ha/ha"});
    b.choisira("ha", QString());
    b.retours.reponses = {false};
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("ha");  // the second part is the same text: filled in, the item is complete
    // The second line is the same item: complete as soon as it is chosen.
    EXPECT_EQ(b.retours.textes(), QStringList({itemReussi, itemReussi}));
    EXPECT_EQ(b.partie.Points(), 10);
    EXPECT_EQ(b.partie.NbReussisPremierEssai(), 2);
    EXPECT_EQ(b.retours.finsExercice.size(), 1);
}

// ---------------------------------------------------------------------------
// Runs without items

TEST(PartieQuillcopy, NoItemLeavesTheWindowStopped)
{
    struct Cas {
        const char *nom;
        std::optional<QStringList> lignes;  // no file when unset
        QStringList messages;
    };
    const QList<Cas> cas = {
        {"missing file", std::nullopt, {"Impossible de lire le fichier %1."}},
        {"empty file", QStringList{}, {plusDItems}},
        {"only ORDRE and empty lines", QStringList{"ORDRE", "", ""}, {plusDItems}},
        {"every item eliminated", QStringList{"Le chat/ dort.", "Il pleut."}, {plusDItems}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        BancQuillcopy b;
        b.etat.ReponsesNecessaires = 2;
        b.creeEleve(lea, {"le chat/ dort.|3", "il pleut.|2"});
        if (c.lignes)
            b.ecritExercice("ex", *c.lignes);
        b.choisira("ex", lea);
        ASSERT_TRUE(b.partie.Demarre());

        QStringList attendus = c.messages;
        attendus.replaceInStrings("%1", QDir::toNativeSeparators(b.exercice("ex")));
        EXPECT_EQ(b.messages.textes(), attendus);
        EXPECT_EQ(b.vue.etat, Etat::Arret);
        EXPECT_TRUE(b.vue.modele.isEmpty());
        EXPECT_TRUE(b.partie.ItemCourant().isEmpty());
        EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "0");
        EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree));  // nothing to click

        // bStop still works; the run is recorded as interrupted, nothing more.
        b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
        EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Echap));
        EXPECT_TRUE(b.fermeture);
        EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("qcy_sans_item_Detail.txt"));
        EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), "09/03/2026 | Interrompu |    0 /   0 | ex\r\n");
    }
}

TEST(PartieQuillcopy, TheVisitorWritesNothing)
{
    BancQuillcopy b;
    b.ecritExercice("un", {"Le chat/ dort."});
    b.choisira("un", QString());
    b.retours.reponses = {false};
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("Le cha");
    b.ecrit("Le chat");
    b.ecritJuste();
    b.ecritJuste();  // back for one point, its second part filled in
    ASSERT_EQ(b.retours.finsExercice.size(), 1);
    EXPECT_EQ(b.retours.finsExercice.at(0).texte,
              "Bravo  !\nExercice terminé en 0 s,\navec un score de 4 points sur 5.");
    EXPECT_TRUE(b.fermeture);
    EXPECT_TRUE(QDir(b.groupe()).entryList(QDir::Files).isEmpty());
}

TEST(PartieQuillcopy, OuiStartsAFreshRun)
{
    BancQuillcopy b;
    b.ecritExercice("un", {"Le chat/ dort."});
    b.ecritExercice("deux", {"ORDRE", "Il pleut.", "Il neige."});
    b.choisira("un", hugo);
    b.choisira("deux", hugo);
    b.retours.reponses = {true};
    ASSERT_TRUE(b.partie.Demarre());
    b.ecritJuste();
    b.ecritJuste();
    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_EQ(b.partie.Points(), 0);
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "10");
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "deux");
    EXPECT_EQ(b.vue.etat, Etat::Observation);
    EXPECT_EQ(b.vue.modele, "Il pleut.");
    EXPECT_TRUE(b.vue.saisie.isEmpty());
    EXPECT_EQ(b.partie.NbPartiesAcquises(), 0);
}

// ---------------------------------------------------------------------------
// The model with its red part

TEST(CalculeModele, RangeOfTheCurrentPart)
{
    // Positions count UTF-16 code units: the cat face counts two.
    const QStringList parties = {"Le chat", "", " dort", QStringLiteral(" là 😺.")};
    const struct {
        int courante;
        qsizetype debut, longueur;
    } cas[] = {{1, 0, 7}, {2, 7, 0}, {3, 7, 5}, {4, 12, 7}, {5, 19, 0}};
    for (const auto &c : cas) {
        const ModeleColorie m = CalculeModele(parties, c.courante);
        EXPECT_EQ(m.texte, QStringLiteral("Le chat dort là 😺."));
        EXPECT_EQ(m.debutRouge, c.debut) << c.courante;
        EXPECT_EQ(m.longueurRouge, c.longueur) << c.courante;
    }
    EXPECT_EQ(AssembleParties(parties, 3), "Le chat dort");
    EXPECT_EQ(AssembleParties(parties, 0), "");
}

TEST(PartieQuillcopy, PastedLinesAreOneLine)
{
    BancQuillcopy b;
    b.ecritExercice("dictee", {"Le chat/ dort."});
    b.creeEleve(lea);
    b.choisira("dictee", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("Le\r\nchien");
    EXPECT_EQ(b.vue.saisie, "Le chien");
    b.ecrit(QStringLiteral("\u2029"));  // over the selected part
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt").endsWith("\r\nLe chat dort.\r\n  Le chien\r\n   \r\n"))
        << b.fichierEleve(lea, "Detail.txt").toStdString();
    b.vue.saisie = "Le\tchat";
    b.vue.selection.reset();
    b.ecrit("");
    EXPECT_EQ(b.partie.PartieCourante(), 2);
}

TEST(PartieQuillcopy, AModelHoldingATabIsRightWhenCopiedExactly)
{
    BancQuillcopy b;
    b.ecritExercice("tab", {"a\tb/ c"});
    b.creeEleve(lea);
    b.choisira("tab", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.lit();
    b.ecrit("a\tb");
    EXPECT_EQ(b.retours.messages.last().texte, continue_);
    EXPECT_EQ(b.partie.PartieCourante(), 2);
    b.lit();
    b.ecrit(" c");
    EXPECT_EQ(b.retours.messages.last().texte, itemReussi);
    EXPECT_EQ(b.partie.Points(), 5);
}
