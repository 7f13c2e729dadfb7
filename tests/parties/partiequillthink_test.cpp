// Quillthink's run (PartieQuillthink): whole runs against expected result
// files, the model shown after wrong answers, the typing area, the help
// button and the keys.
#include "banc.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

const QString lea = QStringLiteral("Léa");
const QString hugo = QStringLiteral("Hugo");
const QString plusDItems = QStringLiteral("Il n'y a plus d'items à retravailler dans cet exercice !");
const QString bienReussi = QStringLiteral("C'est bien, item réussi, continue.");

const QStringList animaux = {"Traduis en anglais.", "##", "ORDRE", "chat|cat", "chien|dog", "cheval|horse"};

}  // namespace

// ---------------------------------------------------------------------------
// Whole runs against expected result files

TEST(PartieQuillthink, ExampleLogOfThreeItemsOneMissedOnce)
{
    Banc b;
    b.horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(10, 15, 32));
    // In random order: chat, chien, cheval, then chien again.
    b.ecritExercice("animaux", {"Traduis en anglais.", "##", "chat|cat", "chien|dog", "cheval|horse"});
    b.hasard.tirages = {0, 0, 1, 0};
    b.creeEleve(lea, {"chien|2"});
    b.choisira("animaux", lea);
    b.retours.reponses = {false};          // "Non, je quitte le logiciel"
    b.messages.reponses = {Messages::Ok, Messages::Non};  // no report

    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_EQ(b.choixNbItems.presentations.size(), 1);
    EXPECT_EQ(b.vue.motATraduire, "chat");
    EXPECT_EQ(b.vue.modele, "Traduis en anglais.");
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "animaux");
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "15");
    EXPECT_TRUE(b.vue.jaiEcrit);
    EXPECT_TRUE(b.vue.saisieActive);

    b.repond("cat", 4);
    b.repond("dgo", 5);
    EXPECT_EQ(b.partie.Bonus(), 3);
    b.repond("dog", 7);
    b.repond("horse", 6);
    EXPECT_EQ(b.partie.QuestionCourante(), "chien");
    EXPECT_EQ(b.partie.Bonus(), 1);  // back for one point
    b.repond("dog", 3);

    EXPECT_EQ(b.partie.Points(), 14);
    EXPECT_EQ(b.partie.NbReussisPremierEssai(), 3);
    EXPECT_EQ(b.retours.finsExercice.size(), 1);
    EXPECT_EQ(b.retours.finsExercice.at(0).image, "C");  // 93 %
    EXPECT_TRUE(b.messages.textes().contains(plusDItems));
    EXPECT_TRUE(b.messages.textes().contains("Veux-tu voir ton bilan ?"));
    EXPECT_EQ(b.bilans.ouvertures, 0);
    EXPECT_TRUE(b.fermeture);

    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("exemple_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), attendu("exemple_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), attendu("exemple_Reussites.txt"));
}

