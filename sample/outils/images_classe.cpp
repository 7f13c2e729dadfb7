// Draws the sample classroom's pictures from their SVG sources:
//
//   images_classe <sources> <destination>
//
// Every "<path>.svg" below <sources> becomes "<path>.jpg" at the same place
// below <destination> (Quillhear's companion pictures, the start-up picture
// beside the program); "qll_pardefaut.svg" also gives "qll_pardefaut.bmp",
// the picture shown each time an item is chosen. Pictures are drawn at the
// size the SVG declares, on white.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: images_classe <sources> <destination>\n");
        return 2;
    }
    const QDir sources(args.at(1));
    const QDir destination(args.at(2));
    int erreurs = 0;
    QDirIterator it(sources.path(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString svg = it.next();
        QSvgRenderer rendu(svg);
        if (!rendu.isValid()) {
            std::fprintf(stderr, "images_classe: %s illisible\n", qUtf8Printable(svg));
            ++erreurs;
            continue;
        }
        QImage image(rendu.defaultSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter peintre(&image);
        rendu.render(&peintre);
        peintre.end();

        const QString relatif = sources.relativeFilePath(svg).chopped(4);
        QStringList sorties{relatif + QStringLiteral(".jpg")};
        if (QFileInfo(relatif).fileName() == QLatin1String("qll_pardefaut"))
            sorties << relatif + QStringLiteral(".bmp");
        for (const QString &sortie : sorties) {
            const QString chemin = destination.filePath(sortie);
            if (!QDir().mkpath(QFileInfo(chemin).absolutePath()) || !image.save(chemin)) {
                std::fprintf(stderr, "images_classe: impossible d'écrire %s\n", qUtf8Printable(chemin));
                ++erreurs;
            }
        }
    }
    return erreurs == 0 ? 0 : 1;
}
