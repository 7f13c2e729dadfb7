// The media player of the exercise windows on the real Qt player and its
// gstreamer backend: a WAV and an MP3 played to their end, a new sound
// replacing the one under way, and a file that is not a sound reported.
// Where the machine has no sound device the backend plays into a sink that
// discards the sound, at the pace of the sound. Then on a real sound server,
// recorded back: every sound played and played again is heard.
#include "exercices/exercicequillhear.h"
#include "ui/plateformeqt.h"

#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/serveurson.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

using namespace quill;
using namespace quill::test;

namespace {

// Long enough for any of these sounds to end on a loaded machine; a broken
// backend fails here instead of hanging the test.
constexpr int kAttenteMaxi = 20000;

// A sine made by sox: `secondes` long.
QString sonWav(const Dossier &d, const QString &nom, double secondes)
{
    const QString fichier = d.chemin(nom);
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                                      QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                      QStringLiteral("16"), fichier, QStringLiteral("synth"),
                                      QString::number(secondes), QStringLiteral("sine"), QStringLiteral("440")});
    if (!sox.waitForFinished(20000) || sox.exitCode() != 0)
        return {};
    return fichier;
}

// An MPEG-1 layer III stream of `trames` silent frames (128 kbit/s, 44.1 kHz,
// 26 ms each): a frame header, side information and main data all zero, the
// smallest MP3 that any decoder plays.
QString sonMp3(const Dossier &d, const QString &nom, int trames)
{
    QByteArray trame(417, '\0');
    trame[0] = char(0xFF);
    trame[1] = char(0xFB);  // MPEG-1, layer III, no CRC
    trame[2] = char(0x90);  // 128 kbit/s, 44.1 kHz, no padding
    trame[3] = char(0xC0);  // mono
    return d.ecrit(nom, trame.repeated(trames));
}

struct Lecture {
    FakeMessages messages;
    SonsQt sons;
    QList<QMediaPlayer::MediaStatus> etats;
    QStringList finis;  // the sources played to their end

    Lecture() { sons.signaleIllisibles(messages); }

    // The module's player, once a sound has been played.
    const QMediaPlayer *lecteur() const { return qobject_cast<const QMediaPlayer *>(sons.lecteur()); }

    // Plays the file and follows the player from then on.
    void joue(const QString &fichier)
    {
        const bool nouveau = sons.lecteur() == nullptr;
        sons.joue(fichier);
        if (nouveau && sons.lecteur()) {
            const QMediaPlayer *lecteur = this->lecteur();
            QObject::connect(lecteur, &QMediaPlayer::mediaStatusChanged, lecteur,
                             [this, lecteur](QMediaPlayer::MediaStatus etat) {
                                 etats << etat;
                                 // An end at position 0 is a load that started
                                 // empty, which the player plays again.
                                 if (etat == QMediaPlayer::EndOfMedia && lecteur->position() > 0)
                                     finis << lecteur->source().toLocalFile();
                             });
        }
    }

    bool finJusqua(int nombre) { return QTest::qWaitFor([&] { return finis.size() >= nombre; }, kAttenteMaxi); }
};

class SonsQtReels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the programs start: the gstreamer backend (Qt's ffmpeg backend
        // does not survive a machine without sound device).
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
            GTEST_SKIP() << "sox is not installed (scripts/install-deps.sh installs it)";
    }
    Dossier d;
};

}  // namespace

TEST_F(SonsQtReels, AWavAndAnMp3ArePlayedToTheirEnd)
{
    const QString wav = sonWav(d, "chat.wav", 0.4);
    ASSERT_FALSE(wav.isEmpty());
    const QString mp3 = sonMp3(d, "chien.mp3", 20);
    Lecture l;
    l.joue(wav);
    ASSERT_NE(l.lecteur(), nullptr);
    ASSERT_TRUE(l.finJusqua(1)) << "no end of the WAV; statuses seen: " << l.etats.size()
                                << ", error: " << l.lecteur()->errorString().toStdString();
    l.joue(mp3);
    ASSERT_TRUE(l.finJusqua(2)) << "no end of the MP3; error: " << l.lecteur()->errorString().toStdString();
    EXPECT_EQ(l.finis, (QStringList{wav, mp3}));
    EXPECT_EQ(l.lecteur()->error(), QMediaPlayer::NoError);
    EXPECT_TRUE(l.messages.recus.isEmpty()) << l.messages.textes().join('\n').toStdString();
}

