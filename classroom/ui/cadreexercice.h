#pragma once

#include "classe/profilaffichage.h"
#include "classe/programme.h"
#include "classe/session.h"
#include "parties/partie.h"
#include "ui/fenetreexercice.h"
#include "ui/plateformeqt.h"
#include "ui/zonestexte.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

class QLabel;
class QTemporaryDir;
class QMimeData;
class QTimer;

namespace quill {

class PaletteAccents;
class Synthese;

// A text area of an exercise window. What is pasted or dropped into it
// arrives as one line, as the run reads the answer (SaisieSurUneLigne): the
// pupil sees what is judged. Nothing is taken from a paste or a drop without
// text (ZoneTexteSure).
class ZoneTexte : public ZoneTexteRiche
{
public:
    using ZoneTexteRiche::ZoneTexteRiche;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

// The frame that every program's exercise window TForm1 shares: the sky-blue
// window (631 x 431 unless the program says otherwise) with its background, the logo Image1, the exercise title,
// the score, bonus, count and clock labels with their hints, bStop, Timer1,
// the media player and the first activation. A program's window adds its text
// areas and its three buttons, makes its run engine and shows what the engine
// asks; its handlers call the engine.
class CadreExercice : public FenetreExercice
{
    Q_OBJECT
public:
    static constexpr QSize kTailleCadre{631, 431};

    CadreExercice(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                  PlateformeExercice plateforme, QWidget *parent = nullptr);
    // A window of another size (Quillhear's is 628 x 429).
    CadreExercice(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                  PlateformeExercice plateforme, QSize taille, QWidget *parent = nullptr);
    ~CadreExercice() override;

    // FenetreExercice
    void assemble(const FenetresPartie &fenetres) override;
    TableReussites &reussites() override { return m_reussites; }
    Sons &sons() override { return *m_sons; }
    // The run plays its sounds elsewhere than on the window's own player
    // (the tests); before assemble().
    void remplaceSons(Sons &sons) { m_sons = &sons; }
    // Read aloud with another synthesiser than the speech module (the tests).
    void remplaceSynthese(Synthese &synthese) { m_synthese = &synthese; }
    // The height of the window without the strip of writing aids.
    int hauteurSansAides() const { return m_tailleSansAides.height(); }

    // The controls of the frame, under their names. The row of bJEcoute,
    // bClavier and bJaiEcrit and the two text areas that every program has
    // are placed by the program's window.
    QLabel *Image1, *lDossierCourant;
    QToolButton *bStop, *bJEcoute = nullptr, *bClavier = nullptr, *bJaiEcrit = nullptr;
    QTextEdit *eModele = nullptr, *eSaisie = nullptr;
    QLabel *lBonus, *lNote, *lNoteMaxi, *lNbItemsRepondus, *lNbItemsTotal, *lTemps;
    QWidget *lEnJeu, *lScore, *lScoreMaxi, *lReponses, *lItemsReussis, *lTempsEffectif;
    QTimer *Timer1;
    SonsQt son;
    // The writing aids, in a strip that the window grows by below the
    // controls: the accent palette (shown unless the teacher turned it off or
    // the pupil hid it with bClavier), bAideClavier (the keyboard chart) and
    // bLireAVoixHaute (F2).
    PaletteAccents *palette;
    QToolButton *bAideClavier, *bLireAVoixHaute;
    // What the last reading aloud said (empty: nothing could be read).
    const QString &texteLu() const { return m_texteLu; }

