// Draws one of the suite's pictures at build time, so that the programs load
// ready-made pixels instead of parsing and drawing vector drawings (and
// loading the fonts their texts name) while they start:
//
//   quill_rasterise DRAWING.svg PICTURE.qimg SCALE
//
// The picture is SCALE times the drawing's own size, on a transparent ground,
// in the raw form of ui/imagesbrutes.h (or a PNG, when the name says .png).
#include "ui/imagesbrutes.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // No display is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool nombre = false;
    const double echelle = arguments.size() == 4 ? arguments.at(3).toDouble(&nombre) : 0;
    if (!nombre || echelle <= 0) {
        std::fprintf(stderr, "usage: quill_rasterise DESSIN.svg IMAGE.qimg ECHELLE\n");
        return 2;
    }
    QSvgRenderer dessin(arguments.at(1));
    if (!dessin.isValid() || dessin.defaultSize().isEmpty()) {
        std::fprintf(stderr, "%s : dessin illisible\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage image(dessin.defaultSize() * echelle, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    dessin.render(&peintre);
    peintre.end();
    const QString sortie = arguments.at(2);
    bool ecrit = false;
    if (sortie.endsWith(QLatin1String(".png"))) {
        ecrit = image.save(sortie, "PNG");
    } else {
        QFile f(sortie);
        const QByteArray octets = quill::imagesbrutes::encode(image);
        ecrit = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size() && f.flush();
        f.close();
        ecrit = ecrit && f.error() == QFileDevice::NoError;
    }
    if (!ecrit) {
        std::fprintf(stderr, "%s : écriture impossible\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
