// Quillthink's help window: the teacher's rich text or picture beside the
// exercise, and the clipboard emptied whichever way the window closes.
#include "quillthink/fenetreaide.h"

#include "support/fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

TEST(TformAide, RichTextOfASeriesThenPictureAndClipboardEmptied)
{
    test::Dossier d;
    EtatSession etat;
    // One help file serves the numbered series "verbes-1", "verbes-2" ...
    d.ecrit(QStringLiteral("verbes.rtf"), test::donneesDeTest(QStringLiteral("exercices/wordpad.rtf")));
    etat.FichierExercice = d.ecrit(QStringLiteral("verbes-2.txt"), "a|b\r\n");

    TformAide f(etat);
    EXPECT_EQ(f.size(), QSize(611, 335));
    QGuiApplication::clipboard()->setText(QStringLiteral("réponse copiée"));
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(f.eAide->isHidden());
        EXPECT_TRUE(f.ImageAide->isHidden());
        EXPECT_FALSE(f.eAide->toPlainText().trimmed().isEmpty());
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    f.exec();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    QImage image(1200, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(d.chemin(QStringLiteral("verbes-2.jpg")), "JPEG");
    QFile::remove(d.chemin(QStringLiteral("verbes.rtf")));
    QGuiApplication::clipboard()->setText(QStringLiteral("encore"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(f.eAide->isHidden());
        EXPECT_FALSE(f.ImageAide->isHidden());
        // Scaled down into 609 x 297 with its proportions.
        EXPECT_EQ(f.ImageAide->pixmap().size(), QSize(609, 152));
        f.close();  // the close box
    });
    f.exec();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(TformAide, PlainTextHelpAndNothingFound)
{
    test::Dossier d;
    EtatSession etat;
    d.ecrit(QStringLiteral("accords.rtf"), "Accorde le verbe avec son sujet.\r\n\r\nExemple : ils chantent.\r\n");
    etat.FichierExercice = d.ecrit(QStringLiteral("accords.txt"), "a|b\r\n");
    TformAide f(etat);
    f.show();
    const QString texte = f.eAide->toPlainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Accorde le verbe avec son sujet.\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("\nExemple : ils chantent."))) << texte.toStdString();
    f.hide();

    QFile::remove(d.chemin(QStringLiteral("accords.rtf")));
    f.show();
    EXPECT_FALSE(f.eAide->isHidden());
    EXPECT_TRUE(f.eAide->toPlainText().isEmpty());
    f.hide();
}
