/*
 * Checks how a pupil's error log is written, read back and summed up. The helpers build
 * erreurs::Ligne records, either one mistake or one attempt summary, and turn them into CP1252
 * bytes with CRLF line ends through erreurs::Ecrit. The tests feed those bytes to erreurs::Lit for
 * one line, or to LitErreursEleve for a whole file. The period tests check that
 * periodes::PeriodeDe places a day in a school year and in one of five periods, first with the
 * default boundaries and then with a Calendrier read from text. The report tests check that the
 * last exercise run and each period are counted apart, and that TexteMesErreurs writes those
 * counts as the pupil's text.
 */
#include "modeles/bilanerreurs.h"

#include "base/cp1252.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace quill;
using analyse::Categorie;

namespace {

// Builds a mistake line of genre Faute. The time, item and attempt number are fixed, so lines
// differ only in day, exercise, category and the expected and written words.
erreurs::Ligne faute(QDate jour, const QString &exercice, Categorie c, const QString &attendu, const QString &ecrit)
{
    erreurs::Ligne l;
    l.date = jour;
    l.heure = QTime(9, 30, 5);
    l.exercice = exercice;
    l.item = u"Les petits chats sont à côté de la porte."_s;
    l.essai = 1;
    l.genre = erreurs::Genre::Faute;
    l.categorie = c;
    l.attendu = attendu;
    l.ecrit = ecrit;
    return l;
}

// Builds an attempt summary. motsAttendus equals motsEcrits only for EssaiFaux and is 0 otherwise,
// so the round-trip test also covers a zero field.
erreurs::Ligne essai(QDate jour, const QString &exercice, erreurs::Genre genre, int mots)
{
    erreurs::Ligne l;
    l.date = jour;
    l.heure = QTime(9, 30, 5);
    l.exercice = exercice;
    l.item = u"Les petits chats sont à côté de la porte."_s;
    l.essai = 1;
    l.genre = genre;
    l.motsEcrits = mots;
    l.motsAttendus = genre == erreurs::Genre::EssaiFaux ? mots : 0;
    return l;
}

// Lays lines out as a log file: each record is encoded to CP1252 and followed by CRLF, so
// LitErreursEleve receives the same bytes it reads from disk.
QByteArray fichier(const QList<erreurs::Ligne> &lignes)
{
    QByteArray r;
    for (const erreurs::Ligne &l : lignes)
        r += cp1252::encode(erreurs::Ecrit(l)) + "\r\n";
    return r;
}

}  // namespace

// Each case gives a day, then the school year and period number expected for it, then the period's
// bounds. The summer case belongs to period 5 of the year that began the autumn before, so its
// year is one less than the calendar year of the day.
TEST(Periodes, TheFiveDefaultPeriodsCoverTheSchoolYear)
{
    struct Cas {
        QDate jour;
        int annee, numero;
        QDate debut, fin;
    };
    const Cas cas[] = {
        {QDate(2026, 9, 1), 2026, 1, QDate(2026, 9, 1), QDate(2026, 11, 2)},
        {QDate(2026, 8, 31), 2025, 5, QDate(2026, 4, 20), QDate(2026, 8, 31)},  // the summer ends the year before
        {QDate(2026, 12, 24), 2026, 2, QDate(2026, 11, 3), QDate(2027, 1, 4)},
        {QDate(2027, 1, 5), 2026, 3, QDate(2027, 1, 5), QDate(2027, 2, 22)},
        {QDate(2028, 2, 29), 2027, 4, QDate(2028, 2, 23), QDate(2028, 4, 19)},
    };
    for (const Cas &c : cas) {
        const periodes::Periode p = periodes::PeriodeDe(c.jour);
        EXPECT_EQ(p.annee, c.annee) << c.jour.toString().toStdString();
        EXPECT_EQ(p.numero, c.numero) << c.jour.toString().toStdString();
        EXPECT_EQ(p.debut, c.debut) << c.jour.toString().toStdString();
        EXPECT_EQ(p.fin, c.fin) << c.jour.toString().toStdString();
        // cle() and PeriodeDeCle must be inverses: the key alone rebuilds the whole period, bounds
        // included.
        EXPECT_EQ(periodes::PeriodeDeCle(p.cle()), p);
    }
}

