/*
 * Tests the run of PartieQuillhear through the BancQuillhear bench, which writes sound files into
 * an exercise folder, creates pupils with a success table, queues the answers of each dialog and
 * drives the run with ecoute, repond, tic and key presses. In every test the folder, the pupil,
 * the queued choices and any settings are set up before Demarre, and each listening comes before
 * the answers to its item. The tests then check the window's buttons, labels, clock and answer
 * area, the points and bonus, and the pupil's Detail, Exos and Reussites files, some of them
 * against expected files read by attendu.
 */
#include "bancquillhear.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;
using Etat = EtatFenetre;

namespace {

// Pupil names given to creeEleve and choisira; the visitor runs pass an empty QString instead.
const QString lea = QStringLiteral("Léa");
const QString hugo = QStringLiteral("Hugo");
// Message expected when nothing is left to rework; the whole runs check that it is absent, and
// NoItemLeft checks that it is the only message.
const QString plusDItems = QStringLiteral("Il n'y a plus d'items à retravailler dans ce dossier !");
// Expected vue.boutons() triples: waiting for a listening, writing (all three on) and stopped (all
// off).
const std::tuple<bool, bool, bool> attenteEcoute{true, false, false}, ecriture{true, true, true},
    arret{false, false, false};

}  // namespace

// ---------------------------------------------------------------------------
// Whole runs against expected result files

TEST(PartieQuillhear, RightAtOnceAlreadyTriedAndWrongWrongRightOnOneLine)
{
    BancQuillhear b;
    // notes.txt is not a sound, so the run counts three items; the ## prefixes are not part of the
    // answer, and the #apo# name is answered as l'ours.
    b.ecritSons("Les animaux", {"##01#chat.wav", "##02#chien.wav", "##03#l#apo#ours.mp3", "notes.txt"});
    b.creeEleve(lea, {"chat|1"});
    b.choisira("Les animaux", lea);
    b.retours.reponses = {false};                         // "Non, je quitte le logiciel"
    b.messages.reponses = {Messages::Non};                // no report

    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.choixNbItems.presentations.isEmpty());  // 3 items
    EXPECT_FALSE(b.partie.OrdreAleatoire());
    EXPECT_EQ(b.vue.libelle(Libelle::DossierCourant), "Les animaux");
    // Five points per item: 3 × 5 = 15.
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "15");
    EXPECT_EQ(b.vue.libelle(Libelle::NbItemsTotal), "3");
    EXPECT_EQ(b.vue.boutons(), attenteEcoute);
    ASSERT_TRUE(b.vue.police.has_value());

    b.tic(5);  // before the first listening the clock does not run
    b.ecoute();
    EXPECT_EQ(b.vue.boutons(), ecriture);
    b.repond("chat", 3);
    EXPECT_EQ(b.retours.messages.last(), (FakeRetours::Message{"C'est bien, continue.", "Bon"}));
    EXPECT_EQ(b.vue.boutons(), attenteEcoute);

    b.ecoute(2);
    // Wrong, empty, then right: the bonus falls from 5 to 3 and then 2, so chien earns 2 and the
    // total becomes 5 + 2 = 7.
    b.repond("chein", 2);
    b.repond("", 1);
    b.repond("chien", 2);
    EXPECT_EQ(b.partie.Points(), 7);
    EXPECT_EQ(b.partie.ItemCourant(), "##02#chien.wav");  // back at once, for one point
    EXPECT_EQ(b.partie.Bonus(), 1);
    b.ecoute();
    // Capitals are not respected here, so Chien earns the single point (8); l'ours then adds 5,
    // giving 13 of 15.
    b.repond("Chien", 4);
    b.ecoute();
    b.repond("l'ours", 2);

    EXPECT_EQ(b.partie.Points(), 13);
    EXPECT_EQ(b.partie.NbReussisPremierEssai(), 3);
    EXPECT_EQ(b.retours.finsExercice.size(), 1);
    EXPECT_EQ(b.retours.finsExercice.at(0).texte, "Bravo Léa !\nExercice terminé en 14 s,\navec un score de 13 points sur 15.");
    // The item-success message never appears among the feedback texts of this run.
    EXPECT_FALSE(b.retours.textes().contains("C'est bien, item réussi, continue."));
    EXPECT_FALSE(b.messages.textes().contains(plusDItems));
    EXPECT_TRUE(b.messages.textes().contains("Veux-tu voir ton bilan ?"));
    EXPECT_EQ(b.vue.boutons(), arret);
    EXPECT_TRUE(b.fermeture);

    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"), attendu("qhr_exemple_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(lea, "Exos.txt"), attendu("qhr_exemple_Exos.txt"));
    // Keyed by what was typed; the item that came back is not counted.
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), attendu("qhr_exemple_Reussites.txt"));
    // No .old copy of the success table is left in the report folder.
    EXPECT_FALSE(b.dossier.existe("_Bilans/CM1/Léa_QHR_Reussites.old"));
}

