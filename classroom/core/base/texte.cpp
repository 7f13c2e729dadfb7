/*
 * Small text helpers for the classroom code: case changes limited to A to Z, trimming of codes 0
 * to 32, a case-blind list search, and two integer readers. The lenient one takes a leading
 * number, and the strict one takes the whole text in decimal or hexadecimal.
 */
#include "base/texte.h"

#include <limits>

namespace quill::texte {

QString majuscules(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString minuscules(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = minuscule(c);
    return r;
}

namespace {
quint32 code(QChar c) { return c.unicode(); }
// The byte is widened through unsigned char, so bytes 128 to 255 compare above 32 instead of as
// negative values, and they are kept.
quint32 code(char c) { return static_cast<unsigned char>(c); }

template <typename Vue>
Vue rogneVue(Vue s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    // Both loops stop at b, so a text made only of codes 0 to 32 gives an empty slice.
    while (b < e && code(s[b]) <= 32)
        ++b;
    while (e > b && code(s[e - 1]) <= 32)
        --e;
    return s.sliced(b, e - b);
}
}  // namespace

QString rogne(const QString &s)
{
    const QStringView r = rogneVue(QStringView(s));
    // When nothing was cut, the argument itself is returned, so no new string is built.
    return r.size() == s.size() ? s : r.toString();
}

QStringView rogne(QStringView s) { return rogneVue(s); }

QByteArrayView rogne(QByteArrayView s) { return rogneVue(s); }

int indexSansCasse(const QStringList &liste, const QString &texte)
{
    // The search text is capitalised once, each entry is capitalised as it is compared, and the
    // first match wins.
    const QString cherche = majuscules(texte);
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (majuscules(liste.at(i)) == cherche)
            return int(i);
    return -1;
}

std::optional<int> entierDeDebut(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    qsizetype digits = 0;
    while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9') {
        value = value * 10 + (s.at(i).unicode() - u'0');
        // Values past the 32-bit range saturate: "99999999999" reads 2147483647, and with a minus
        // sign it reads -2147483647.
        if (value > 0x7FFFFFFF)
            value = 0x7FFFFFFF;
        ++i;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

std::optional<int> entier(const QString &s)
{
    QString t = s;
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    bool good = false;
    qint64 v = 0;
    // The sign is already removed here, so "-$10" reads 16 in hexadecimal and is negated to -16
    // below.
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&good, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&good, 16);
    else {
        good = !t.isEmpty();
        for (const QChar c : t)
            good = good && c >= u'0' && c <= u'9';
        if (good)
            v = t.toLongLong(&good, 10);
    }
    const bool hexadecimal = t.startsWith(u'$') || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (!good)
        return std::nullopt;
    if (hexadecimal) {
        // A 32-bit colour code may be written as its unsigned hexadecimal
        // form, which wraps: "$FFFFFFFF" is -1.
        if (v > 0xFFFFFFFFLL)
            return std::nullopt;
        // The low 32 bits are reinterpreted as signed: $FFFFFFFF is 4294967295 here and becomes
        // -1, while $7FFFFFFF stays 2147483647.
        const qint64 signe = static_cast<qint32>(static_cast<quint32>(v));
        // The one value whose opposite is no 32-bit number: -(-2147483648).
        if (negative && signe == std::numeric_limits<qint32>::min())
            return std::nullopt;
        return static_cast<int>(negative ? -signe : signe);
    }
    // A decimal number must be one: "3000000000" does not wrap round to a
    // negative count.
    const qint64 r = negative ? -v : v;
    // For example, "-2147483648" fits, but "2147483648" gives nullopt.
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<int>(r);
}

}  // namespace quill::texte
