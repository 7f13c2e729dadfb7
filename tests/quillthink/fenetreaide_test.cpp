// Quillthink's help window: the teacher's rich text or picture beside the
// exercise, and the clipboard emptied whichever way the window closes.
#include "quillthink/fenetreaide.h"

#include "exercices/rtf.h"

#include "support/fixtures.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

TEST(TformAide, RichTextOfASeriesThenPictureAndClipboardEmptied)
{
    // The scratch folder holds both the exercise and its help, so the help is looked up beside the
    // exercise file.
    test::Dossier d;
    EtatSession etat;
    // One help file serves the numbered series "verbes-1", "verbes-2" ...
    d.ecrit(QStringLiteral("verbes.rtf"), test::donneesDeTest(QStringLiteral("exercices/wordpad.rtf")));
    // The exercise's own name ends in "-2", while the help written above has the series name, so
    // the lookup must fall back from "verbes-2" to "verbes".
    etat.FichierExercice = d.ecrit(QStringLiteral("verbes-2.txt"), "a|b\r\n");

    TformAide f(etat);
    EXPECT_EQ(f.size(), QSize(611, 335));
    QGuiApplication::clipboard()->setText(QStringLiteral("réponse copiée"));
    // A zero-delay timer runs only once exec() below has started its event loop, so these checks
    // see the window while it is open, and the click then ends exec().
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(f.eAide->isHidden());
        EXPECT_TRUE(f.ImageAide->isHidden());
        EXPECT_FALSE(f.eAide->toPlainText().trimmed().isEmpty());
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    f.exec();
    // The first way out is the Quit button, and it empties the clipboard.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // Scaling 1200 x 300 into 609 x 297 is bound by the width: 609 / 1200 gives a height of
    // 152.25, kept as 152.
    QImage image(1200, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(d.chemin(QStringLiteral("verbes-2.jpg")), "JPEG");
    // Without the rich text, the picture named after the exercise itself is what the window shows.
    QFile::remove(d.chemin(QStringLiteral("verbes.rtf")));
    QGuiApplication::clipboard()->setText(QStringLiteral("encore"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(f.eAide->isHidden());
        EXPECT_FALSE(f.ImageAide->isHidden());
        // Scaled down into 609 x 297 with its proportions.
        EXPECT_EQ(f.ImageAide->pixmap().size(), QSize(609, 152));
        f.close();  // the close box
    });
    // The same window is opened again, so its contents are read anew each time it is shown, not
    // only when it is built.
    f.exec();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(TformAide, PlainTextHelpAndNothingFound)
{
    test::Dossier d;
    EtatSession etat;
    // The file has no RTF header, so it is shown as plain text, and its CRLF line ends come out as
    // "\n" paragraph breaks.
    d.ecrit(QStringLiteral("accords.rtf"), "Accorde le verbe avec son sujet.\r\n\r\nExemple : ils chantent.\r\n");
    etat.FichierExercice = d.ecrit(QStringLiteral("accords.txt"), "a|b\r\n");
    TformAide f(etat);
    f.show();
    const QString texte = f.eAide->toPlainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Accorde le verbe avec son sujet.\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("\nExemple : ils chantent."))) << texte.toStdString();
    f.hide();

    QFile::remove(d.chemin(QStringLiteral("accords.rtf")));
    // Once the help file is gone, showing the window again leaves the text area visible but empty,
    // and no picture takes its place.
    f.show();
    EXPECT_FALSE(f.eAide->isHidden());
    EXPECT_TRUE(f.eAide->toPlainText().isEmpty());
    f.hide();
}

