#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <cstring>

// The suite's pictures are kept in the programs as raw pixels ("name.qimg"),
// in the form a pixmap keeps them, so that showing one neither inflates and
// unfilters a PNG nor converts its pixels: at start-up, decoding and
// converting the pictures of the first windows was the largest part of the
// work that a bare window does not do. The format:
//
//   "QLLIMG2", then 'A' (premultiplied ARGB32: a picture with transparent
//   parts) or 'O' (RGB32, 0xffRRGGBB: an opaque picture), width and height
//   (32 bits, little-endian), then the rows of pixels (32 bits each,
//   little-endian), top first.
//
// The windows take them through images::pixmap() (ui/images.h), which uses
// the pixels where the resource holds them; Qt's own readers (QImage,
// QImageReader) read them through a static image plugin of quill_ui (key
// "qimg").
namespace quill::imagesbrutes {

inline constexpr char kSignature[] = "QLLIMG2";  // 7 bytes, then the kind
inline constexpr int kTailleEntete = 16;
inline constexpr int kCoteMaxi = 16384;

struct Entete {
    QSize taille;  // invalid when the header is not one of ours
    QImage::Format format = QImage::Format_Invalid;
};

// The header at the start of `octets` (at least kTailleEntete of them).
inline Entete litEntete(const char *octets, qsizetype taille)
{
    if (taille < kTailleEntete || std::memcmp(octets, kSignature, 7) != 0)
        return {};
    const QImage::Format format = octets[7] == 'A'   ? QImage::Format_ARGB32_Premultiplied
                                  : octets[7] == 'O' ? QImage::Format_RGB32
                                                     : QImage::Format_Invalid;
    const quint32 l = qFromLittleEndian<quint32>(octets + 8);
    const quint32 h = qFromLittleEndian<quint32>(octets + 12);
    if (format == QImage::Format_Invalid || l == 0 || h == 0 || l > quint32(kCoteMaxi) || h > quint32(kCoteMaxi))
        return {};
    return {QSize(int(l), int(h)), format};
}

// The bytes of the picture in this format (build time: quill_rasterise).
inline QByteArray encode(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool opaque = true;
    for (int y = 0; y < pixels.height() && opaque; ++y) {
        const QRgb *ligne = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width() && opaque; ++x)
            opaque = qAlpha(ligne[x]) == 255;
    }
    if (opaque)
        pixels = std::move(pixels).convertToFormat(QImage::Format_RGB32);
    QByteArray r(kSignature, 7);
    r.append(opaque ? 'O' : 'A');
    r.resize(kTailleEntete);
    qToLittleEndian<quint32>(quint32(pixels.width()), r.data() + 8);
    qToLittleEndian<quint32>(quint32(pixels.height()), r.data() + 12);
    for (int y = 0; y < pixels.height(); ++y) {
        const qsizetype debut = r.size();
        r.resize(debut + qsizetype(pixels.width()) * 4);
        qToLittleEndian<quint32>(pixels.constScanLine(y), pixels.width(), r.data() + debut);
    }
    return r;
}

}  // namespace quill::imagesbrutes
