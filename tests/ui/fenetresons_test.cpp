// Quillhear's recorder and "Créer une dictée", driven with real keys and
// clicks offscreen, reached from the report window; the recorder once with
// the real microphone on a real sound server, and the word lists once with
// the real espeak-ng library.

#include "base/fichierwav.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"
#include "support/serveurson.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetredictee.h"
#include "ui/fenetremagneto.h"
#include "ui/modules.h"
#include "ui/modules/syntheseespeak.h"
#include "ui/plateformeqt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quill;

namespace {

// A scratch folder with one exercise folder. RepertoireExercices ends with a slash, so fichiers
// appends the relative name directly.
struct Exercices {
    test::Dossier dossier;
    test::FakeMessages messages;
    EtatSession etat;
    Exercices()
    {
        dossier.creeDossier(QStringLiteral("_Exercices_QHR/Les animaux"));
        etat.RepertoireExercices = dossier.chemin(QStringLiteral("_Exercices_QHR/"));
    }
    QStringList fichiers(const QString &relatif) const
    {
        // Hidden files are listed too, sorted by name, so tests compare whole, ordered lists.
        return QDir(etat.RepertoireExercices + relatif).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Gives the widget focus, as a user typing would, then types.
void tape(QWidget *w, const QString &texte)
{
    w->setFocus();
    QTest::keyClicks(w, texte);
}

// Replaces whatever the combo's edit line holds: select all, delete, then type nom.
void choisitDossier(QComboBox *c, const QString &nom)
{
    c->lineEdit()->selectAll();
    QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(c->lineEdit(), nom);
}

// Counts openings in place of showing a window.
class FakeFenetreSons : public FenetreSons
{
public:
    int ouvertures = 0;
    void Ouvre() override { ++ouvertures; }
};

}  // namespace

TEST(TfMagneto, RecordListenSaveAndAskBeforeReplacing)
{
    Exercices e;
    test::FakeCapture capture;
    test::FakeSons sons;
    TfMagneto f(e.etat, Magnetophone::Services{e.messages, capture, sons});
    // FormActivate runs before show(); the folder list then holds only the folder Exercices made.
    f.FormActivate();
    f.show();
    EXPECT_EQ(f.cDossier->count(), 1);
    EXPECT_FALSE(f.bGarder->isEnabled());

    choisitDossier(f.cDossier, QStringLiteral("Les animaux"));
    tape(f.eReponse, QStringLiteral("l'ours"));
    // The expected name shows the apostrophe of "l'ours" written as "#apo#".
    EXPECT_EQ(f.lNomFichier->text(), QStringLiteral("Fichier : l#apo#ours.wav"));

    // The fake capture hands over one block of 4000 samples, each worth 900.
    capture.blocs = {QList<qint16>(4000, 900)};
    // The first click starts recording, and the second stops it. Garder is enabled only once a
    // recording has stopped.
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    EXPECT_EQ(f.bEnregistrer->text(), QStringLiteral("Arrêter"));
    EXPECT_TRUE(f.tRecueil->isActive());
    EXPECT_FALSE(f.bGarder->isEnabled());
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    EXPECT_EQ(f.bEnregistrer->text(), QStringLiteral("Enregistrer"));
    EXPECT_FALSE(f.tRecueil->isActive());
    EXPECT_TRUE(f.bGarder->isEnabled());

    QTest::mouseClick(f.bEcouter, Qt::LeftButton);
    EXPECT_EQ(sons.joues.size(), 1);
    // Garder writes the WAV, clears the answer and disables itself until the next recording.
    QTest::mouseClick(f.bGarder, Qt::LeftButton);
    EXPECT_EQ(e.fichiers(QStringLiteral("Les animaux")), QStringList{QStringLiteral("l#apo#ours.wav")});
    EXPECT_EQ(f.lStatut->text(), QStringLiteral("Son « l#apo#ours.wav » ajouté à « Les animaux »."));
    EXPECT_TRUE(f.eReponse->text().isEmpty());
    EXPECT_FALSE(f.bGarder->isEnabled());
    // The bytes are kept so the refused replacement below can be shown to leave them unchanged.
    const QByteArray premier = e.dossier.lit(QStringLiteral("_Exercices_QHR/Les animaux/l#apo#ours.wav"));

    // The same word again: the teacher is asked, and says no.
    tape(f.eReponse, QStringLiteral("l'ours"));
    // A different, shorter recording, so a replaced file would not match premier.
    capture.blocs = {QList<qint16>(100, 5)};
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    // Queues "Non" as the answer to the next question.
    e.messages.reponses = {Messages::Non};
    QTest::mouseClick(f.bGarder, Qt::LeftButton);
    ASSERT_EQ(e.messages.recus.size(), 1);
    EXPECT_EQ(e.messages.recus[0].boutons, Messages::Oui | Messages::Non);
    EXPECT_EQ(e.dossier.lit(QStringLiteral("_Exercices_QHR/Les animaux/l#apo#ours.wav")), premier);

    // No microphone.
    capture.present = false;
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    EXPECT_EQ(e.messages.textes().last(),
              QStringLiteral("Aucun micro n'a été trouvé sur cet ordinateur : brancher un micro, puis recommencer."));
    EXPECT_EQ(f.bEnregistrer->text(), QStringLiteral("Enregistrer"));
}

// The microphone is the monitor of the server's null sink: a tone played
// into the sink is recorded, heard again with "Écouter", and saved. Qt's
// PulseAudio input says nothing of what it holds, and a recorder that read
// only what it announced got nothing: "0,0 s", then "Le micro n'a rien
// donné" and no sound.
TEST(TfMagneto, ATonePlayedIntoTheSoundServerComesBackInTheSavedSound)
{
    // An explicit backend choice in the environment is kept; otherwise gstreamer is used.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QString raison;
    test::ServeurSon *serveur = test::ServeurSon::demarre(&raison);
    // Skips, with the reason, when no sound server can be started.
    if (!serveur)
        GTEST_SKIP() << raison.toStdString();
    Exercices e;
    // A 1.0 s tone at 440 Hz; an empty path means writing failed.
    const QString ton = test::ecritTon(e.dossier.chemin(QStringLiteral("ton.wav")), 440, 1.0);
    ASSERT_FALSE(ton.isEmpty());
    CaptureDifferee micro;
    SonsQt sons;
    TfMagneto f(e.etat, Magnetophone::Services{e.messages, micro, sons});
    f.FormActivate();
    f.show();
    choisitDossier(f.cDossier, QStringLiteral("Les animaux"));
    tape(f.eReponse, QStringLiteral("la"));

    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    // On failure, the recorded messages are printed so a refused start shows its reason.
    ASSERT_EQ(f.bEnregistrer->text(), QStringLiteral("Arrêter")) << e.messages.textes().join('\n').toStdString();
    ASSERT_TRUE(serveur->joue(ton));
    // Waits for at least 1.2 s of sound, so the whole 1.0 s tone has arrived before stopping.
    ASSERT_TRUE(test::attendsEnBoucle([&] { return f.modele().duree() >= 1.2; }, 5000)) << f.lStatut->text().toStdString();
    EXPECT_TRUE(f.lStatut->text().startsWith(QStringLiteral("Enregistrement en cours… "))) << f.lStatut->text().toStdString();
    QTest::mouseClick(f.bEnregistrer, Qt::LeftButton);
    EXPECT_TRUE(f.lStatut->text().startsWith(QStringLiteral("Son enregistré : "))) << f.lStatut->text().toStdString();

    // What the recorder kept: the tone at its pitch, as long as it was
    // played (a loaded machine may drop a little of it on its way).
    const test::Entendu pris = test::entendu(f.modele().son().echantillons, f.modele().son().frequence);
    // Tolerances: 1.0 ± 0.2 s, and 440 ± 13.2 Hz (3 %).
    EXPECT_NEAR(pris.secondes, 1.0, 0.2);
    EXPECT_NEAR(pris.hertz, 440, 440 * 0.03);

    // Listened to: it reaches the sink again.
    test::EcouteSon ecoute(*serveur);
    ASSERT_TRUE(ecoute.prete());
    // The samples already heard are skipped, so only the playback after the click is measured.
    const qsizetype debut = ecoute.echantillons().size();
    QTest::mouseClick(f.bEcouter, Qt::LeftButton);
    EXPECT_TRUE(test::attendsEnBoucle(
        [&] { return test::entendu(ecoute.echantillons(), test::EcouteSon::kFrequence, debut).secondes >= 0.5; },
        5000));

    // Saved into the exercise.
    QTest::mouseClick(f.bGarder, Qt::LeftButton);
    EXPECT_EQ(f.lStatut->text(), QStringLiteral("Son « la.wav » ajouté à « Les animaux »."));
    // decode gives an empty optional for bytes it cannot read.
    const std::optional<fichierwav::Son> garde =
        fichierwav::decode(e.dossier.lit(QStringLiteral("_Exercices_QHR/Les animaux/la.wav")));
    ASSERT_TRUE(garde.has_value());
    const test::Entendu dansLeFichier = test::entendu(garde->echantillons, garde->frequence);
    EXPECT_NEAR(dansLeFichier.secondes, 1.0, 0.2);
    EXPECT_NEAR(dansLeFichier.hertz, 440, 440 * 0.03);
    // No message at all means no step reported a problem.
    EXPECT_TRUE(e.messages.recus.isEmpty()) << e.messages.textes().join('\n').toStdString();
}

TEST(TfDictee, TypedListMakesOneSoundPerLineWithProgress)
{
    Exercices e;
    test::FakeSynthese synthese;
    // Key_Down below picks the second voice, so both lines are asked in "fr+f3".
    synthese.voixOffertes = {{QStringLiteral("Français – voix d'homme"), QStringLiteral("fr")},
                             {QStringLiteral("Français – voix de femme"), QStringLiteral("fr+f3")}};
    TfDictee f(e.etat, CreationDictee::Services{e.messages, synthese});
    f.FormActivate();
    f.show();
    tape(f.eMots, QStringLiteral("lundi"));
    QTest::keyClick(f.eMots, Qt::Key_Return);
    // A second line. The expected file name shows " | " becoming "£".
    QTest::keyClicks(f.eMots, QStringLiteral("vingt | 20"));
    choisitDossier(f.cDossier, QStringLiteral("Semaine"));
    f.cVoix->setFocus();
    QTest::keyClick(f.cVoix, Qt::Key_Down);
    // Clicks near the left edge at mid-height; the assertion checks that the box was actually
    // toggled.
    QTest::mouseClick(f.ckOrdre, Qt::LeftButton, {}, QPoint(8, f.ckOrdre->height() / 2));
    ASSERT_TRUE(f.ckOrdre->isChecked());
    // Creation runs on tCreation: Annuler is enabled and Créer disabled until it ends.
    QTest::mouseClick(f.bCreer, Qt::LeftButton);
    EXPECT_TRUE(f.bAnnuler->isEnabled());
    EXPECT_FALSE(f.bCreer->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.tCreation->isActive(); }, 5000));

