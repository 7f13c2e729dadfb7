/*
 * Asks for the first name of a new pupil. demande stores the current pupil list, runs the dialog
 * and returns the typed name only when it was accepted. "Valider" and Enter accept only when
 * eleves::AccepteNouvelEleve accepts the name against that list and the program. An accent palette
 * under the controls helps with typing the name.
 */
#include "ui/fenetrenouveleleve.h"

#include "classe/eleves.h"
#include "ui/apparence.h"
#include "ui/paletteaccents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quill {

TfNouvelEleve::TfNouvelEleve(const Programme &programme, Messages &messages, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()), m_programme(programme), m_messages(messages)
{
    setObjectName(QStringLiteral("fNouvelEleve"));
    setWindowTitle(QStringLiteral("Nouvel élève"));
    resize(315, 126);
    apparence::fond(this, apparence::bleuCiel());

    Label1 = new QLabel(QStringLiteral("Nouveau"), this);
    Label1->setFont(apparence::policePixels(font(), 16));
    Label1->move(8, 11);
    Label1->adjustSize();

    eUtilisateur = new QLineEdit(this);
    eUtilisateur->setObjectName(QStringLiteral("eUtilisateur"));
    eUtilisateur->setFont(apparence::policePixels(font(), 16));
    eUtilisateur->setGeometry(85, 7, 204, 28);

    bOk = new QPushButton(QStringLiteral("Valider"), this);
    bOk->setGeometry(81, 56, 70, 25);
    bAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    bAnnuler->setGeometry(161, 56, 70, 25);
    bOk->setAutoDefault(false);
    bAnnuler->setAutoDefault(false);

    // The accents of a first name, under the dialog's controls.
    palette = new PaletteAccents(this, 315 - 16);
    palette->move(8, 90);
    // The height follows the palette: its bottom edge plus 8 pixels. This replaces the earlier
    // height of 126, which does not take the palette into account.
    resize(315, palette->geometry().bottom() + 8);
    eUtilisateur->setAccessibleName(QStringLiteral("Prénom du nouvel élève"));

    connect(bOk, &QPushButton::clicked, this, &TfNouvelEleve::bOkClick);
    connect(bAnnuler, &QPushButton::clicked, this, &TfNouvelEleve::bAnnulerClick);
    connect(eUtilisateur, &QLineEdit::returnPressed, this, &TfNouvelEleve::bOkClick);
}

QString TfNouvelEleve::demande(const QStringList &listeEleves)
{
    // The list is kept for the check in bOkClick.
    m_listeEleves = listeEleves;
    return exec() == Accepted ? eUtilisateur->text() : QString();
}

void TfNouvelEleve::setVisible(bool visible)
{
    if (visible) {
        eUtilisateur->clear();
        eUtilisateur->setFocus();
    }
    QDialog::setVisible(visible);
}

void TfNouvelEleve::bOkClick()
{
    // The name is taken exactly as typed, spaces included.
    if (!eleves::AccepteNouvelEleve(eUtilisateur->text(), m_listeEleves, m_programme, m_messages)) {
        // When the name is refused, the dialog stays open with focus back in the field.
        eUtilisateur->setFocus();
        return;
    }
    accept();
}

void TfNouvelEleve::bAnnulerClick()
{
    eUtilisateur->clear();
    // done(Rejected) is used instead of reject(), because reject() is overridden to call this
    // method and would loop.
    done(Rejected);
}

void TfNouvelEleve::reject() { bAnnulerClick(); }

}  // namespace quill
