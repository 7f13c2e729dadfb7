/*
 * Small helpers for the classroom's files and texts: creating an empty file, appending a line,
 * turning escape codes in file names back into characters, left padding, and formatting durations,
 * folder paths, dates and times. The functions are independent of one another, except that
 * AjouteLigne hands its work to textfile::appendLine and FormateDuree pads through
 * CompleteAGauche.
 */
#include "storage.h"

#include "textfile.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>

namespace quill {

bool CreeFichierVide(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    // The error is checked after close(), so a write that fails when the file is closed also
    // counts as a failure.
    return f.error() == QFile::NoError;
}

void AjouteLigne(const QString &path, const QString &line)
{
    textfile::appendLine(path, line);
}

QString DecodeNomFichier(const QString &name, DecodageNoms table)
{
    static const std::array<std::pair<const char16_t *, const char16_t *>, 14> codes = {{
        {u"#ast#", u"*"}, {u"#eur#", u"\u20AC"}, {u"#int#", u"?"}, {u"#sla#", u"/"},
        {u"#ant#", u"\\"}, {u"#2po#", u":"}, {u"#gui#", u"\""}, {u"#inf#", u"<"},
        {u"#sup#", u">"}, {u"#pip#", u"|"}, {u"#liv#", u"\u00A3"}, {u"#exc#", u"!"},
        {u"#aro#", u"@"}, {u"#apo#", u"'"},
    }};
    // "#apo#" is the last entry, so Standard uses the first 13 entries and leaves "#apo#" as it
    // is.
    const std::size_t count = table == DecodageNoms::AvecApostrophe ? 14 : 13;
    QString r = name;
    // Replacements run in table order and are case-sensitive: "a#2po#b" gives "a:b", while "#2PO#"
    // stays unchanged.
    for (std::size_t i = 0; i < count; ++i)
        r.replace(QString::fromUtf16(codes[i].first), QString::fromUtf16(codes[i].second),
                  Qt::CaseSensitive);
    return r;
}

QString CompleteAGauche(const QString &text, int width)
{
    // A width no greater than the length, including zero or a negative width, returns the text
    // unchanged.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

QString CompleteAGauche(qint64 number, int width)
{
    return CompleteAGauche(QString::number(number), width);
}

QString FormateDuree(qint64 seconds, FormeDuree forme)
{
    if (seconds < 0)
        seconds = 0;
    // Worked example: 3725 gives h 1, m 2, s 5, so "1 h 2 min 5 s" compact, or " 1 h  2 min  5 s"
    // aligned.
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    if (forme == FormeDuree::Alignee)
        return CompleteAGauche(h, 2) + QStringLiteral(" h ") + CompleteAGauche(m, 2)
               + QStringLiteral(" min ") + CompleteAGauche(s, 2) + QStringLiteral(" s");
    QString r;
    // Compact drops a zero hour or minute but always keeps seconds: 3605 gives "1 h 5 s", and 0
    // gives "0 s".
    if (h > 0)
        r += QString::number(h) + QStringLiteral(" h ");
    if (m > 0)
        r += QString::number(m) + QStringLiteral(" min ");
    r += QString::number(s) + QStringLiteral(" s");
    return r;
}

QString AvecSeparateur(const QString &dossier)
{
    if (dossier.isEmpty() || dossier.endsWith(u'/') || dossier.endsWith(u'\\'))
        return dossier;
    return dossier + u'/';
}

QString FormateDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString FormateHeure(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace quill
