// Quillhear's recorder without a microphone: a scripted one, and real folders.

#include "base/fichierwav.h"
#include "modeles/magnetophone.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Bench with a temporary folder, the three fakes and the recorder built on them. The fakes are
// declared before magneto, and members are built in declaration order, so they exist when the
// brace list hands them to the recorder.
struct Banc {
    test::Dossier dossier;
    test::FakeMessages messages;
    test::FakeCapture capture;
    test::FakeSons sons;
    // The first path is the exercises root. The second is the folder that receives the take to
    // listen to, which the first test reads back as ecoute/ecoute.wav.
    Magnetophone magneto{dossier.chemin(QStringLiteral("_Exercices_QHR/")), dossier.chemin(QStringLiteral("ecoute/")),
                         {messages, capture, sons}};

    // Creates the two exercise folders before Active, so the folder list the tests read back
    // already holds both.
    Banc()
    {
        dossier.creeDossier(QStringLiteral("_Exercices_QHR/Les animaux"));
        dossier.creeDossier(QStringLiteral("_Exercices_QHR/Les nombres"));
        magneto.Active();
    }
    // Records the blocks given, then stops.
    void enregistre(std::initializer_list<QList<qint16>> blocs)
    {
        // Every block is queued in the fake capture first, then one Recueille per block drains
        // them. Two kBloc give 2 × 8000 = 16000 samples.
        for (const auto &b : blocs)
            capture.blocs.push_back(b);
        // A fatal assertion inside this void helper only leaves the helper, so the calling test
        // carries on after a failed Enregistre.
        ASSERT_TRUE(magneto.Enregistre());
        for (std::size_t i = 0; i < blocs.size(); ++i)
            magneto.Recueille();
        magneto.Arrete();
    }
    QString exo(const QString &relatif) const { return QStringLiteral("_Exercices_QHR/") + relatif; }
};

// 8000 samples of the constant 1200. At 16000 Hz that is 0.5 s, so two blocks make the 1.0 s the
// first test expects.
const QList<qint16> kBloc(8000, 1200);  // half a second at 16 kHz

}  // namespace

TEST(Magnetophone, RecordListenAgainAndSave)
{
    Banc b;
    EXPECT_EQ(b.magneto.dossiers(), (QStringList{QStringLiteral("Les animaux"), QStringLiteral("Les nombres")}));
    b.magneto.dossier = QStringLiteral("Les nombres");
    // The answer "vingt | 20" gives the file name vingt£20.wav, with the spaces gone and the bar
    // shown as £. apercuNom shows it before anything is recorded.
    b.magneto.reponse = QStringLiteral("vingt | 20");
    EXPECT_EQ(b.magneto.apercuNom(), QStringLiteral("Fichier : vingt£20.wav"));

    b.enregistre({kBloc, kBloc});
    // 16000 samples / 16000 Hz = 1.0 s, which the status then writes with a decimal comma.
    EXPECT_DOUBLE_EQ(b.magneto.duree(), 1.0);
    EXPECT_EQ(b.magneto.statut(),
              QStringLiteral("Son enregistré : 1,0 s. L'écouter, le refaire ou l'ajouter à l'exercice."));
    b.magneto.Ecoute();
    ASSERT_EQ(b.sons.joues.size(), 1);
    // The listening copy holds the whole take: all 16000 samples.
    EXPECT_EQ(fichierwav::decode(b.dossier.lit(QStringLiteral("ecoute/ecoute.wav")))->echantillons.size(), 16000);

    // Recording again replaces the take.
    b.enregistre({kBloc});
    EXPECT_DOUBLE_EQ(b.magneto.duree(), 0.5);
    // Garde stores the current take, which is the single-block one after the retake. The saved
    // file must therefore be exactly kBloc at 16000 Hz.
    ASSERT_TRUE(b.magneto.Garde());
    const auto son = fichierwav::decode(b.dossier.lit(b.exo(QStringLiteral("Les nombres/vingt£20.wav"))));
    ASSERT_TRUE(son);
    EXPECT_EQ(son->frequence, 16000);
    EXPECT_EQ(son->echantillons, kBloc);
    EXPECT_EQ(b.magneto.statut(), QStringLiteral("Son « vingt£20.wav » ajouté à « Les nombres »."));
    EXPECT_TRUE(b.messages.recus.isEmpty());
    // Ready for the next word.
    EXPECT_FALSE(b.magneto.aUnSon());
    EXPECT_TRUE(b.magneto.reponse.isEmpty());
}

TEST(Magnetophone, AnExistingSoundIsReplacedOnlyWhenTheTeacherSaysSo)
{
    Banc b;
    // An existing file spelt Chat.WAV with non-audio content. The folder is then chosen in lower
    // case, so both the folder and the file are matched whatever their case.
    const QString ancien = b.dossier.ecrit(b.exo(QStringLiteral("Les animaux/Chat.WAV")), "ancien");
    b.magneto.dossier = QStringLiteral("les animaux");
    b.magneto.reponse = QStringLiteral("chat");
    b.enregistre({kBloc});

    // The fake answers the overwrite question with Non. Garde returns false after exactly one
    // question and leaves the old bytes in place.
    b.messages.reponses = {Messages::Non};
    EXPECT_FALSE(b.magneto.Garde());
    ASSERT_EQ(b.messages.recus.size(), 1);
    EXPECT_EQ(b.messages.recus[0].texte, QStringLiteral("Le son « Chat.WAV » existe déjà dans le dossier « Les "
                                                        "animaux ».\nLe remplacer par ce nouvel enregistrement ?"));
    EXPECT_EQ(b.dossier.lit(b.exo(QStringLiteral("Les animaux/Chat.WAV"))), "ancien");
    EXPECT_TRUE(b.magneto.aUnSon());  // the take is not lost

    b.messages.reponses = {Messages::Oui};
    ASSERT_TRUE(b.magneto.Garde());
    // The file under its own name, not a second one differing by case.
    EXPECT_TRUE(fichierwav::decode(b.dossier.lit(b.exo(QStringLiteral("Les animaux/Chat.WAV")))));
    // Only Chat.WAV is in the folder. The new take overwrote it under its existing spelling and no
    // chat.wav was added beside it.
    EXPECT_EQ(QDir(b.dossier.chemin(b.exo(QStringLiteral("Les animaux")))).entryList(QDir::Files),
              QStringList{QStringLiteral("Chat.WAV")});
    Q_UNUSED(ancien);
}

