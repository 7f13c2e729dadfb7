/*
 * Lets Qt's own image readers (QImage, QImageReader) decode the raw "qimg" pixels through a static
 * image plugin. When a caller names the format "qimg", capabilities() accepts it at once; when no
 * format is named, it accepts an open device whose first 16 bytes parse as a valid header.
 * create() hands the device to a reader. The reader peeks at the header to report the size, and on
 * read() it consumes the header and copies the rows into a new image.
 */
#include "ui/imagesbrutes.h"

#include <QIODevice>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QSize>
#include <QtEndian>

#include <cstring>

namespace quill {

namespace imagesbrutes {

namespace {

Entete entete(const QByteArray &octets) { return litEntete(octets.constData(), octets.size()); }

class LecteurImageBrute : public QImageIOHandler
{
public:
    // peek() leaves the device position where it was, so sniffing the format does not eat the
    // header that read() still has to consume.
    static bool peutLire(QIODevice *d) { return d && entete(d->peek(kTailleEntete)).taille.isValid(); }

    bool canRead() const override
    {
        if (!peutLire(device()))
            return false;
        setFormat("qimg");
        return true;
    }

    bool read(QImage *image) override
    {
        // read() rather than peek(): the rows start right after these 16 bytes.
        const Entete e = entete(device()->read(kTailleEntete));
        const QSize taille = e.taille;
        if (!taille.isValid())
            return false;
        QImage pixels(taille, e.format);
        if (pixels.isNull())
            return false;
        // Four bytes a pixel, e.g. a width of 185 gives 740 bytes a row.
        const qint64 octetsLigne = qint64(taille.width()) * 4;
        for (int y = 0; y < taille.height(); ++y) {
            char *ligne = reinterpret_cast<char *>(pixels.scanLine(y));
            // A short read, as with a truncated file, fails the whole picture rather than
            // returning a partly filled one.
            if (device()->read(ligne, octetsLigne) != octetsLigne)
                return false;
            // The rows are stored little-endian, so only big-endian machines swap each 32-bit
            // pixel, in place.
            if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
                qFromLittleEndian<quint32>(ligne, taille.width(), ligne);
        }
        *image = pixels;
        return true;
    }

    bool supportsOption(ImageOption option) const override { return option == Size; }

    QVariant option(ImageOption option) const override
    {
        if (option != Size || !device())
            return {};
        const QSize taille = entete(device()->peek(kTailleEntete)).taille;
        return taille.isValid() ? QVariant(taille) : QVariant();
    }
};

}  // namespace
}  // namespace imagesbrutes

class ExtensionImagesBrutes : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "imagesbrutes.json")

public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        if (format == "qimg")
            return CanRead;
        // Any other format name, or no open device to sniff, is not this plugin's.
        if (!format.isEmpty() || !device || !device->isOpen())
            return {};
        return imagesbrutes::LecteurImageBrute::peutLire(device) ? CanRead : Capabilities();
    }

    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        auto *h = new imagesbrutes::LecteurImageBrute;
        h->setDevice(device);
        // An empty format is named "qimg", so that format() reports it.
        h->setFormat(format.isEmpty() ? QByteArray("qimg") : format);
        return h;
    }
};

}  // namespace quill

#include "imagesbrutes.moc"