TEST(TformAide, ConjugationTableKeepsItsColumns)
{
    // The sample's table has its own tab stops, at 2 and 4 inches: each
    // column starts at the same place on every line, the heading's too.
    test::Dossier d;
    EtatSession etat;
    QFile rtf(QStringLiteral(QUILL_TEST_DATA "/../../sample/classe/_Exercices_QTK/Conjugaison/Le présent.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    d.ecrit(QStringLiteral("Le présent.rtf"), rtf.readAll());
    etat.FichierExercice = d.ecrit(QStringLiteral("Le présent.txt"), "a|b\r\n");
    TformAide f(etat);
    f.Prepare();
    QTextDocument *doc = f.eAide->document();
    // A wide page keeps every block on a single line, so lineAt(0) holds every column.
    doc->setTextWidth(2000);  // one line each
    // Returns the x position of each character that follows a tab, which is where each column
    // after the first begins.
    const auto colonnes = [doc](int bloc) {
        QList<qreal> x;
        const QTextBlock b = doc->findBlockByNumber(bloc);
        const QString texte = b.text();
        for (qsizetype i = 1; i < texte.size(); ++i)
            if (texte.at(i - 1) == u'\t' && texte.at(i) != u'\t')
                x << b.layout()->lineAt(0).cursorToX(int(i));
        return x;
    };
    const QList<qreal> premiere = colonnes(2);  // "je suis", "j'ai", "je chante"
    ASSERT_EQ(premiere.size(), 2);
    // With no default tab width given, stops fall every half inch, which is half the logical DPI
    // in pixels.
    EXPECT_DOUBLE_EQ(doc->defaultTextOption().tabStopDistance(), f.eAide->logicalDpiX() / 2.0);
    EXPECT_DOUBLE_EQ(premiere.at(0), 2 * f.eAide->logicalDpiX());
    // Blocks 1 and 3 to 7 must have their columns at the same x positions as block 2.
    for (int bloc : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(colonnes(bloc), premiere) << doc->findBlockByNumber(bloc).text().toStdString();
    if (const QString sortie = qEnvironmentVariable("QUILL_CAPTURES"); !sortie.isEmpty()) {
        f.show();
        EXPECT_TRUE(f.grab().save(sortie + QStringLiteral("/quillthink-aide.png")));
    }
}

TEST(TformAide, ParagraphTabStopsReachTheBlocks)
{
    test::Dossier d;
    EtatSession etat;
    // \deftab1440 is one inch in twips, and it sets the document-wide stop. \tqr applies only to
    // the \tx that follows it, so 3000 is a right tab and 4500 a left tab, both on the second
    // paragraph only.
    d.ecrit(QStringLiteral("tabs.rtf"), R"({\rtf1\deftab1440 a\tab b\par\pard\tqr\tx3000\tx4500 c\tab d\par})");
    etat.FichierExercice = d.ecrit(QStringLiteral("tabs.txt"), "a|b\r\n");
    TformAide f(etat);
    f.Prepare();
    QTextDocument *doc = f.eAide->document();
    const qreal dpi = f.eAide->logicalDpiX();
    EXPECT_DOUBLE_EQ(doc->defaultTextOption().tabStopDistance(), dpi);
    EXPECT_TRUE(doc->findBlockByNumber(0).blockFormat().tabPositions().isEmpty());
    const QList<QTextOption::Tab> taquets = doc->findBlockByNumber(1).blockFormat().tabPositions();
    ASSERT_EQ(taquets.size(), 2);
    // Twips become pixels as twips x dpi / 1440. At 96 dpi, 3000 twips is 200 px and 4500 twips is
    // 300 px.
    EXPECT_EQ(taquets.at(0), QTextOption::Tab(3000 * dpi / 1440, QTextOption::RightTab));
    EXPECT_EQ(taquets.at(1), QTextOption::Tab(4500 * dpi / 1440, QTextOption::LeftTab));
}

TEST(TformAide, HugeHelpDocumentsOpenCutOrAreRefused)
{
    // A megabyte of paragraph marks once held the window 8.7 s in 739 MB: it
    // opens with its beginning and a note; beyond the 16 MB a file of the
    // classroom may weigh, it is refused with the reason, before being read.
    test::Dossier d;
    EtatSession etat;
    etat.FichierExercice = d.ecrit(QStringLiteral("long.txt"), "a|b\r\n");
    QByteArray marques = "{\\rtf1 D\\'e9but";
    // Appending 5-byte "\par " marks until the file reaches 1 MiB gives about 210,000 empty
    // paragraphs.
    while (marques.size() < 1024 * 1024)
        marques += "\\par ";
    d.ecrit(QStringLiteral("long.rtf"), marques + "}");
    TformAide f(etat);
    f.Prepare();
    QTextDocument *doc = f.eAide->document();
    // The extra block allowed beyond kParagraphesMax is the note placed first.
    EXPECT_LE(doc->blockCount(), rtf::kParagraphesMax + 1);
    EXPECT_EQ(doc->firstBlock().text(), QStringLiteral("Ce document d'aide est trop long : seul son début est affiché."));
    EXPECT_EQ(doc->findBlockByNumber(1).text(), QStringLiteral("Début"));
    if (const QString sortie = qEnvironmentVariable("QUILL_CAPTURES"); !sortie.isEmpty()) {
        f.show();
        EXPECT_TRUE(f.grab().save(sortie + QStringLiteral("/quillthink-aide-trop-longue.png")));
        f.hide();
    }

    QFile enorme(d.chemin(QStringLiteral("long.rtf")));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly | QIODevice::Append));
    // Growing the file to 20 MiB takes it past the 16 MB limit, so Prepare refuses it from its
    // size alone.
    ASSERT_TRUE(enorme.resize(20 * 1024 * 1024));
    enorme.close();
    f.Prepare();
    EXPECT_TRUE(f.eAide->toPlainText().contains(QStringLiteral("est trop gros pour être lu (plus de 16 Mo)")))
        << f.eAide->toPlainText().toStdString();
    EXPECT_FALSE(f.eAide->isHidden());

    // A picture that cannot be shown says so.
    QFile::remove(d.chemin(QStringLiteral("long.rtf")));
    // With the rich text removed, a .jpg holding no image data is found by the exercise's name,
    // and its loading fails.
    d.ecrit(QStringLiteral("long.jpg"), "pas une image");
    f.Prepare();
    EXPECT_TRUE(f.eAide->toPlainText().startsWith(QStringLiteral("L'image d'aide "))) << f.eAide->toPlainText().toStdString();
    EXPECT_TRUE(f.ImageAide->isHidden());
}
