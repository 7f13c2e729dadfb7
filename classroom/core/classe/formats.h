#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// How numbers, durations, dates and times are written in the result files,
// the labels and the printouts.
namespace quill {

enum class FormeDuree { Compacte, Alignee };

// "1 h 1 min 1 s" (compact) or " 1 h  1 min  1 s" (padded, for the clock).
QString FormateDuree(qint64 seconds, FormeDuree forme);

// Blanks in front up to `width`; a longer text is unchanged.
QString CompleteAGauche(const QString &text, int width);
QString CompleteAGauche(qint64 number, int width);

// Dates and times of the result files: "dd/mm/yyyy" and "HH:MM:SS".
QString FormateDate(const QDate &date);
QString FormateHeure(const QTime &time);

}  // namespace quill
