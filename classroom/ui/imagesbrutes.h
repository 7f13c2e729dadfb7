#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>

// The suite's pictures are kept in the programs as raw pixels ("name.qimg"),
// so that showing one copies it instead of inflating and unfiltering a PNG:
// at start-up, decoding the pictures of the first windows was the largest
// part of the work that a bare window does not do. The format:
//
//   "QLLIMG01", width and height (32 bits, little-endian), then the rows of
//   premultiplied ARGB32 pixels (32 bits each, little-endian), top first.
//
// Qt reads it through a static image plugin of quill_ui (key "qimg").
namespace quill::imagesbrutes {

inline constexpr char kSignature[] = "QLLIMG01";
inline constexpr int kTailleEntete = 16;
inline constexpr int kCoteMaxi = 16384;

// The bytes of the picture in this format (build time: quill_rasterise).
inline QByteArray encode(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray r(kSignature, 8);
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
