// What the read-aloud button would say, in every state a run passes through:
// never an accepted answer of the item before the pupil, never the part of
// Quillcopy's model written from memory, nothing while Quillhear's pupil
// listens.

#include "bancquillcopy.h"
#include "bancquillhear.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

using namespace quill;
using namespace quill::test;
using Etat = EtatFenetre;

namespace {

// What was heard at one moment of a run.
struct Lu {
    // The window state at that moment, gathered by etats.
    Etat etat;
    QString texte;
    QStringList reponses;  // the answers of the item before the pupil then
    // A label printed when a check on this moment fails.
    QString moment;
};

// The answer's words, without the punctuation at its ends, heard as words.
bool entend(const QString &texte, QString reponse)
{
    // Trims runs of non-word characters at both ends, so "(chien)" becomes "chien". Nothing left
    // means nothing to hear, so the single empty piece that an empty answer string splits into
    // never matches.
    reponse.remove(QRegularExpression(QStringLiteral("^\\W+|\\W+$"), QRegularExpression::UseUnicodePropertiesOption));
    if (reponse.isEmpty())
        return false;
    // The escaped answer must not touch a word character on either side: "cat" is heard in "le
    // cat." but not in "catalogue". The case is ignored, so a capital at the start of a sentence
    // still counts.
    const QRegularExpression mot(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(reponse)),
                                 QRegularExpression::CaseInsensitiveOption
                                     | QRegularExpression::UseUnicodePropertiesOption);
    return texte.contains(mot);
}

// Fails once for each answer heard in the text of its own moment, naming the moment, the text and
// the answer.
void aucuneReponse(const QList<Lu> &lus)
{
    for (const Lu &l : lus)
        for (const QString &r : l.reponses)
            EXPECT_FALSE(entend(l.texte, r)) << l.moment.toStdString() << ": \"" << l.texte.toStdString()
                                             << "\" says \"" << r.toStdString() << '"';
}

// The states a run passed through, so a test can require exactly the expected set.
std::set<Etat> etats(const QList<Lu> &lus)
{
    std::set<Etat> e;
    for (const Lu &l : lus)
        e.insert(l.etat);
    return e;
}

}  // namespace

TEST(LectureAVoixHaute, QuillthinkReadsTheInstructionAndPromptNeverTheAnswer)
{
    Banc b;
    // The third prompt holds its own answer: it is not read.
    b.ecritExercice("anglais", {"Écris en anglais.", "##", "pomme|apple|an apple", "chat|cat", "le dog (chien)|dog"});
    // One required answer, as in the harness's other runs.
    b.etat.ReponsesNecessaires = 1;
    b.choisira("anglais", QString());
    QList<Lu> lus;
    // Each moment keeps the current answers split at '|', as the words that must not be read then.
    auto note = [&](const QString &moment) {
        lus << Lu{b.partie.etatFenetre(), b.partie.TexteALire(), b.partie.ReponsesCourantes().split(u'|'), moment};
    };
    // Runs during each wait, which is when the answer is on screen.
    b.attente.pendant = [&] { note(QStringLiteral("while the answer shows")); };
    note(QStringLiteral("before the run"));
    EXPECT_TRUE(lus.last().texte.isEmpty());
    ASSERT_TRUE(b.partie.Demarre());
    note(QStringLiteral("first item"));
    EXPECT_EQ(lus.last().texte, QStringLiteral("Écris en anglais.\npomme"));
    // Wrong attempts, the empty one included, so the text is sampled after each failure too.
    for (const QString &essai : {"", "aple", "appel", "apel", "aplle"}) {
        b.repond(essai);
        note(QStringLiteral("after ") + essai);
    }
    bool promptTu = false;
    // Answers each item with its first answer until no prompt is left. The cap of 10 ends the loop
    // if the run never finishes.
    for (int i = 0; i < 10 && !b.partie.QuestionCourante().isEmpty(); ++i) {
        b.repond(b.partie.ReponsesCourantes().section(u'|', 0, 0));
        note(QStringLiteral("next: ") + b.partie.QuestionCourante());
        if (b.partie.QuestionCourante().startsWith(QStringLiteral("le dog"))) {
            // Here only the instruction is read, since the prompt itself holds "dog".
            EXPECT_EQ(lus.last().texte, QStringLiteral("Écris en anglais."));
            promptTu = true;
        }
    }
    EXPECT_TRUE(promptTu);
    aucuneReponse(lus);
    // Quillthink's window is only ever in writing or stopped.
    EXPECT_EQ(etats(lus), (std::set<Etat>{Etat::Ecriture, Etat::Arret}));
}