TEST_F(SonsQtReels, ANewSoundReplacesTheOneUnderWay)
{
    const QString long_ = sonWav(d, "long.wav", 30);
    const QString court = sonWav(d, "court.wav", 0.3);
    ASSERT_FALSE(long_.isEmpty());
    ASSERT_FALSE(court.isEmpty());
    Lecture l;
    l.joue(long_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.lecteur()->playbackState() == QMediaPlayer::PlayingState
                                              && l.lecteur()->position() > 0; },
                                kAttenteMaxi));
    l.joue(court);
    // The long sound would need 30 s: only the short one ends.
    ASSERT_TRUE(l.finJusqua(1));
    EXPECT_EQ(l.finis, QStringList{court});
    l.sons.arrete();
    EXPECT_EQ(l.lecteur()->playbackState(), QMediaPlayer::StoppedState);
}

TEST_F(SonsQtReels, AFileThatIsNotASoundIsReportedAndTheNextSoundPlays)
{
    const QString faux = d.ecrit("pas_un_son.wav", QByteArray("Ceci n'est pas un son.\r\n").repeated(50));
    const QString wav = sonWav(d, "chat.wav", 0.3);
    ASSERT_FALSE(wav.isEmpty());
    Lecture l;
    l.joue(faux);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.messages.recus.isEmpty(); }, kAttenteMaxi))
        << "no message; player error: " << l.lecteur()->errorString().toStdString();
    ASSERT_EQ(l.messages.recus.size(), 1);
    EXPECT_EQ(l.messages.recus.first().icone, Messages::Icone::Erreur);
    EXPECT_EQ(l.messages.recus.first().texte, MessageSonIllisible(faux));

    l.joue(wav);
    ASSERT_TRUE(l.finJusqua(1));
    EXPECT_EQ(l.finis, QStringList{wav});
    EXPECT_EQ(l.messages.recus.size(), 1);
}

// Said to come next, a file that is not a sound is not ready and says
// nothing; played, it is reported once, as any other.
TEST_F(SonsQtReels, AnUnreadableSoundAnnouncedAheadIsReportedWhenPlayed)
{
    const QString faux = d.ecrit("pas_un_son.wav", QByteArray("Ceci n'est pas un son.\r\n").repeated(50));
    Lecture l;
    l.sons.prepare(faux);
    QTest::qWait(300);
    EXPECT_FALSE(l.sons.pret(faux));
    EXPECT_TRUE(l.messages.recus.isEmpty());
    l.joue(faux);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.messages.recus.isEmpty(); }, kAttenteMaxi));
    QTest::qWait(200);
    ASSERT_EQ(l.messages.recus.size(), 1);
    EXPECT_EQ(l.messages.recus.first().texte, MessageSonIllisible(faux));
}

TEST_F(SonsQtReels, AMissingFileIsSkippedWithoutAWord)
{
    Lecture l;
    l.joue(d.chemin("absent.wav"));
    QTest::qWait(200);
    EXPECT_EQ(l.sons.lecteur(), nullptr);
    EXPECT_TRUE(l.messages.recus.isEmpty());
}

namespace {

// The player on a sound server of the test's own, its sink recorded back.
class SonsQtServeur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        QString raison;
        serveur = ServeurSon::demarre(&raison);
        if (!serveur)
            GTEST_SKIP() << raison.toStdString();
    }
    ServeurSon *serveur = nullptr;
    Dossier d;
};

