// Pictures of the windows for the documentation, on the sample classroom:
//   QUILL_CAPTURES=docs QUILL_CLASSE=build/classe build/tests/test_ui --gtest_filter=Captures.*
// Skipped in ordinary runs.
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetrenouveleleve.h"

#include "classe/configuration.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {
// A FenetreBilans whose Ouvre returns at once, given to TForm2 in place of the real report window.
class SansBilans : public FenetreBilans
{
public:
    void Ouvre() override {}
};
}  // namespace

TEST(Captures, ChoixDossierSurLaClasseExemple)
{
    const QString sortie = qEnvironmentVariable("QUILL_CAPTURES");
    const QString classe = qEnvironmentVariable("QUILL_CLASSE");
    if (sortie.isEmpty() || classe.isEmpty())
        GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
    const QString dossier = QDir(classe).absolutePath() + u'/';
    const QString fichier = QDir(sortie).absoluteFilePath(QStringLiteral("choix-dossier.png"));
    const Programme &programme = Programme::quillthink();

    EtatSession etat;
    test::FakeMessages messages;
    etat.FichierIni = dossier + programme.fichierIni();
    ASSERT_TRUE(LitConfiguration(etat, programme, dossier, messages));
    etat.Groupe = QStringLiteral("CM1");
    etat.Utilisateur = QStringLiteral("Léa");

    test::FakeSons sons;
    test::FakeAttente attente;
    SansBilans bilans;
    TableReussites reussites;
    TfMotDePasse motDePasse(messages);
    TfNouvelEleve nouvelEleve(programme, messages);
    TForm2 f(etat, programme, reussites, dossier,
             ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans});
    // Clicks the centre of the first row whose text starts with `texte`; fails the test when no
    // row matches.
    const auto clique = [&](const QString &texte) {
        const QList<QListWidgetItem *> items = f.eRepertoires->findItems(texte, Qt::MatchStartsWith);
        ASSERT_FALSE(items.isEmpty()) << texte.toStdString();
        QTest::mouseClick(f.eRepertoires->viewport(), Qt::LeftButton, {},
                          f.eRepertoires->visualItemRect(items.first()).center());
    };
    // Queued before Ouvre: the timer fires inside the window's own loop, once it is up, and drives
    // it to the end.
    QTimer::singleShot(0, [&] {
        // The pupil has entered "Conjugaison" and picked an exercise.
        clique(QStringLiteral("[+] Conjugaison"));
        // The second row is clicked only when the folder shows at least two rows.
        if (f.eRepertoires->count() > 1)
            clique(f.eRepertoires->item(1)->text());
        QTest::qWait(50);
        EXPECT_TRUE(f.grab().save(fichier));
        // The fake answers Ok to the quit confirmation, so Ouvre returns Quitte.
        messages.reponses = {Messages::Ok};
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    EXPECT_EQ(f.Ouvre(), ChoixExercice::Issue::Quitte);
}
