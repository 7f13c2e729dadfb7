#pragma once

// An exercise program's windows over a scratch classroom, for the window
// tests: the exercise window TForm1 of the program under test, the start
// window, the pupils' dialogs, the item-count and quit dialogs and the
// feedback windows, all real, with the platform faked. A Robot answers each
// modal window as it opens. Header only: it needs Qt Widgets and the shared
// windows, which the support library does not link.

#include "ui/fenetrechoixdossier.h"
#include "ui/fenetrechoixnbitems.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremotdepasse.h"
#include "ui/fenetremsgouinonperso.h"
#include "ui/fenetrenouveleleve.h"
#include "ui/fenetrequitter.h"
#include "ui/retoursqt.h"

#include "support/fakes.h"
#include "support/collage.h"
#include "support/fixtures.h"
#include "support/modales.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace quill::test {

class AucunBilan : public FenetreBilans
{
public:
    void Ouvre() override {}
};

// Answers every modal window as it opens, the way the test says, and notes
// what each one showed.
class Robot
{
public:
    QStringList vus;
    std::function<void(QWidget *)> surChoixDossier;
    bool ouiAlaFin = false;

private:
    SurChaqueModale m_modales{[this](QWidget *w) { agit(w); }};

    void agit(QWidget *w)
    {
        if (auto *f = qobject_cast<TForm2 *>(w)) {
            vus << QStringLiteral("TForm2");
            if (surChoixDossier)
                surChoixDossier(f);
        } else if (auto *m = qobject_cast<TfMessagePerso *>(w)) {
            vus << m->lTexte->text();
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        } else if (auto *o = qobject_cast<TfMsgOuiNonPerso *>(w)) {
            vus << o->lTexte->text();
            QTest::mouseClick(ouiAlaFin ? o->bOui : o->bNon, Qt::LeftButton);
        } else if (qobject_cast<TfChoixNbItems *>(w)) {
            vus << QStringLiteral("TfChoixNbItems");
            QTest::keyClick(w, Qt::Key_Return);
        } else if (auto *q = qobject_cast<TfQuitter *>(w)) {
            vus << QStringLiteral("TfQuitter");
            QTest::mouseClick(q->bAnnuler, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        }
    }
};

inline void cliqueEntree(QListWidget *liste, const QString &texte)
{
    const QList<QListWidgetItem *> trouves = liste->findItems(texte, Qt::MatchExactly);
    QStringList tous;
    for (int i = 0; i < liste->count(); ++i)
        tous << liste->item(i)->text();
    ASSERT_EQ(trouves.size(), 1) << texte.toStdString() << " in " << tous.join(',').toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(trouves.first()).center());
}

// The start window's answer that opens this exercise with Enter.
inline std::function<void(QWidget *)> ouvreExercice(const QString &exercice)
{
    return [exercice](QWidget *w) {
        auto *f = static_cast<TForm2 *>(w);
        cliqueEntree(f->eRepertoires, exercice);
        QTest::keyClick(f->eRepertoires, Qt::Key_Return);
    };
}

// Types the text, then the key (Enter by default), as the pupil does.
inline void tape(QWidget *w, const QString &texte, Qt::Key touche = Qt::Key_Return)
{
    QTest::keyClicks(w, texte);
    QTest::keyClick(w, touche);
}

// Waits until `condition` holds, at most 5 s (QTRY_* would return silently
// from a GoogleTest body).
inline bool attendsQue(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

// A program's windows created in their order, over a classroom whose
// configuration file is `<programme>.ini`, without sounds, with an empty
// `_Bilans` folder; the exercises are the test's to write. What the run
// would play goes to `sons`.
template <class Fenetre>
struct ClasseExercice {
    Dossier dossier;
    EtatSession etat;
    FakeMessages messages;
    FakeHorloge horloge;
    FakeHasard hasard;
    FakeAttente attente;
    FakeBureau bureau;
    FakeSons sons;
    AucunBilan bilans;
    Fenetre form1;
    TfMotDePasse motDePasse;
    TfNouvelEleve nouvelEleve;
    TForm2 form2;
    TfChoixNbItems choixNbItems;
    TfQuitter quitter;
    RetoursQt retours;

    explicit ClasseExercice(const Programme &programme)
        : form1(etat, programme, dossier.chemin(), {messages, horloge, hasard, attente, bureau}),
          motDePasse(messages, &form1),
          nouvelEleve(programme, messages, &form1),
          form2(etat, programme, form1.reussites(), dossier.chemin(),
                ServicesChoixDossier{messages, sons, attente, motDePasse, nouvelEleve, bilans}, &form1),
          choixNbItems(programme, &form1),
          quitter(&form1),
          retours(programme, &form1)
    {
        dossier.ecrit(programme.fichierIni(), "Bruitage = Non\r\nRepertoire Textes = \r\n");
        dossier.creeDossier("_Bilans");
        etat.FichierIni = dossier.chemin(programme.fichierIni());
        form1.remplaceSons(sons);
        form1.assemble({retours, form2, bilans, choixNbItems, quitter});
    }
};

}  // namespace quill::test