TEST(PartieQuillhear, InterruptionsAfterAWrongAnswer)
{
    BancQuillhear b;
    b.ecritSons("nombres", {"trois£3.wav", "sept£7.WAV"});
    b.creeEleve(hugo, {"SEPT|1"});
    b.choisira("nombres", hugo);
    // Two choices are queued: one for Demarre and one for the run that NouvelExercice starts.
    b.choisira("nombres", hugo);
    b.hasard.tirages = {1, 0};  // random order: trois, then sept

    ASSERT_TRUE(b.partie.Demarre());
    EXPECT_TRUE(b.partie.OrdreAleatoire());
    b.ecoute();
    b.repond("troi", 3);
    EXPECT_EQ(b.partie.ItemCourant(), "trois£3.wav");

    // The stop button does not write the table; "Reprendre" writes nothing.
    b.quitter.choix = {Quitter::Choix::Reprendre};
    b.partie.bStopClick();
    // The table still reads as creeEleve wrote it.
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "SEPT|1\r\n");
    EXPECT_TRUE(b.partie.horlogeEnMarche());

    b.quitter.choix = {Quitter::Choix::NouvelExercice};
    b.partie.bStopClick();
    // After NouvelExercice the table is written back: the row keeps its count of 1, but its key is
    // now spelt as in the file name.
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "sept|1\r\n");
    // Once for Demarre, once for the new exercise.
    EXPECT_EQ(b.choixExercice.ouvertures, 2);
    EXPECT_EQ(b.partie.ItemCourant(), "sept£7.WAV");
    // The new run starts with a full bonus.
    EXPECT_EQ(b.vue.libelle(Libelle::Bonus), "5");

    b.ecoute(4);
    b.repond("", 2);  // "..." for an empty answer
    EXPECT_EQ(b.fichierEleve(hugo, "Reussites.txt"), "sept|1\r\n");  // "sept     7" is no key: no mark
    b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
    b.partie.bStopClick();
    EXPECT_TRUE(b.fermeture);

    EXPECT_EQ(b.fichierEleve(hugo, "Detail.txt"), attendu("qhr_interruptions_Detail.txt"));
    EXPECT_EQ(b.fichierEleve(hugo, "Exos.txt"), attendu("qhr_interruptions_Exos.txt"));
}