// A pupil listens to an item again and again, and to the next one: each
// click, after the sound has ended or while it still sounds, is heard, with
// its own pitch; what was not heard is returned. With `annonce`, each new
// sound is said to come next before its first click, as Quillhear's engine
// does when it draws an item, and waited for until it is ready.
QStringList cinquanteEcoutes(const ServeurSon &serveur, const Dossier &d, bool annonce, bool *direct)
{
    constexpr double kDuree = 0.15;
    const QString la = ecritTon(d.chemin("la.wav"), 440, kDuree);
    const QString mi = ecritTon(d.chemin("mi.wav"), 660, kDuree);
    if (la.isEmpty() || mi.isEmpty())
        return {QStringLiteral("the tones cannot be written")};
    EcouteSon ecoute(serveur);
    if (!ecoute.prete())
        return {QStringLiteral("nothing recorded from the null sink's monitor")};
    constexpr int kFreq = EcouteSon::kFrequence;

    FakeMessages messages;
    SonsQt sons;
    sons.signaleIllisibles(messages);
    QStringList manques;
    for (int i = 0; i < 50 && manques.size() < 3; ++i) {
        // Runs of the same sound: la six times, then mi four times.
        const bool aigu = i % 10 >= 6;
        const QString &son = aigu ? mi : la;
        if (annonce && (i % 10 == 0 || i % 10 == 6)) {
            sons.prepare(son);
            if (!attendsEnBoucle([&] { return sons.pret(son); }, 10000))
                manques << QStringLiteral("play %1: %2 not ready").arg(i + 1).arg(QFileInfo(son).fileName());
        }
        qsizetype debut = ecoute.echantillons().size();
        sons.joue(son);
        if (i % 8 == 7) {
            // Clicked again while the sound is under way: it stops, and
            // starts over once loaded again.
            const bool commence = attendsEnBoucle(
                [&] { return entendu(ecoute.echantillons(), kFreq, debut).secondes >= 0.02; }, 3000);
            if (!commence)
                manques << QStringLiteral("play %1: not heard before it was clicked again").arg(i + 1);
            sons.joue(son);
            (void)attendsEnBoucle(
                [&] {
                    const QList<qint16> &e = ecoute.echantillons();
                    return entendu(e, kFreq, e.size() - kFreq / 50).secondes == 0;
                },
                2000);
            debut = ecoute.echantillons().size();
        }
        // Heard, followed by a moment of silence, and the player done. Not
        // always whole: Qt pauses the pipeline as soon as GStreamer reports
        // the end, which cuts the last 20 ms or so of a sound, and a loaded
        // machine drops more; what fails is a sound not heard at all.
        const bool fini = attendsEnBoucle(
            [&] {
                const QList<qint16> &e = ecoute.echantillons();
                const auto *lecteur = qobject_cast<const QMediaPlayer *>(sons.lecteur());
                return entendu(e, kFreq, debut).secondes >= 0.25 * kDuree
                       && entendu(e, kFreq, e.size() - kFreq / 25).secondes == 0
                       && (annonce || (lecteur && lecteur->playbackState() == QMediaPlayer::StoppedState));
            },
            4000);
        const Entendu e = entendu(ecoute.echantillons(), kFreq, debut);
        const double attendu = aigu ? 660 : 440;
        if (!fini || std::abs(e.hertz - attendu) > attendu * 0.06)
            manques << QStringLiteral("play %1 (%2): %3 s heard at %4 Hz")
                           .arg(i + 1)
                           .arg(QFileInfo(son).fileName())
                           .arg(e.secondes)
                           .arg(e.hertz);
    }
    manques << messages.textes();
    // Every sound said ahead was played from memory, never by the media player.
    if (direct)
        *direct = sons.lecteur() == nullptr;
    return manques;
}

}  // namespace

// Each of these used to go wrong: the same sound played again after its end
// stayed silent from the first or second replay on, the player "playing" for
// good; and about one new sound in a hundred ended at once, unheard.
TEST_F(SonsQtServeur, FiftyPlaysAndReplaysAreEachHeard)
{
    const QStringList manques = cinquanteEcoutes(*serveur, d, false, nullptr);
    EXPECT_TRUE(manques.isEmpty()) << manques.join('\n').toStdString();
}

// Quillhear's items, said to come next: the same clicks, each heard from the
// sound decoded ahead.
TEST_F(SonsQtServeur, FiftyPlaysOfSoundsAnnouncedAheadAreEachHeard)
{
    bool direct = false;
    const QStringList manques = cinquanteEcoutes(*serveur, d, true, &direct);
    EXPECT_TRUE(manques.isEmpty()) << manques.join('\n').toStdString();
    EXPECT_TRUE(direct);
}
