/*
 * Writes numbers, durations, dates and times in the form that the result files hold, and reads
 * those forms back from raw bytes without decoding them first. LitNombre moves a shared index past
 * the digits it reads; LitDuree steps that index through number, blank, unit and blank, and
 * LitDate and LitHeure check fixed positions.
 */
#include "classe/formats.h"

#include <cstring>

namespace quill {
namespace {

// The units of a duration, each after its number and a blank.
constexpr QByteArrayView kHeures("h");
constexpr QByteArrayView kMinutes("min");
constexpr QByteArrayView kSecondes("s");

QLatin1StringView texte(QByteArrayView unite) { return QLatin1StringView(unite.data(), unite.size()); }

bool chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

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
    // A negative duration is written as zero seconds.
    if (seconds < 0)
        seconds = 0;
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    // The aligned form always shows all three units, each number padded to two places: 65 seconds
    // gives " 0 h  1 min  5 s".
    if (forme == FormeDuree::Alignee)
        return CompleteAGauche(h, 2) + u' ' + texte(kHeures) + u' ' + CompleteAGauche(m, 2) + u' '
               + texte(kMinutes) + u' ' + CompleteAGauche(s, 2) + u' ' + texte(kSecondes);
    QString r;
    // The compact form drops hours and minutes when they are zero but always keeps the seconds:
    // 3725 gives "1 h 2 min 5 s" and 5 gives "5 s".
    if (h > 0)
        r += QString::number(h) + u' ' + texte(kHeures) + u' ';
    if (m > 0)
        r += QString::number(m) + u' ' + texte(kMinutes) + u' ';
    r += QString::number(s) + u' ' + texte(kSecondes);
    return r;
}

QString FormateDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString FormateHeure(const QTime &time) { return time.toString(QStringLiteral("HH:mm:ss")); }

qint64 LitNombre(QByteArrayView s, qsizetype &i)
{
    if (i >= s.size() || !chiffre(s[i]))
        return -1;
    qint64 n = 0;
    // The cap is checked before each digit, so reading stops once n reaches 10^8 and i is left on
    // the next digit, where a caller that expects a blank fails.
    while (i < s.size() && chiffre(s[i]) && n < 100'000'000)
        n = n * 10 + (s[i++] - '0');
    return n;
}

std::optional<qint64> LitDuree(QByteArrayView s)
{
    // The units are compared in place: a run's log holds a duration a line.
    const auto unite = [&s](qsizetype i, QByteArrayView u) {
        return s.size() - i >= u.size() && std::memcmp(s.data() + i, u.data(), size_t(u.size())) == 0;
    };
    qsizetype i = 0;
    qint64 total = 0;
    while (i < s.size()) {
        const qint64 n = LitNombre(s, i);
        // A number must be followed by exactly one blank before its unit.
        if (n < 0 || i >= s.size() || s[i] != ' ')
            return std::nullopt;
        ++i;
        // "1 h 2 min 3 s" adds 3600 and 120 and then ends here with 3723; a seconds unit that is
        // followed by more text is refused.
        if (unite(i, kSecondes)) {
            // The seconds end the duration.
            if (i + kSecondes.size() != s.size())
                return std::nullopt;
            return total + n;
        }
        if (unite(i, kHeures)) {
            total += n * 3600;
            i += kHeures.size();
        } else if (unite(i, kMinutes)) {
            total += n * 60;
            i += kMinutes.size();
        } else {
            return std::nullopt;
        }
        // After hours or minutes a blank must follow, so "2 min" without any seconds is refused.
        if (i >= s.size() || s[i] != ' ')
            return std::nullopt;
        ++i;
    }
    // Text that never reaches a seconds unit, including empty text, is not a duration.
    return std::nullopt;
}

QDate LitDate(QByteArrayView s)
{
    // Only the first ten bytes are checked and anything after them is ignored; digits that name no
    // day, such as "31/02/2024", give an invalid QDate.
    if (s.size() < 10 || s[2] != '/' || s[5] != '/')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!chiffre(s[i]))
            return {};
    auto n = [&](int a, int l) {
        int v = 0;
        for (int i = a; i < a + l; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    return QDate(n(6, 4), n(3, 2), n(0, 2));
}

QTime LitHeure(QByteArrayView s)
{
    if (s.size() < 8 || s[2] != ':' || s[5] != ':')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!chiffre(s[i]))
            return {};
    // An hour such as 25 or a minute such as 61 gives an invalid QTime.
    return QTime((s[0] - '0') * 10 + (s[1] - '0'), (s[3] - '0') * 10 + (s[4] - '0'), (s[6] - '0') * 10 + (s[7] - '0'));
}

}  // namespace quill