TEST(PartieQuillhear, TheVisitorWritesNothing)
{
    BancQuillhear b;
    b.ecritSons("un", {"soleil.wav"});
    // An empty name is the visitor, for whom no pupil file is created.
    b.choisira("un", QString());
    b.retours.reponses = {false};
    ASSERT_TRUE(b.partie.Demarre());
    b.ecoute();
    // One wrong try leaves a bonus of 3, so soleil earns 3; the item then comes back at once for 1
    // more point: 4 of 5.
    b.repond("solei");
    b.repond("soleil");
    b.ecoute();
    b.repond("soleil");
    // With an empty name, the greeting keeps the space on each side of it.
    EXPECT_EQ(b.retours.finsExercice.at(0).texte, "Bravo  !\nExercice terminé en 0 s,\navec un score de 4 points sur 5.");
    // The visitor is never offered a report.
    EXPECT_FALSE(b.messages.textes().contains("Veux-tu voir ton bilan ?"));
    EXPECT_TRUE(b.fermeture);
    // Nothing at all has been written in the group folder.
    EXPECT_TRUE(QDir(b.groupe()).entryList(QDir::Files).isEmpty());
}

TEST(PartieQuillhear, ClosingTheWindowEndsAnOpenLine)
{
    BancQuillhear b;
    b.ecritSons("un", {"soleil.wav"});
    b.creeEleve(lea);
    b.choisira("un", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.ecoute();
    b.repond("solei");
    // Closing in the middle of an item still writes the header and the pending attempt line to
    // Detail.txt.
    b.partie.FormClose();
    EXPECT_EQ(b.fichierEleve(lea, "Detail.txt"),
              "09/03/2026 \xE0 09:30:00 - 1 item - Exercice sur [un]\r\nsoleil : solei\r\n");
}

// ---------------------------------------------------------------------------
// Parts of a run

TEST(PartieQuillhear, ItemCountDialogFromFiveItems)
{
    // The item-count dialog appears only above four items; for each n the maximum is five points
    // per item, e.g. 25 for five.
    for (const int n : {3, 4, 5}) {
        BancQuillhear b;
        QStringList sons;
        for (int i = 0; i < n; ++i)
            sons << QStringLiteral("mot%1.wav").arg(i);
        b.ecritSons("mots", sons);
        b.choisira("mots", QString());
        ASSERT_TRUE(b.partie.Demarre());
        EXPECT_EQ(b.choixNbItems.presentations.size(), n > 4 ? 1 : 0) << n;
        EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), QString::number(5 * n));
    }
}

TEST(PartieQuillhear, AThousandItemsCutToFour)
{
    BancQuillhear b;
    QStringList sons;
    // The names are written from ##1000#mot1000 down to ##0001#mot1, and the zero-padded prefixes
    // still put mot1 first.
    for (int i = 1000; i >= 1; --i)
        sons << QStringLiteral("##%1#mot%2.mp3").arg(i, 4, 10, QChar(u'0')).arg(i);
    b.ecritSons("mille", sons);
    b.creeEleve(lea);
    b.choisira("mille", lea);
    // The count dialog will answer four items.
    b.choixNbItems.compte = 4;
    ASSERT_TRUE(b.partie.Demarre());

    ASSERT_EQ(b.choixNbItems.presentations.size(), 1);
    const PresentationChoixNbItems &p = b.choixNbItems.presentations.at(0);
    EXPECT_EQ(p.lInfo, "Tu as éliminé 0 item sur 1000.");
    EXPECT_EQ(p.libelleTous, "1000 items (5000 points)");
    // Seven size buttons, the last for 100 items; each one is expected to be active.
    ASSERT_EQ(p.boutons.size(), 7);
    EXPECT_EQ(p.boutons.at(6).libelle, "100 items (500 points)");
    for (const BoutonChoixNbItems &bouton : p.boutons)
        EXPECT_TRUE(bouton.actif) << bouton.nom.toStdString();
    // 4 items × 5 = 20.
    EXPECT_EQ(b.vue.libelle(Libelle::NoteMaxi), "20");
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt").contains(" - 4 items - Exercice sur [mille]"));
    // File order: the first four, freed of their prefixes.
    for (int i = 1; i <= 4; ++i) {
        b.ecoute();
        EXPECT_EQ(b.bonneReponse(), QStringLiteral("mot%1").arg(i));
        // bonneReponse reads back the expected answer, so every item is right at once: four times
        // five points.
        b.repond(b.bonneReponse());
    }
    EXPECT_EQ(b.partie.Points(), 20);
}

