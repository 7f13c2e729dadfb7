#include "classe/periodes.h"

#include <QRegularExpression>
#include <QStringList>

namespace quill::periodes {

namespace {

// The first day of period `numero` (1 to 5) of the school year beginning in
// `annee`; the periods after the new year fall in the next calendar year.
QDate debutDe(const Calendrier &c, int annee, int numero)
{
    const auto [jour, mois] = c.debuts.at(numero - 1);
    return QDate(mois >= 8 ? annee : annee + 1, mois, jour);
}

}  // namespace

std::optional<Calendrier> Calendrier::lit(const QString &texte)
{
    static const QRegularExpression separateurs(QStringLiteral("[\\s,;]+"));
    const QStringList dates = texte.trimmed().split(separateurs, Qt::SkipEmptyParts);
    if (dates.size() != 5)
        return std::nullopt;
    Calendrier c;
    for (int i = 0; i < 5; ++i) {
        const QStringList jm = dates.at(i).split(u'/');
        bool okJ = false, okM = false;
        if (jm.size() != 2)
            return std::nullopt;
        const int j = jm.at(0).toInt(&okJ), m = jm.at(1).toInt(&okM);
        // 2000 is a leap year: 29/02 is a day.
        if (!okJ || !okM || !QDate(2000, m, j).isValid())
            return std::nullopt;
        c.debuts.at(i) = {j, m};
    }
    // From the first period on, in the order of a school year beginning in
    // August or September.
    if (c.debuts.at(0).second < 8)
        return std::nullopt;
    for (int i = 1; i < 5; ++i)
        if (debutDe(c, 2000, i + 1) <= debutDe(c, 2000, i))
            return std::nullopt;
    return c;
}

QString Calendrier::ecrit() const
{
    QStringList r;
    for (const auto &[j, m] : debuts)
        r << QStringLiteral("%1/%2").arg(j, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return r.join(u' ');
}

Periode PeriodeDeCle(int cle, const Calendrier &c)
{
    Periode p;
    p.annee = cle / 10;
    p.numero = cle % 10;
    p.debut = debutDe(c, p.annee, p.numero);
    p.fin = (p.numero == 5 ? debutDe(c, p.annee + 1, 1) : debutDe(c, p.annee, p.numero + 1)).addDays(-1);
    return p;
}

Periode PeriodeDe(const QDate &jour, const Calendrier &c)
{
    int annee = jour.year();
    if (jour < debutDe(c, annee, 1))
        --annee;
    int numero = 1;
    while (numero < 5 && jour >= debutDe(c, annee, numero + 1))
        ++numero;
    return PeriodeDeCle(annee * 10 + numero, c);
}

QString Periode::libelle() const
{
    return QStringLiteral("Période %1 (%2 – %3)")
        .arg(numero)
        .arg(debut.toString(QStringLiteral("dd/MM")), fin.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace quill::periodes
