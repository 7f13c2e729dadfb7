// Pictures of Quillhear's recorder and "Créer une dictée" for the
// documentation, opened from the report window on the sample classroom:
//   QUILL_CAPTURES=docs QUILL_CLASSE=build/classe build/tests/test_ui --gtest_filter=CapturesSons.*
// Skipped in ordinary runs.
#include "ui/fenetrebilans.h"
#include "ui/fenetredictee.h"
#include "ui/fenetremagneto.h"

#include "classe/configuration.h"
#include "support/fakes.h"
#include "support/modales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quill;

// Opens the recorder and the dictation dialog from the teacher's report window, fills each as a
// teacher would, saves a picture of each, and checks that both were captured.
TEST(CapturesSons, MagnetoEtDictee)
{
    const QString sortie = qEnvironmentVariable("QUILL_CAPTURES");
    const QString classe = qEnvironmentVariable("QUILL_CLASSE");
    if (sortie.isEmpty() || classe.isEmpty())
        GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
    // Both paths are made absolute now, because LitConfiguration changes the current folder.
    const QString images = QDir(sortie).absolutePath();
    const QString dossier = QDir(classe).absolutePath() + u'/';
    const QString courantAvant = QDir::currentPath();
    test::FakeMessages messages;
    EtatSession etat;
    etat.FichierIni = dossier + Programme::quillhear().fichierIni();
    ASSERT_TRUE(LitConfiguration(etat, Programme::quillhear(), dossier, messages));
    etat.ModeEnseignant = true;

    // The report window with the desktop's own services, as the program makes it.
    TfBilans bilans(etat, Programme::quillhear(), dossier,
                    [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; });
    bilans.FormActivate();
    bilans.show();
    QTest::qWait(50);

    // Counts the dialogs captured; it stays below 2 if a click opened neither dialog.
    int vues = 0;
    // The callback is handed each modal window and tells the two dialogs apart by their type; any
    // other window is left alone.
    test::SurChaqueModale surModale([&](QWidget *w) {
        auto saisit = [](QWidget *champ, const QString &texte) {
            champ->setFocus();
            QTest::keyClicks(champ, texte);
        };
        if (auto *m = qobject_cast<TfMagneto *>(w)) {
            // Selecting first makes the typed name replace the folder box's current text.
            m->cDossier->lineEdit()->selectAll();
            saisit(m->cDossier->lineEdit(), QStringLiteral("Les nombres"));
            saisit(m->eReponse, QStringLiteral("vingt et un | 21"));
            QTest::qWait(50);
            EXPECT_TRUE(m->grab().save(images + QStringLiteral("/quillhear-magneto.png")));
            ++vues;
            QTest::mouseClick(m->bFermer, Qt::LeftButton);
        } else if (auto *d = qobject_cast<TfDictee *>(w)) {
            saisit(d->eMots, QStringLiteral("le matin"));
            // Return before each further line puts it on a line of its own in the word list; the
            // first line is typed before the loop.
            for (const char *ligne : {"la maison", "les devoirs", "treize | 13", "Qui a fini ?"}) {
                QTest::keyClick(d->eMots, Qt::Key_Return);
                QTest::keyClicks(d->eMots, QString::fromUtf8(ligne));
            }
            d->cDossier->lineEdit()->selectAll();
            saisit(d->cDossier->lineEdit(), QStringLiteral("Mots de la semaine"));
            // Clicks 8 pixels from the left edge, at half height, to land on the box of the
            // checkbox.
            QTest::mouseClick(d->ckOrdre, Qt::LeftButton, {}, QPoint(8, d->ckOrdre->height() / 2));
            QTest::qWait(50);
            EXPECT_TRUE(d->grab().save(images + QStringLiteral("/quillhear-dictee.png")));
            ++vues;
            QTest::mouseClick(d->bFermer, Qt::LeftButton);
        }
    });
    // Each click returns only after the callback has closed its dialog, so the two dialogs open
    // one after the other.
    QTest::mouseClick(bilans.bMagneto, Qt::LeftButton);
    QTest::mouseClick(bilans.bDictee, Qt::LeftButton);
    EXPECT_EQ(vues, 2);
    // Puts back the folder that LitConfiguration changed.
    QDir::setCurrent(courantAvant);
}
