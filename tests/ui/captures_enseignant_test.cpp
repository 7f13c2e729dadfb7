// Pictures of the teacher module for the documentation, on the sample classroom:
//   QUILL_CAPTURES=docs QUILL_CLASSE=build/classe build/tests/test_ui --gtest_filter=CapturesEnseignant.*
// Skipped in ordinary runs.
#include "ui/fenetrebilans.h"
#include "ui/fenetreparametrage.h"

#include "classe/configuration.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Shared set-up for the capture tests: the output folder, the sample classroom, fakes for each
// service the windows are given, and the session state they read and change. Both paths are
// resolved against the current folder as it is at construction, before any configuration is read.
struct Capture {
    // Both made absolute first: reading the configuration changes the current folder.
    QString sortie = qEnvironmentVariableIsEmpty("QUILL_CAPTURES")
                         ? QString()
                         : QDir(qEnvironmentVariable("QUILL_CAPTURES")).absolutePath();
    // The classroom path ends with a slash because file names, such as the program's ini file, are
    // appended to it directly.
    QString classe = qEnvironmentVariableIsEmpty("QUILL_CLASSE")
                         ? QString()
                         : QDir(qEnvironmentVariable("QUILL_CLASSE")).absolutePath() + u'/';
    QString dossier;
    QString courantAvant = QDir::currentPath();
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    test::FakeDialoguesFichiers fichiers;
    test::FakeDialoguePolice police;
    EtatSession etat;

    // Both variables must be set; otherwise each test skips instead of failing.
    bool prete() const { return !sortie.isEmpty() && !classe.isEmpty(); }

    // Reads the program's configuration from the classroom, then fixes what the pictures show:
    // group CM1, pupil Léa, and the group folder as the reports folder plus "CM1/". Calling it
    // again for another program overwrites the state left by the previous call.
    void lit(const Programme &programme)
    {
        dossier = classe;
        etat.FichierIni = dossier + programme.fichierIni();
        ASSERT_TRUE(LitConfiguration(etat, programme, dossier, messages));
        etat.Groupe = QStringLiteral("CM1");
        etat.RepertoireGroupe = etat.RepertoireBilans + QStringLiteral("CM1/");
        etat.Utilisateur = QStringLiteral("Léa");
    }
    // Puts back the folder that was current at construction, since LitConfiguration moves it and
    // later tests resolve relative paths.
    ~Capture() { QDir::setCurrent(courantAvant); }

    // Shows the window, lets 50 ms of events lay it out and paint it, saves a grab of it as a PNG
    // in the output folder, then closes it.
    void enregistre(QWidget &fenetre, const QString &nom)
    {
        fenetre.show();
        QTest::qWait(50);
        EXPECT_TRUE(fenetre.grab().save(QDir(sortie).absoluteFilePath(nom)));
        fenetre.close();
    }
};

}  // namespace

TEST(CapturesEnseignant, ModuleEnseignantEtMonBilan)
{
    Capture c;
    if (!c.prete())
        GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
    c.lit(Programme::quillthink());
    // Two first-attempt successes eliminate an item here, so that the
    // eliminated items show in red.
    c.etat.ReponsesNecessaires = 2;
    // One set of services is shared by the teacher window and the pupil window made below.
    const Bilans::Services services{c.messages, c.bureau, c.imprimante, c.parametrage};

    c.etat.ModeEnseignant = true;
    TfBilans enseignant(c.etat, Programme::quillthink(), c.dossier,
                        [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; }, services);
    enseignant.FormActivate();
    enseignant.PageControl1->setCurrentIndex(Bilans::ItemsReussis);
    c.enregistre(enseignant, QStringLiteral("module-enseignant.png"));

    c.etat.ModeEnseignant = false;
    // The pupil window is made from the same state, with teacher mode off and the group folder set
    // again to CM1's reports.
    c.etat.RepertoireGroupe = c.etat.RepertoireBilans + QStringLiteral("CM1/");
    TfBilans eleve(c.etat, Programme::quillthink(), c.dossier,
                   [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; }, services);
    eleve.FormActivate();
    eleve.PageControl1->setCurrentIndex(Bilans::Detail);
    c.enregistre(eleve, QStringLiteral("mon-bilan.png"));
}

// The teacher module of the two other programs, whose bottom rows hold more
// buttons (personal items and printouts; the recorder and word lists).
TEST(CapturesEnseignant, ModulesDeQuillcopyEtQuillhear)
{
    // A fresh Capture for each program, so no configuration carries over from one to the next; the
    // picture's name takes the program's name in lower case.
    for (const Programme *programme : {&Programme::quillcopy(), &Programme::quillhear()}) {
        Capture c;
        if (!c.prete())
            GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
        c.lit(*programme);
        c.etat.ModeEnseignant = true;
        TfBilans enseignant(c.etat, *programme, c.dossier,
                            [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; },
                            Bilans::Services{c.messages, c.bureau, c.imprimante, c.parametrage});
        enseignant.FormActivate();
        c.enregistre(enseignant, QStringLiteral("module-enseignant-%1.png").arg(programme->nom.toLower()));
    }
}

TEST(CapturesEnseignant, Parametrage)
{
    Capture c;
    if (!c.prete())
        GTEST_SKIP() << "QUILL_CAPTURES and QUILL_CLASSE name the output folder and the sample classroom";
    // One Capture serves both programs; the picture's name is chosen by comparing the Programme's
    // address with quillthink's.
    for (const Programme *p : {&Programme::quillthink(), &Programme::quillhear()}) {
        c.lit(*p);
        TfParametrage d(c.etat, *p, {c.messages, c.fichiers, c.police});
        d.FormActivate();
        c.enregistre(d, p == &Programme::quillthink() ? QStringLiteral("parametrage.png")
                                                      : QStringLiteral("parametrage-quillhear.png"));
    }
}