TEST(PartieQuillthink, RightAtTheThirdValidationThenRightAtOnceForOnePoint)
{
    Banc b;
    b.ecritExercice("maison", {"Traduis.", "##", "ORDRE", "maison|house", "chat|cat"});
    b.creeEleve(hugo, {"maison|1"});
    b.choisira("maison", hugo);
    b.retours.reponses = {false};
    b.messages.reponses = {Messages::Ok, Messages::Oui};  // the report, please
    b.bilans.pendant = [&] {
        // The success table is written back before the report opens.
        EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), attendu("troisieme_Reussites.txt"));
        EXPECT_FALSE(b.etat.ModeEnseignant);
    };
    b.etat.ModeEnseignant = true;

    ASSERT_TRUE(b.partie.Demarre());
    b.repond("hose", 2);
    b.repond("huose", 3);
    EXPECT_EQ(b.attente.attentes, QList<int>{3000});
    EXPECT_EQ(b.vue.modeles.mid(b.vue.modeles.size() - 2), (QStringList{"house", "Traduis."}));
    EXPECT_EQ(b.partie.Bonus(), 2);
    b.repond("house", 4);
    EXPECT_EQ(b.partie.Points(), 2);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);
    // ORDRE: the first item not done comes back at once, for one point.
    EXPECT_EQ(b.partie.QuestionCourante(), "maison");
    EXPECT_EQ(b.partie.Bonus(), 1);
    b.repond("House", 2);  // capitals not respected
    b.repond("cat", 5);

    EXPECT_EQ(b.partie.Points(), 8);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::O);
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsRepondus), "2");
    EXPECT_EQ(b.retours.finsExercice.at(0).image, "D");  // 80 %
    EXPECT_EQ(b.bilans.ouvertures, 1);
    EXPECT_TRUE(b.fermeture);

    EXPECT_EQ(b.fichierEleve(hugo, "Detail.txt"), attendu("troisieme_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Exos.txt"), attendu("troisieme_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), attendu("troisieme_Reussites.txt"));
}

TEST(PartieQuillthink, FiveWrongValidationsKeepTheAnswerFromTheFourth)
{
    Banc b;
    b.ecritExercice("pomme", {"Écris en anglais.", "##", "pomme|apple|an apple"});
    b.creeEleve(lea);
    b.choisira("pomme", lea);
    b.retours.reponses = {true};  // "Oui": the start window opens again, and the pupil leaves there

    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.choixNbItems.presentations.isEmpty());  // a single item
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "5");

    const QString consigne = QStringLiteral("Écris en anglais.");
    struct Essai {
        QString tape;
        int bonus;
        QString message;
        QString modele;  // eModele once the messages are closed
    };
    const QList<Essai> essais = {
        {"", 3, "As-tu bien saisi la réponse ? Essaie encore.", consigne},
        {"aple", 2, "Non, la réponse va s'afficher, puis disparaître.", consigne},
        {"appel", 1, "Observe la réponse, puis clique sur <OK>.", consigne},
        {"apel", 0, "Observe bien la réponse et recopie-la.", "apple"},
        {"aplle", 0, "Observe bien la réponse et recopie-la.", "apple"},
    };
    for (const Essai &e : essais) {
        SCOPED_TRACE(e.tape.toStdString());
        b.repond(e.tape, 1);
        EXPECT_EQ(b.partie.Bonus(), e.bonus);
        EXPECT_EQ(b.retours.messages.last(), (FakeRetours::Message{e.message, "PasBon"}));
        EXPECT_EQ(b.vue.modele, e.modele);
        EXPECT_EQ(b.vue.saisie, e.tape);  // left for the pupil to correct
    }
    // The third wrong validation shows the answer between its two messages.
    EXPECT_TRUE(b.retours.textes().contains("Oups ! Tu n'as toujours pas saisi précisément la réponse."));
    EXPECT_EQ(b.attente.attentes, QList<int>{3000});

    b.repond("apple", 1);  // right at the sixth: no point, comes back
    EXPECT_EQ(b.partie.Points(), 0);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);
    EXPECT_EQ(b.vue.modele, consigne);
    b.repond("an apple", 2);  // the second accepted answer, at 1 point

    EXPECT_EQ(b.retours.finsExercice.at(0),
              (FakeRetours::Message{"Bravo Léa !\nExercice terminé en 8 s,\navec un score de 1 point sur 5.",
                                    "J"}));
    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_TRUE(b.fermeture);
    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("cinq_echecs_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), attendu("cinq_echecs_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), QByteArray());  // an item never counted leaves no trace
}

TEST(PartieQuillthink, TheVisitorWritesNothing)
{
    Banc b;
    b.ecritExercice("animaux", animaux);
    b.choisira("animaux", QString());
    b.retours.reponses = {false};

    ASSERT_TRUE(b.partie.Demarre());
    b.repond("chat", 2);
    b.repond("cat", 1);
    b.repond("cat", 1);  // ORDRE: back at once, for one point
    b.repond("dog", 1);
    b.repond("horse", 1);

    EXPECT_EQ(b.retours.finsExercice.at(0).texte,
              "Bravo  !\nExercice terminé en 6 s,\navec un score de 14 points sur 15.");
    EXPECT_FALSE(b.messages.textes().contains("Veux-tu voir ton bilan ?"));
    EXPECT_EQ(b.bilans.ouvertures, 0);
    EXPECT_TRUE(b.fermeture);
    EXPECT_TRUE(QDir(b.groupe()).entryList(QDir::Files).isEmpty());
}

