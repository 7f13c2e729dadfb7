#pragma once

#include "updater/core/interfaces.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QDialog>
#include <QWidget>

namespace qllmaj {

class MiseAJour;

// The main window of QLL-Maj. It shows the log and the progress of the
// downloads; its "update" button runs the version check of MiseAJour.
class Fenetre : public QWidget, public Journal, public Progression
{
    Q_OBJECT

public:
    explicit Fenetre(QWidget *parent = nullptr);

    // Ties the window to the program once its configuration has run, and
    // sets the texts from the language file.
    void attache(MiseAJour *miseAJour);

    // Journal
    void remplace(const QString &texte) override;
    void ajoute(const QString &texte) override;
    // Progression
    void definitMaximum(qint64 maximum) override;
    void definitValeur(qint64 valeur) override;

    QLabel *lTitle;
    QPlainTextEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    QProgressBar *ProgressBar1;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *iHead;
    QAction *aApropos;

public slots:
    void Command1Click();
    void Command2Click();
    void AProposClick();

protected:
    void closeEvent(QCloseEvent *evenement) override;

private:
    void Text2Change();

    MiseAJour *m_miseAJour = nullptr;
};

// The about box.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    explicit Form2(const QString &titre, QWidget *parent = nullptr);

    QLabel *ProductName;
    QLabel *Version;
    QLabel *ThanksAndBetaTesters;
    QLabel *FetchwellLogo;
    QPushButton *Ok;
};

}  // namespace qllmaj