TEST(Magnetophone, NewFolderAndRefusedInput)
{
    Banc b;
    // Nothing recorded, no folder, a bad answer: a message each, nothing written.
    b.magneto.reponse = QStringLiteral("chat");
    b.magneto.dossier = QStringLiteral("Les fruits");
    // Garde before any recording refuses, and its first message asks for the sound to be recorded
    // first.
    EXPECT_FALSE(b.magneto.Garde());
    EXPECT_EQ(b.messages.textes().value(0), QStringLiteral("Il faut d'abord enregistrer le son."));
    b.enregistre({kBloc});
    // A folder name that climbs out of the exercises root is refused, and dehors is never created.
    b.magneto.dossier = QStringLiteral("../dehors");
    EXPECT_FALSE(b.magneto.Garde());
    b.magneto.dossier = QStringLiteral("Les fruits");
    // An answer containing # is refused too. That makes three messages, one per refusal, and the
    // new folder is still absent.
    b.magneto.reponse = QStringLiteral("un #ast#");
    EXPECT_FALSE(b.magneto.Garde());
    EXPECT_EQ(b.messages.recus.size(), 3);
    EXPECT_FALSE(b.dossier.existe(b.exo(QStringLiteral("Les fruits"))));
    EXPECT_FALSE(b.dossier.existe(QStringLiteral("dehors")));

    b.magneto.reponse = QStringLiteral("pomme");
    // With valid input, Garde creates the missing folder and writes pomme.wav in it. The folder
    // then shows in dossiers() and stays selected.
    ASSERT_TRUE(b.magneto.Garde());
    EXPECT_TRUE(b.dossier.existe(b.exo(QStringLiteral("Les fruits/pomme.wav"))));
    EXPECT_TRUE(b.magneto.dossiers().contains(QStringLiteral("Les fruits")));
    EXPECT_EQ(b.magneto.dossier, QStringLiteral("Les fruits"));
}

TEST(Magnetophone, NoMicrophoneOrAFailingOne)
{
    Banc b;
    // With no microphone, Enregistre fails with a single message and recording never starts.
    b.capture.present = false;
    EXPECT_FALSE(b.magneto.Enregistre());
    EXPECT_EQ(b.messages.textes(), QStringList{QStringLiteral(
                                       "Aucun micro n'a été trouvé sur cet ordinateur : brancher un micro, puis recommencer.")});
    EXPECT_FALSE(b.magneto.enregistrement());

    // Unplugged while recording: what came before is kept.
    b.capture.present = true;
    // The fake delivers its block and then reports the failure. After one Recueille the recording
    // has stopped, the capture is no longer running, and the 0.5 s already received remain as the
    // take.
    b.capture.panne = QStringLiteral("Le micro a cessé de répondre.");
    b.capture.blocs = {kBloc};
    ASSERT_TRUE(b.magneto.Enregistre());
    b.magneto.Recueille();
    EXPECT_FALSE(b.magneto.enregistrement());
    EXPECT_FALSE(b.capture.enCours);
    EXPECT_DOUBLE_EQ(b.magneto.duree(), 0.5);
    EXPECT_EQ(b.messages.textes().last(), QStringLiteral("Le micro a cessé de répondre."));
}

TEST(Magnetophone, AFailedWriteIsReportedAndLeavesNothing)
{
    // A small 32k disk is mounted for this test. Where this machine cannot mount it, the test is
    // skipped with the reason the disk gives.
    test::PetitDisque disque(QStringLiteral("size=32k"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    QDir().mkpath(disque.chemin(QStringLiteral("Les animaux")));
    test::FakeMessages messages;
    test::FakeCapture capture;
    test::FakeSons sons;
    test::Dossier ecoute;
    // The exercises root is the small disk itself, so the write of the sound file lands on it.
    Magnetophone m(disque.chemin(), ecoute.chemin(), {messages, capture, sons});
    m.Active();
    m.dossier = QStringLiteral("Les animaux");
    m.reponse = QStringLiteral("chat");
    // 40000 samples of two bytes each make 80 kB, more than the 32k disk can hold, so the write
    // must fail.
    capture.blocs = {QList<qint16>(40000, 5)};  // 80 kB
    ASSERT_TRUE(m.Enregistre());
    m.Arrete();
    EXPECT_FALSE(m.Garde());
    // Only the first 48 characters are compared. The rest of the message is not fixed by this
    // test.
    EXPECT_EQ(messages.textes().value(0).left(48), QStringLiteral("Le son « chat.wav » n'a pas pu être enregistré d"));
    // Hidden files are listed too: after the failed write, no partial or temporary file is left in
    // the folder.
    EXPECT_TRUE(QDir(disque.chemin(QStringLiteral("Les animaux"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(m.aUnSon());  // kept, for another try
}