TEST(PartieQuillhear, NoItemLeft)
{
    // Both branches leave nothing to do: a folder whose only sound is a .wma beside a .txt, or a
    // chat.wav that the row chat|2 eliminates once ReponsesNecessaires is 2.
    for (const bool elimines : {false, true}) {
        BancQuillhear b;
        b.etat.ReponsesNecessaires = 2;
        b.ecritSons("dossier", elimines ? QStringList{"chat.wav"} : QStringList{"chat.wma", "chat.txt"});
        b.creeEleve(lea, {"chat|2"});
        b.choisira("dossier", lea);
        ASSERT_TRUE(b.partie.Demarre());
        EXPECT_EQ(b.messages.textes(), QStringList{plusDItems});
        EXPECT_EQ(b.vue.boutons(), arret);
        EXPECT_TRUE(b.partie.ItemCourant().isEmpty());
        b.partie.ToucheFrappee(Touche::Entree);  // nothing to listen to
        EXPECT_TRUE(b.sons.joues.isEmpty());

        b.quitter.choix = {Quitter::Choix::QuitterLogiciel};
        // Escape, passed with true, is taken and opens the quit dialog, whose queued choice closes
        // the program.
        EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Echap, true));
        EXPECT_TRUE(b.fermeture);
        // The run is recorded as interrupted at 0 / 0, and Detail.txt gets no exercise header.
        EXPECT_TRUE(b.fichierEleve(lea, "Exos.txt").endsWith(" | Interrompu |    0 /   0 | dossier\r\n"));
        EXPECT_FALSE(b.fichierEleve(lea, "Detail.txt").contains("Exercice sur"));
    }
}

TEST(PartieQuillhear, MessagesAndAnswerAreaByAttempt)
{
    BancQuillhear b;
    b.etat.TempsLecture = 0;  // below 1: three seconds
    b.ecritSons("nombres", {"vingt£20.wav"});
    b.choisira("nombres", QString());
    ASSERT_TRUE(b.partie.Demarre());
    b.ecoute();

    struct Essai {
        QStringList messages;  // the feedback windows of this attempt
        int bonus;
        QStringList modeles;   // what the answer area received
        QString modele;        // the answer area afterwards
    };
    // The expected answer of vingt£20.wav, as the answer area shows it.
    const QString reponse = QStringLiteral("vingt     20");
    // With each wrong try the bonus falls to 3, 2, 1 and then 0; the second and third tries show
    // the answer and clear it, while the fourth and later tries leave it in place.
    const QList<Essai> essais = {
        {{"Ce n'est pas la bonne réponse. Essaie encore."}, 3, {}, ""},
        {{"Non, la bonne réponse va s'afficher puis disparaître."}, 2, {reponse, ""}, ""},
        {{"Observe la réponse, puis clique sur <OK>.", "J'essaie encore."}, 1, {reponse, ""}, ""},
        {{"Observe bien la réponse."}, 0, {reponse}, reponse},
        {{"Observe bien la réponse."}, 0, {reponse}, reponse},
    };
    for (const Essai &e : essais) {
        SCOPED_TRACE(e.messages.first().toStdString());
        const qsizetype messages = b.retours.messages.size(), modeles = b.vue.modeles.size();
        const int selections = b.vue.selections;
        // Each try gives the same wrong answer; it stays in the typing area, and the area is
        // selected once per try.
        b.repond("vingt-deux");
        EXPECT_EQ(b.retours.textes().mid(messages), e.messages);
        for (const FakeRetours::Message &m : b.retours.messages.mid(messages))
            EXPECT_EQ(m.image, "PasBon");
        EXPECT_EQ(b.partie.Bonus(), e.bonus);
        EXPECT_EQ(b.vue.modeles.mid(modeles), e.modeles);
        EXPECT_EQ(b.vue.modele, e.modele);
        EXPECT_EQ(b.vue.selections, selections + 1);
        EXPECT_EQ(b.vue.saisie, "vingt-deux");
        EXPECT_EQ(b.vue.boutons(), ecriture);
    }
    // Across the five tries, a single timed wait of 3000 ms is recorded.
    EXPECT_EQ(b.attente.attentes, QList<int>{3000});
    // Right only after the bonus has reached 0: no points, the item stays in state R and the model
    // is cleared.
    b.repond(" 20 ");
    EXPECT_EQ(b.partie.Points(), 0);
    EXPECT_EQ(b.partie.ListeItems().at(0).Etat, EtatItem::R);
    EXPECT_EQ(b.vue.modele, "");
}