TEST(PartieQuillthink, EachButtonOfTheQuitDialog)
{
    Banc b;
    b.ecritExercice("animaux", animaux);
    b.ecritSon("quitter.wav");
    b.creeEleve(hugo);
    b.choisira("animaux", hugo);
    b.choisira("animaux", hugo);

    ASSERT_TRUE(b.partie.Demarre());
    b.repond("cat", 5);
    b.tic(2);

    // "Reprendre l'exercice": the table is written back, nothing else; the
    // clock goes on.
    b.quitter.choix = {Quitter::Choix::Reprendre};
    b.partie.bStopClick();
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "chat|1\r\n");
    EXPECT_EQ(b.fichierEleve(hugo, "Exos.txt"), QByteArray());
    EXPECT_TRUE(b.partie.horlogeEnMarche());
    EXPECT_EQ(b.partie.QuestionCourante(), "chien");

    // "Choisir un autre exercice": recorded, then the start window again.
    b.tic(2);
    b.quitter.choix = {Quitter::Choix::NouvelExercice};
    b.partie.bStopClick();
    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_EQ(b.partie.Points(), 0);
    EXPECT_EQ(b.partie.Bonus(), 5);
    EXPECT_EQ(b.vue.libelle(Libelle::Note), "0");
    EXPECT_EQ(b.vue.motATraduire, "chat");

    // "Quitter le logiciel": recorded, the farewell sound and its pause.
    b.repond("chta", 2);
    b.tic(1);
    b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
    const int redessins = b.vue.redessins;
    b.partie.bStopClick();
    EXPECT_EQ(b.sons.joues.last(), b.programme() + "quitter.wav");
    EXPECT_EQ(b.attente.attentes, QList<int>{3000});
    EXPECT_GT(b.vue.redessins, redessins);
    EXPECT_TRUE(b.fermeture);
    EXPECT_FALSE(b.vue.horlogeEnMarche);

    EXPECT_EQ(b.fichierEleve(hugo, "Detail.txt"), attendu("interruptions_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Exos.txt"), attendu("interruptions_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "chat|1-0\r\n");  // missed in the second run
}

TEST(PartieQuillthink, EveryItemEliminated)
{
    // The first run eliminates the only item; the second one has nothing left
    // and is interrupted.
    Banc b;
    b.etat.ReponsesNecessaires = 1;
    b.ecritExercice("un", {"##", "soleil|sun"});
    b.creeEleve(lea);
    b.choisira("un", lea);
    b.choisira("un", lea);
    b.retours.reponses = {true};

    ASSERT_TRUE(b.partie.Demarre());
    b.repond("sun", 4);

    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_EQ(b.messages.textes().count(plusDItems), 2);  // end of the first run, start of the second
    EXPECT_FALSE(b.vue.jaiEcrit);
    EXPECT_FALSE(b.vue.saisieActive);
    EXPECT_TRUE(b.partie.QuestionCourante().isEmpty());
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "0");
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "un");

    b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
    b.partie.bStopClick();
    EXPECT_TRUE(b.fermeture);
    // No header for a run without items, and the time of the last item of
    // the previous run is not counted again.
    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("elimines_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), attendu("elimines_Exos.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), "soleil|1\r\n");
}

// ---------------------------------------------------------------------------
// Quillthink's own steps

TEST(PartieQuillthink, ReadingTimeOfTheAnswer)
{
    for (const auto &[lecture, attente] : {std::pair{3, 3000}, {0, 3000}, {-2, 3000}, {5, 5000}}) {
        Banc b;
        b.etat.TempsLecture = lecture;
        b.ecritExercice("un", {"Consigne", "##", "soleil|sun|star"});
        b.choisira("un", QString());
        ASSERT_TRUE(b.partie.Demarre());
        b.repond("x");
        b.repond("y");
        EXPECT_EQ(b.attente.attentes, QList<int>{attente}) << lecture;
        EXPECT_EQ(b.vue.modeles.mid(b.vue.modeles.size() - 2), (QStringList{"sun", "Consigne"}));
    }
}

TEST(PartieQuillthink, ValidationAdaptsAndHighlightsTheTypingArea)
{
    Banc b;
    b.ecritExercice("oeuf", {"##", "oeuf|œuf"});
    b.creeEleve(lea);
    b.choisira("oeuf", lea);
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_EQ(b.vue.surlignage, 0);
    b.repond("oeuj");
    EXPECT_EQ(b.vue.saisie, "œuj");  // "oe" follows the answer
    EXPECT_EQ(b.vue.surlignage, 2);
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt").endsWith("\r\n\x9C" "uf\r\n  \x9C" "uj\r\n"));
}

