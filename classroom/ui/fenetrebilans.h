#pragma once

#include "modeles/bilans.h"
#include "plateforme/fenetres.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace quill {

class ColorationReussites;
class TfChoixTypeImpression;
class TfParametrage;

// The report window TfBilans: the pupil's own report, or the teacher module
// behind the teacher password. The mode is ModeEnseignant of the session when
// Ouvre() is called. In teacher mode the window changes RepertoireGroupe; the
// caller restores its own choices afterwards.
//
// The boxes are QPlainTextEdit, which colours the success table through a
// syntax highlighter fed with the model's line colours. A year of results
// (200,000 lines) takes the text document about half a second to build, so a
// long file shows its first lines at once and the rest is added in slices
// between events: the window opens and scrolls without waiting.
class TfBilans : public QDialog, public FenetreBilans
{
    Q_OBJECT

public:
    // With the desktop's message boxes, shell, printer and a settings dialog
    // of its own. `accueil` reads the start window's two lists.
    TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
             LectureChoixAccueil accueil, QWidget *parent = nullptr);
    TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
             LectureChoixAccueil accueil, Bilans::Services services, QWidget *parent = nullptr);
    ~TfBilans() override;

    // FormActivate, then shown modally.
    void Ouvre() override;
    // The activation alone (each showing), for Ouvre and the tests.
    void FormActivate();

    Bilans &modele() { return *m_modele; }
    // The box of a tab (BilanExo, BilanDetail, ItemReussis, MotDePasse).
    QPlainTextEdit *boite(int onglet) const { return m_boites.at(onglet); }
    // True once every box holds the whole text of its file.
    bool boitesCompletes() const;

    QLabel *lTitre, *lMessage;
    QFrame *Tcadre;
    QComboBox *cChoixGroupe, *cChoixEleve;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    QPlainTextEdit *BilanExo, *BilanDetail, *ItemReussis, *MotDePasse;
    QPushButton *bSupprimer, *bGererGroupes, *bConfigurer, *bImprime, *bModifier, *bRafraichir, *bBanque, *bAide,
        *bApropos, *bQuitterBilan;
    QPushButton *bTextes = nullptr;   // not in Quillhear
    QPushButton *bMagneto = nullptr;  // Quillhear only
    // Teacher mode: the overview of the selected group (FenetreVueClasse).
    QPushButton *bVueClasse = nullptr;
    QPushButton *bDictee = nullptr;   // Quillhear only: "Créer une dictée"
    // Quillcopy: the "Items personnels" tab and the personal-items buttons;
    // bImprimeItemsPersos opens the print-type choice, made at its first use.
    QWidget *TabSheet5 = nullptr;
    QPlainTextEdit *ItemsPersos = nullptr;
    QPushButton *bValide = nullptr, *bAjoutItems = nullptr, *bImprimeItemsPersos = nullptr;
    void bImprimeItemsPersosClick();
    // "Mes erreurs": the pupil's mistakes by kind, the last tab, shown in the
    // pupil's own report (the teacher reads them in the class overview).
    QWidget *TabSheetErreurs = nullptr;
    QPlainTextEdit *MesErreurs = nullptr;
    TfChoixTypeImpression *choixTypeImpression() const { return m_choixImpression; }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    struct ServicesQt;
    class FenetresPersosQt;
    TfBilans(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
             LectureChoixAccueil accueil, const Bilans::Services *services, QWidget *parent);
    void construit();
    void construitItemsPersos();
    void styleOnglets(int marge, int espace);
    void ajusteOnglets();
    void synchronise();
    void bImprimeClick();
    void placeBoutonVueClasse();
    void bVueClasseClick();
    void remplitBoite(int onglet, const QString &texte);
    void continueRemplissage();
    ChoixAccueil accueil() const;

    EtatSession &m_etat;
    const Programme &m_programme;
    LectureChoixAccueil m_accueil;
    std::unique_ptr<ServicesQt> m_propres;
    std::unique_ptr<Bilans> m_modele;
    std::array<QPlainTextEdit *, Bilans::NbOnglets> m_boites{};
    std::array<quint64, Bilans::NbOnglets> m_versions{};
    ColorationReussites *m_coloration = nullptr;
    ColorationReussites *m_colorationPersos = nullptr;
    quint64 m_versionPersos = 0;
    quint64 m_versionErreurs = 0;
    Messages *m_messages = nullptr;
    std::unique_ptr<FenetresPersosQt> m_fenetresPersos;
    // What is still to be added to each box: the text and where its rest begins.
    struct Reste {
        QString texte;
        qsizetype debut = -1;
    };
    std::array<Reste, Bilans::NbOnglets> m_restes;
    QTimer *m_remplissage = nullptr;
    QString m_dossierProgramme;
    TfChoixTypeImpression *m_choixImpression = nullptr;
};

}  // namespace quill
