#pragma once

#include "modeles/validation.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace quill {

// "Validation des items personnels" (TfValidation): the teacher reads, edits
// and validates the items the pupils proposed. The text is built from the
// proposal files at each activation and written back to them at each
// deactivation (closing, or another window taking the focus) and at each
// change of group; "Valider tous les items" moves it to the pupils' personal
// exercises.
class TfValidation : public QDialog
{
    Q_OBJECT
public:
    TfValidation(const EtatSession &etat, Messages &messages, QWidget *parent = nullptr);

    // FormActivate, then shown modally.
    void Ouvre();

    validation::ModeleValidation &modele() { return m_modele; }

    QComboBox *cChoixGroupe;
    QPlainTextEdit *RichEdit1;
    QPushButton *bValider;
    QPushButton *bQuitter;

    void done(int resultat) override;

protected:
    void changeEvent(QEvent *evenement) override;

private:
    void FormActivate();
    void FormDeactivate();
    // Runs a model event with the text as the teacher left it, then shows
    // what the model holds. Activation changes during the call (a message
    // box) are the call's own and are not taken for the teacher's.
    template <typename Action>
    void appelle(Action action);
    void synchronise();

    validation::ModeleValidation m_modele;
    bool m_actif = false;   // the text shown is built from the files
    bool m_occupe = false;
    int m_revision = -1;
};

// "Ajout d'items personnels en masse" (TfAjoutItems): the items typed are
// added to the personal exercise of every pupil of a group, or of every group.
class TfAjoutItems : public QDialog
{
    Q_OBJECT
public:
    TfAjoutItems(const EtatSession &etat, Messages &messages, QWidget *parent = nullptr);

    void Ouvre();  // FormActivate, then shown modally

    validation::ModeleAjoutItems &modele() { return m_modele; }

    QComboBox *cChoixGroupe;
    QPlainTextEdit *RichEdit1;
    QPushButton *bValider;
    QPushButton *bQuitter;

private:
    void FormActivate();

    validation::ModeleAjoutItems m_modele;
};

}  // namespace quill
