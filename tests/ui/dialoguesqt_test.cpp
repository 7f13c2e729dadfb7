// The save dialog of the exports, driven with the keyboard as a teacher
// drives it: a file that exists is never replaced without a yes.
#include "ui/dialoguesqt.h"

#include "support/fixtures.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;

namespace {

// Runs `action` on the next modal dialog of its kind once it is up.
template <typename Dialogue>
void quandModal(std::function<void(Dialogue *)> action, int essais = 200)
{
    QTimer::singleShot(essais < 200 ? 10 : 0, qApp, [action, essais] {
        auto *dialogue = qobject_cast<Dialogue *>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible()) {
            ASSERT_GT(essais, 0) << "no dialog came up";
            quandModal<Dialogue>(action, essais - 1);
            return;
        }
        action(dialogue);
    });
}

// Puts a name in the file dialog and presses Enter (set, not typed: the
// completion would make it the name of a file listed).
void tape(QFileDialog *dialogue, const QString &nom)
{
    auto *champ = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(champ, nullptr);
    champ->setFocus();
    champ->setText(nom);
    QTest::keyClick(champ, Qt::Key_Return);
}

// The replacement question, its text kept, answered with `bouton`; then
// `ensuite` on the file dialog that comes back, if any.
void repond(QMessageBox::StandardButton bouton, QStringList *questions,
            std::function<void(QFileDialog *)> ensuite = {})
{
    quandModal<QMessageBox>([bouton, questions, ensuite](QMessageBox *box) {
        *questions << box->text();
        QTest::mouseClick(box->button(bouton), Qt::LeftButton);
        if (ensuite)
            quandModal<QFileDialog>(ensuite);
    });
}

}  // namespace

TEST(DialoguesFichiersQt, AFileThatExistsIsReplacedOnlyAfterAYes)
{
    test::Dossier d;
    d.ecrit(QStringLiteral("bilan.txt"), "ancien");
    d.ecrit(QStringLiteral("Léa.txt.csv"), "ancien");
    DialoguesFichiersQt dialogues;
    QStringList questions;

    // The name typed without its extension names a file that exists: the
    // dialog asks; after a no it is still open, and the teacher leaves it.
    quandModal<QFileDialog>([&](QFileDialog *dialogue) {
        repond(QMessageBox::No, &questions);
        tape(dialogue, QStringLiteral("bilan"));
        ASSERT_TRUE(dialogue->isVisible());
        QTest::keyClick(dialogue, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogues.ChoisitFichierAEcrire(d.chemin(), QStringLiteral("Fichiers texte (*.txt *.TXT)"),
                                              QStringLiteral("txt")),
              std::nullopt);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("bilan.txt")));

    // A new name is taken at once, with its extension.
    quandModal<QFileDialog>([&](QFileDialog *dialogue) { tape(dialogue, QStringLiteral("nouveau")); });
    EXPECT_EQ(dialogues.ChoisitFichierAEcrire(d.chemin(), QStringLiteral("Fichiers texte (*.txt *.TXT)"),
                                              QStringLiteral("txt")),
              d.chemin(QStringLiteral("nouveau.txt")));
    EXPECT_EQ(questions.size(), 1);

    // Another extension gets the one asked for: that file exists too, and is
    // asked about; no brings the dialog back, which the teacher leaves.
    questions.clear();
    quandModal<QFileDialog>([&](QFileDialog *dialogue) {
        repond(QMessageBox::No, &questions, [](QFileDialog *encore) { encore->reject(); });
        tape(dialogue, QStringLiteral("Léa.txt"));
    });
    EXPECT_EQ(dialogues.ChoisitFichierAEcrire(d.chemin(QStringLiteral("export.csv")), QStringLiteral("Tableur CSV (*.csv)"),
                                              QStringLiteral("csv")),
              std::nullopt);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("Léa.txt.csv")));

    // Yes gives that name; the files are only chosen, never written here.
    quandModal<QFileDialog>([&](QFileDialog *dialogue) {
        repond(QMessageBox::Yes, &questions);
        tape(dialogue, QStringLiteral("Léa.txt"));
    });
    EXPECT_EQ(dialogues.ChoisitFichierAEcrire(d.chemin(), QStringLiteral("Tableur CSV (*.csv)"), QStringLiteral("csv")),
              d.chemin(QStringLiteral("Léa.txt.csv")));
    EXPECT_EQ(d.lit(QStringLiteral("Léa.txt.csv")), QByteArray("ancien"));
    EXPECT_EQ(d.lit(QStringLiteral("bilan.txt")), QByteArray("ancien"));
}
