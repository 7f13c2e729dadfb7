/*
 * A three-button modal dialog that returns what the pupil chose on leaving an exercise. Ouvre
 * resets the choice to Reprendre, centres the dialog on its parent and runs exec. Each button's
 * slot stores its choice and ends the dialog, and that stored value is what Ouvre returns.
 */
#include "ui/apparence.h"
#include "ui/fenetrequitter.h"

#include "ui/images.h"

#include <QFont>
#include <QIcon>
#include <QPushButton>

namespace quill {

TfQuitter::TfQuitter(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    initialiseImages();
    setObjectName(QStringLiteral("TfQuitter"));
    setWindowTitle(QStringLiteral("Quitter"));
    setFixedSize(185, 148);
    apparence::fond(this, apparence::bleuCiel());

    // Every button gets the same 171×44 rectangle at its own y; the three sit 48 pixels apart, at
    // 5, 53 and 101.
    auto bouton = [this](const char *nom, const QString &texte, QLatin1String image, int y) {
        auto *b = new QPushButton(images::icone(image), texte, this);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(6, y, 171, 44);
        b->setIconSize(QSize(32, 32));
        b->setAutoDefault(false);
        apparence::ajusteLegende(b);
        return b;
    };
    bAnnuler = bouton("bAnnuler", QStringLiteral("Reprendre l'exercice"), images::kReprendre, 5);
    bNouvelExo = bouton("bNouvelExo", QStringLiteral("Choisir un autre exercice"), images::kAutreExercice, 53);
    bQuitter = bouton("bQuitter", QStringLiteral("Quitter le logiciel"), images::kQuitter, 101);
    connect(bAnnuler, &QPushButton::clicked, this, &TfQuitter::bAnnulerClick);
    connect(bNouvelExo, &QPushButton::clicked, this, &TfQuitter::bNouvelExoClick);
    connect(bQuitter, &QPushButton::clicked, this, &TfQuitter::bQuitterClick);
}

Quitter::Choix TfQuitter::Ouvre()
{
    // Reset at each opening so an earlier choice never carries into a new one.
    m_choix = Choix::Reprendre;
    // Centred on the exercise window.
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    bAnnuler->setFocus();
    exec();
    return m_choix;
}

void TfQuitter::bAnnulerClick()
{
    m_choix = Choix::Reprendre;
    // Resuming ends as Rejected and the other two as Accepted, but Ouvre ignores exec's result and
    // returns m_choix.
    done(QDialog::Rejected);
}

void TfQuitter::bNouvelExoClick()
{
    m_choix = Choix::NouvelExercice;
    done(QDialog::Accepted);
}

void TfQuitter::bQuitterClick()
{
    m_choix = Choix::QuitterLogiciel;
    done(QDialog::Accepted);
}

}  // namespace quill