TEST(PartieQuillhear, ReadingTimeWaitsWithoutTheClock)
{
    BancQuillhear b;
    b.etat.TempsLecture = 5;
    b.ecritSons("un", {"soleil.wav"});
    b.choisira("un", QString());
    ASSERT_TRUE(b.partie.Demarre());
    b.ecoute();
    // This runs during the reading wait, while the clock is stopped and the answer is on screen,
    // so the three seconds ticked here do not count.
    b.attente.pendant = [&] {
        EXPECT_FALSE(b.vue.horlogeEnMarche);
        EXPECT_EQ(b.vue.modele, "soleil");
        EXPECT_GT(b.vue.redessins, 0);
        b.tic(3);
    };
    b.repond("x", 1);
    b.repond("y", 1);
    EXPECT_EQ(b.attente.attentes, QList<int>{5000});
    // Only the 1 + 1 seconds of the two answers count, giving 2.
    EXPECT_EQ(b.partie.TempsItem(), 2);
    EXPECT_TRUE(b.vue.horlogeEnMarche);
}

TEST(PartieQuillhear, ListeningCompanionsAndDefaultPicture)
{
    BancQuillhear b;
    b.ecritSons("animaux", {"##1#Chat.WAV", "##2#chien.mp3"});
    // A companion file matches its sound whatever the case: the text becomes the message lines,
    // and the picture replaces the default one.
    b.ecritSons("animaux", {"##1#CHAT.txt"}, "Il miaule.\r\nIl dort beaucoup.\r\n");
    b.ecritSons("animaux", {"##1#chat.Jpg"}, "JFIF");
    // The default picture lives in the program folder, not in the exercise.
    b.ecritSon("qll_pardefaut.bmp");
    b.choisira("animaux", QString());
    ASSERT_TRUE(b.partie.Demarre());
    const QString dossier = b.exercice("animaux") + u'/';
    EXPECT_EQ(b.vue.image, b.programme() + "qll_pardefaut.bmp");
    EXPECT_TRUE(b.vue.message.isEmpty());
    EXPECT_TRUE(b.partie.PremiereEcoute());
    EXPECT_FALSE(b.vue.horlogeEnMarche);

    b.ecoute();
    EXPECT_EQ(b.sons.joues, QStringList{dossier + "##1#Chat.WAV"});
    EXPECT_EQ(b.vue.message, (QStringList{"Il miaule.", "Il dort beaucoup."}));
    EXPECT_EQ(b.vue.image, dossier + "##1#chat.Jpg");
    EXPECT_TRUE(b.vue.horlogeEnMarche);
    EXPECT_EQ(b.vue.focus, 1);
    b.tic(2);
    b.vue.message << "défilé";  // what a second listening would add
    b.ecoute(1);
    EXPECT_EQ(b.sons.joues.size(), 2);
    EXPECT_EQ(b.vue.message.size(), 3);  // the text is added once
    EXPECT_EQ(b.partie.TempsItem(), 3);  // listening again does not restart the clock

    b.vue.saisie = "chat";
    b.partie.ToucheFrappee(Touche::Entree);  // in writing, Enter validates
    EXPECT_EQ(b.partie.Points(), 5);
    // The next item: the default picture again, no text, the clock stopped.
    EXPECT_EQ(b.vue.image, b.programme() + "qll_pardefaut.bmp");
    EXPECT_TRUE(b.vue.message.isEmpty());
    EXPECT_FALSE(b.vue.horlogeEnMarche);
    // The exercise time keeps the item's 3 seconds.
    EXPECT_EQ(b.partie.TempsExercice(), 3);
    b.ecoute();
    EXPECT_EQ(b.vue.image, b.programme() + "qll_pardefaut.bmp");  // no picture of its own

    // Without the default picture, iExplication hides.
    QFile::remove(b.programme() + "qll_pardefaut.bmp");
    b.repond("chien");
    EXPECT_TRUE(b.vue.image.isEmpty());
}

