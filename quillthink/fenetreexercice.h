#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "parties/partiequillthink.h"
#include "plateforme/fenetres.h"
#include "ui/plateformeqt.h"

#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QTextEdit;
class QTimer;
class QToolButton;

namespace quill {

// Quillthink's exercise window, the main window of the program. It owns the
// run engine and shows what the engine asks; its handlers call the engine.
class TForm1 : public QWidget, public VueQuillthink
{
    Q_OBJECT
public:
    // What the window needs from the platform.
    struct Plateforme {
        Messages &messages;
        Horloge &horloge;
        Hasard &hasard;
        Attente &attente;
        Bureau &bureau;
    };
    // The windows a run opens, created after this one.
    struct Fenetres {
        Retours &retours;
        ChoixExercice &choixExercice;
        FenetreBilans &bilans;
        ChoixNbItems &choixNbItems;
        Quitter &quitter;
        QDialog *aide = nullptr;     // TformAide: the exercise's help document
        QDialog *clavier = nullptr;  // TCPEcr: the accent help picture
    };

    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme, Plateforme plateforme,
           QWidget *parent = nullptr);
    ~TForm1() override;

    // Connects the windows of the run; done once every window exists, before
    // the window is first shown.
    void assemble(const Fenetres &fenetres);
    PartieQuillthink &partie() { return *m_partie; }
    // The pupil's success table: the run and the start window share it.
    TableReussites &reussites() { return m_reussites; }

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
    Plateforme m_plateforme;
    TableReussites m_reussites;
    std::unique_ptr<Fenetres> m_fenetres;
    std::unique_ptr<PartieQuillthink> m_partie;
};

// The configured font as a Qt font, and its colour (black for the desktop's
// own colours).
QFont PoliceQt(const Police &police);
QColor CouleurPolice(const Police &police);

}  // namespace quill
