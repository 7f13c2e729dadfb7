#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "parties/partiequillthink.h"
#include "ui/fenetreexercice.h"
#include "ui/plateformeqt.h"

#include <memory>

class QLabel;
class QTextEdit;
class QTimer;
class QToolButton;

namespace quill {

// Quillthink's exercise window, the main window of the program. It owns the
// run engine and shows what the engine asks; its handlers call the engine.
class TForm1 : public FenetreExercice, public VueQuillthink
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

    // FenetreExercice
    void assemble(const FenetresPartie &fenetres) override;
    TableReussites &reussites() override { return m_reussites; }
    Sons &sons() override { return son; }

    PartieQuillthink &partie() { return *m_partie; }

    // The controls, under their names.
    QLabel *Image1, *lDossierCourant;
    QToolButton *bStop, *bJEcoute, *bClavier, *bJaiEcrit;
    QTextEdit *eMotATraduire, *eSaisie, *eModele;
    QLabel *lBonus, *lNote, *lNoteMaxi, *lNbItemsRepondus, *lNbItemsTotal, *lTemps;
    QWidget *lEnJeu, *lScore, *lScoreMaxi, *lReponses, *lItemsReussis, *lTempsEffectif;
    QTimer *Timer1;
    SonsQt son;

public slots:
    // The first activation: configuration, write test, title, first run.
    void FormActivate();
    void bJaiEcritClick();
    void bStopClick();
    void bJEcouteClick();
    void bClavierClick();
    void Timer1Timer();
    void Image1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // VueQuillthink
    void ecritLibelle(Libelle libelle, const QString &texte) override;
    void activeJaiEcrit(bool actif) override;
    void activeSaisie(bool actif) override;
    void horloge(bool enMarche) override;
    void redessine() override;
    void ferme() override;
    void ecritZone(Zone zone, const QString &texte) override;
    QString texteSaisie() const override;
    void surligneSaisie(int longueur) override;
    void activeAide(bool actif) override;

private:
    // Enter validates, Escape stops, for the window and its text areas.
    bool toucheEntreeOuEchap(int touche);
    void appliquePolice();

    EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    PlateformeExercice m_plateforme;
    TableReussites m_reussites;
    std::unique_ptr<FenetresPartie> m_fenetres;
    std::unique_ptr<PartieQuillthink> m_partie;
};

}  // namespace quill
