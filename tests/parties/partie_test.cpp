// What the three programs' runs share (Partie), driven through Quillthink's
// engine: the end of an exercise, leaving from the start window, the points
// at stake, the clock, the sounds, the order of the items, the item-count
// dialog, the success table written back. Each program's own run has its
// tests beside it (partiequillthink_test.cpp, partiequillcopy_test.cpp,
// partiequillhear_test.cpp).
#include "banc.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

const QString lea = QStringLiteral("Léa");
const QString hugo = QStringLiteral("Hugo");

// "ORDRE" keeps the three items in file order; at five points each, the maximum is 15.
const QStringList animaux = {"Traduis en anglais.", "##", "ORDRE", "chat|cat", "chien|dog", "cheval|horse"};

// Plays a run in list order: each presentation of an item is answered wrong
// as many times as its script says (0 when the script is empty), then right.
void joue(Banc &b, const QHash<QString, std::deque<int>> &echecs)
{
    // Works on a copy so the scripts can be used up; operator[] gives an empty script to an
    // unlisted question, meaning no wrong answer.
    QHash<QString, std::deque<int>> restants = echecs;
    // Stops when no question is left or the window has closed.
    while (!b.partie.QuestionCourante().isEmpty() && !b.vue.fermee) {
        const QString q = b.partie.QuestionCourante();
        std::deque<int> &script = restants[q];
        const int n = script.empty() ? 0 : script.front();
        if (!script.empty())
            script.pop_front();
        // Each validation takes one tick, so every presentation has some time on its clock.
        for (int i = 0; i < n; ++i)
            b.repond(QStringLiteral("faux"), 1);
        b.repond(b.partie.ReponsesCourantes().section(u'|', 0, 0), 1);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The end of an exercise

TEST(FinExercice, PictureLetterOfTheScore)
{
    // Each case is a score, its maximum and the letter. Only a full score is A; 96 % and 95 % are
    // B; 94 %, 93 % and 90 % are C; 89 % and 80 % are D; then one letter per ten points down to 30
    // % for I; 29 % or less is J.
    struct Cas {
        int score, maximum;
        const char *lettre;
    };
    const Cas cas[] = {{25, 25, "A"}, {24, 25, "B"}, {7, 25, "J"},  {19, 20, "B"}, {47, 50, "C"}, {9, 10, "C"},
                       {89, 100, "D"}, {8, 10, "D"}, {7, 10, "E"},  {6, 10, "F"},  {5, 10, "G"}, {4, 10, "H"},
                       {3, 10, "I"},  {29, 100, "J"}, {0, 5, "J"}, {14, 15, "C"}};
    for (const Cas &c : cas)
        EXPECT_EQ(LettreFinExercice(c.score, c.maximum), c.lettre) << c.score << "/" << c.maximum;
}

TEST(FinExercice, LettersOfWholeRuns)
{
    const QStringList cinq = {"##", "ORDRE", "a|1", "b|2", "c|3", "d|4", "e|5"};
    struct Cas {
        QHash<QString, std::deque<int>> echecs;
        int score;
        const char *lettre;
    };
    // Each item is worth five points; one that failed comes back worth one. Second case: 3 + 1 + 4
    // × 5 = 24. Third case: four items at 0 + 1 and one at 2 + 1 give 7, which is 28 % of 25, so
    // J.
    const QList<Cas> cas = {
        {{}, 25, "A"},
        {{{"a", {1, 0}}}, 24, "B"},  // 3 at the second validation, then 1 at its return
        // Four items at 0 then 1 at their return, one at 2 then 1.
        {{{"a", {4, 0}}, {"b", {4, 0}}, {"c", {4, 0}}, {"d", {4, 0}}, {"e", {2, 0}}}, 7, "J"},
    };
    for (const Cas &c : cas) {
        Banc b;
        b.ecritExercice("cinq", cinq);
        b.choisira("cinq", lea);
        // "No" to the end dialog, so no fresh run starts.
        b.retours.reponses = {false};
        ASSERT_TRUE(b.partie.Demarre());
        joue(b, c.echecs);
        EXPECT_EQ(b.partie.Points(), c.score);
        // Each run ends with exactly one end-of-exercise message.
        ASSERT_EQ(b.retours.finsExercice.size(), 1);
        EXPECT_EQ(b.retours.finsExercice.at(0).image, c.lettre);
    }
}

TEST(FinExercice, ScoreInTheSingularAndThePlural)
{
    // 0 and 1 take "point" in the singular, and 65 seconds is shown as "1 min 5 s".
    EXPECT_TRUE(TexteFinExercice("Hugo", 65, 0, 5).endsWith("avec un score de 0 point sur 5."));
    EXPECT_TRUE(TexteFinExercice("Hugo", 65, 1, 5).endsWith("avec un score de 1 point sur 5."));
    EXPECT_EQ(TexteFinExercice("Hugo", 65, 2, 5),
              "Bravo Hugo !\nExercice terminé en 1 min 5 s,\navec un score de 2 points sur 5.");
}

TEST(FinExercice, OuiStartsAFreshRun)
{
    Banc b;
    b.ecritExercice("animaux", animaux);
    b.ecritExercice("un", {"##", "soleil|sun"});
    // The queued choices are used in order: "un" for the first run, then "animaux" for the fresh
    // run that "yes" starts.
    b.choisira("un", hugo);
    b.choisira("animaux", hugo);
    b.retours.reponses = {true};

    ASSERT_TRUE(b.partie.Demarre());
    b.vue.saisie = "sun";
    b.partie.bJaiEcritClick();

    // The start window opens once at Demarre and once more after "yes".
    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_EQ(b.partie.Points(), 0);
    // The fresh run restarts its points, its bonus and its clock, and the labels show the
    // three-item folder.
    EXPECT_EQ(b.partie.Bonus(), 5);
    EXPECT_EQ(b.partie.TempsExercice(), 0);
    EXPECT_EQ(b.vue.libelle(Libelle::Note), "0");
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "15");
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsTotal), "3");
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsRepondus), "0");
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "animaux");
    EXPECT_EQ(b.vue.motATraduire, "chat");
    EXPECT_TRUE(b.vue.saisie.isEmpty());
    EXPECT_FALSE(b.fermeture);
}