TEST(Periodes, ACalendarIsFiveDatesInTheOrderOfTheYear)
{
    // Commas, semicolons and spaces are accepted as separators, even mixed; ecrit() writes the
    // five dates back separated by single spaces.
    const std::optional<periodes::Calendrier> c = periodes::Calendrier::lit(u"02/09, 06/11; 04/01 17/02 14/04"_s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ecrit(), u"02/09 06/11 04/01 17/02 14/04"_s);
    // The fourth date of this calendar starts period 4, so this day is in period 4. With the
    // default boundaries tested above, the same day would still fall in period 3.
    EXPECT_EQ(periodes::PeriodeDe(QDate(2027, 2, 17), *c).numero, 4);
    // Rejected: only four dates, a day that does not exist, the first two dates swapped, a year
    // that starts in January, and the empty string.
    for (const QString &faux : {u"02/09 06/11 04/01 17/02"_s, u"02/09 06/11 04/01 17/02 31/04"_s,
                                u"06/11 02/09 04/01 17/02 14/04"_s, u"04/01 17/02 14/04 02/09 06/11"_s, u""_s})
        EXPECT_FALSE(periodes::Calendrier::lit(faux)) << faux.toStdString();
}

// Every genre must read back equal to what was written: a mistake with unchecked categories, a
// Partie line with its four counters, an Ecoutes line, and both attempt verdicts.
TEST(LignesErreurs, EveryKindOfLineReadsBackAsWritten)
{
    erreurs::Ligne f = faute(QDate(2027, 3, 9), u"Dictée 3 (les accords)"_s, Categorie::MotManquant, u"de"_s, {});
    f.nonVerifiees.ajoute(Categorie::Homophone);
    erreurs::Ligne p = essai(QDate(2027, 3, 9), u"Copie"_s, erreurs::Genre::Partie, 0);
    p.observation = 12;
    p.modeleRemontre = 2;
    p.mots = 7;
    p.ecriture = 40;
    erreurs::Ligne e = essai(QDate(2027, 3, 9), u"Sons"_s, erreurs::Genre::Ecoutes, 0);
    e.ecoutes = 3;
    e.lentes = 1;
    for (const erreurs::Ligne &l : {f, p, e, essai(QDate(2027, 3, 9), u"x"_s, erreurs::Genre::EssaiFaux, 9),
                                    essai(QDate(2027, 3, 9), u"x"_s, erreurs::Genre::EssaiJuste, 9)}) {
        const QByteArray octets = cp1252::encode(erreurs::Ecrit(l));
        EXPECT_EQ(erreurs::Lit(octets), l) << octets.toStdString();
        // A trailing CR, as left when CRLF text is split on LF, must not change the result.
        EXPECT_EQ(erreurs::Lit(octets + '\r'), l);
    }
    // A tab in a text does not shift the fields.
    erreurs::Ligne tab = faute(QDate(2027, 3, 9), u"a\tb"_s, Categorie::Accent, u"é"_s, u"e"_s);
    // Ecrit turns the tab into a space, so only this field is compared; comparing the whole record
    // would fail by design.
    EXPECT_EQ(erreurs::Lit(cp1252::encode(erreurs::Ecrit(tab)))->exercice, u"a b"_s);
    // Rejected in turn: an empty line, a mistake with one of its two words missing, a date without
    // a time, a Partie line with three counters instead of four, and an attempt number that is not
    // a number.
    for (const char *faux : {"", "09/03/2027 09:30:05\tx\ty\t1\taccent\té", "09/03/2027\tx\ty\t1\taccent\té\te",
                             "09/03/2027 09:30:05\tx\ty\t1\tpartie\t1\t2\t3", "09/03/2027 09:30:05\tx\ty\tun\taccent\té\te"})
        EXPECT_FALSE(erreurs::Lit(QByteArrayView(faux))) << faux;
}

