#pragma once

#include "classe/eleves.h"
#include "plateforme/plateforme.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quill {

// The password prompt, for pupils and for the teacher. The caller gives the
// caption; the typed text comes back, empty when the prompt was cancelled.
class TfMotDePasse : public QDialog, public eleves::SaisieMotDePasse
{
    Q_OBJECT
public:
    explicit TfMotDePasse(Messages &messages, QWidget *parent = nullptr);

    QString demande(const QString &titre) override;

    QLabel *Label1;
    QLineEdit *eMotDePasse;
    QPushButton *bOk;
    QPushButton *bAnnuler;

    void bOkClick();
    void bAnnulerClick();

    void setVisible(bool visible) override;
    void reject() override;  // Escape: as bAnnuler

private:
    Messages &m_messages;
};

}  // namespace quill
