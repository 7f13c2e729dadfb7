// Quillthink as its main.cpp assembles it: the hidden windows are built at
// their first opening, and the start window still reaches the report window,
// which reaches its settings dialog, with real clicks offscreen.
#include "quillthink/fenetreaide.h"
#include "quillthink/fenetreexercice.h"
#include "ui/assemblage.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetreclavier.h"
#include "ui/fenetreparametrage.h"

#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/modales.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace quill;
using namespace quill::test;

namespace {

// A tenth of a second of silence: 8 kHz, 8 bits, mono.
QByteArray silenceWav()
{
    constexpr quint32 kOctets = 800;
    QByteArray wav;
    QDataStream flot(&wav, QIODevice::WriteOnly);
    flot.setByteOrder(QDataStream::LittleEndian);
    flot.writeRawData("RIFF", 4);
    flot << quint32(36 + kOctets);
    flot.writeRawData("WAVEfmt ", 8);
    // PCM, mono, samples and bytes per second, block, bits.
    flot << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    flot.writeRawData("data", 4);
    flot << kOctets;
    wav.append(QByteArray(kOctets, char(0x80)));
    return wav;
}

// Whether this process has mapped a library whose file name starts so
// (Linux: /proc/self/maps); nullopt elsewhere.
std::optional<bool> bibliothequeChargee(const QByteArray &nom)
{
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly))
        return std::nullopt;
    return cartes.readAll().contains("/" + nom);
}

// Quillthink over a scratch classroom with one group, sounds on, and the
// platform's fakes.
struct Quillthink {
    Dossier dossier;
    FakeMessages messages;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeAttente attente;
    FakeBureau bureau;
    std::unique_ptr<Assemblage> assemblage;

    Quillthink()
    {
        dossier.ecrit("quillthink.ini", "Bruitage = Oui\r\nRepertoire Textes = \r\nRepertoire Bilans = \r\n");
        dossier.ecrit("quitter.wav", silenceWav());
        dossier.ecritLignes("_Exercices_QTK/animaux.txt", {"Traduis en anglais.", "##", "chat|cat"});
        dossier.ecritLignes("_Bilans/CM1/Léa_Pwd.txt", {"chat"});
        assemblage = std::make_unique<Assemblage>(
            DescriptionProgramme{Programme::quillthink(),
                                 [](const DescriptionProgramme::Contexte &c) {
                                     return std::make_unique<TForm1>(c.etat, c.programme, c.dossierProgramme,
                                                                     c.plateforme);
                                 },
                                 [](const EtatSession &etat, QWidget *parent) {
                                     return std::make_unique<TformAide>(etat, parent);
                                 }},
            dossier.chemin(), QStringList{}, PlateformeExercice{messages, horloge, hasard, attente, bureau});
    }
    TForm1 &form1() { return static_cast<TForm1 &>(assemblage->fenetreExercice()); }
};

// Answers each modal window as it opens and notes its class.
struct Robot {
    std::function<void(QWidget *)> action;
    QStringList vus;
    SurChaqueModale modales{[this](QWidget *w) {
        vus << QString::fromLatin1(w->metaObject()->className());
        action(w);
    }};
};

}  // namespace

TEST(Assemblage, ReportAndSettingsAreBuiltWhenTheTeacherFirstOpensThem)
{
    Quillthink q;
    // The exercise window alone.
    EXPECT_EQ(q.assemblage->accueil(), nullptr);
    EXPECT_EQ(q.assemblage->bilans(), nullptr);
    EXPECT_EQ(q.assemblage->clavier(), nullptr);
    EXPECT_EQ(q.assemblage->aide(), nullptr);
    EXPECT_TRUE(q.form1().findChildren<QDialog *>().isEmpty());
    EXPECT_EQ(q.form1().son.lecteur(), nullptr);
    // Nor the media, chart and speech libraries: they come with their modules.
    for (const QByteArray &bibliotheque : {QByteArray("libQt6Multimedia"), QByteArray("libQt6Charts"),
                                           QByteArray("libespeak-ng")})
        EXPECT_NE(bibliothequeChargee(bibliotheque), std::optional<bool>(true)) << bibliotheque.constData();

    TfBilans *bilansVus = nullptr;
    bool parametrageAvantConfigurer = true;
    QString groupeDuBilan;
    Robot robot;
    robot.action = [&](QWidget *w) {
        if (auto *accueil = qobject_cast<TForm2 *>(w)) {
            // The group "CM1", then the teacher module (no teacher password).
            accueil->cChoixGroupe->setFocus();
            QTest::keyClick(accueil->cChoixGroupe, Qt::Key_Down);
            QTest::mouseClick(accueil->bSuperviseur, Qt::LeftButton);
        } else if (auto *bilans = qobject_cast<TfBilans *>(w)) {
            bilansVus = bilans;
            groupeDuBilan = bilans->cChoixGroupe->currentText();
            parametrageAvantConfigurer = bilans->findChild<TfParametrage *>() != nullptr;
            QTest::mouseClick(bilans->bConfigurer, Qt::LeftButton);
        } else if (auto *parametrage = qobject_cast<TfParametrage *>(w)) {
            QTest::mouseClick(parametrage->bAnnule, Qt::LeftButton);
            // Back in the report window, then back in the start window:
            // "Quitter", confirmed, plays the farewell sound and ends.
            QTimer::singleShot(0, [&q, bilans = bilansVus] {
                QTest::mouseClick(bilans->bQuitterBilan, Qt::LeftButton);
                QTimer::singleShot(0, [&q] { QTest::mouseClick(q.assemblage->accueil()->bQuitter, Qt::LeftButton); });
            });
        }
    };
    q.form1().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !q.form1().isVisible(); }, 10000)) << robot.vus.join(',').toStdString();

    EXPECT_EQ(robot.vus, (QStringList{"quill::TForm2", "quill::TfBilans", "quill::TfParametrage"}));
    // The report window read the start window's group, and was kept.
    EXPECT_EQ(groupeDuBilan, "CM1");
    ASSERT_NE(q.assemblage->bilans(), nullptr);
    EXPECT_EQ(q.assemblage->bilans(), bilansVus);
    EXPECT_FALSE(parametrageAvantConfigurer);
    EXPECT_NE(bilansVus->findChild<TfParametrage *>(), nullptr);
    // The farewell sound made the player, loading the media module; the
    // keyboard chart was never asked.
    EXPECT_NE(q.form1().son.lecteur(), nullptr);
    EXPECT_NE(bibliothequeChargee("libQt6Multimedia"), std::optional<bool>(false));
    EXPECT_EQ(q.attente.attentes, QList<int>{3000});
    EXPECT_EQ(q.assemblage->clavier(), nullptr);
}

TEST(Assemblage, TheKeyboardChartIsBuiltOnceAndKept)
{
    Quillthink q;
    QList<QWidget *> ouverts;
    Robot robot;
    robot.action = [&](QWidget *w) {
        ouverts << w;
        static_cast<QDialog *>(w)->reject();
    };
    // The "?" beside the accent palette opens it.
    QTest::mouseClick(q.form1().bAideClavier, Qt::LeftButton);
    QTest::mouseClick(q.form1().bAideClavier, Qt::LeftButton);
    ASSERT_EQ(ouverts.size(), 2);
    EXPECT_NE(qobject_cast<TCPEcr *>(ouverts.at(0)), nullptr);
    EXPECT_EQ(ouverts.at(0), ouverts.at(1));
    EXPECT_EQ(q.assemblage->clavier(), ouverts.at(0));
    EXPECT_EQ(q.assemblage->bilans(), nullptr);
}
