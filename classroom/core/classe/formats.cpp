#include "classe/formats.h"

namespace quill {

QString CompleteAGauche(const QString &text, int width)
{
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
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    if (forme == FormeDuree::Alignee)
        return CompleteAGauche(h, 2) + QStringLiteral(" h ") + CompleteAGauche(m, 2)
               + QStringLiteral(" min ") + CompleteAGauche(s, 2) + QStringLiteral(" s");
    QString r;
    if (h > 0)
        r += QString::number(h) + QStringLiteral(" h ");
    if (m > 0)
        r += QString::number(m) + QStringLiteral(" min ");
    r += QString::number(s) + QStringLiteral(" s");
    return r;
}

QString FormateDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString FormateHeure(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace quill
