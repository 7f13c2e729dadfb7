// The module quill_graphique: the chart of a pupil's scores in the class
// overview, drawn with Qt Charts.
#include "ui/modules.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace quill {

namespace {

// One object is both the chart widget and the interface; widget() returns itself, and the parent
// given to the constructor owns it.
class GraphiqueCharts final : public QChartView, public GraphiqueScores
{
public:
    explicit GraphiqueCharts(QWidget *parent) : QChartView(new QChart, parent)
    {
        chart()->legend()->setAlignment(Qt::AlignBottom);
        chart()->setMargins(QMargins(4, 4, 4, 4));
        setRenderHint(QPainter::Antialiasing);
    }

    QWidget *widget() override { return this; }

    void affiche(const QString &titre, const QList<QPointF> &termines, const QList<QPointF> &interrompus,
                 const QDateTime &debut, const QDateTime &fin, int graduations) override
    {
        QChart *c = chart();
        // Each call rebuilds the chart from scratch: the old series are deleted, and each axis is
        // removed and then deleted here.
        c->removeAllSeries();
        // The chart gives a removed axis back to its caller.
        for (QAbstractAxis *axe : c->axes()) {
            c->removeAxis(axe);
            delete axe;
        }
        c->setTitle(titre);

        // The order of addSeries matters: the finished exercises become series 0 and the
        // interrupted ones series 1, the indexes points() reads back.
        auto *ligne = new QLineSeries;
        ligne->setName(QStringLiteral("Exercices terminés"));
        ligne->setPointsVisible(true);
        ligne->append(termines);
        auto *points = new QScatterSeries;
        points->setName(QStringLiteral("Exercices interrompus"));
        points->setMarkerSize(9);
        points->setColor(QColor(200, 120, 0));
        points->append(interrompus);
        c->addSeries(ligne);
        c->addSeries(points);
        // Both series are added even when empty, so termines() and interrompus() still find them;
        // without points no axis is made.
        if (termines.isEmpty() && interrompus.isEmpty())
            return;

        auto *axeX = new QDateTimeAxis;
        axeX->setFormat(QStringLiteral("dd/MM/yy"));
        axeX->setTitleText(QStringLiteral("Date"));
        axeX->setRange(debut, fin);
        axeX->setTickCount(graduations);
        auto *axeY = new QValueAxis;
        axeY->setRange(0, 100);
        axeY->setLabelFormat(QStringLiteral("%d %%"));
        axeY->setTitleText(QStringLiteral("Score"));
        axeY->setTickCount(6);
        c->addAxis(axeX, Qt::AlignBottom);
        c->addAxis(axeY, Qt::AlignLeft);
        // Both series share both axes, so x values in milliseconds since the epoch land on the
        // date axis and y on the 0–100 scale.
        for (QAbstractSeries *s : c->series()) {
            s->attachAxis(axeX);
            s->attachAxis(axeY);
        }
    }

    QList<QPointF> termines() const override { return points(0); }
    QList<QPointF> interrompus() const override { return points(1); }

private:
    QList<QPointF> points(int serie) const
    {
        const QList<QAbstractSeries *> series = chart()->series();
        // Before the first affiche() there are no series and the answer is empty; both series are
        // QXYSeries, so the cast holds.
        return series.size() <= serie ? QList<QPointF>{} : static_cast<QXYSeries *>(series.at(serie))->points();
    }
};

}  // namespace

class ModuleGraphiqueCharts : public QObject, public ModuleGraphique
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fr.quill.ModuleGraphique/1")
    Q_INTERFACES(quill::ModuleGraphique)

public:
    GraphiqueScores *creeGraphique(QWidget *parent) override { return new GraphiqueCharts(parent); }
};

}  // namespace quill

#include "graphique.moc"
