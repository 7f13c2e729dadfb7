#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "parties/partie.h"
#include "ui/fenetreexercice.h"
#include "ui/plateformeqt.h"

#include <QRect>

#include <memory>

class QLabel;
class QTextEdit;
class QTimer;
class QToolButton;

namespace quill {

// The frame that every program's exercise window TForm1 shares: the sky-blue
// 631 x 431 window with its background, the logo Image1, the exercise title,
// the score, bonus, count and clock labels with their hints, bStop, Timer1,
// the media player and the first activation. A program's window adds its text
// areas and its three buttons, makes its run engine and shows what the engine
// asks; its handlers call the engine.
class CadreExercice : public FenetreExercice
{
    Q_OBJECT
public:
    CadreExercice(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                  PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~CadreExercice() override;

    // FenetreExercice
    void assemble(const FenetresPartie &fenetres) override;
    TableReussites &reussites() override { return m_reussites; }
    Sons &sons() override { return son; }

    // The controls of the frame, under their names.
    QLabel *Image1, *lDossierCourant;
    QToolButton *bStop;
    QLabel *lBonus, *lNote, *lNoteMaxi, *lNbItemsRepondus, *lNbItemsTotal, *lTemps;
    QWidget *lEnJeu, *lScore, *lScoreMaxi, *lReponses, *lItemsReussis, *lTempsEffectif;
    QTimer *Timer1;
    SonsQt son;

public slots:
    // The first activation: configuration, write test, title, first run.
    void FormActivate();
    void bStopClick();
    void Timer1Timer();
    void Image1Click();

protected:
    // The program's run engine, made once the windows of a run exist.
    virtual std::unique_ptr<Partie> creePartie(const ServicesPartie &services) = 0;
    // The configured font given to the text areas, before the first run.
    virtual void appliquePolice() {}

    // The engine; null until the window is assembled.
    Partie *partieCommune() const { return m_partie.get(); }
    EtatSession &etat() const { return m_etat; }
    const FenetresPartie *fenetres() const { return m_fenetres.get(); }
    PlateformeExercice &plateforme() { return m_plateforme; }

    // A flat picture button of the frame, out of the keyboard focus chain.
    QToolButton *boutonImage(const char *nom, QRect place, QLatin1String image, const QString &bulle = {});
    // A text area in Times New Roman of that size, with its vertical scroll
    // bar, whose keys and focus go through this window's event filter.
    QTextEdit *zoneTexte(const char *nom, QRect place, int taille, bool lectureSeule);

    // The configured font and its colour, for the whole of a text area.
    void donnePolice(QTextEdit *zone) const;

    // What VuePartie asks of every exercise window.
    void montreLibelle(Libelle libelle, const QString &texte);
    void regleHorloge(bool enMarche);
    // TCPEcr: the accent help picture.
    void ouvreClavier();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    PlateformeExercice m_plateforme;
    TableReussites m_reussites;
    std::unique_ptr<FenetresPartie> m_fenetres;
    std::unique_ptr<Partie> m_partie;
};

}  // namespace quill
