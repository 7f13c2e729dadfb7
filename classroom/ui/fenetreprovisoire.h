#pragma once

#include "ui/assemblage.h"
#include "ui/plateformeqt.h"

class QLabel;

namespace quill {

// The main window of a program whose exercise window is still to come: it
// reads the configuration at its first activation, takes the program's title
// and shows the exercise and results folders. It opens no run.
class FenetreProvisoire : public FenetreExercice
{
    Q_OBJECT
public:
    explicit FenetreProvisoire(const DescriptionProgramme::Contexte &contexte);

    // FenetreExercice: nothing to connect, no run.
    void assemble(const FenetresPartie &) override {}
    TableReussites &reussites() override { return m_reussites; }
    Sons &sons() override { return m_son; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();

    EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    Messages &m_messages;
    Hasard &m_hasard;
    TableReussites m_reussites;
    SonsQt m_son;
    QLabel *m_texte;
};

}  // namespace quill
