/*
 * Shows a group's class overview from an ApercuClasse: a per-pupil exercise table, the items most
 * often missed, an errors tab by period with each pupil's evolution, and a chart of the chosen
 * pupil's scores. The constructor lays out the widgets, fills the tables, then connects the
 * selections, so that a row in the exercise table or the errors table drives montreEleve.
 * montreEleve redraws the chart only when the pupil changes. The period list refills the errors
 * table, and through its first row the evolution table. The chart comes from an optional module;
 * without it, a label takes its place and the chart calls return early or give empty lists.
 * proposeDonneesPersonnelles adds, once, a menu that archives or deletes the group's records and
 * closes the window after a deletion.
 */
#include "ui/fenetrevueclasse.h"

#include "classe/formats.h"
#include "ui/apparence.h"
#include "ui/modules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <atomic>

namespace quill {

namespace {

// Selectable and enabled but not editable, on top of the table's NoEditTriggers.
QTableWidgetItem *cellule(const QString &texte, Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *c = new QTableWidgetItem(texte);
    c->setTextAlignment(alignement);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return c;
}

// Right-aligned only; it still sorts as text, unlike CelluleNombre.
QTableWidgetItem *nombre(const QString &texte) { return cellule(texte, Qt::AlignRight | Qt::AlignVCenter); }

// A figure that sorts as a number; empty sorts below every figure.
class CelluleNombre : public QTableWidgetItem
{
public:
    // Shows the value in the locale's fixed-point form but sorts by the raw double kept in
    // UserRole. For example, 12.345 with one decimal shows as 12.3, with the locale's separator,
    // and sorts as 12.345.
    explicit CelluleNombre(std::optional<double> v, int decimales = 1)
        : QTableWidgetItem(v ? QLocale().toString(*v, 'f', decimales) : QString())
    {
        // -1 puts an empty cell below every figure, as long as the figures are not negative.
        setData(Qt::UserRole, v ? *v : -1.0);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // QTableWidget sorting calls this; comparing the stored doubles avoids the text order that
    // puts "10,0" before "9,0".
    bool operator<(const QTableWidgetItem &autre) const override
    {
        return data(Qt::UserRole).toDouble() < autre.data(Qt::UserRole).toDouble();
    }
};

QString noms(const QList<analyse::Categorie> &categories)
{
    QStringList r;
    for (const analyse::Categorie c : categories)
        r << analyse::nom(c);
    return r.join(QStringLiteral(", "));
}

// The settings shared by every table here: whole-row single selection, no editing, no row numbers,
// 22-pixel rows and no word wrap.
QTableWidget *table(QWidget *parent, const QStringList &entetes)
{
    auto *t = new QTableWidget(0, int(entetes.size()), parent);
    t->setHorizontalHeaderLabels(entetes);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setAlternatingRowColors(true);
    t->setWordWrap(false);
    return t;
}

}  // namespace

// Loads the overview with ApercuClasse::charge, with no progress dialog and no cancel.
FenetreVueClasse::FenetreVueClasse(const QString &dossierGroupe, const QString &groupe, const Programme &programme,
                                   Messages &messages, DialoguesFichiers &fichiers, QWidget *parent)
    : FenetreVueClasse(ApercuClasse::charge(dossierGroupe, programme), groupe, programme, messages, fichiers, parent)
{
}

// Reads the group behind a window-modal progress dialog. The loader's progres callback moves the
// bar and turns a click on Annuler into the annule flag.
std::optional<ApercuClasse> FenetreVueClasse::lit(const QString &dossierGroupe, const Programme &programme,
                                                  QWidget *parent)
{
    // A minimum and maximum of 0 show a busy bar until the first progres call sets the real total.
    QProgressDialog progression(QStringLiteral("Lecture des bilans du groupe…"), QStringLiteral("Annuler"), 0, 0,
                                parent);
    progression.setWindowTitle(QStringLiteral("Vue de la classe"));
    progression.setWindowModality(Qt::WindowModal);
    // A group read at once opens without it.
    progression.setMinimumDuration(400);
    // The flag and the dialog live in this stack frame, and suivi points to them, so they are used
    // only until charge returns.
    std::atomic<bool> annule{false};
    ChargementApercu suivi;
    suivi.annule = &annule;
    suivi.progres = [&](int lus, int total) {
        progression.setMaximum(total);
        progression.setValue(lus);
        if (progression.wasCanceled())
            annule = true;
    };
    return ApercuClasse::charge(dossierGroupe, programme, suivi);
}

FenetreVueClasse::FenetreVueClasse(ApercuClasse apercu, const QString &groupe, const Programme &programme,
                                   Messages &messages, DialoguesFichiers &fichiers, QWidget *parent)
    : QDialog(parent), m_groupe(groupe), m_programme(programme), m_apercu(std::move(apercu)), m_export(messages, fichiers),
      m_messages(messages), m_fichiers(fichiers)
{
    setObjectName(QStringLiteral("FenetreVueClasse"));
    // Only the part of the program title before the first " - " is shown; for example, "Calcul -
    // CM1" gives "Calcul".
    setWindowTitle(QStringLiteral("Vue de la classe ") + groupe + QStringLiteral(" – ") + programme.titre.section(QStringLiteral(" - "), 0, 0));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    resize(980, 680);
    apparence::fond(this, apparence::bleuCiel());

    lTitre = new QLabel(QStringLiteral("Groupe ") + groupe, this);
    QFont titre(QStringLiteral("Arial"));
    titre.setPixelSize(22);
    lTitre->setFont(titre);

    tableau = table(this, {QStringLiteral("Élève"), QStringLiteral("Exercice"), QStringLiteral("Passages"),
                           QStringLiteral("Interrompus"), QStringLiteral("Dernier score"), QStringLiteral("Temps"),
                           QStringLiteral("Dernier passage")});
    tableau->setObjectName(QStringLiteral("tableau"));
    tableau->setToolTip(QStringLiteral("Cliquer sur une ligne pour voir les scores de l'élève"));

    auto *titreItems = new QLabel(QStringLiteral("Items les plus souvent ratés au premier essai"), this);
    listeItems = table(this, {QStringLiteral("Item"), QStringLiteral("Ratés"), QStringLiteral("Élèves"),
                              QStringLiteral("Réussis")});
    listeItems->setObjectName(QStringLiteral("listeItems"));
    listeItems->horizontalHeaderItem(1)->setToolTip(QStringLiteral("Exercices où l'item a été raté au premier essai"));
    listeItems->horizontalHeaderItem(2)->setToolTip(QStringLiteral("Élèves qui l'ont raté au moins une fois"));
    listeItems->horizontalHeaderItem(3)->setToolTip(QStringLiteral("Réussites au premier essai (items réussis)"));

    QString sansGraphique;
    // modules::graphique returns null when no chart module is available and writes the reason into
    // sansGraphique, which the label shows in the chart's place.
    if (ModuleGraphique *module = modules::graphique(&sansGraphique)) {
        m_graphique = module->creeGraphique(this);
        graphique = m_graphique->widget();
    } else {
        auto *absent = new QLabel(QStringLiteral("Le graphique des scores ne peut pas être montré.\n") + sansGraphique, this);
        absent->setWordWrap(true);
        absent->setAlignment(Qt::AlignCenter);
        graphique = absent;
    }
    // Both branches leave graphique pointing to a widget, so the layout below handles them alike.
    graphique->setObjectName(QStringLiteral("graphique"));
    graphique->setMinimumHeight(220);

    lIgnores = new QLabel(this);
    lIgnores->setObjectName(QStringLiteral("lIgnores"));
    QPalette rouge = lIgnores->palette();
    rouge.setColor(QPalette::WindowText, Qt::darkRed);
    lIgnores->setPalette(rouge);
    bExporter = new QPushButton(QStringLiteral("Exporter en CSV…"), this);
    bExporter->setObjectName(QStringLiteral("bExporter"));
    bExporter->setToolTip(QStringLiteral("Enregistrer le tableau pour un tableur"));
    // With autoDefault off on both buttons, Enter does not press them just because they have the
    // focus.
    bExporter->setAutoDefault(false);
    bFermer = new QPushButton(QStringLiteral("Fermer"), this);
    bFermer->setObjectName(QStringLiteral("bFermer"));
    bFermer->setAutoDefault(false);

    auto *droite = new QWidget(this);
    auto *colonne = new QVBoxLayout(droite);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(titreItems);
    colonne->addWidget(listeItems);
    auto *haut = new QSplitter(Qt::Horizontal, this);
    haut->addWidget(tableau);
    haut->addWidget(droite);
    haut->setStretchFactor(0, 3);
    haut->setStretchFactor(1, 1);
    haut->setSizes({680, 280});
    onglets = new QTabWidget(this);
    onglets->setObjectName(QStringLiteral("onglets"));
    onglets->addTab(haut, QStringLiteral("Exercices"));

    // Created without a parent; addTab later gives it the tab widget as parent.
    auto *pageErreurs = new QWidget;
    cPeriode = new QComboBox(pageErreurs);
    cPeriode->setObjectName(QStringLiteral("cPeriode"));
    // One entry per period key, labelled through PeriodeDeCle and carrying the key as data. The
    // last entry, "Toute l'année", carries 0.
    for (const int p : m_apercu.periodes())
        cPeriode->addItem(periodes::PeriodeDeCle(p).libelle(), p);
    cPeriode->addItem(QStringLiteral("Toute l'année"), 0);
    // The latest period first shown.
    cPeriode->setCurrentIndex(std::max(0, cPeriode->count() - 2));
    lChantiers = new QLabel(pageErreurs);
    lChantiers->setObjectName(QStringLiteral("lChantiers"));
    QFont gras = lChantiers->font();
    gras.setBold(true);
    lChantiers->setFont(gras);
    QStringList entetes{QStringLiteral("Élève"), QStringLiteral("Mots écrits"), QStringLiteral("Erreurs / 100 mots"),
                        QStringLiteral("À travailler")};
    // The category columns follow the four fixed ones, so remplitErreurs writes category k into
    // column 4 + k.
    for (const analyse::Categorie c : analyse::kCategories)
        entetes << analyse::nom(c);
    tableErreurs = table(pageErreurs, entetes);
    tableErreurs->setObjectName(QStringLiteral("tableErreurs"));
    tableErreurs->setToolTip(QStringLiteral("Erreurs pour 100 mots écrits ; en rouge : nettement plus que la classe. "
                                            "Cliquer sur un titre de colonne pour trier."));
    // Rows are not striped; the only backgrounds here are the red and green marks set by
    // remplitErreurs.
    tableErreurs->setAlternatingRowColors(false);
    // entetes.mid(4) drops the four fixed headers, so after Période and Mots écrits, category k
    // lands in column 2 + k.
    tableEvolution = table(pageErreurs, QStringList{QStringLiteral("Période"), QStringLiteral("Mots écrits")}
                                            + entetes.mid(4));
    tableEvolution->setObjectName(QStringLiteral("tableEvolution"));
    auto *ligneHaut = new QHBoxLayout;
    ligneHaut->addWidget(new QLabel(QStringLiteral("Période :"), pageErreurs));
    ligneHaut->addWidget(cPeriode);
    ligneHaut->addSpacing(20);
    ligneHaut->addWidget(lChantiers, 1);
    auto *colonneErreurs = new QVBoxLayout(pageErreurs);
    colonneErreurs->addLayout(ligneHaut);
    colonneErreurs->addWidget(tableErreurs, 3);
    colonneErreurs->addWidget(new QLabel(QStringLiteral("Évolution de l'élève choisi au fil des périodes "
                                                        "(erreurs pour 100 mots écrits)"),
                                         pageErreurs));
    colonneErreurs->addWidget(tableEvolution, 2);
    onglets->addTab(pageErreurs, QStringLiteral("Erreurs"));

    auto *corps = new QSplitter(Qt::Vertical, this);
    corps->addWidget(onglets);
    corps->addWidget(graphique);
    corps->setSizes({430, 190});

    // m_bas is kept so that proposeDonneesPersonnelles can later insert its button before
    // Exporter.
    auto *bas = m_bas = new QHBoxLayout;
    bas->addWidget(lIgnores, 1);
    bas->addWidget(bExporter);
    bas->addWidget(bFermer);
    auto *page = new QVBoxLayout(this);
    page->addWidget(lTitre);
    page->addWidget(corps, 1);
    page->addLayout(bas);

    // The tables are filled before the selection signals are connected, so the setCurrentCell
    // inside remplitErreurs does not yet call montreEleve. The chart is drawn once, at the end,
    // from the exercise table.
    remplitTableau();
    remplitItems();
    remplitErreurs();
    // Each period change rebuilds the errors table and moves the selection back to its first row.
    connect(cPeriode, &QComboBox::currentIndexChanged, this, [this] { remplitErreurs(); });
    // The pupil is read from column 0 of the row, not taken from the row index, because sorting
    // reorders the rows.
    connect(tableErreurs, &QTableWidget::currentCellChanged, this, [this](int ligne) {
        if (const QTableWidgetItem *c = ligne >= 0 ? tableErreurs->item(ligne, 0) : nullptr) {
            montreEvolution(c->text());
            montreEleve(c->text());
        }
    });
    lIgnores->setText(m_apercu.messageIgnores());

    // The row index is used directly with m_apercu.lignes(): sorting is never enabled on tableau,
    // so its rows keep the model's order.
    connect(tableau, &QTableWidget::currentCellChanged, this, [this](int ligne) {
        if (ligne >= 0 && ligne < m_apercu.lignes().size())
            montreEleve(m_apercu.lignes().at(ligne).eleve);
    });
    connect(bExporter, &QPushButton::clicked, this, &FenetreVueClasse::bExporterClick);
    connect(bFermer, &QPushButton::clicked, this, &QDialog::accept);

    // Selecting the first row calls the handler above, which draws that pupil's chart. With no
    // rows, montreEleve with an empty name draws the "Aucun élève" title.
    if (tableau->rowCount() > 0)
        tableau->setCurrentCell(0, 0);
    else
        montreEleve(QString());
}

FenetreVueClasse::~FenetreVueClasse() = default;

// A cell is left blank where there is no value: no interruption, no score, an unknown time or an
// invalid date. For example, a last score of 85 shows as "85 %".
void FenetreVueClasse::remplitTableau()
{
    const QList<LigneApercu> &lignes = m_apercu.lignes();
    tableau->setRowCount(int(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        const LigneApercu &l = lignes.at(i);
        tableau->setItem(i, 0, cellule(l.eleve));
        tableau->setItem(i, 1, cellule(l.exercice.isEmpty() ? QStringLiteral("(aucun exercice)") : l.exercice));
        tableau->setItem(i, 2, nombre(QString::number(l.passages)));
        tableau->setItem(i, 3, nombre(l.interrompus > 0 ? QString::number(l.interrompus) : QString()));
        tableau->setItem(i, 4, nombre(l.dernierScore ? QString::number(*l.dernierScore) + QStringLiteral(" %") : QString()));
        tableau->setItem(i, 5, nombre(l.tempsConnu ? FormateDuree(l.temps, FormeDuree::Compacte) : QString()));
        tableau->setItem(i, 6, cellule(l.dernierPassage.isValid() ? FormateDate(l.dernierPassage) : QString()));
    }
    tableau->resizeColumnsToContents();
    // The titles take what is left; the other columns keep their width.
    tableau->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void FenetreVueClasse::remplitItems()
{
    const QList<ItemRate> &items = m_apercu.itemsRates();
    listeItems->setRowCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const ItemRate &it = items.at(i);
        listeItems->setItem(i, 0, cellule(it.item));
        listeItems->setItem(i, 1, nombre(QString::number(it.rates)));
        listeItems->setItem(i, 2, nombre(QString::number(it.eleves)));
        listeItems->setItem(i, 3, nombre(QString::number(it.reussites)));
    }
    listeItems->resizeColumnsToContents();
    // The item text takes the spare width; the three counts keep the width of their contents.
    listeItems->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// The period key stored with the current entry, 0 for the whole year.
int FenetreVueClasse::periodeErreurs() const { return cPeriode->currentData().toInt(); }

void FenetreVueClasse::remplitErreurs()
{
    const int periode = periodeErreurs();
    const QList<analyse::Categorie> chantiers = m_apercu.chantiers(periode);
    lChantiers->setText(chantiers.isEmpty() ? QStringLiteral("Aucune erreur classée pour cette période.")
                                            : QStringLiteral("Chantiers de la classe : ") + noms(chantiers));
    const CompteErreurs classe = m_apercu.erreursClasse(periode);
    const QList<LigneErreurs> lignes = m_apercu.lignesErreurs(periode);
    // Sorting stays off while the rows are filled; with it on, each setItem could move the row
    // being filled.
    tableErreurs->setSortingEnabled(false);
    // clearContents deletes the old cells, then setRowCount sizes the table to the new list.
    tableErreurs->clearContents();
    tableErreurs->setRowCount(int(lignes.size()));
    const QColor rouge(255, 190, 180), vert(205, 240, 205);
    for (int i = 0; i < lignes.size(); ++i) {
        const LigneErreurs &l = lignes.at(i);
        tableErreurs->setItem(i, 0, cellule(l.eleve));
        tableErreurs->setItem(i, 1, new CelluleNombre(double(l.compte.motsEcrits), 0));
        auto *total = new CelluleNombre(l.pour100);
        // The class mean per 100 words. For example, 30 errors over 1200 words gives 2.5; there is
        // no mean when the class wrote no words.
        const std::optional<double> moyenne =
            classe.motsEcrits > 0 ? std::optional<double>(100.0 * classe.total() / classe.motsEcrits) : std::nullopt;
        // Red: half as many again as the class; green: half as many or fewer.
        if (l.pour100 && moyenne && *moyenne > 0) {
            // With a mean of 2.5, a pupil at 3.75 or more turns red and one at 1.25 or less turns
            // green. A pupil with no rate, or a class mean of 0, stays uncoloured.
            if (*l.pour100 >= 1.5 * *moyenne)
                total->setBackground(rouge);
            else if (*l.pour100 <= 0.5 * *moyenne)
                total->setBackground(vert);
        }
        tableErreurs->setItem(i, 2, total);
        tableErreurs->setItem(i, 3, cellule(noms(l.aTravailler)));
        // Category k goes to column 4 + k. A category the pupil has to work on is shown in red,
        // and the tooltip gives the raw count behind the rate.
        for (int k = 0; k < analyse::kNbCategories; ++k) {
            const analyse::Categorie c = analyse::kCategories.at(size_t(k));
            auto *cel = new CelluleNombre(l.compte.pour100(c));
            if (l.aTravailler.contains(c))
                cel->setBackground(rouge);
            cel->setToolTip(QStringLiteral("%1 erreur(s) de ce type").arg(l.compte.nombre(c)));
            tableErreurs->setItem(i, 4 + k, cel);
        }
    }
    tableErreurs->resizeColumnsToContents();
    // Sorted as the model gives them: the most mistakes first.
    tableErreurs->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
    // Turning sorting back on sorts at once by the indicator's column and order.
    tableErreurs->setSortingEnabled(true);
    // The first pupil's periods, whether the current row moved or not.
    if (tableErreurs->rowCount() > 0)
        tableErreurs->setCurrentCell(0, 0);
    // item(0, 0) is read after the sort, so it names the top pupil shown. With no rows, the
    // evolution table is only emptied.
    montreEvolution(tableErreurs->rowCount() > 0 ? tableErreurs->item(0, 0)->text() : QString());
}

// Adds one row per entry of the pupil's erreurs, in the order that container iterates. An unknown
// or empty name leaves the table empty.
void FenetreVueClasse::montreEvolution(const QString &eleve)
{
    tableEvolution->clearContents();
    tableEvolution->setRowCount(0);
    // The loop does not stop at the first match, so every pupil with that name adds rows.
    for (const EleveApercu &e : m_apercu.eleves()) {
        if (e.nom != eleve)
            continue;
        for (auto it = e.erreurs.cbegin(); it != e.erreurs.cend(); ++it) {
            const int i = tableEvolution->rowCount();
            tableEvolution->insertRow(i);
            tableEvolution->setItem(i, 0, cellule(periodes::PeriodeDeCle(it.key()).libelle()));
            tableEvolution->setItem(i, 1, new CelluleNombre(double(it->motsEcrits), 0));
            for (int k = 0; k < analyse::kNbCategories; ++k)
                tableEvolution->setItem(i, 2 + k, new CelluleNombre(it->pour100(analyse::kCategories.at(size_t(k)))));
        }
    }
    tableEvolution->resizeColumnsToContents();
}

void FenetreVueClasse::montreEleve(const QString &eleve)
{
    // An unchanged pupil is not redrawn, but an empty name always goes on, so the empty-group
    // title is still drawn.
    if (eleve == m_eleveGraphique && !eleve.isEmpty())
        return;
    // Recorded even when there is no chart, because the data menu's "Effacer l'élève" acts on this
    // name.
    m_eleveGraphique = eleve;
    if (!m_graphique)
        return;
    const EleveApercu *e = nullptr;
    // With no break, the last pupil with that name is the one charted.
    for (const EleveApercu &x : m_apercu.eleves())
        if (x.nom == eleve)
            e = &x;

    QList<QPointF> termines, interrompus;
    QDateTime premier, dernier;
    if (e) {
        // Passages with no percentage are skipped. The others go to the finished or the
        // interrupted series, with x in milliseconds since the epoch and y the percentage, while
        // premier and dernier track the time span.
        for (const Passage &p : e->passages) {
            const std::optional<int> pc = p.pourcentage();
            if (!pc)
                continue;
            const QDateTime t = p.instant();
            (p.termine ? termines : interrompus).append(QPointF(double(t.toMSecsSinceEpoch()), double(*pc)));
            if (!premier.isValid() || t < premier)
                premier = t;
            if (!dernier.isValid() || t > dernier)
                dernier = t;
        }
    }
    const bool vide = termines.isEmpty() && interrompus.isEmpty();
    const QString titre = eleve.isEmpty() ? QStringLiteral("Aucun élève dans ce groupe")
                          : vide          ? QStringLiteral("Scores de ") + eleve + QStringLiteral(" : aucun exercice enregistré")
                                          : QStringLiteral("Scores de ") + eleve + QStringLiteral(" au fil du temps");
    // Whole days, one more on each side so that no point is on the edge; one
    // tick a day while they fit, so that no date is written twice.
    const QDate debut = vide ? QDate() : premier.date().addDays(-1);
    // For example, passages on the 3rd and the 5th give an axis from midnight on the 2nd to
    // midnight on the 6th: 4 days, so min(4, 6) + 1 = 5 ticks. Beyond 6 days the count stays at 7.
    // With no points, the dates are invalid and there are 0 ticks.
    const QDate fin = vide ? QDate() : dernier.date().addDays(1);
    m_graphique->affiche(titre, termines, interrompus, QDateTime(debut, QTime(0, 0)), QDateTime(fin, QTime(0, 0)),
                         vide ? 0 : int(std::min<qint64>(debut.daysTo(fin), 6)) + 1);
}

// Empty when no chart module was loaded; the same holds for pointsInterrompus.
QList<QPointF> FenetreVueClasse::pointsTermines() const
{
    return m_graphique ? m_graphique->termines() : QList<QPointF>{};
}

QList<QPointF> FenetreVueClasse::pointsInterrompus() const
{
    return m_graphique ? m_graphique->interrompus() : QList<QPointF>{};
}

void FenetreVueClasse::bExporterClick()
{
    // The suggested file name is the group, then the program title up to its first " - ", then
    // .csv.
    m_export.Exporte(m_apercu, m_groupe + QStringLiteral(" - ") + m_programme.titre.section(QStringLiteral(" - "), 0, 0) + QStringLiteral(".csv"));
}

// A second call returns at once because bDonnees already exists. All three menu actions go through
// m_donnees, built here with the window's message and file services and the given clock.
void FenetreVueClasse::proposeDonneesPersonnelles(const QString &repertoireBilans,
                                                  const QStringList &racinesExercicesPersos, const Horloge &horloge)
{
    if (bDonnees)
        return;
    m_donnees = std::make_unique<DonneesGroupe>(repertoireBilans, m_groupe, racinesExercicesPersos,
                                                DonneesGroupe::Services{m_messages, m_fichiers, horloge});
    bDonnees = new QPushButton(QStringLiteral("Données personnelles…"), this);
    bDonnees->setObjectName(QStringLiteral("bDonnees"));
    bDonnees->setToolTip(QStringLiteral("Archiver ou effacer les bilans du groupe ou d'un élève"));
    bDonnees->setAutoDefault(false);
    menuDonnees = new QMenu(bDonnees);
    menuDonnees->setObjectName(QStringLiteral("menuDonnees"));
    // The archive result is discarded, and the window stays open.
    menuDonnees->addAction(QStringLiteral("Archiver le groupe…"), this, [this] { std::ignore = m_donnees->Archive(); });
    // After a deletion, m_effacees records it and the window closes with accept. A refused or
    // failed deletion changes neither.
    QAction *eleve = menuDonnees->addAction(QStringLiteral("Effacer l'élève…"), this, [this] {
        if (m_donnees->EffaceEleve(m_eleveGraphique)) {
            m_effacees = true;
            accept();
        }
    });
    menuDonnees->addAction(QStringLiteral("Effacer le groupe…"), this, [this] {
        if (m_donnees->EffaceGroupe()) {
            m_effacees = true;
            accept();
        }
    });
    // The pupil is the one of the chart, named in the menu.
    connect(menuDonnees, &QMenu::aboutToShow, this, [this, eleve] {
        // Greyed out when no pupil is charted, as in an empty group.
        eleve->setEnabled(!m_eleveGraphique.isEmpty());
        eleve->setText(m_eleveGraphique.isEmpty() ? QStringLiteral("Effacer l'élève…")
                                                  : QStringLiteral("Effacer l'élève %1…").arg(m_eleveGraphique));
    });
    bDonnees->setMenu(menuDonnees);
    // Placed just left of Exporter in the bottom row. show() is needed because a child added after
    // its parent is shown stays hidden until it is shown itself.
    m_bas->insertWidget(m_bas->indexOf(bExporter), bDonnees);
    bDonnees->show();
}

}  // namespace quill