    EXPECT_EQ(e.fichiers(QStringLiteral("Semaine")),
              (QStringList{QStringLiteral("##01#lundi.wav"), QStringLiteral("##02#vingt£20.wav")}));
    EXPECT_EQ(synthese.voixDemandees, (QStringList{QStringLiteral("fr+f3"), QStringLiteral("fr+f3")}));
    EXPECT_EQ(f.pProgression->value(), 2);
    EXPECT_EQ(f.pProgression->maximum(), 2);
    EXPECT_EQ(e.messages.textes(), QStringList{QStringLiteral("2 sons ont été créés dans « Semaine ».")});
    EXPECT_TRUE(f.bCreer->isEnabled());
    // The new folder "Semaine" joins the combo's list.
    EXPECT_GE(f.cDossier->findText(QStringLiteral("Semaine")), 0);
}

TEST(TfDictee, CancelStopsAfterTheLineUnderWay)
{
    Exercices e;
    test::FakeSynthese synthese;
    TfDictee f(e.etat, CreationDictee::Services{e.messages, synthese});
    f.FormActivate();
    f.show();
    tape(f.eMots, QStringLiteral("un"));
    for (const char *mot : {"deux", "trois", "quatre"}) {
        QTest::keyClick(f.eMots, Qt::Key_Return);
        QTest::keyClicks(f.eMots, QString::fromUtf8(mot));
    }
    choisitDossier(f.cDossier, QStringLiteral("Les animaux"));
    // The teacher clicks "Annuler" while the second word is said.
    synthese.pendant = [&] {
        if (synthese.dits.size() == 1)
            QTest::mouseClick(f.bAnnuler, Qt::LeftButton);
    };
    QTest::mouseClick(f.bCreer, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.tCreation->isActive(); }, 5000));
    // The word under way is finished and the others are skipped: 2 of 4. Without ckOrdre there is
    // no rank prefix, and the names sort alphabetically.
    EXPECT_EQ(e.fichiers(QStringLiteral("Les animaux")), (QStringList{QStringLiteral("deux.wav"), QStringLiteral("un.wav")}));
    EXPECT_EQ(e.messages.textes(),
              QStringList{QStringLiteral("Création arrêtée : 2 sons sur 4 ont été créés dans « Les animaux ».")});
    EXPECT_FALSE(f.bAnnuler->isEnabled());
}

