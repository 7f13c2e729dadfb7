// Pictures of Quillthink's run for the documentation, on the sample classroom:
//   QUILL_CAPTURES=docs QUILL_CLASSE=build/classe build/tests/test_quillthink --gtest_filter=Captures.*
// The visitor plays three items of "Les animaux": nothing is written in the
// classroom. Skipped in ordinary runs.
#include "quillthink/fenetreexercice.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetremsgouinonperso.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/fenetrequitter.h"
#include "ui/retoursqt.h"

#include "support/fakes.h"
#include "support/modales.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Stands in for the report window with an opening that does nothing, so the start window has one
// to hold.
class SansBilans : public FenetreBilans
{
public:
    void Ouvre() override {}
};

// Clicks the one row whose text matches exactly; no match or several fail the test and return
// without clicking. The click goes to the viewport at the row's centre, where the list takes mouse
// input.
void clique(QListWidget *liste, const QString &texte)
{
    const QList<QListWidgetItem *> trouves = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1) << texte.toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouves.first()).center());
}

}  // namespace

TEST(Captures, QuillthinkSurLaClasseExemple)
{
    const QString sortie = qEnvironmentVariable("QUILL_CAPTURES");
    const QString classe = qEnvironmentVariable("QUILL_CLASSE");
    // Both variables are needed; an ordinary run has neither, so the test is skipped.
    if (sortie.isEmpty() || classe.isEmpty())
        GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
    // The trailing slash matters: the ini path and the program folder are built by plain
    // concatenation.
    const QString dossier = QDir(classe).absolutePath() + u'/';
    // Absolute now: a run makes the exercise root the current folder.
    const QString destination = QDir(sortie).absolutePath();
    const auto image = [&](const char *nom) { return QDir(destination).absoluteFilePath(QLatin1String(nom)); };
    const Programme &programme = Programme::quillthink();

    EtatSession etat;
    test::FakeMessages messages;
    test::FakeHorloge horloge;
    test::FakeHasard hasard;  // the first item left, each time
    test::FakeAttente attente;
    test::FakeBureau bureau;
    SansBilans bilans;
    etat.FichierIni = dossier + programme.fichierIni();
    // The exercise window is built first because every dialog below takes it as parent, and the
    // start window borrows its success table and sound player.
    TForm1 form1(etat, programme, dossier, {messages, horloge, hasard, attente, bureau});
    TfMotDePasse motDePasse(messages, &form1);
    TfNouvelEleve nouvelEleve(programme, messages, &form1);
    TForm2 form2(etat, programme, form1.reussites(), dossier,
                 ServicesChoixDossier{messages, form1.son, attente, motDePasse, nouvelEleve, bilans}, &form1);
    TfChoixNbItems choixNbItems(programme, &form1);
    TfQuitter quitter(&form1);
    RetoursQt retours(programme, &form1);
    // Hands the windows to the exercise window; they must exist before it is shown.
    form1.assemble({retours, form2, bilans, choixNbItems, quitter});

    // Counts feedback windows so that only the first one is captured.
    int messagesVus = 0;
    bool fin = false;
    // Answers each modal as it opens: group and exercise in the start window, three items, OK on
    // feedback, and "Non" on the end box, which sets the end flag.
    std::function<void(QWidget *)> surDialogue = [&](QWidget *w) {
        if (auto *f = qobject_cast<TForm2 *>(w)) {
            clique(f->eRepertoires, QStringLiteral("[+] Anglais"));
            clique(f->eRepertoires, QStringLiteral("Les animaux"));
            QTest::keyClick(f->eRepertoires, Qt::Key_Return);
        } else if (auto *c = qobject_cast<TfChoixNbItems *>(w)) {
            QTest::mouseClick(c->rChoix2, Qt::LeftButton);  // 3 items
            QTest::mouseClick(c->bOk, Qt::LeftButton);
        } else if (auto *m = qobject_cast<TfMessagePerso *>(w)) {
            if (messagesVus++ == 0) {
                // Gives the windows a moment to paint before grabbing.
                QTest::qWait(100);
                EXPECT_TRUE(form1.grab().save(image("quillthink-exercice.png")));
                EXPECT_TRUE(m->grab().save(image("quillthink-message.png")));
            }
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        } else if (auto *o = qobject_cast<TfMsgOuiNonPerso *>(w)) {
            QTest::qWait(100);
            EXPECT_TRUE(o->grab().save(image("quillthink-fin.png")));
            fin = true;
            QTest::mouseClick(o->bNon, Qt::LeftButton);
        }
    };
    // Held in a pointer so it can be dropped before the end checks and before the windows are
    // destroyed.
    auto modales = std::make_unique<test::SurChaqueModale>(surDialogue);

    form1.show();
    // Waits until the first item's word is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form1.eMotATraduire->toPlainText() == "cat"; }, 5000));
    QTest::qWait(2200);  // the clock shows a little time
    const auto tape = [&](const QString &texte) {
        form1.eSaisie->clear();
        QTest::keyClicks(form1.eSaisie, texte);
        QTest::keyClick(form1.eSaisie, Qt::Key_Return);
    };
    // A wrong first answer brings a feedback window, the one captured.
    tape(QStringLiteral("chta"));
    // Once the end box has been answered, the remaining answers are not typed.
    for (const char *reponse : {"chat", "chat", "chien", "cheval"})
        if (!fin)
            tape(QString::fromUtf8(reponse));
    modales.reset();
    EXPECT_TRUE(fin);
}
