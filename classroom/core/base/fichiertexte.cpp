#include "base/fichiertexte.h"

#include "base/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace quill {
namespace fichiertexte {

QStringList coupeLignes(const QString &text)
{
    // Each line is cut as one slice of the text: LF ends it, a CR just before
    // that LF belongs to the break, and only a line that holds a lone CR is
    // copied again to drop it.
    const QStringView all(text);
    QStringList lines;
    lines.reserve(all.count(u'\n') + 1);
    qsizetype start = 0;
    const qsizetype n = all.size();
    while (start < n) {
        const qsizetype lf = all.indexOf(u'\n', start);
        const qsizetype end = lf < 0 ? n : lf;
        QStringView line = all.sliced(start, end - start);
        if (lf >= 0 && line.endsWith(u'\r'))
            line.chop(1);
        QString kept;
        if (line.contains(u'\r')) {
            kept.reserve(line.size());
            for (const QChar c : line)
                if (c != u'\r')
                    kept.append(c);
        } else {
            kept = line.toString();
        }
        // The last line need not end with a break, but an empty one is no line.
        if (lf >= 0 || !kept.isEmpty())
            lines.append(std::move(kept));
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> litLignes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return coupeLignes(cp1252::decode(bytes));
}

std::optional<QString> litTexte(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text = cp1252::decode(bytes);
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