TEST(TfBilans, MagnetoOpensTheSuiteRecorderAndTheTeacherGetsWordLists)
{
    test::Dossier d;
    test::FakeMessages messages;
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    FakeFenetreSons magneto, dictee;
    EtatSession etat;
    etat.FichierIni = d.ecritLignes(QStringLiteral("quillhear.ini"), {});
    etat.RepertoireBilans = d.creeDossier(QStringLiteral("_Bilans"));
    etat.RepertoireGroupe = etat.RepertoireBilans;
    etat.ModeEnseignant = true;
    // A start-window callback that returns a default ChoixAccueil.
    TfBilans f(etat, Programme::quillhear(), d.chemin(), [] { return ChoixAccueil{}; },
               Bilans::Services{messages, bureau, imprimante, parametrage, &magneto, &dictee});
    f.FormActivate();
    f.show();
    // bDictee is checked for null before use.
    ASSERT_NE(f.bDictee, nullptr);
    EXPECT_TRUE(f.bMagneto->isVisible());
    EXPECT_TRUE(f.bDictee->isVisible());
    EXPECT_EQ(f.bDictee->toolTip(), QStringLiteral("Créer une dictée"));
    QTest::mouseClick(f.bMagneto, Qt::LeftButton);
    QTest::mouseClick(f.bDictee, Qt::LeftButton);
    EXPECT_EQ(magneto.ouvertures, 1);
    EXPECT_EQ(dictee.ouvertures, 1);

    // A recorder program that exists (in a place only the system can
    // change) is started instead.
    etat.CheminLogSon = QStringLiteral("/bin/sh");
    QTest::mouseClick(f.bMagneto, Qt::LeftButton);
    EXPECT_EQ(bureau.lances, QStringList{etat.CheminLogSon});
    EXPECT_EQ(magneto.ouvertures, 1);

    // A pupil allowed to record gets the recorder, never the word lists.
    etat.ModeEnseignant = false;
    etat.EnregistrementSon = true;
    etat.CheminLogSon.clear();
    f.FormActivate();
    EXPECT_TRUE(f.bMagneto->isVisible());
    EXPECT_FALSE(f.bDictee->isVisible());
    etat.EnregistrementSon = false;
    f.FormActivate();
    EXPECT_FALSE(f.bMagneto->isVisible());
}

