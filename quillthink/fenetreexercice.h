#pragma once

#include "parties/partiequillthink.h"
#include "ui/cadreexercice.h"

class QTextEdit;
class QToolButton;

namespace quill {

// Quillthink's exercise window, the main window of the program. It owns the
// run engine and shows what the engine asks; its handlers call the engine.
class TForm1 : public CadreExercice, public VueQuillthink
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

    PartieQuillthink &partie() { return static_cast<PartieQuillthink &>(*partieCommune()); }

    // The controls of its own, under their names.
    QToolButton *bJEcoute, *bClavier, *bJaiEcrit;
    QTextEdit *eMotATraduire, *eSaisie, *eModele;

public slots:
    void bJaiEcritClick();
    void bJEcouteClick();
    void bClavierClick();

protected:
    std::unique_ptr<Partie> creePartie(const ServicesPartie &services) override;
    void appliquePolice() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

    // VueQuillthink
    void ecritLibelle(Libelle libelle, const QString &texte) override { montreLibelle(libelle, texte); }
    void activeJaiEcrit(bool actif) override;
    void activeSaisie(bool actif) override;
    void horloge(bool enMarche) override { regleHorloge(enMarche); }
    void redessine() override { repaint(); }
    void ferme() override { close(); }
    void ecritZone(Zone zone, const QString &texte) override;
    QString texteSaisie() const override;
    void surligneSaisie(int longueur) override;
    void activeAide(bool actif) override;

private:
    // Enter validates, Escape stops, for the window and its text areas.
    bool toucheEntreeOuEchap(int touche);
};

}  // namespace quill
