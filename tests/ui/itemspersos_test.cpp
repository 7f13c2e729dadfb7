// Quillcopy's personal items with real keys and clicks offscreen: the pupil's
// editor from the start window, the validation window, the bulk-add window
// and the "Items personnels" tab of the teacher module.

#include "classe/exercicesperso.h"
#include "support/collage.h"
#include "support/fakes.h"
#include "support/fauxenseignant.h"
#include "support/fixtures.h"
#include "ui/fenetrebilans.h"
#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrepropositions.h"
#include "ui/paletteaccents.h"
#include "ui/fenetresimpression.h"
#include "ui/fenetrevalidation.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quill;
using exercicesperso::kExercicesPersonnels;
using exercicesperso::kItemsAValider;

namespace {

void quandModal(std::function<void(QWidget *)> action)
{
    // The zero-delay timer runs when the next event loop spins, inside the exec of the dialog
    // opened by the click that follows. So quandModal must be called before that click.
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

// Types a text key by key; accented letters as a French keyboard sends them,
// as a key whose text is the letter.
void frappe(QWidget *w, const QString &texte)
{
    for (const QChar c : texte) {
        // ASCII goes through keyClick, which maps a char to its key. Other characters are sent as
        // Key_unknown carrying the letter as text.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types lines in a text area, at its end, as a teacher or pupil would.
void ecritLignes(QPlainTextEdit *zone, const QStringList &lignes)
{
    zone->setFocus();
    // Ctrl+End puts the caret after all existing text, so new lines are added after it.
    QTest::keyClick(zone, Qt::Key_End, Qt::ControlModifier);
    for (const QString &l : lignes) {
        // Return comes before each line, so typed lines never join the last existing line. In an
        // empty area the first line typed is an empty one.
        QTest::keyClick(zone, Qt::Key_Return);
        frappe(zone, l);
    }
}

class ItemsPersosTest : public ::testing::Test
{
protected:
    test::Dossier d;
    EtatSession etat;
    test::FakeMessages messages;

    void SetUp() override
    {
        // Two pupils are in CM1 and one in CE2. Their password files also give the password each
        // must type.
        d.ecritLignes(QStringLiteral("B/CM1/Hugo_Pwd.txt"), {QStringLiteral("velo")});
        d.ecritLignes(QStringLiteral("B/CM1/Léa_Pwd.txt"), {QStringLiteral("soleil")});
        d.ecritLignes(QStringLiteral("B/CE2/Zoé_Pwd.txt"), {QStringLiteral("mer")});
        // Hugo and Zoé have proposals waiting. Léa has only an existing personal exercise.
        d.ecritLignes(aValider("CM1/Hugo"), {QStringLiteral("Le football est mon sport."),
                                             QStringLiteral("Mon frère a huit ans.")});
        d.ecritLignes(aValider("CE2/Zoé"), {QStringLiteral("La mer est bleue.")});
        d.ecritLignes(perso("CM1/Léa"), {QStringLiteral("J'aime le chocolat chaud.")});
        // The CE2 personal-exercise folder exists but is empty, so Zoé starts with no personal
        // file.
        d.creeDossier(QStringLiteral("Ex/") + kExercicesPersonnels + QStringLiteral("/CE2"));
        etat.RepertoireExercices = d.chemin(QStringLiteral("Ex/"));
        etat.RepertoireBilans = d.chemin(QStringLiteral("B/"));
        etat.EcritureAutorisee = true;
        etat.MotsDePasseEleves = true;
        etat.ReponsesNecessaires = 3;
    }
    static QString aValider(const char *eleve)
    {
        // A proposal lives at Ex/<items to validate>/<group>/<pupil>_AValider.txt.
        return QStringLiteral("Ex/") + kItemsAValider + u'/' + QString::fromUtf8(eleve) + QStringLiteral("_AValider.txt");
    }
    static QString perso(const char *eleve)
    {
        return QStringLiteral("Ex/") + kExercicesPersonnels + u'/' + QString::fromUtf8(eleve) + QStringLiteral(".txt");
    }
};

}  // namespace

TEST_F(ItemsPersosTest, ValidationWindowEditedAndValidated)
{
    TfValidation f(etat, messages);
    bool vu = false;
    // The zero-delay timer runs inside the event loop of Ouvre, while the window is shown modally.
    QTimer::singleShot(0, [&] {
        vu = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Validation des items personnels"));
        EXPECT_EQ(f.cChoixGroupe->currentText(), QStringLiteral("Tous les groupes"));
        EXPECT_TRUE(f.RichEdit1->toPlainText().contains(QStringLiteral("== Hugo==============================\n"
                                                                        "Le football est mon sport.")));
        // The text shows from its left edge, and its scroll bar says so.
        EXPECT_EQ(f.RichEdit1->horizontalScrollBar()->value(), 0);
        // The teacher keeps CM1 alone (keyboard on the list), which saves the text shown.
        f.cChoixGroupe->setFocus();
        // End picks the last entry of the list, which the test expects to be CM1. Changing the
        // filter saves the edited text first.
        QTest::keyClick(f.cChoixGroupe, Qt::Key_End);
        EXPECT_EQ(f.cChoixGroupe->currentText(), QStringLiteral("CM1"));
        EXPECT_FALSE(f.RichEdit1->toPlainText().contains(QStringLiteral("Zoé")));

        // An item for every pupil shown, typed at the top; one more for Hugo at the end.
        f.RichEdit1->setFocus();
        QTest::keyClick(f.RichEdit1, Qt::Key_Home, Qt::ControlModifier);
        // This header line makes the lines under it apply to every pupil shown.
        frappe(f.RichEdit1, QStringLiteral("== Items à ajouter pour toute la sélection =="));
        QTest::keyClick(f.RichEdit1, Qt::Key_Return);
        frappe(f.RichEdit1, QStringLiteral("Il fait beau."));
        QTest::keyClick(f.RichEdit1, Qt::Key_Return);
        // Ctrl+End puts this line after the last section, which is Hugo's once only CM1 is shown.
        ecritLignes(f.RichEdit1, {QStringLiteral("Je joue au ballon.")});
        EXPECT_TRUE(f.bValider->isEnabled());
        QTest::mouseClick(f.bValider, Qt::LeftButton);
        // Validating empties the text and disables the button until something is typed again.
        EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
        EXPECT_FALSE(f.bValider->isEnabled());
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    f.Ouvre();
    EXPECT_TRUE(vu);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.recus.isEmpty()) << messages.textes().join(u'|').toStdString();
    // The items come back sorted, not in the order typed. "Je joue au ballon." was typed last but
    // comes second.
    EXPECT_EQ(d.litLignes(perso("CM1/Hugo")),
              (QStringList{QStringLiteral("Il fait beau."), QStringLiteral("Je joue au ballon."),
                           QStringLiteral("Le football est mon sport."), QStringLiteral("Mon frère a huit ans.")}));
    EXPECT_FALSE(d.existe(aValider("CM1/Hugo")));
    // CE2 was not shown when validating: Zoé's proposal waits, unchanged.
    EXPECT_EQ(d.litLignes(aValider("CE2/Zoé")), QStringList{QStringLiteral("La mer est bleue.")});
    EXPECT_FALSE(d.existe(perso("CE2/Zoé")));
}

TEST_F(ItemsPersosTest, ValidationWindowSavesEditsWhenClosed)
{
    TfValidation f(etat, messages);
    QTimer::singleShot(0, [&] {
        // Zoé's item is rewritten by hand, then the window is closed.
        QString texte = f.RichEdit1->toPlainText();
        const int position = int(texte.indexOf(QStringLiteral("La mer est bleue.")));
        ASSERT_GE(position, 0);
        f.RichEdit1->setFocus();
        QTextCursor curseur = f.RichEdit1->textCursor();
        // The caret goes after "La mer est ". Shift+End then selects "bleue." so the typed text
        // replaces it.
        curseur.setPosition(position + int(QStringLiteral("La mer est ").size()));
        f.RichEdit1->setTextCursor(curseur);
        QTest::keyClick(f.RichEdit1, Qt::Key_End, Qt::ShiftModifier);
        frappe(f.RichEdit1, QStringLiteral("verte."));
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    f.Ouvre();
    EXPECT_EQ(d.litLignes(aValider("CE2/Zoé")), QStringList{QStringLiteral("La mer est verte.")});
    // Closing only saves the text. Hugo's two proposals are still waiting, not validated.
    EXPECT_EQ(d.litLignes(aValider("CM1/Hugo")).size(), 2);
}

TEST_F(ItemsPersosTest, BulkAddWindow)
{
    TfAjoutItems f(etat, messages);
    // Ok dismisses the warning for the empty validation, and Oui confirms adding to group CM1.
    messages.reponses = {Messages::Ok, Messages::Oui};
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ajout d'items personnels en masse"));
        QTest::mouseClick(f.bValider, Qt::LeftButton);  // nothing typed
        f.cChoixGroupe->setFocus();
        QTest::keyClick(f.cChoixGroupe, Qt::Key_End);  // CM1
        ecritLignes(f.RichEdit1, {QStringLiteral("Le chat dort."), QStringLiteral("Il pleut.")});
        QTest::mouseClick(f.bValider, Qt::LeftButton);
        EXPECT_TRUE(f.RichEdit1->toPlainText().isEmpty());
        QTest::mouseClick(f.bQuitter, Qt::LeftButton);
    });
    f.Ouvre();
    EXPECT_EQ(messages.textes(), (QStringList{QStringLiteral("Il n'y a pas d'items à valider !"),
                                              QStringLiteral("Valider pour le groupe CM1 ?")}));
    // The added lines are merged with any existing items and sorted. Léa keeps her chocolate line
    // between the two new ones.
    EXPECT_EQ(d.litLignes(perso("CM1/Hugo")), (QStringList{QStringLiteral("Il pleut."), QStringLiteral("Le chat dort.")}));
    EXPECT_EQ(d.litLignes(perso("CM1/Léa")), (QStringList{QStringLiteral("Il pleut."), QStringLiteral("J'aime le chocolat chaud."),
                                                          QStringLiteral("Le chat dort.")}));
    // Zoé's group was never chosen, so she gets no file.
    EXPECT_FALSE(d.existe(perso("CE2/Zoé")));
}

TEST_F(ItemsPersosTest, PupilProposesFromTheStartWindow)
{
    test::FakeSons sons;
    test::FakeAttente attente;
    test::FakeSaisie saisie;
    test::FakeBilans bilans;
    struct SansInscription : DemandeNouvelEleve {
        // An empty answer means no new pupil is ever registered.
        QString demande(const QStringList &) override { return {}; }
    } nouvel;
    TableReussites reussites(Programme::quillcopy());
    QWidget fenetreExercice;
    TForm2 f(etat, Programme::quillcopy(), reussites, d.chemin(),
             ServicesChoixDossier{messages, sons, attente, saisie, nouvel, bilans}, &fenetreExercice);
    // "velo" matches Hugo's password file, so the password prompt lets him in.
    saisie.reponses = {QStringLiteral("velo")};
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(f.bExoPerso->isHidden());
        // The button shows but stays disabled until a pupil is chosen in the list.
        EXPECT_FALSE(f.bExoPerso->isEnabled());
        f.cChoixGroupe->setFocus();
        QTest::keyClick(f.cChoixGroupe, Qt::Key_End);  // CM1
        f.cChoixUtilisateur->setFocus();
        // Down moves from the first entry to Hugo, which enables the proposals button.
        QTest::keyClick(f.cChoixUtilisateur, Qt::Key_Down);  // Hugo
        EXPECT_EQ(f.cChoixUtilisateur->currentText(), QStringLiteral("Hugo"));
        EXPECT_TRUE(f.bExoPerso->isEnabled());
        // quandModal is set up before the click on bExoPerso, so the action runs inside the
        // editor's modal loop.
        quandModal([&](QWidget *w) {
            auto *editeur = qobject_cast<TfPropositions *>(w);
            ASSERT_NE(editeur, nullptr);
            EXPECT_EQ(editeur->windowTitle(), QStringLiteral("Mes exercices personnels - Hugo"));
            // The editor opens with Hugo's waiting proposals, one per line.
            EXPECT_EQ(editeur->eItems->toPlainText(),
                      QStringLiteral("Le football est mon sport.\nMon frère a huit ans."));
            QTest::keyClick(editeur->eItems, Qt::Key_Return);
            // "é" from the palette, which leaves the caret in the area.
            editeur->eItems->setFocus();
            frappe(editeur->eItems, QStringLiteral("J'aime le v"));
            QTest::mouseClick(editeur->palette->bouton(u'é'), Qt::LeftButton);
            // The palette button must not take the focus, otherwise the next typed letters would
            // miss the text area.
            EXPECT_EQ(editeur->focusWidget(), editeur->eItems);
            frappe(editeur->eItems, QStringLiteral("lo."));
            // The palette must fit inside the editor window on both axes.
            EXPECT_LE(editeur->palette->geometry().right(), editeur->width());
            EXPECT_LE(editeur->palette->geometry().bottom(), editeur->height());
            test::colleRien(editeur->eItems);
            QTest::mouseClick(editeur->bEnregistrer, Qt::LeftButton);
        });
        QTest::mouseClick(f.bExoPerso, Qt::LeftButton);
        // Saving closes the editor before the click returns.
        EXPECT_FALSE(f.propositions()->isVisible());
        // Quitte closes the start window and ends Ouvre.
        f.done(TForm2::Quitte);
    });
    f.Ouvre();
    // The password was asked once, for Hugo.
    EXPECT_EQ(saisie.titres, QStringList{QStringLiteral("Saisie du mot de passe")});
    // The new item is added after the two existing proposals.
    EXPECT_EQ(d.litLignes(aValider("CM1/Hugo")),
              (QStringList{QStringLiteral("Le football est mon sport."), QStringLiteral("Mon frère a huit ans."),
                           QStringLiteral("J'aime le vélo.")}));
}

TEST_F(ItemsPersosTest, TeacherModuleTabAndButtons)
{
    test::FakeBureau bureau;
    test::FakeImprimante imprimante;
    test::FakeFenetreParametrage parametrage;
    // The success line starts with a lowercase "j" and the personal item with a capital "J". The
    // tab still shows the count 3, so the case does not matter when they are matched.
    d.ecritLignes(QStringLiteral("B/CM1/Léa_QCY_Reussites.txt"), {QStringLiteral("j'aime le chocolat chaud.|3")});
    etat.ModeEnseignant = true;
    etat.Groupe = QStringLiteral("CM1");
    etat.RepertoireGroupe = etat.RepertoireBilans + QStringLiteral("CM1/");
    TfBilans f(etat, Programme::quillcopy(), d.chemin(), [] { return ChoixAccueil{QStringLiteral("CM1"), QStringLiteral("Léa")}; },
               Bilans::Services{messages, bureau, imprimante, parametrage});
    QTimer::singleShot(0, [&] {
        ASSERT_NE(f.ItemsPersos, nullptr);
        EXPECT_EQ(f.PageControl1->tabText(4), QStringLiteral("Items personnels"));
        EXPECT_EQ(f.bValide->text(), QStringLiteral("Items à valider"));
        EXPECT_EQ(f.bAjoutItems->text(), QStringLiteral("Items à ajouter"));
        EXPECT_TRUE(f.bValide->isEnabled());
        // The row reads as one: the two captions in the size of their
        // neighbours' and whole, and the two print buttons told apart.
        for (QPushButton *b : {f.bValide, f.bAjoutItems}) {
            EXPECT_EQ(QFontInfo(b->font()).pixelSize(), QFontInfo(f.bTextes->font()).pixelSize()) << b->text().toStdString();
            // Each caption must fit its button with two pixels to spare, so it is never cut off.
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 2) << b->text().toStdString();
        }
        // The two print buttons must show different icons at the 21-pixel size.
        EXPECT_NE(f.bImprimeItemsPersos->icon().pixmap(21, 21).toImage(), f.bImprime->icon().pixmap(21, 21).toImage());
        QTabBar *barre = f.PageControl1->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(4).center());
        EXPECT_EQ(f.ItemsPersos->toPlainText(), QStringLiteral("J'aime le chocolat chaud.|3"));
        // On the personal-items tab the general print button is disabled, leaving
        // bImprimeItemsPersos to print.
        EXPECT_FALSE(f.bImprime->isEnabled());
        // The print button opens the choice of the print type.
        bool choix = false;
        quandModal([&](QWidget *w) {
            choix = qobject_cast<TfChoixTypeImpression *>(w) != nullptr;
            // Closing the choice window ends its modal loop, so the click below returns.
            w->close();
        });
        QTest::mouseClick(f.bImprimeItemsPersos, Qt::LeftButton);
        EXPECT_TRUE(choix);

        // Hugo's items validated from the validation window.
        f.cChoixEleve->setFocus();
        // Home picks the first pupil, Hugo, who has no personal exercise yet.
        QTest::keyClick(f.cChoixEleve, Qt::Key_Home);  // Hugo
        ASSERT_EQ(f.cChoixEleve->currentText(), QStringLiteral("Hugo"));
        EXPECT_TRUE(f.ItemsPersos->toPlainText().isEmpty());
        quandModal([&](QWidget *w) {
            auto *v = qobject_cast<TfValidation *>(w);
            ASSERT_NE(v, nullptr);
            QTest::mouseClick(v->bValider, Qt::LeftButton);
            QTest::mouseClick(v->bQuitter, Qt::LeftButton);
        });
        QTest::mouseClick(f.bValide, Qt::LeftButton);
        // Hugo has no successes file, so each validated item shows a count of 0.
        EXPECT_EQ(f.ItemsPersos->toPlainText(),
                  QStringLiteral("Le football est mon sport.|0\nMon frère a huit ans.|0"));
        // Once Hugo's proposals are validated nothing is left to validate, so the button is
        // disabled.
        EXPECT_FALSE(f.bValide->isEnabled());

        // Right click opens Hugo's personal exercise.
        QTest::mouseClick(f.ItemsPersos->viewport(), Qt::RightButton);
        // The right click opens Hugo's personal exercise file through the desktop fake.
        EXPECT_EQ(bureau.ouverts, QStringList{d.chemin(perso("CM1/Hugo"))});
        // accept ends Ouvre's modal loop.
        f.accept();
    });
    f.Ouvre();
}