// The real library: French voices, and sounds whose headers and lengths are
// those of speech.
TEST(SyntheseEspeak, WordListWithTheRealLibrary)
{
    SyntheseEspeak synthese;
    ASSERT_TRUE(synthese.disponible());
    const QList<Voix> voix = synthese.voix();
    ASSERT_FALSE(voix.isEmpty());
    EXPECT_EQ(voix.first().identifiant, QStringLiteral("fr"));

    test::Dossier d;
    test::FakeMessages messages;
    // Used without its window: Prepare once, then Avance until it returns false.
    CreationDictee dictee(d.chemin(), {messages, synthese});
    CreationDictee::Options o;
    o.dossier = QStringLiteral("Essai");
    o.voix = QStringLiteral("fr");
    ASSERT_TRUE(dictee.Prepare(QStringLiteral("chat\nLes enfants jouent dans la cour.\nvingt | 20"), o));
    while (dictee.Avance()) {
    }
    // fait() counts the sounds made.
    ASSERT_EQ(dictee.fait(), 3) << messages.textes().join(u'\n').toStdString();
    double dureeChat = 0, dureePhrase = 0;
    // The third file gets only its header checked, since it has no duration pointer.
    for (const auto &[nom, duree] : {std::pair{"chat.wav", &dureeChat},
                                     std::pair{"Les enfants jouent dans la cour..wav", &dureePhrase},
                                     std::pair{"vingt£20.wav", static_cast<double *>(nullptr)}}) {
        // The sentence keeps its final dot, which gives "..wav".
        const QByteArray octets = d.lit(QStringLiteral("Essai/") + QString::fromUtf8(nom));
        const auto entete = fichierwav::litEntete(octets);
        ASSERT_TRUE(entete) << nom;
        // PCM (format 1), mono, 22050 Hz, 16-bit. The data size is the file size minus the 44-byte
        // canonical WAV header.
        EXPECT_EQ(entete->format, 1);
        EXPECT_EQ(entete->canaux, 1);
        EXPECT_EQ(entete->frequence, 22050);
        EXPECT_EQ(entete->bitsParEchantillon, 16);
        EXPECT_EQ(entete->octetsDonnees, octets.size() - 44);
        const auto son = fichierwav::decode(octets);
        ASSERT_TRUE(son);
        if (duree)
            *duree = son->duree();
    }
    // A word: the padding (0.4 s) and a fraction of a second of speech.
    EXPECT_GT(dureeChat, 0.6);
    EXPECT_LT(dureeChat, 2.0);
    // A sentence is said more slowly at a lower speed.
    EXPECT_GT(dureePhrase, dureeChat + 0.8);
    // A lower vitesse must make the same sentence more than 20 % longer.
    o.vitesse = 90;
    o.dossier = QStringLiteral("Lent");
    ASSERT_TRUE(dictee.Prepare(QStringLiteral("Les enfants jouent dans la cour."), o));
    while (dictee.Avance()) {
    }
    const auto lent = fichierwav::decode(d.lit(QStringLiteral("Lent/Les enfants jouent dans la cour..wav")));
    ASSERT_TRUE(lent);
    EXPECT_GT(lent->duree(), dureePhrase * 1.2);
}
