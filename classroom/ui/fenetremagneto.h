#pragma once

#include "classe/session.h"
#include "modeles/bilans.h"
#include "modeles/magnetophone.h"

#include <QDialog>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quill {

// Quillhear's own sound recorder, opened by the report window's bMagneto when
// no recorder program is set. Shows the model Magnetophone.
class TfMagneto : public QDialog, public FenetreSons
{
    Q_OBJECT

public:
    // With the default microphone, the desktop's message boxes and a media
    // player of its own.
    explicit TfMagneto(EtatSession &etat, QWidget *parent = nullptr);
    TfMagneto(EtatSession &etat, Magnetophone::Services services, QWidget *parent = nullptr);
    ~TfMagneto() override;

    // FormActivate, then shown modally.
    void Ouvre() override;
    void FormActivate();
    Magnetophone &modele() { return *m_modele; }

    QLabel *lDossier, *lReponse, *lNomFichier, *lStatut;
    QComboBox *cDossier;
    QLineEdit *eReponse;
    QPushButton *bEnregistrer, *bEcouter, *bGarder, *bFermer;
    QProgressBar *jNiveau;
    QTimer *tRecueil;

public slots:
    void reject() override;

private:
    struct ServicesQt;
    TfMagneto(EtatSession &etat, const Magnetophone::Services *services, QWidget *parent);
    void construit();
    void synchronise();
    void versModele();
    void bEnregistrerClick();

    EtatSession &m_etat;
    QTemporaryDir m_ecoute;
    std::unique_ptr<ServicesQt> m_propres;
    std::unique_ptr<Magnetophone> m_modele;
};

}  // namespace quill
