#pragma once

#include "plateforme/plateforme.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quill {

class PaletteAccents;

// The pupil's editor of proposed items, opened by bExoPerso in the start
// window: the proposals waiting for the teacher, one item per line. Saving
// keeps what the teacher validated or changed meanwhile on another post
// (exercicesperso::EnregistrePropositions).
class TfPropositions : public QDialog
{
    Q_OBJECT
public:
    TfPropositions(Messages &messages, QWidget *parent = nullptr);

    // Loads the pupil's proposals and shows the window modally.
    void Ouvre(const QString &repertoireExercices, const QString &groupe, const QString &eleve);

    QLabel *lConsigne;
    QPlainTextEdit *eItems;
    PaletteAccents *palette;  // under the buttons
    QPushButton *bEnregistrer;
    QPushButton *bAnnuler;

    void reject() override;  // asks before dropping what was typed

private:
    void bEnregistrerClick();

    Messages &m_messages;
    QString m_racine, m_groupe, m_eleve;
    QStringList m_base;  // the proposals as loaded
};

}  // namespace quill
