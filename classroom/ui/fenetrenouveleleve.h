#pragma once

#include "classe/programme.h"
#include "modeles/choixdossier.h"
#include "plateforme/plateforme.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quill {

class PaletteAccents;

// The registration dialog: a first name that is not in the pupil list and
// can be part of a file name; empty when cancelled.
class TfNouvelEleve : public QDialog, public DemandeNouvelEleve
{
    Q_OBJECT
public:
    TfNouvelEleve(const Programme &programme, Messages &messages, QWidget *parent = nullptr);

    QString demande(const QStringList &listeEleves) override;

    QLabel *Label1;
    QLineEdit *eUtilisateur;
    PaletteAccents *palette;  // the accents of a first name
    QPushButton *bOk;
    QPushButton *bAnnuler;

    void bOkClick();
    void bAnnulerClick();

    void setVisible(bool visible) override;
    void reject() override;  // Escape: as bAnnuler

private:
    const Programme &m_programme;
    Messages &m_messages;
    QStringList m_listeEleves;
};

}  // namespace quill
