#pragma once

#include "parties/partiequillhear.h"
#include "ui/cadreexercice.h"

class QLabel;
class QPlainTextEdit;

namespace quill {

// Quillhear's exercise window, the main window of the program: the pupil
// listens to a sound, writes it in the one-line writing area eSaisie, and
// after a wrong answer sees the answer in the one-line area eModele. The
// item's companion text fills mMessage and its picture iExplication. It owns
// the run engine and shows what the engine asks; its handlers call the
// engine.
class TForm1 : public CadreExerciceAvec<VueQuillhear, PartieQuillhear>
{
    Q_OBJECT
public:
    TForm1(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
           PlateformeExercice plateforme, QWidget *parent = nullptr);
    ~TForm1() override;

    QLabel *Label3, *iExplication;
    QPlainTextEdit *mMessage;

public slots:
    // The keyboard button: the accent help picture.
    void SpeedButton2Click();

protected:
    // CadreExercice: the configured font, before the first run.
    void appliquePolice() override;

    // VueQuillhear
    void ecritZone(Zone zone, const QString &texte) override;
    QString texteSaisie() const override;
    void selectionneSaisie() override;
    void afficheMessage(const QStringList &lignes) override;
    void afficheImage(const QString &fichier) override;
    void appliquePolice(const Police &police) override;
};

}  // namespace quill
