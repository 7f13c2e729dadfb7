#pragma once

#include "classe/profilaffichage.h"

#include <functional>

#include "modeles/choixdossier.h"
#include "plateforme/fenetres.h"
#include "ui/image.h"

#include <QDialog>
#include <QListWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;


namespace quill {

class TfPropositions;

// The exercise browser of the start window: a list box that reports its
// clicks and double clicks as the system sends them (press and release of a
// click; then the double click itself, whose release is no click), Enter, and
// the moves of the selection made with the keys.
class ListeRepertoires : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void clic(int ligne);
    void doubleClic(int ligne);  // the current row, as the double click finds it
    void entree();
    void selectionClavier(int ligne);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_ligneAppui = -1;
    bool m_double = false;
};

// "Choix dossier": the start window of the three programs, opened modally
// at the start of every run. Its model holds the lists and the rules; the
// window shows them and forwards each click and key.
class TForm2 : public QDialog, public ChoixExercice
{
    Q_OBJECT
public:
    // `parent` is the exercise window: the start window opens centred on it
    // and gives it its caption when a pupil starts an exercise.
    TForm2(EtatSession &etat, const Programme &programme, TableReussites &reussites,
           const QString &dossierProgramme, ServicesChoixDossier services, QWidget *parent = nullptr);

    Issue Ouvre() override;

    ModeleChoixDossier &modele() { return m_modele; }

    Image *Fond;
    QFrame *Shape1;
    QFrame *Shape2;
    QLabel *Label1;
    QComboBox *cChoixGroupe;
    QComboBox *cChoixUtilisateur;
    QLabel *Label2;
    QPushButton *bRemonter;
    ListeRepertoires *eRepertoires;
    QPushButton *bValider;
    QPushButton *bQuitter;
    QPushButton *bSuperviseur;
    QPushButton *bNouvelEleve;
    QPushButton *bBilan;
    QPushButton *bExoPerso;
    // The chosen pupil's display profile (size, font, spacing, contrast),
    // in two clicks: the button, then a choice of its menu.
    QPushButton *bAffichage;

    // The issue of the last closing.
    enum Resultat { Valide = 1, Quitte = 2 };

    void reject() override;  // the window closes through bValider or bQuitter only
    TfPropositions *propositions() const { return m_propositions; }

private:
    void construit();
    void construitAffichage();
    void choisitAffichage(const std::function<void(ProfilAffichage &)> &change);
    void dispose();
    void synchronise();
    void valide();

    EtatSession &m_etat;
    Messages &m_messages;
    ModeleChoixDossier m_modele;
    TfPropositions *m_propositions = nullptr;  // the pupil's proposals, at the first bExoPerso
    int m_revGroupes = -1;
    int m_revEleves = -1;
    int m_revEntrees = -1;
};

}  // namespace quill
