#pragma once

#include "classe/session.h"
#include "modeles/bilans.h"
#include "modeles/dictee.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace quill {

// "Créer une dictée", opened from the teacher module of Quillhear: a list of
// words or sentences said by the speech synthesiser, one sound file per line.
// Shows the model CreationDictee and runs it one line per turn of the event
// loop, so that the progress bar moves and "Annuler" is heard.
class TfDictee : public QDialog, public FenetreSons
{
    Q_OBJECT

public:
    // With espeak-ng and the desktop's message boxes.
    explicit TfDictee(EtatSession &etat, QWidget *parent = nullptr);
    TfDictee(EtatSession &etat, CreationDictee::Services services, QWidget *parent = nullptr);
    ~TfDictee() override;

    void Ouvre() override;
    void FormActivate();
    CreationDictee &modele() { return *m_modele; }

    QLabel *lMots, *lDossier, *lVoix, *lVitesse, *lStatut;
    QPlainTextEdit *eMots;
    QComboBox *cDossier, *cVoix;
    QSpinBox *eVitesse;
    QCheckBox *ckOrdre;
    QProgressBar *pProgression;
    QPushButton *bCreer, *bAnnuler, *bFermer;
    QTimer *tCreation;

public slots:
    void reject() override;

private:
    struct ServicesQt;
    TfDictee(EtatSession &etat, const CreationDictee::Services *services, QWidget *parent);
    void construit();
    void bCreerClick();
    void avance();
    void enCours(bool oui);

    EtatSession &m_etat;
    std::unique_ptr<ServicesQt> m_propres;
    Synthese *m_synthese = nullptr;
    std::unique_ptr<CreationDictee> m_modele;
};

}  // namespace quill
