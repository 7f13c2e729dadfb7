// The WAV writer of Quillhear's recorder and word lists: the header a player
// reads, and writes that never leave half a file or replace one unasked.

#include "base/fichierwav.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quill;

namespace {

fichierwav::Son rampe(int n, int frequence = 22050)
{
    fichierwav::Son s;
    s.frequence = frequence;
    for (int i = 0; i < n; ++i)
        s.echantillons << qint16(i * 7 - 30000);
    return s;
}

}  // namespace

TEST(FichierWav, HeaderAndSamplesReadBack)
{
    const fichierwav::Son son = rampe(1000, 16000);
    const QByteArray o = fichierwav::encode(son);
    ASSERT_EQ(o.size(), 44 + 2000);
    EXPECT_EQ(o.left(4), "RIFF");
    EXPECT_EQ(o.mid(8, 8), "WAVEfmt ");
    const auto e = fichierwav::litEntete(o);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->format, 1);
    EXPECT_EQ(e->canaux, 1);
    EXPECT_EQ(e->frequence, 16000);
    EXPECT_EQ(e->bitsParEchantillon, 16);
    EXPECT_EQ(e->octetsDonnees, 2000);
    EXPECT_EQ(fichierwav::decode(o), son);
    // A broken file is refused, not read as noise.
    EXPECT_FALSE(fichierwav::decode(o.left(20)));
    EXPECT_FALSE(fichierwav::decode(QByteArray("RIFF....WAVEdata")));
}

TEST(FichierWav, NewFileNeverReplacesOne)
{
    test::Dossier d;
    const QString chemin = d.chemin(QStringLiteral("chat.wav"));
    ASSERT_TRUE(fichierwav::creeNouveau(chemin, rampe(10)));
    EXPECT_EQ(fichierwav::decode(d.lit(QStringLiteral("chat.wav"))), rampe(10));
    // Readable by the other sessions of the classroom, not private as a temporary file.
    EXPECT_TRUE(QFile::permissions(chemin).testFlag(QFileDevice::ReadOther));
    // The name is taken: the old sound stays, and no temporary file is left.
    EXPECT_FALSE(fichierwav::creeNouveau(chemin, rampe(50)));
    EXPECT_EQ(fichierwav::decode(d.lit(QStringLiteral("chat.wav"))), rampe(10));
    EXPECT_EQ(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chat.wav")});
    // Replacing is asked for explicitly.
    ASSERT_TRUE(fichierwav::remplace(chemin, rampe(50)));
    EXPECT_EQ(fichierwav::decode(d.lit(QStringLiteral("chat.wav"))), rampe(50));
}

TEST(FichierWav, FullDiskAndReadOnlyFolderLeaveNothingHalfWritten)
{
    test::PetitDisque disque(QStringLiteral("size=64k"));
    if (!disque.monte())
        GTEST_SKIP() << disque.raison().toStdString();
    ASSERT_TRUE(fichierwav::creeNouveau(disque.chemin(QStringLiteral("ancien.wav")), rampe(100)));
    const fichierwav::Son gros = rampe(100000);  // 200 kB: more than the disk holds
    EXPECT_FALSE(fichierwav::creeNouveau(disque.chemin(QStringLiteral("nouveau.wav")), gros));
    EXPECT_FALSE(fichierwav::remplace(disque.chemin(QStringLiteral("ancien.wav")), gros));
    EXPECT_EQ(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ancien.wav")});
    QFile f(disque.chemin(QStringLiteral("ancien.wav")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichierwav::decode(f.readAll()), rampe(100));

    ASSERT_TRUE(disque.lectureSeule());
    EXPECT_FALSE(fichierwav::creeNouveau(disque.chemin(QStringLiteral("autre.wav")), rampe(10)));
}
