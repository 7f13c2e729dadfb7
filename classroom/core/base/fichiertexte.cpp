#include "base/fichiertexte.h"

#include "base/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

#include <utility>

namespace quill {
namespace fichiertexte {

QStringList coupeLignes(const QString &text)
{
    // A first pass counts the line breaks and tells whether any CR stands
    // alone; then each line is copied once, as a slice of the text. Only in a
    // text with a lone CR is a line looked through again to drop it.
    const QStringView all(text);
    const char16_t *const d = all.utf16();
    const qsizetype n = all.size();
    qsizetype lfs = 0;
    qsizetype crs = 0;
    qsizetype crlfs = 0;
    for (qsizetype i = 0; i < n; ++i) {
        lfs += d[i] == u'\n';
        crs += d[i] == u'\r';
    }
    for (qsizetype i = 0; i + 1 < n; ++i)
        crlfs += d[i] == u'\r' && d[i + 1] == u'\n';
    const bool loneCr = crs > crlfs;

    QStringList lines;
    lines.reserve(lfs + 1);
    for (qsizetype start = 0; start < n;) {
        const qsizetype lf = all.indexOf(u'\n', start);
        const bool broken = lf >= 0;
        QStringView line = all.sliced(start, (broken ? lf : n) - start);
        if (broken && line.endsWith(u'\r'))
            line.chop(1);
        QString kept = line.toString();
        if (loneCr)
            kept.remove(u'\r');
        // The last line need not end with a break, but an empty one is no line.
        if (broken || !kept.isEmpty())
            lines.append(std::move(kept));
        start = broken ? lf + 1 : n;
    }
    return lines;
}

namespace {

std::optional<QByteArray> litOctets(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<QStringList> litLignes(const QString &path)
{
    const std::optional<QByteArray> bytes = litOctets(path);
    if (!bytes)
        return std::nullopt;
    return coupeLignes(cp1252::decode(*bytes));
}

QString decodeTexteEnseignant(const QByteArray &bytes)
{
    static const QByteArray marque("\xEF\xBB\xBF");
    const bool avecMarque = bytes.startsWith(marque);
    const QByteArrayView corps = avecMarque ? QByteArrayView(bytes).sliced(marque.size()) : QByteArrayView(bytes);
    const bool ascii = std::all_of(corps.begin(), corps.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    if (!avecMarque && ascii)
        return cp1252::decode(bytes);  // the same text either way
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(corps);
    if (avecMarque || !utf8.hasError())
        return texte;
    return cp1252::decode(bytes);
}

std::optional<QStringList> litLignesEnseignant(const QString &path)
{
    const std::optional<QByteArray> bytes = litOctets(path);
    if (!bytes)
        return std::nullopt;
    return coupeLignes(decodeTexteEnseignant(*bytes));
}

std::optional<QString> litTexte(const QString &path)
{
    const std::optional<QByteArray> bytes = litOctets(path);
    if (!bytes)
        return std::nullopt;
    QString text = cp1252::decode(*bytes);
    // CR LF and LF end a line, a lone CR is dropped: every CR goes, in one
    // pass over the text. The last line break ends the last line.
    QChar *d = text.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (d[i] != u'\r')
            d[kept++] = d[i];
    text.truncate(kept);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray encodeLignes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool ecritLignes(const QString &path, const QStringList &lines)
{
    QSaveFile f(path);
    // On a network share the folder may refuse the temporary file; a direct
    // write is still better than no write.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeLignes(lines));
    return f.commit();
}

bool ajouteLigne(const QString &path, const QString &line) { return ajouteLignes(path, {line}); }

bool ajouteLignes(const QString &path, const QStringList &lines)
{
    if (!QFileInfo::exists(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = encodeLignes(lines);
    return f.write(bytes) == bytes.size();
}

}  // namespace fichiertexte
}  // namespace quill