// Each item's sound is said to the player as soon as the item is drawn, under
// the name it is played by, so that the click on "J'écoute." finds it loaded.
TEST(PartieQuillhear, TheNextSoundIsLoadedAheadOfTheClick)
{
    BancQuillhear b;
    b.ecritSons("animaux", {"##1#Chat.WAV", "##2#chien.mp3", "##2#chien.txt"});
    b.choisira("animaux", QString());
    ASSERT_TRUE(b.partie.Demarre());
    const QString chat = b.exercice("animaux") + "/##1#Chat.WAV";
    const QString chien = b.exercice("animaux") + "/##2#chien.mp3";
    EXPECT_EQ(b.sons.prepares, QStringList{chat});
    EXPECT_TRUE(b.sons.joues.isEmpty());

    b.ecoute();
    EXPECT_EQ(b.sons.joues.last(), chat);
    b.repond("chat");
    EXPECT_EQ(b.sons.prepares, (QStringList{chat, chien}));
    b.ecoute();
    EXPECT_EQ(b.sons.joues.last(), chien);
    b.repond("chat");  // wrong: the same item stays, nothing else is loaded
    b.ecoute();
    EXPECT_EQ(b.sons.prepares.size(), 2);
    b.repond("chien");  // right after a mistake: the item comes back at once
    EXPECT_EQ(b.partie.ItemCourant(), "##2#chien.mp3");
    // The returning item is loaded again, so chien appears twice.
    EXPECT_EQ(b.sons.prepares, (QStringList{chat, chien, chien}));
}

TEST(PartieQuillhear, ASoundGoneSinceTheListing)
{
    BancQuillhear b;
    b.ecritSons("un", {"soleil.wav"});
    b.choisira("un", QString());
    ASSERT_TRUE(b.partie.Demarre());
    // The sound is removed after Demarre has listed it.
    QFile::remove(b.exercice("un/soleil.wav"));
    b.ecoute();
    ASSERT_EQ(b.messages.recus.size(), 1);
    EXPECT_EQ(b.messages.recus.at(0).icone, Messages::Icone::Erreur);
    // The error gives the path with native separators.
    EXPECT_EQ(b.messages.recus.at(0).texte,
              "Impossible de lire le fichier " + QDir::toNativeSeparators(b.exercice("un/soleil.wav")) + ".");
    EXPECT_TRUE(b.sons.joues.isEmpty());
    // The run stays waiting for a listening, with the clock stopped.
    EXPECT_EQ(b.vue.boutons(), attenteEcoute);
    EXPECT_FALSE(b.vue.horlogeEnMarche);
    b.partie.bJaiEcritClick();  // not enabled: nothing happens
    EXPECT_EQ(b.partie.NumeroEssai(), 0);
    b.partie.ToucheFrappee(Touche::Echap);
    EXPECT_EQ(b.quitter.ouvertures, 1);
}

