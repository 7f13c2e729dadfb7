/*
 * Asks for a password in a masked field. demande sets the caption, runs the dialog modally and
 * returns the text only when it was accepted. Validation by eleves::AccepteSaisieMotDePasse, which
 * reports through Messages, decides whether "Valider" or Enter closes the window.
 */
#include "ui/fenetremotdepasse.h"

#include "ui/apparence.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quill {

TfMotDePasse::TfMotDePasse(Messages &messages, QWidget *parent)
    : QDialog(parent, apparence::sansBoutons()), m_messages(messages)
{
    setObjectName(QStringLiteral("fMotDePasse"));
    setFixedSize(298, 90);
    apparence::fond(this, apparence::bleuCiel());

    Label1 = new QLabel(QStringLiteral("Mot de passe"), this);
    Label1->setFont(apparence::policePixels(font(), 16));
    Label1->move(8, 11);
    apparence::ajusteLargeur(Label1, 111 - 8 - 4);

    eMotDePasse = new QLineEdit(this);
    eMotDePasse->setObjectName(QStringLiteral("eMotDePasse"));
    eMotDePasse->setFont(apparence::policePixels(font(), 16));
    eMotDePasse->setGeometry(111, 7, 182, 28);
    eMotDePasse->setEchoMode(QLineEdit::Password);

    bOk = new QPushButton(QStringLiteral("Valider"), this);
    bOk->setGeometry(88, 56, 70, 25);
    bAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    bAnnuler->setGeometry(168, 56, 70, 25);
    // Enter in the field is handled below, once.
    bOk->setAutoDefault(false);
    bAnnuler->setAutoDefault(false);

    connect(bOk, &QPushButton::clicked, this, &TfMotDePasse::bOkClick);
    connect(bAnnuler, &QPushButton::clicked, this, &TfMotDePasse::bAnnulerClick);
    connect(eMotDePasse, &QLineEdit::returnPressed, this, &TfMotDePasse::bOkClick);
}

QString TfMotDePasse::demande(const QString &titre)
{
    setWindowTitle(titre);
    // A cancelled prompt returns an empty string, and bAnnulerClick has also cleared the field.
    return exec() == Accepted ? eMotDePasse->text() : QString();
}

void TfMotDePasse::setVisible(bool visible)
{
    if (visible) {
        // The field is cleared on every showing, so no earlier password is left in it.
        eMotDePasse->clear();
        eMotDePasse->setFocus();
    }
    QDialog::setVisible(visible);
}

void TfMotDePasse::bOkClick()
{
    // When the entry is refused, the dialog stays open with focus back in the field.
    if (!eleves::AccepteSaisieMotDePasse(eMotDePasse->text(), m_messages)) {
        eMotDePasse->setFocus();
        return;
    }
    accept();
}

void TfMotDePasse::bAnnulerClick()
{
    eMotDePasse->clear();
    // done(Rejected) is used instead of reject(), because reject() is overridden to call this
    // method and would loop.
    done(Rejected);
}

void TfMotDePasse::reject() { bAnnulerClick(); }

}  // namespace quill
