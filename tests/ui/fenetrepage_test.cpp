// A help page shown by the program where no browser is installed.

#include "base/cp1252.h"
#include "support/fixtures.h"
#include "ui/fenetrepage.h"
#include "ui/plateformeqt.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace quill;

namespace {

QByteArray page(const QString &titre, const QString &corps)
{
    return cp1252::encode(QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"windows-1252\"><title>")
                          + titre + QStringLiteral("</title></head><body>") + corps + QStringLiteral("</body></html>"));
}

}  // namespace

// The classroom's Windows-1252 page reads right, and its link to the page of
// personal data, above it, is followed with the keyboard.
TEST(FenetrePage, PageDeLaClasseEtSesLiens)
{
    test::Dossier d;
    const QString index = d.ecrit(QStringLiteral("_Aide/quillthink/index.htm"),
                                  page(QStringLiteral("Quillthink - Aide"),
                                       QStringLiteral("<h1>L'écran d'accueil</h1><p><a href=\"../donnees.htm\">Données "
                                                      "personnelles</a></p>")));
    d.ecrit(QStringLiteral("_Aide/donnees.htm"),
            page(QStringLiteral("Données personnelles des élèves"), QStringLiteral("<p>Où sont les données</p>")));
    auto *f = new FenetrePage;
    ASSERT_TRUE(f->charge(index));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quillthink - Aide"));
    EXPECT_TRUE(f->texte->toPlainText().contains(QStringLiteral("L'écran d'accueil")));

    f->texte->setFocus();
    QTest::keyClick(f->texte, Qt::Key_Tab);
    QTest::keyClick(f->texte, Qt::Key_Return);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Données personnelles des élèves"));
    EXPECT_TRUE(f->texte->toPlainText().contains(QStringLiteral("Où sont les données")));
    EXPECT_FALSE(f->charge(d.chemin(QStringLiteral("absente.htm"))));
    EXPECT_TRUE(f->texte->toPlainText().startsWith(QStringLiteral("La page ")));
    f->close();  // deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// No browser on the computer: the help button's page opens in the program.
TEST(FenetrePage, SansNavigateurLaPageSOuvreDansLeProgramme)
{
    test::Dossier d;
    const QString aide = d.ecrit(QStringLiteral("aide.htm"), page(QStringLiteral("Aide"), QStringLiteral("<p>x</p>")));
    const QByteArray chemin = qgetenv("PATH");
    qputenv("PATH", d.chemin().toLocal8Bit());  // no xdg-open, no browser
    EXPECT_FALSE(NavigateurDisponible());
    BureauQt().ouvre(aide);
    qputenv("PATH", chemin);
    FenetrePage *ouverte = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<FenetrePage *>(w); p && p->isVisible())
            ouverte = p;
    ASSERT_NE(ouverte, nullptr);
    EXPECT_EQ(ouverte->fichier(), aide);
    ouverte->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
