/*
 * Shows feedback in modal Qt message boxes and picks the exercise through a file dialog, filling
 * the session state for a run with no named user. Each dialog is parented to the widget given at
 * construction.
 */
#include "provisoire.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quill::provisoire {

void RetoursBoites::MessagePerso(const QString &texte, const QString &image)
{
    // An image value of "Bon" gives an information icon; any other value gives a warning icon.
    QMessageBox box(image == QLatin1String("Bon") ? QMessageBox::Information : QMessageBox::Warning,
                    QString(), texte, QMessageBox::Ok, m_parent);
    box.exec();
}

bool RetoursBoites::MsgOuiNonPerso(const QString &texte, const QString &image)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Je"),
                    texte + QStringLiteral("\n\nVeux-tu en s\u00E9lectionner un autre ?"), QMessageBox::NoButton,
                    m_parent);
    QPushButton *oui = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Non, je quitte le logiciel"), QMessageBox::NoRole);
    box.exec();
    // True only when Oui was clicked; closing the box any other way gives false.
    return box.clickedButton() == oui;
}

ChoixExercice::Issue ChoixParFichier::Ouvre()
{
    const QString fichier = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Choix dossier"),
                                                         m_etat.RepertoireExercices,
                                                         QStringLiteral("Exercices (*.txt *.TXT)"));
    // Cancelling the dialog gives an empty name and ends with Quitte, leaving the session state
    // untouched.
    if (fichier.isEmpty())
        return Issue::Quitte;
    m_etat.Utilisateur.clear();
    m_etat.Groupe.clear();
    m_etat.RepertoireGroupe = m_etat.RepertoireBilans;
    m_etat.FichierExercice = fichier;
    return Issue::Valide;
}

}  // namespace quill::provisoire
