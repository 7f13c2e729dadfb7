// The report printed through QPrinter into a PDF file, read back with
// pdftotext (poppler-utils).

#include "modeles/bilans.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"
#include "ui/dialoguesqt.h"

#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {

QString texteDuPdf(const QString &pdf)
{
    QProcess p;
    // With -layout, text in columns stays on one line, and "-" sends the text to standard output.
    // pages end with form feeds, which the page count below relies on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A process that cannot start also fails waitForFinished. The empty result then makes the
    // contains checks fail.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ImpressionBilan, PrintsTheBufferIntoAPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    test::Dossier dossier;
    const QString pdf = dossier.chemin(QStringLiteral("bilan.pdf"));
    ImprimanteQt imprimante;
    // With an output file name already set on the printer, the printout goes into this PDF.
    imprimante.printer().setOutputFileName(pdf);

    // A heading, a blank line and then 150 item lines: enough for at least two pages.
    QStringList tampon{QStringLiteral("Bilan détaillé de : Léa"), QString()};
    for (int i = 1; i <= 150; ++i)
        tampon << QStringLiteral("Item réussi numéro %1 en 4 s.").arg(i);
    // LignesImprimees turns the raw buffer into the printed lines. That adds the leading blank
    // lines and the tab before each line that the position checks below measure.
    ASSERT_TRUE(imprimante.ImprimeLignes(Bilans::LignesImprimees(tampon)));

    const QString texte = texteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("Bilan détaillé de : Léa"))) << texte.left(300).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Item réussi numéro 150 en 4 s.")));
    // Three empty lines at the top of the first page, then a tab before each
    // line: the first word stands about four lines down and eight characters
    // in (the page margin is about 10 points, a line about 11).
    QProcess boites;
    // -bbox writes an HTML list of words with their boxes in points. -f 1 -l 1 limits it to the
    // first page, so "Bilan" can only match the heading.
    boites.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(boites.waitForFinished(30000));
    const QRegularExpression mot(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Bilan</word>"));
    const QRegularExpressionMatch m = mot.match(QString::fromUtf8(boites.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    // Rough arithmetic: a margin of about 10 points plus about four 11-point lines is about 54,
    // which sits inside the 40 to 60 window for yMin.
    EXPECT_GT(m.captured(1).toDouble(), 50.0);
    EXPECT_GT(m.captured(2).toDouble(), 40.0);
    EXPECT_LT(m.captured(2).toDouble(), 60.0);
    // 150 lines do not fit on one page.
    EXPECT_GE(texte.count(u'\f'), 2);
}

TEST(ImpressionBilan, ThroughThePrintDialog)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    test::Dossier dossier;
    dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_Pwd.txt"), {QString()});
    dossier.ecritLignes(QStringLiteral("_Bilans/CM1/Léa_QTK_Exos.txt"),
                        {QStringLiteral("09/03/2026 | Terminé    |   14 /  15 | animaux")});
    EtatSession etat;
    etat.RepertoireBilans = dossier.chemin(QStringLiteral("_Bilans/"));
    etat.RepertoireGroupe = etat.RepertoireBilans + QStringLiteral("CM1/");
    etat.Utilisateur = QStringLiteral("Léa");
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeFenetreParametrage parametrage;
    ImprimanteQt imprimante;
    const QString pdf = dossier.chemin(QStringLiteral("dialogue.pdf"));
    imprimante.printer().setOutputFileName(pdf);
    Bilans bilans(etat, Programme::quillthink(), dossier.chemin(), {messages, bureau, imprimante, parametrage});
    bilans.Active({QStringLiteral("CM1"), QStringLiteral("Léa")});

    bool accepte = false;
    // The zero-delay timer fires once the print dialog's own event loop runs, which is the moment
    // it becomes the active modal widget.
    QTimer::singleShot(0, qApp, [&] {
        auto *dialogue = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        // Inside the lambda, ASSERT_NE returns only from the lambda. That is why the accepte flag
        // is checked again after Imprime returns.
        ASSERT_NE(dialogue, nullptr);
        accepte = true;
        dialogue->accept();
    });
    // An empty argument to Imprime leads through the print dialog. The dialog keeps the preset
    // output file, so accepting it writes the PDF.
    bilans.Imprime(QString());
    ASSERT_TRUE(accepte);
    EXPECT_EQ(imprimante.printer().copyCount(), 1);
    const QString texte = texteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("Bilan exercices de : Léa"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Terminé")));
    // No message means the dialog's acceptance led to a printout without any error reported.
    EXPECT_TRUE(messages.recus.isEmpty());
}

TEST(ImpressionBilan, QuillhearPrintsAFormattedDocument)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    test::Dossier dossier;
    ImprimanteQt imprimante;
    const QString pdf = dossier.chemin(QStringLiteral("document.pdf"));
    imprimante.printer().setOutputFileName(pdf);
    // The lines are laid out as a document. The item line is checked word for word, bar included.
    ASSERT_TRUE(imprimante.ImprimeDocument(
        {QStringLiteral("Items réussis de : Hugo"), QString(), QStringLiteral("cheval|3")}));
    const QString texte = texteDuPdf(pdf);
    EXPECT_TRUE(texte.contains(QStringLiteral("Items réussis de : Hugo")));
    // The line comes out as "cheval|3", with no spaces added around the bar.
    EXPECT_TRUE(texte.contains(QStringLiteral("cheval|3")));
}