TEST(BilanErreurs, TheLastExerciseAndEachPeriodAreCountedApart)
{
    // The two March days fall in the same period but form separate runs of the same exercise.
    const QDate fevrier(2027, 2, 10), mars(2027, 3, 9), marsApres(2027, 3, 10);
    const QByteArray octets =
        fichier({essai(fevrier, u"Dictée 1"_s, erreurs::Genre::EssaiFaux, 8),
                 faute(fevrier, u"Dictée 1"_s, Categorie::Accent, u"côté"_s, u"coté"_s),
                 essai(mars, u"Dictée 2"_s, erreurs::Genre::EssaiFaux, 8),
                 faute(mars, u"Dictée 2"_s, Categorie::Homophone, u"sont"_s, u"son"_s),
                 faute(mars, u"Dictée 2"_s, Categorie::Homophone, u"à"_s, u"a"_s),
                 essai(mars, u"Dictée 2"_s, erreurs::Genre::EssaiJuste, 8),
                 // The same exercise another day is another run.
                 essai(marsApres, u"Dictée 2"_s, erreurs::Genre::EssaiFaux, 4),
                 faute(marsApres, u"Dictée 2"_s, Categorie::Accord, u"petits"_s, u"petit"_s)})
        + "not a line\r\n";
    // Worked through: the trailing garbage line gives lignesIgnorees 1. dernier holds only the
    // last day's run, which has one Accord. March's period sums 8+8+4 = 20 words over 3 attempt
    // lines. Its 2 homophones give 2/20×100 = 10 per 100, and its 3 mistakes are the examples.
    const ErreursEleve e = LitErreursEleve(octets);
    EXPECT_EQ(e.lignesIgnorees, 1);
    EXPECT_EQ(e.dernierExercice, u"Dictée 2"_s);
    EXPECT_EQ(e.dateDernier, marsApres);
    EXPECT_EQ(e.dernier.total(), 1);
    EXPECT_EQ(e.dernier.nombre(Categorie::Accord), 1);
    ASSERT_EQ(e.parPeriode.size(), 2);
    const CompteErreurs p3 = e.parPeriode.value(periodes::PeriodeDe(fevrier).cle());
    const CompteErreurs p4 = e.parPeriode.value(periodes::PeriodeDe(mars).cle());
    EXPECT_EQ(p3.nombre(Categorie::Accent), 1);
    EXPECT_EQ(p4.nombre(Categorie::Homophone), 2);
    EXPECT_EQ(p4.motsEcrits, 20);
    EXPECT_EQ(p4.validations, 3);
    EXPECT_DOUBLE_EQ(*p4.pour100(Categorie::Homophone), 10.0);
    EXPECT_EQ(e.exemplesDernierePeriode.size(), 3);

    // The day passed selects the current period, so the text shows March's counts and leaves out
    // February's.
    const QString texte = TexteMesErreurs(e, marsApres);
    EXPECT_TRUE(texte.contains(u"Ton dernier exercice : Dictée 2, le 10/03/2027"_s)) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"Tu as oublié des accords : 1 fois"_s));
    EXPECT_TRUE(texte.contains(u"tu as écrit « petit » au lieu de « petits »"_s));
    EXPECT_TRUE(texte.contains(u"Tu as confondu des mots qui se disent pareil : 2 fois"_s));
    EXPECT_TRUE(texte.contains(u"tu as écrit « son » au lieu de « sont »"_s));
    // February's accents belong to the period before.
    EXPECT_FALSE(texte.contains(u"accents"_s));
}

TEST(BilanErreurs, APupilWithoutMistakesReadsSo)
{
    // An empty record with a null date gives the waiting text rather than an empty report.
    EXPECT_EQ(TexteMesErreurs({}, {}), u"Tes erreurs seront rangées ici quand tu auras fait un exercice."_s);
    const QDate jour(2027, 3, 9);
    // A run without mistakes still records its words, and the text says there were none.
    const ErreursEleve e = LitErreursEleve(fichier({essai(jour, u"Copie"_s, erreurs::Genre::EssaiJuste, 5)}));
    EXPECT_EQ(e.dernier.motsEcrits, 5);
    EXPECT_TRUE(TexteMesErreurs(e, jour).contains(u"Aucune erreur. Bravo !"_s));
}
