#pragma once

#include "parties/partiequillthink.h"
#include "ui/cadreexercice.h"

namespace quill {

// Quillthink's exercise window, the main window of the program: the prompt
// eMotATraduire, the writing area eSaisie and the model eModele, shown after
// wrong answers. It owns the run engine and shows what the engine asks; its
// handlers call the engine.
class TForm1 : public CadreExerciceAvec<VueQuillthink, PartieQuillthink>
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

    QTextEdit *eMotATraduire;

public slots:
    // The help document of the exercise.
    void bJEcouteClick() override;
    void bClavierClick();

protected:
    void appliquePolice() override;

    // VueQuillthink
    void ecritZone(Zone zone, const QString &texte) override;
    QString texteSaisie() const override;
    void surligneSaisie(int longueur) override;
};

}  // namespace quill