TEST(PartieQuillthink, CurlyApostropheIsRightAtTheFirstValidation)
{
    Banc b;
    b.ecritExercice("elisions", {"##", "arbre|l'arbre"});
    b.creeEleve(lea);
    b.choisira("elisions", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.repond(QStringLiteral("l’arbre"));
    EXPECT_EQ(b.retours.messages.value(0).texte, bienReussi);
    EXPECT_EQ(b.partie.Points(), 5);
    const QByteArray detail = b.fichierEleve(lea, "Detail.txt");
    EXPECT_TRUE(detail.contains("Item r\xE9ussi arbre en 0 s.\r\n")) << detail.toStdString();
    EXPECT_FALSE(detail.contains("  l")) << detail.toStdString();  // no attempt line
}

TEST(PartieQuillthink, HelpButtonFollowsTheHelpDocument)
{
    Banc b;
    b.ecritExercice("verbes-1", {"##", "aller|go"});
    b.dossier.ecrit("_Exercices_QTK/verbes.jpg", "JPEG");
    b.ecritExercice("animaux", animaux);
    b.choisira("verbes-1", QString());
    b.choisira("animaux", QString());
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.vue.aide);
    EXPECT_EQ(b.partie.Aide().genre, GenreAide::Image);
    b.quitter.choix = {Quitter::Choix::NouvelExercice};
    b.partie.bStopClick();
    EXPECT_FALSE(b.vue.aide);
}

TEST(PartieQuillthink, PastedLinesAreJudgedAndLoggedAsOneLine)
{
    // Line breaks and tabs of a pasted answer are blanks: the _Detail lines
    // stay whole and a right answer pasted over two lines is right.
    Banc b;
    b.ecritExercice("animaux", {"##", "chat|le chat noir"});
    b.creeEleve(lea);
    b.choisira("animaux", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.repond("le\nchien");
    EXPECT_EQ(b.vue.saisie, "le chien");  // the typing area shows one line
    b.repond("le\r\nchien");
    b.repond(QStringLiteral("le\tchien\u2029"));
    b.repond(QStringLiteral("le\u2028chat\u0085noir"));
    EXPECT_EQ(b.retours.messages.last().texte, bienReussi);
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt")
                    .contains("\r\n\r\nle chat noir\r\n  le chien\r\n  le chien\r\n  le chien \r\nItem r\xE9ussi chat en 0 s.\r\n"))
        << b.fichierEleve(lea, "Detail.txt").toStdString();
}

TEST(PartieQuillthink, AnAnswerHoldingATabIsRightWhenTypedExactly)
{
    Banc b;
    b.ecritExercice("tab", {"##", "q|a\tb"});
    b.creeEleve(lea);
    b.choisira("tab", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.repond(QStringLiteral("a\tb"));
    EXPECT_EQ(b.retours.messages.last().texte, bienReussi);
    EXPECT_EQ(b.partie.Points(), 5);
}

TEST(PartieQuillthink, KeysFollowTheStateOfTheWindow)
{
    Banc b;
    b.ecritExercice("deux", {"##", "ORDRE", "soleil|sun", "lune|moon"});
    b.dossier.ecrit("_Exercices_QTK/deux.jpg", "JPEG");
    b.choisira("deux", QString());
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_EQ(b.vue.etat, EtatFenetre::Ecriture);
    EXPECT_TRUE(b.vue.aide);  // the help document, whatever the state

    // Enter validates, from the writing area as from the window, and is
    // taken; other keys are left to the areas.
    b.vue.saisie = "sun";
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree, true));
    EXPECT_EQ(b.partie.QuestionCourante(), "lune");
    EXPECT_FALSE(b.partie.ToucheFrappee(Touche::Autre));
    // Escape opens the quit dialog.
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Echap));
    EXPECT_EQ(b.quitter.ouvertures, 1);

    // "Non" at the end: nothing is left to use but the help, and nothing
    // answers once the program ends.
    b.vue.saisie = "moon";
    b.retours.reponses = {false};
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree));
    EXPECT_EQ(b.vue.etat, EtatFenetre::Arret);
    EXPECT_FALSE(b.vue.jaiEcrit);
    EXPECT_FALSE(b.vue.saisieActive);
    EXPECT_TRUE(b.vue.aide);
    EXPECT_TRUE(b.fermeture);
    const qsizetype messages = b.retours.messages.size();
    b.partie.bJaiEcritClick();
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Echap));
    EXPECT_EQ(b.retours.messages.size(), messages);
    EXPECT_EQ(b.quitter.ouvertures, 1);
}
