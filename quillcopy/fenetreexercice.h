#pragma once

#include "parties/partiequillcopy.h"
#include "ui/cadreexercice.h"

#include <QTextCharFormat>

namespace quill {

// Quillcopy's exercise window, the main window of the program: the model
// area eModele above, its current part in red, and the writing area eSaisie
// below. It owns the run engine and shows what the engine asks; its handlers
// call the engine.
class TForm1 : public CadreExerciceAvec<VueQuillcopy, PartieQuillcopy>
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

public slots:
    // The keyboard button: the accent help picture.
    void SpeedButton2Click();

protected:
    void appliquePolice() override;

    // VueQuillcopy
    void ecritModele(const QString &texte) override;
    void coloriePartie(qsizetype debut, qsizetype longueur) override;
    QString texteSaisie() const override;
    void ecritSaisie(const QString &texte, std::optional<qsizetype> debutSelection = std::nullopt) override;
    void prepareSaisie() override;

private:
    // The configured font, in its colour.
    QTextCharFormat formatConfigure() const;
};

}  // namespace quill