    // The pupil's display profile: the texts' font, size and spacing, high
    // contrast. Read again from the pupil's file at each run's start.
    const ProfilAffichage &profil() const { return m_profil; }
    void appliqueProfil(const ProfilAffichage &profil);

public slots:
    // The first activation: the program's folders, configuration, write
    // test, title, first run.
    void FormActivate();
    void bStopClick();
    // bJEcoute and bJaiEcrit go to the run, which knows whether they may be
    // used (a program whose bJEcoute is not a step of the run says what it
    // does).
    virtual void bJEcouteClick();
    void bJaiEcritClick();
    void Timer1Timer();
    void Image1Click();
    // bLireAVoixHaute and F2: the run's instruction, prompt or text to read,
    // never an answer, said by the speech module.
    void lisAVoixHaute();

protected:
    // The program's run engine, made once the windows of a run exist.
    virtual std::unique_ptr<Partie> creePartie(const ServicesPartie &services) = 0;
    // The configured font given to the text areas, before the first run.
    virtual void appliquePolice() {}
    // A key in the window or in one of its text areas, passed on to the run:
    // true when the run has taken it and it must go no further (Enter never
    // types a line break in a text area).
    bool toucheFrappee(const QKeyEvent *event);

    // The engine; null until the window is assembled.
    Partie *partieCommune() const { return m_partie.get(); }
    EtatSession &etat() const { return m_etat; }
    const FenetresPartie *fenetres() const { return m_fenetres.get(); }
    PlateformeExercice &plateforme() { return m_plateforme; }

    // The row of buttons at `haut`: bJEcoute (`largeurJEcoute` wide, with its
    // picture and hint), bClavier with the keyboard and bJaiEcrit; bJEcoute
    // and bJaiEcrit disabled until a run enables them.
    void placeBoutons(int haut, int largeurJEcoute, QLatin1String imageJEcoute, const QString &bulleJEcoute);
    // A text area in Times New Roman of that size, with its vertical scroll
    // bar, whose keys and focus go through this window's event filter.
    QTextEdit *zoneTexte(const char *nom, QRect place, int taille, bool lectureSeule);

    // The configured font and its colour, for the whole of a text area,
    // with the pupil's display profile.
    void donnePolice(QTextEdit *zone) const;
    QFont policeConfiguree() const;
    QColor couleurConfiguree() const;

    // What VuePartie asks of every exercise window.
    void montreLibelle(Libelle libelle, const QString &texte);
    void montreEtat(const Commandes &commandes);
    void regleHorloge(bool enMarche);
    // bClavier: shows or hides the accent palette; the keyboard chart (TCPEcr)
    // when the teacher has turned the palette off.
    void ouvreClavier();
    // The strip of writing aids as the settings and the pupil want it.
    void metAJourAides();
    // French names and descriptions of the controls for screen readers.
    void nommeControles();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EtatSession &m_etat;
    const Programme &m_programme;
    QString m_dossierProgramme;
    PlateformeExercice m_plateforme;
    TableReussites m_reussites;
    Sons *m_sons = &son;
    std::unique_ptr<FenetresPartie> m_fenetres;
    std::unique_ptr<Partie> m_partie;
    QPixmap m_fond;  // the background, drawn at the window's size
    QSize m_tailleSansAides;
    bool m_paletteCachee = false;  // hidden by the pupil with bClavier
    std::unique_ptr<Synthese> m_syntheseModule;
    Synthese *m_synthese = nullptr;
    std::unique_ptr<QTemporaryDir> m_dossierLectures;
    int m_lectures = 0;
    bool m_lectureSignalee = false;  // "no speech here" has been said
    QString m_texteLu;
    ProfilAffichage m_profil;
};

// The exercise window of a program whose run is `Moteur`, shown through the
// view `Vue`: what every run asks of its window, on the frame's controls.
template <class Vue, class Moteur>
class CadreExerciceAvec : public CadreExercice, public Vue
{
public:
    using CadreExercice::CadreExercice;

    Moteur &partie() { return static_cast<Moteur &>(*partieCommune()); }

protected:
    std::unique_ptr<Partie> creePartie(const ServicesPartie &services) override
    {
        return std::make_unique<Moteur>(services, static_cast<Vue &>(*this));
    }

    // VuePartie
    void ecritLibelle(Libelle libelle, const QString &texte) override { montreLibelle(libelle, texte); }
    void appliqueEtat(EtatFenetre, const Commandes &commandes) override { montreEtat(commandes); }
    void horloge(bool enMarche) override { regleHorloge(enMarche); }
    void redessine() override { repaint(); }
    void ferme() override { close(); }
};

}  // namespace quill