TEST(LectureAVoixHaute, QuillcopyReadsWhatToDoNeverTheModel)
{
    BancQuillcopy b;
    // "rouge", a part to write, is a word of the instruction too.
    b.ecritExercice("phrases", {"ORDRE", "Le chat/ dort.", "Le ballon/ rouge."});
    b.choisira("phrases", QString());
    QList<Lu> lus;
    auto note = [&](const QString &moment) {
        // Here the words that must not be read are the parts of the current model.
        lus << Lu{b.partie.etatFenetre(), b.partie.TexteALire(), b.partie.Parties(), moment};
    };
    b.attente.pendant = [&] { note(QStringLiteral("while the model shows")); };
    note(QStringLiteral("before the run"));
    EXPECT_TRUE(lus.last().texte.isEmpty());
    ASSERT_TRUE(b.partie.Demarre());
    note(QStringLiteral("observing"));
    // While observing, only the instruction is read, never the model.
    EXPECT_EQ(lus.last().texte, QStringLiteral("Observe la partie écrite en rouge, puis clique sur « J'ai lu. »."));
    b.lit();
    note(QStringLiteral("writing"));
    // Five wrong copies of the first part, each sampled.
    for (const char *essai : {"Le chien", "Le rat", "Le cat", "Le hat", "Le bat"}) {
        b.vue.saisie.clear();
        b.ecrit(QString::fromUtf8(essai));
        note(QStringLiteral("after ") + essai);
    }
    // After these failures the window shows the model while the pupil writes.
    EXPECT_EQ(b.partie.etatFenetre(), Etat::EcritureAvecModele);
    b.vue.saisie.clear();
    b.ecrit(QStringLiteral("Le chat"));
    note(QStringLiteral("second part"));
    // On to "Le ballon/ rouge." (a missed item comes back first), its first part written.
    for (int i = 0; i < 10 && !b.partie.ItemCourant().startsWith(QStringLiteral("Le ballon")); ++i) {
        b.ecritJuste();
        note(QStringLiteral("next part"));
    }
    ASSERT_TRUE(b.partie.ItemCourant().startsWith(QStringLiteral("Le ballon")));
    b.ecritJuste();
    b.lit();
    note(QStringLiteral("writing 'rouge'"));
    // Nothing is read while "rouge" is being written, because the instruction would otherwise say
    // the answer.
    EXPECT_TRUE(lus.last().texte.isEmpty());
    b.ecrit(QStringLiteral(" rouge."));
    note(QStringLiteral("end"));
    aucuneReponse(lus);
    EXPECT_EQ(etats(lus), (std::set<Etat>{Etat::Observation, Etat::Ecriture, Etat::EcritureAvecModele, Etat::Arret}));
}

TEST(LectureAVoixHaute, QuillhearReadsNothingWhileThePupilListens)
{
    BancQuillhear b;
    b.ecritSons("animaux", {"##1#chat.wav", "##2#chien.wav"});
    b.ecritSons("animaux", {"##1#chat.txt"}, "Il miaule.\r\nLe chat dort.\r\n");
    b.ecritSons("animaux", {"##2#chien.txt"}, "Il aboie.\r\n");
    b.choisira("animaux", QString());
    QList<Lu> lus;
    // The answers come from ReponsesAcceptees of the current item; there are none once no item is
    // left.
    auto note = [&](const QString &moment) {
        const QString item = b.partie.ItemCourant();
        lus << Lu{b.partie.etatFenetre(), b.partie.TexteALire(),
                  item.isEmpty() ? QStringList() : ReponsesAcceptees(item, b.partie.OrdreAleatoire()), moment};
    };
    b.attente.pendant = [&] { note(QStringLiteral("while the answer shows")); };
    note(QStringLiteral("before the run"));
    EXPECT_TRUE(lus.last().texte.isEmpty());
    ASSERT_TRUE(b.partie.Demarre());
    note(QStringLiteral("listening"));
    // Before "J'écoute." the pupil is listening, and nothing is read.
    EXPECT_TRUE(lus.last().texte.isEmpty());
    b.ecoute();
    note(QStringLiteral("writing"));
    // The line that names the answer is left out.
    EXPECT_EQ(lus.last().texte, QStringLiteral("Écris ce que tu as entendu, puis clique sur « J'ai écrit. ».\nIl miaule."));
    for (const char *essai : {"chap", "chta", "cha", "chats"}) {
        b.repond(QString::fromUtf8(essai));
        note(QStringLiteral("after ") + essai);
    }
    // The items until the end, each heard then written right.
    bool chienLu = false;
    // Each round answers right, checks the listening state of the next item, then listens and
    // samples the writing state; it stops after six rounds or once no item is left.
    for (int i = 0; i < 6 && !b.partie.ItemCourant().isEmpty(); ++i) {
        b.repond(b.bonneReponse());
        note(QStringLiteral("next item, listening"));
        if (b.partie.ItemCourant().isEmpty())
            break;
        EXPECT_TRUE(lus.last().texte.isEmpty());
        b.ecoute();
        note(QStringLiteral("next item, writing"));
        // The chien item has a single line in its text file, and the read text ends with it.
        if (b.partie.ItemCourant().contains(QStringLiteral("chien"))) {
            EXPECT_TRUE(lus.last().texte.endsWith(QStringLiteral("Il aboie."))) << lus.last().texte.toStdString();
            chienLu = true;
        }
    }
    EXPECT_TRUE(chienLu);
    note(QStringLiteral("end"));
    aucuneReponse(lus);
    // Outside writing, which covers listening, waits and the stop, the read text is empty.
    for (const Lu &l : lus) {
        if (l.etat != Etat::Ecriture) {
            EXPECT_TRUE(l.texte.isEmpty()) << l.moment.toStdString();
        }
    }
    EXPECT_EQ(etats(lus), (std::set<Etat>{Etat::Observation, Etat::Ecriture, Etat::Arret}));
}
