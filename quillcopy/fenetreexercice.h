#pragma once

#include "parties/partiequillcopy.h"
#include "ui/cadreexercice.h"

#include <QTextCharFormat>

class QTextEdit;
class QToolButton;

namespace quill {

// Quillcopy's exercise window, the main window of the program: the model
// area eModele above, its current part in red, and the writing area eSaisie
// below. It owns the run engine and shows what the engine asks; its handlers
// call the engine.
class TForm1 : public CadreExercice, public VueQuillcopy
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

    PartieQuillcopy &partie() { return static_cast<PartieQuillcopy &>(*partieCommune()); }

    // The controls of its own, under their names.
    QToolButton *bJEcoute, *bClavier, *bJaiEcrit;
    QTextEdit *eModele, *eSaisie;

public slots:
    // "J'ai lu."
    void bJEcouteClick();
    // "J'ai écrit."
    void bJaiEcritClick();
    // The keyboard button: the accent help picture.
    void SpeedButton2Click();

protected:
    std::unique_ptr<Partie> creePartie(const ServicesPartie &services) override;
    void appliquePolice() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;

    // VueQuillcopy
    void ecritLibelle(Libelle libelle, const QString &texte) override { montreLibelle(libelle, texte); }
    void activeJaiEcrit(bool actif) override;
    void activeSaisie(bool actif) override;
    void horloge(bool enMarche) override { regleHorloge(enMarche); }
    void redessine() override { repaint(); }
    void ferme() override { close(); }
    void appliqueEtat(EtatFenetreQuillcopy etat) override;
    void ecritModele(const QString &texte) override;
    void coloriePartie(qsizetype debut, qsizetype longueur) override;
    QString texteSaisie() const override;
    void ecritSaisie(const QString &texte, std::optional<qsizetype> debutSelection = std::nullopt) override;
    void prepareSaisie() override;

private:
    // Enter, Escape or another key, passed on to the run; true when taken.
    bool toucheFrappee(const QKeyEvent *event);
    // The configured font, in its colour.
    QTextCharFormat formatConfigure() const;
};

}  // namespace quill
