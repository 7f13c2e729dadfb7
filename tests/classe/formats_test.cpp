// The forms of the result files, written then read back: durations, dates
// and times (formats.h).

#include "base/cp1252.h"
#include "classe/formats.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

QByteArray octets(const QString &texte) { return cp1252::encode(texte); }

}  // namespace

TEST(Formats, DureesEcritesPuisRelues)
{
    for (const qint64 s : {0, 1, 59, 60, 61, 600, 3599, 3600, 3601, 3660, 86399, 360000})
        EXPECT_EQ(LitDuree(octets(FormateDuree(s, FormeDuree::Compacte))), s) << s;
    // A clock's padded form, or anything else, is no duration of the files.
    for (const char *texte : {"", "12", "s", "12 sec", "1 h", "1 h 2 min", "1 min  2 s", " 1 s", "1 s ", "1 s.",
                              "-1 s", "1h 2 s", "1 j 2 s", " 1 h  1 min  1 s"})
        EXPECT_EQ(LitDuree(texte), std::nullopt) << texte;
}

TEST(Formats, DatesEtHeuresEcritesPuisRelues)
{
    const QDate date(2026, 3, 9);
    EXPECT_EQ(LitDate(octets(FormateDate(date) + QStringLiteral(" à 09:30:00"))), date);
    EXPECT_EQ(LitHeure(octets(FormateHeure(QTime(9, 5, 7)))), QTime(9, 5, 7));
    for (const char *texte : {"", "9/03/2026", "31/02/2026", "09-03-2026", "09/03/26", "aa/bb/cccc"})
        EXPECT_FALSE(LitDate(texte).isValid()) << texte;
    for (const char *texte : {"", "9:30:00", "24:00:00", "09:60:00", "09h30m00"})
        EXPECT_FALSE(LitHeure(texte).isValid()) << texte;
}
