#pragma once

#include "modeles/donneesgroupe.h"
#include "modeles/exportapercu.h"

#include <memory>

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quill {

class GraphiqueScores;

// The overview of one group, opened from the teacher module: the table of
// every pupil's runs by exercise, the items most often missed at a first
// try, the chart of the selected pupil's scores over time, and the export of
// the table to a spreadsheet. It reads the group's files once, when made.
class FenetreVueClasse : public QDialog
{
    Q_OBJECT

public:
    FenetreVueClasse(const QString &dossierGroupe, const QString &groupe, const Programme &programme,
                     Messages &messages, DialoguesFichiers &fichiers, QWidget *parent = nullptr);
    // The overview of a group already read.
    FenetreVueClasse(ApercuClasse apercu, const QString &groupe, const Programme &programme, Messages &messages,
                     DialoguesFichiers &fichiers, QWidget *parent = nullptr);
    ~FenetreVueClasse() override;

    // Reads the group for the window; a large group shows its progress, over
    // `parent`, with a button that gives up (nothing then).
    static std::optional<ApercuClasse> lit(const QString &dossierGroupe, const Programme &programme,
                                           QWidget *parent);

    const ApercuClasse &apercu() const { return m_apercu; }
    // The pupil whose scores the chart shows; empty when none.
    QString eleveGraphique() const { return m_eleveGraphique; }
    // The points of the chart: finished runs, interrupted runs.
    QList<QPointF> pointsTermines() const;
    QList<QPointF> pointsInterrompus() const;
    // The chart, drawn by a module loaded when the window is made; without
    // it, a line says why in its place.
    GraphiqueScores *graphiqueScores() const { return m_graphique; }

    QLabel *lTitre, *lIgnores;
    QTableWidget *tableau, *listeItems;
    // The "Erreurs" tab: the period chosen, the class's most frequent kinds
    // of mistakes, the pupils × kinds table (per 100 words written, the most
    // mistakes first, sortable, coloured against the class) and the chosen
    // pupil's kinds over the periods of the year.
    QTabWidget *onglets;
    QComboBox *cPeriode;
    QLabel *lChantiers;
    QTableWidget *tableErreurs, *tableEvolution;
    // The period shown in the mistakes table (periodes::Periode::cle; 0:
    // the whole year so far).
    int periodeErreurs() const;
    QWidget *graphique;
    QPushButton *bExporter, *bFermer;

    // The button "Données personnelles…" and its menu (archive the group,
    // erase the pupil of the chart, erase the group), for the results below
    // `repertoireBilans`. The window closes after an erasing: what it shows
    // is gone. Without this call, no such button.
    void proposeDonneesPersonnelles(const QString &repertoireBilans, const QStringList &racinesExercicesPersos,
                                    const Horloge &horloge);
    QPushButton *bDonnees = nullptr;
    QMenu *menuDonnees = nullptr;
    // Whether something was erased (the report window reads its lists again).
    bool donneesEffacees() const { return m_effacees; }

private:
    void remplitTableau();
    void remplitItems();
    void remplitErreurs();
    void montreEvolution(const QString &eleve);
    void montreEleve(const QString &eleve);
    void bExporterClick();

    QString m_groupe;
    const Programme &m_programme;
    ApercuClasse m_apercu;
    ExportApercu m_export;
    QString m_eleveGraphique;
    GraphiqueScores *m_graphique = nullptr;
    Messages &m_messages;
    DialoguesFichiers &m_fichiers;
    std::unique_ptr<DonneesGroupe> m_donnees;
    QHBoxLayout *m_bas = nullptr;
    bool m_effacees = false;
};

}  // namespace quill
