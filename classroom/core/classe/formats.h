#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// How numbers, durations, dates and times are written in the result files,
// the labels and the printouts, and how the result files' forms are read
// back.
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

// --- Reading back, from the bytes of a result file (Windows-1252: digits,
// blanks and the units are the same bytes as in ASCII).

// The number whose digits start at `i`, `i` moved past them; -1 when there
// is no digit there. Reading stops at 10^8, leaving the digits after it: a
// number of the files is never that big.
qint64 LitNombre(QByteArrayView texte, qsizetype &i);

// A compact duration as FormateDuree writes it ("1 h 2 min 3 s", "45 s"),
// the whole text; nothing when it is not one.
std::optional<qint64> LitDuree(QByteArrayView texte);

// "dd/mm/yyyy" and "HH:MM:SS" at the start of the text; an invalid date or
// time when they are not there or name no day or time.
QDate LitDate(QByteArrayView texte);
QTime LitHeure(QByteArrayView texte);

}  // namespace quill
