#include "base/cp1252.h"

#include <array>

namespace quill {
namespace cp1252 {
namespace {

// 0x80..0x9F; the undefined positions map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString decode(QByteArrayView bytes)
{
    // Latin-1 but for 0x80..0x9F: the library's converter does the bulk, and
    // a pass without branches tells whether any byte of that range is there
    // to be put right.
    QString out = QString::fromLatin1(bytes);
    const char *const src = bytes.data();
    const qsizetype n = bytes.size();
    unsigned char hors = 0;
    for (qsizetype i = 0; i < n; ++i)
        hors |= static_cast<unsigned char>(static_cast<unsigned char>(src[i]) - 0x80u) < 0x20u;
    if (!hors)
        return out;
    QChar *dst = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned haut = static_cast<unsigned char>(src[i]) - 0x80u;
        if (haut < kHigh.size())
            dst[i] = QChar(kHigh[haut]);
    }
    return out;
}

void ajoute(QString &text, QByteArrayView bytes)
{
    const qsizetype avant = text.size();
    text.resize(avant + bytes.size());
    QChar *dst = text.data() + avant;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *dst++ = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] == u) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character: one "?".
        if (byte == '?' && QChar::isHighSurrogate(u) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(byte);
    }
    return out;
}

}  // namespace cp1252

}  // namespace quill