TEST(FinExercice, FarewellSoundAndPauseOnLeaving)
{
    Banc b;
    b.ecritExercice("un", {"##", "soleil|sun"});
    for (const char *son : {"juste.wav", "fin.wav", "quitter.wav"})
        b.ecritSon(son);
    b.choisira("un", QString());
    b.retours.reponses = {false};
    ASSERT_TRUE(b.partie.Demarre());
    b.repond("sun");
    // The right answer's sound, then the end, then the farewell, each played from the program's
    // folder.
    EXPECT_EQ(b.sons.joues, (QStringList{b.programme() + "juste.wav", b.programme() + "fin.wav",
                                         b.programme() + "quitter.wav"}));
    // A single 4000 ms pause after the farewell sound, before the window closes.
    EXPECT_EQ(b.attente.attentes, QList<int>{4000});
    EXPECT_TRUE(b.fermeture);
}

// ---------------------------------------------------------------------------
// Parts of a run

TEST(Partie, StartWindowQuitEndsTheProgram)
{
    Banc b;
    // With no choice queued, the start window gives no folder: Demarre fails and the program ends.
    EXPECT_FALSE(b.partie.Demarre());
    EXPECT_TRUE(b.partie.finProgramme());
    EXPECT_TRUE(b.fermeture);
}

TEST(Partie, PointsAtStakeAfterWrongValidations)
{
    struct Cas {
        int avant;
        int essai;
        int apres;
    };
    // Each case is the points at stake before, the number of the wrong validation and the points
    // after. From 5 the points go 3, 2, 1, 0 and stay at 0; an item worth one loses it at its
    // first failure; at the seventh failure 3 drops to 0.
    const Cas cas[] = {{5, 1, 3}, {3, 2, 2}, {2, 3, 1}, {1, 4, 0}, {0, 5, 0},
                       {1, 1, 0}, {0, 1, 0}, {3, 7, 0}};
    for (const Cas &c : cas)
        EXPECT_EQ(BonusApresEchec(c.avant, c.essai), c.apres) << c.avant << " " << c.essai;
}

