// The yardsticks of the start-up benchmark: a bare Qt window, shown and ended
// as soon as it has been painted, the way the programs end at their start
// window under QUILL_QUITTE_A_L_ACCUEIL=1. With --texte the window shows one
// line of text, which is what the first font costs.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class FenetreNue : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_fin)
            return;
        m_fin = true;
        QTimer::singleShot(0, this, [] { std::_Exit(0); });
    }

private:
    bool m_fin = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FenetreNue fenetre;
    fenetre.resize(640, 400);
    if (QApplication::arguments().contains(QLatin1String("--texte")))
        (new QLabel(QStringLiteral("Choisis un exercice."), &fenetre))->move(20, 20);
    fenetre.show();
    return app.exec();
}