TEST(PartieQuillhear, Keys)
{
    BancQuillhear b;
    b.ecritSons("un", {"soleil.wav"});
    b.choisira("un", QString());
    ASSERT_TRUE(b.partie.Demarre());

    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree, true));  // swallowed, nothing to validate yet
    EXPECT_TRUE(b.sons.joues.isEmpty());
    b.partie.ToucheFrappee(Touche::Entree);  // listens
    EXPECT_EQ(b.sons.joues.size(), 1);
    EXPECT_EQ(b.partie.etatFenetre(), Etat::Ecriture);
    b.vue.saisie = "soleil";
    b.retours.reponses = {true};  // another exercise: the start window, where the pupil leaves
    EXPECT_TRUE(b.partie.ToucheFrappee(Touche::Entree, true));
    EXPECT_EQ(b.retours.finsExercice.size(), 1);
    EXPECT_TRUE(b.fermeture);
    b.partie.ToucheFrappee(Touche::Echap);  // the program is ending
    EXPECT_EQ(b.quitter.ouvertures, 0);
}

TEST(PartieQuillhear, CapitalsAndTheFailureMark)
{
    BancQuillhear b;
    b.etat.RespectMajuscules = true;
    b.ecritSons("deux", {"##1#chat.wav", "##2#l#apo#ours.wav", "##3#soeur.wav"});
    // The table of a pupil whose file names had no prefix yet.
    b.creeEleve(lea, {"##1#chat|2", "l'ours|1", "##3#soeur|1"});
    b.choisira("deux", lea);
    ASSERT_TRUE(b.partie.Demarre());
    // In file order an item right at a later answer comes back at once.
    b.ecoute();
    b.repond("Chat");  // capitals respected
    // chat is right after Chat was wrong, so the item comes back at once and is answered right
    // again.
    b.repond("chat");
    b.ecoute();
    b.repond("chat");
    b.ecoute();
    b.repond("l'ourse");  // "##2#l#apo#ours" is no key: no mark
    b.repond("l'ours");
    b.ecoute();
    b.repond("l'ours");
    b.ecoute();
    // Four wrong tries bring the bonus to 0, after which the model stays in the answer area.
    for (int i = 0; i < 4; ++i)
        b.repond("seur");
    EXPECT_EQ(b.vue.modele, "sœur");
    b.repond("sœur");  // the answer shown is right
    EXPECT_EQ(b.vue.saisie, "");
    // Right at bonus 0: the typing area clears, but the item stays current.
    EXPECT_EQ(b.partie.ItemCourant(), "##3#soeur.wav");

    b.partie.FormClose();
    // chat and soeur, each missed at some try, get -0 appended to their rows; the l'ours row is
    // unchanged.
    EXPECT_EQ(b.fichierEleve(lea, "Reussites.txt"), "##1#chat|2-0\r\nl'ours|1\r\n##3#soeur|1-0\r\n");
    // The four wrong tries and the right one make five attempts.
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt")
                    .endsWith("##3#soeur : seur - seur - seur - seur [0 s - 5 essais]\r\n"));
}

TEST(PartieQuillhear, PastedLinesAreOneLine)
{
    BancQuillhear b;
    b.ecritSons("phrases", {"le chat.wav"});
    b.creeEleve(lea);
    b.choisira("phrases", lea);
    ASSERT_TRUE(b.partie.Demarre());
    b.ecoute();
    // A line break in the pasted answer becomes a blank.
    b.repond("le\nchien");
    EXPECT_EQ(b.vue.saisie, "le chien");
    // U+2028 is treated the same way; one wrong try before this right one leaves 3 points.
    b.repond(QStringLiteral("le\u2028chat"));
    EXPECT_TRUE(b.fichierEleve(lea, "Detail.txt").contains("le chien")) << b.fichierEleve(lea, "Detail.txt").toStdString();
    EXPECT_FALSE(b.fichierEleve(lea, "Detail.txt").contains("le\n"));
    EXPECT_EQ(b.partie.Points(), 3);
}
