#include "ui/image.h"

#include "ui/images.h"
#include "ui/imagesbrutes.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QtPlugin>

// The reader of the pictures' raw format (ui/imagesbrutes.cpp), a static
// image plugin of this library.
Q_IMPORT_PLUGIN(ExtensionImagesBrutes)

void initialiseImages()
{
    static const bool fait = [] {
        Q_INIT_RESOURCE(images);
        Q_INIT_RESOURCE(imagesz);
        Q_INIT_RESOURCE(images2x);
        return true;
    }();
    (void)fait;
}

namespace {

// The picture straight from the resource: uncompressed, its pixels are used
// where they lie in the program; compressed, they are inflated once into
// memory that the picture then owns. No image reader, no plugin looked up,
// no conversion: they are stored in the form a pixmap keeps.
QImage imageDeRessource(const QString &chemin)
{
    using namespace quill::imagesbrutes;
    const QResource ressource(chemin);
    if (!ressource.isValid() || Q_BYTE_ORDER == Q_BIG_ENDIAN)
        return QImage(chemin);
    if (ressource.compressionAlgorithm() == QResource::NoCompression) {
        const auto *octets = reinterpret_cast<const char *>(ressource.data());
        const Entete e = litEntete(octets, ressource.size());
        if (!e.taille.isValid() || ressource.size() < kTailleEntete + qint64(e.taille.width()) * e.taille.height() * 4)
            return {};
        return QImage(reinterpret_cast<const uchar *>(octets + kTailleEntete), e.taille.width(), e.taille.height(),
                      e.taille.width() * 4, e.format);
    }
    auto *octets = new QByteArray(ressource.uncompressedData());
    const Entete e = litEntete(octets->constData(), octets->size());
    if (!e.taille.isValid() || octets->size() < kTailleEntete + qsizetype(e.taille.width()) * e.taille.height() * 4) {
        delete octets;
        return {};
    }
    return QImage(reinterpret_cast<uchar *>(octets->data() + kTailleEntete), e.taille.width(), e.taille.height(),
                  e.taille.width() * 4, e.format, [](void *o) { delete static_cast<QByteArray *>(o); }, octets);
}

}  // namespace

namespace images {

QPixmap pixmap(const QString &chemin)
{
    initialiseImages();
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        QString double_(chemin);
        QImage image = imageDeRessource(double_.insert(double_.lastIndexOf(u'.'), QLatin1String("@2x")));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return QPixmap::fromImage(std::move(image));
        }
    }
    return QPixmap::fromImage(imageDeRessource(chemin));
}

QIcon icone(const QString &chemin) { return QIcon(pixmap(chemin)); }

}  // namespace images

namespace quill {

Image::Image(const QString &fichier, QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);  // smooth scaling, when the place differs from the picture
    setPixmap(images::pixmap(fichier));
}

}  // namespace quill
