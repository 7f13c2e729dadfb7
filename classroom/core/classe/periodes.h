#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The five periods of the French school year, between the holidays, through
// which the teacher reads the pupils' mistakes. The year begins on the first
// day of its first period; each period runs to the day before the next one
// begins, the fifth to the day before the next school year.
namespace quill::periodes {

// The first day of each period, as day and month, in the order of the year.
struct Calendrier {
    std::array<std::pair<int, int>, 5> debuts{{{1, 9}, {3, 11}, {5, 1}, {23, 2}, {20, 4}}};

    // "jj/mm jj/mm jj/mm jj/mm jj/mm" (blanks, commas or semicolons between
    // them), in the order of the year; nothing when it is not five valid
    // dates that follow one another from September on.
    static std::optional<Calendrier> lit(const QString &texte);
    QString ecrit() const;
};

struct Periode {
    int annee = 0;   // the calendar year in which the school year begins
    int numero = 0;  // 1 to 5
    QDate debut;
    QDate fin;       // included
    bool operator==(const Periode &) const = default;
    // A key that orders the periods: annee * 10 + numero.
    int cle() const { return annee * 10 + numero; }
    // "Période 3 (05/01 – 22/02/2027)"
    QString libelle() const;
};

Periode PeriodeDe(const QDate &jour, const Calendrier &calendrier = {});
// The period of a key made by Periode::cle.
Periode PeriodeDeCle(int cle, const Calendrier &calendrier = {});

}  // namespace quill::periodes
