#pragma once

#include "modeles/dialoguesimpression.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Quillcopy's printing dialogs, reached from the teacher module: the choice
// of the printout (TfChoixTypeImpression), then the successes
// (TfImpressionReussites), the personal items (TfImpression) or an exercise
// (TfImpressionExo). Each shows its model (dialoguesimpression.h) and passes
// it the clicks. Besides "Imprimer" (a preview, then the printer) and
// "Exporter" (a text file), each offers "Enregistrer en PDF".
namespace quill {

// The texts of the report window's group and pupil lists.
using LectureChoixBilan = std::function<impression::ChoixBilan()>;

// What the three dialogs share: their radios, boxes and bottom buttons.
class FenetreImpression : public QDialog
{
    Q_OBJECT
public:
    QPushButton *SpeedButton1 = nullptr;  // "Imprimer"
    QPushButton *bPdf = nullptr;          // "Enregistrer en PDF"
    QPushButton *SpeedButton2 = nullptr;  // "Quitter"

    // FormActivate, then shown modally.
    void Ouvre();
    virtual void FormActivate() = 0;

protected:
    FenetreImpression(const QString &titre, LectureChoixBilan choix, QWidget *parent);
    QRadioButton *radio(const QString &nom, int y);
    QCheckBox *caseACocher(const QString &nom, const QString &texte, int y, bool coche);
    // The bottom row: Imprimer, Enregistrer en PDF, the export button, Quitter.
    QPushButton *boutons(int y, const QString &nomExport);
    template <std::size_t N>
    void montreRadios(const std::array<BoutonRadio, N> &modele, QRadioButton *const (&radios)[N]);
    void termine(bool ferme);

    LectureChoixBilan m_choix;
};

class TfImpressionReussites : public FenetreImpression
{
    Q_OBJECT
public:
    TfImpressionReussites(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                          ServicesImpression services, LectureChoixBilan choix, QWidget *parent = nullptr);

    void FormActivate() override;
    ImpressionReussites &modele() { return m_modele; }

    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QCheckBox *ckChgtPage, *ckMulticol;
    QPushButton *SpeedButton3;  // "Exporter"

private:
    void synchronise();
    void imprime(Sortie sortie);
    ImpressionReussites m_modele;
};

class TfImpressionExo : public FenetreImpression
{
    Q_OBJECT
public:
    TfImpressionExo(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                    ServicesImpression services, LectureChoixBilan choix, QWidget *parent = nullptr);

    void FormActivate() override;
    ImpressionExo &modele() { return m_modele; }

    QLabel *Label1;
    QComboBox *cChoixExercice;
    QRadioButton *RadioButton4, *RadioButton1, *RadioButton2, *RadioButton3;
    QCheckBox *ckChgtPage, *ckMulticol;
    QPushButton *bExport;

private:
    void synchronise();
    void imprime(Sortie sortie);
    ImpressionExo m_modele;
};

// The personal items.
class TfImpression : public FenetreImpression
{
    Q_OBJECT
public:
    TfImpression(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                 ServicesImpression services, LectureChoixBilan choix, QWidget *parent = nullptr);

    void FormActivate() override;
    ImpressionItemsPersos &modele() { return m_modele; }

    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QCheckBox *ckItemsElimines, *ckChgtPage, *ckMulticol;
    QPushButton *bExporter;

private:
    void synchronise();
    void imprime(Sortie sortie);
    ImpressionItemsPersos m_modele;
};

// The entry of every printout. Made once; the dialogs it opens are made with
// it and keep their choices from one opening to the next.
class TfChoixTypeImpression : public QDialog
{
    Q_OBJECT
public:
    // With the desktop's message boxes, shell, clock, printer and file dialogs.
    TfChoixTypeImpression(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                          LectureChoixBilan choix, QWidget *parent = nullptr);
    TfChoixTypeImpression(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                          ServicesImpression services, LectureChoixBilan choix, QWidget *parent = nullptr);
    ~TfChoixTypeImpression() override;

    void Ouvre();

    QRadioButton *ckReussites, *ckItemsPersos, *ckExercice;
    QPushButton *bValider, *bQuitter;

    TfImpressionReussites *fImpressionReussites = nullptr;
    TfImpression *fImpression = nullptr;
    TfImpressionExo *fImpressionExo = nullptr;

    void bValiderClick();

private:
    struct ServicesQt;
    void construit(const EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                   ServicesImpression services, LectureChoixBilan choix);
    std::unique_ptr<ServicesQt> m_propres;
};

}  // namespace quill