TEST(Partie, ClockCountsDuringFeedbackButNotDuringWaits)
{
    Banc b;
    b.ecritExercice("un", {"##", "soleil|sun"});
    b.choisira("un", QString());
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.vue.horlogeEnMarche);

    // Ticks while the feedback message shows are counted.
    b.retours.pendantMessage = [&] { b.tic(2); };
    b.attente.pendant = [&] {
        // During a wait the clock is stopped and the game reports that it is waiting.
        EXPECT_FALSE(b.vue.horlogeEnMarche);
        EXPECT_TRUE(b.partie.enAttente());
        b.tic(3);  // ticks already queued are not counted
    };
    b.repond("x", 1);  // 1 + 2 during the message
    EXPECT_EQ(b.partie.TempsItem(), 3);
    EXPECT_EQ(b.vue.libelle(Libelle::Temps), " 0 h  0 min  3 s");
    b.repond("y");  // 2 during the message, none during the wait
    EXPECT_EQ(b.partie.TempsItem(), 5);
    EXPECT_TRUE(b.vue.horlogeEnMarche);

    b.retours.pendantMessage = nullptr;
    b.retours.reponses = {false};
    // The right answer after two wrong ones adds its 5 seconds to the exercise and brings the item
    // back.
    b.repond("sun");
    EXPECT_EQ(b.partie.TempsExercice(), 5);
    EXPECT_EQ(b.partie.TempsItem(), 0);  // back, with its clock from 0
    b.repond("sun", 2);
    // The last answer's 2 ticks make 5 + 2 = 7, and the run ends with the clock stopped.
    EXPECT_EQ(b.partie.TempsExercice(), 7);
    EXPECT_FALSE(b.vue.horlogeEnMarche);
    b.tic(4);  // stopped: a late tick changes nothing
    EXPECT_EQ(b.partie.TempsItem(), 2);
}

TEST(Partie, SoundsOnlyWithBruitageAndTheirFile)
{
    // A sound plays only with Bruitage on and its file present.
    for (const bool bruitage : {true, false}) {
        Banc b;
        b.etat.Bruitage = bruitage;
        b.ecritSon("FAUX.WAV");  // found whatever its case
        b.ecritExercice("un", {"##", "soleil|sun"});
        b.choisira("un", QString());
        ASSERT_TRUE(b.partie.Demarre());
        b.repond("x");
        b.repond("sun");  // juste.wav is missing
        // Only the wrong answer's sound plays, and only with Bruitage on.
        EXPECT_EQ(b.sons.joues, bruitage ? QStringList{b.programme() + "FAUX.WAV"} : QStringList{});
    }
}

TEST(Partie, RandomOrderDrawsAmongItemsLeft)
{
    Banc b;
    b.ecritExercice("trois", {"##", "un|1", "deux|2", "trois|3"});
    b.choisira("trois", QString());
    // No "ORDRE", so items are drawn. 2 among three gives "trois", then 0 among the two left gives
    // "un"; the bound falls by one for each item answered.
    b.hasard.tirages = {2, 0, 1};
    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_EQ(b.partie.QuestionCourante(), "trois");
    b.repond("3");
    EXPECT_EQ(b.partie.QuestionCourante(), "un");
    b.repond("1");
    EXPECT_EQ(b.partie.QuestionCourante(), "deux");
    EXPECT_EQ(b.hasard.bornes, (QList<int>{3, 2, 1}));
}

TEST(Partie, ItemCountDialogReducesTheRun)
{
    Banc b;
    b.ecritExercice("animaux", animaux);
    // Léa's table gives cheval four successes.
    b.creeEleve(lea, {"cheval|4"});
    b.etat.ReponsesNecessaires = 3;  // cheval is eliminated
    b.choisira("animaux", lea);
    // The dialog picks one item, so the maximum falls to 5.
    b.choixNbItems.compte = 1;
    ASSERT_TRUE(b.partie.Demarre());

    ASSERT_EQ(b.choixNbItems.presentations.size(), 1);
    // The dialog sees 1 of 3 items eliminated and offers the 2 left as its all-items choice.
    EXPECT_EQ(b.choixNbItems.presentations.at(0).lInfo, "Tu as éliminé 1 item sur 3.");
    EXPECT_EQ(b.choixNbItems.presentations.at(0).libelleTous, "2 items (10 points)");
    EXPECT_EQ(b.etat.NbItemsChoisis, 1);
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "5");
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsTotal), "1");
    EXPECT_EQ(b.partie.QuestionCourante(), "chat");  // ORDRE: the first line
    // The run's header in Detail.txt records the chosen count.
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt").contains(" - 1 item - Exercice [animaux]"));
}

TEST(Partie, FormCloseWritesTheTableBack)
{
    Banc b;
    b.ecritExercice("animaux", animaux);
    b.creeEleve(hugo, {"chat|2"});
    b.choisira("animaux", hugo);
    ASSERT_TRUE(b.partie.Demarre());
    b.repond("cat");
    b.partie.FormClose();
    // The right answer raises chat from 2 to 3 in the written table, lines ending in CRLF. The
    // table as it was before is kept in Reussites.old.
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "chat|3\r\n");
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.old"), "chat|2\r\n");
}
