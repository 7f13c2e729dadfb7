/*
 * Builds the two item windows on one shared layout and passes their widgets' events to the
 * validation models. TfValidation sends every model event through appelle: it first hands the
 * model the text as edited, runs the event, then redraws the group list, the text and the Valider
 * button from the model. m_occupe keeps a call from nesting and keeps activation changes raised
 * during a call from acting. m_actif pairs each FormActivate with one FormDeactivate. TfAjoutItems
 * calls its model directly and clears the text once the model accepts it.
 */
#include "ui/fenetrevalidation.h"

#include "ui/apparence.h"
#include "ui/zonestexte.h"

#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quill {
namespace {

// The window, its group list, its editable text and its two buttons, as both
// windows have them.
void construitFenetre(QDialog *fenetre, const QString &titre, QComboBox *&groupes, QPlainTextEdit *&texte,
                      QPushButton *&valider, QPushButton *&quitter)
{
    fenetre->setWindowTitle(titre);
    // Only the title and close buttons are offered, with no minimize or maximize, to suit the
    // fixed size set next.
    fenetre->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fenetre->setFixedSize(620, 460);
    apparence::fond(fenetre, apparence::bleuCiel());

    groupes = new QComboBox(fenetre);
    groupes->setObjectName(QStringLiteral("cChoixGroupe"));
    groupes->setGeometry(10, 10, 240, 28);
    groupes->setFont(apparence::policePixels(fenetre->font(), 16));

    // ZoneTexteBrut is stored through a QPlainTextEdit pointer, so both windows use it through the
    // plain-text API only.
    texte = new ZoneTexteBrut(fenetre);
    texte->setObjectName(QStringLiteral("RichEdit1"));
    texte->setGeometry(10, 46, 600, 366);
    // With no wrapping and both scroll bars always on, each line of text stays one line on screen.
    texte->setLineWrapMode(QPlainTextEdit::NoWrap);
    texte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texte->setFont(apparence::policePixels(fenetre->font(), 14));

    valider = apparence::boutonTexte(fenetre, QStringLiteral("Valider tous les items"), {10, 422, 170, 28},
                                     QStringLiteral("Valider tous les items"), QStringLiteral("bValider"));
    quitter = apparence::boutonTexte(fenetre, QStringLiteral("Quitter"), {530, 422, 80, 28}, QStringLiteral("Quitter"),
                                     QStringLiteral("bQuitter"));
}

}  // namespace

// ---------------------------------------------------------------------------
// TfValidation

TfValidation::TfValidation(const EtatSession &etat, Messages &messages, QWidget *parent)
    : QDialog(parent), m_modele(etat, messages)
{
    setObjectName(QStringLiteral("TfValidation"));
    construitFenetre(this, QStringLiteral("Validation des items personnels"), cChoixGroupe, RichEdit1, bValider,
                     bQuitter);
    RichEdit1->setToolTip(QStringLiteral("Pour ajouter des items à tous les élèves montrés, écrire tout en haut la "
                                         "ligne\n") + validation::kEnteteCommuns
                          + QStringLiteral("\npuis les items, un par ligne, avant le premier groupe."));

    // activated is emitted only for the teacher's own choices, so the refills done by remplitListe
    // in synchronise never reach the model.
    connect(cChoixGroupe, &QComboBox::activated, this,
            [this](int index) { appelle([this, index] { m_modele.cChoixGroupeChange(index); }); });
    connect(bValider, &QPushButton::clicked, this, [this] { appelle([this] { m_modele.bValiderClick(); }); });
    connect(bQuitter, &QPushButton::clicked, this, &QDialog::accept);
    // Checks the text live while the teacher types. It is skipped while appelle rewrites the text,
    // because synchronise then sets the button from the model.
    connect(RichEdit1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_occupe)
            bValider->setEnabled(validation::ValidationPossible(RichEdit1->toPlainText()));
    });
}

template <typename Action>
void TfValidation::appelle(Action action)
{
    // A call that arrives while another is running, for instance from a message box's event loop,
    // is dropped rather than nested.
    if (m_occupe)
        return;
    m_occupe = true;
    // Before activation, or after a deactivation, the editor does not hold the model's text, so it
    // is not pushed back into the model.
    if (m_actif)
        m_modele.metTexte(RichEdit1->toPlainText());
    action();
    synchronise();
    m_occupe = false;
}

void TfValidation::synchronise()
{
    apparence::remplitListe(cChoixGroupe, m_modele.groupes(), m_modele.groupeChoisi());
    // setPlainText resets the cursor, the scroll position and the undo history, so the text is
    // replaced only when the model's revision moved. Because m_revision starts at -1, the first
    // synchronise always loads the text.
    if (m_revision != m_modele.revision()) {
        m_revision = m_modele.revision();
        RichEdit1->setPlainText(m_modele.texte());
    }
    bValider->setEnabled(m_modele.bValiderActif());
}

void TfValidation::FormActivate()
{
    if (m_actif)
        return;
    // m_actif is set only after the call, so appelle does not push the editor's old text into the
    // model before the model has built the text.
    appelle([this] { m_modele.FormActivate(); });
    m_actif = true;
}

void TfValidation::FormDeactivate()
{
    if (!m_actif)
        return;
    // m_actif is still true here, so appelle hands the teacher's text to the model before
    // FormDeactivate writes it back.
    appelle([this] { m_modele.FormDeactivate(); });
    m_actif = false;
}

void TfValidation::Ouvre()
{
    apparence::centreSurBureau(this);
    FormActivate();
    exec();
}

void TfValidation::changeEvent(QEvent *evenement)
{
    QDialog::changeEvent(evenement);
    // Ignored while a model call runs, so a message box raised by the model cannot start a
    // deactivation in the middle of the call. Also ignored while the window is hidden.
    if (evenement->type() != QEvent::ActivationChange || m_occupe || !isVisible())
        return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TfValidation::done(int resultat)
{
    // Quitter, Escape and the close button all end in done, so the text is written back on every
    // way out.
    FormDeactivate();
    QDialog::done(resultat);
}

// ---------------------------------------------------------------------------
// TfAjoutItems

TfAjoutItems::TfAjoutItems(const EtatSession &etat, Messages &messages, QWidget *parent)
    : QDialog(parent), m_modele(etat, messages)
{
    setObjectName(QStringLiteral("TfAjoutItems"));
    construitFenetre(this, QStringLiteral("Ajout d'items personnels en masse"), cChoixGroupe, RichEdit1, bValider,
                     bQuitter);
    RichEdit1->setToolTip(QStringLiteral("Les items à ajouter, un par ligne"));

    connect(cChoixGroupe, &QComboBox::activated, this, [this](int index) { m_modele.cChoixGroupeChange(index); });
    connect(bValider, &QPushButton::clicked, this, [this] {
        // The text is cleared only when bValiderClick returns true, so a refused entry stays in
        // place to be corrected.
        if (m_modele.bValiderClick(RichEdit1->toPlainText()))
            RichEdit1->clear();
    });
    connect(bQuitter, &QPushButton::clicked, this, &QDialog::accept);
}

void TfAjoutItems::FormActivate()
{
    m_modele.FormActivate();
    // The list is refilled after the model's FormActivate, so it shows the groups as the model now
    // holds them.
    apparence::remplitListe(cChoixGroupe, m_modele.groupes(), m_modele.groupeChoisi());
}

void TfAjoutItems::Ouvre()
{
    apparence::centreSurBureau(this);
    FormActivate();
    exec();
}

}  // namespace quill
