#pragma once

#include "modeles/bilans.h"
#include "modeles/parametrage.h"
#include "ui/image.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;


namespace quill {

// The settings dialog TfParametrage, opened by the report window's
// "Configurer". Quillthink and Quillcopy share one layout; Quillhear has its
// own, without title-bar buttons.
class TfParametrage : public QDialog, public FenetreParametrage
{
    Q_OBJECT

public:
    // With the desktop's message boxes, file and font dialogs.
    TfParametrage(EtatSession &etat, const Programme &programme, QWidget *parent = nullptr);
    TfParametrage(EtatSession &etat, const Programme &programme, Parametrage::Services services,
                  QWidget *parent = nullptr);
    ~TfParametrage() override;

    // ChargeParametres, then shown modally.
    void Ouvre() override;
    Parametrage &modele() { return *m_modele; }

    // Reads the file into the controls (FormActivate).
    void FormActivate();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label11, *Label12,
        *Label13;
    QLabel *Label10 = nullptr;  // spaces (Quillthink, Quillcopy) or the recorder's path (Quillhear)
    QLabel *Label14 = nullptr;  // Quillhear's font label
    QLabel *lMemeMotDePasse = nullptr;
    QLabel *lCompteCommun = nullptr;
    QLineEdit *eMotDePasseEnseignant, *eNbReponsesNecessaires, *eTpsLEcture, *eRepertoireExercice,
        *eRepertoireBilans;
    QLineEdit *eLogSon = nullptr;
    QCheckBox *ckMotPasseUtilisateur, *ckSons, *ckNewUser, *ckImpress, *ckAccesRepertItems, *ckRespectMaj;
    QCheckBox *ckRespectEspaces = nullptr;  // not in Quillhear
    QCheckBox *ckEnregSon = nullptr;        // Quillhear
    // The one teacher password of the three programs, in a row of its own
    // below the folders.
    QCheckBox *ckMemeMotDePasse = nullptr;
    QPushButton *bChoixRepExo, *bChoixRepBillans, *bChoixPolice, *bSauve, *bAnnule;
    QPushButton *bChoixRepLogSon = nullptr;
    QFrame *Shape1;
    Image *Image1;

public slots:
    void reject() override;

protected:
    // The first key typed in the password field replaces the stored value.
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    struct ServicesQt;
    TfParametrage(EtatSession &etat, const Programme &programme, const Parametrage::Services *services,
                  QWidget *parent);
    void construit();
    // The controls show the model's values; the model takes the controls'.
    void synchronise();
    void versModele();
    void bSauveClick();
    void bAnnuleClick();

    const Programme &m_programme;
    std::unique_ptr<ServicesQt> m_propres;
    std::unique_ptr<Parametrage> m_modele;
    bool m_sortieParBouton = false;
};

}  // namespace quill
