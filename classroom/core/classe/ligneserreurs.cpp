/*
 * Names the kinds of mistake and writes and reads the lines of the mistakes file. A line is a
 * series of tab-separated fields: the date and time, the exercise, the item, the attempt number,
 * and then a kind word followed by fields that depend on it. A mistake's kind word is its category
 * name and is followed by the expected and the typed text; the other kinds use fixed words
 * followed only by numbers. Ecrit builds such a line from a Ligne, and Lit parses it back,
 * refusing any line whose field count or numbers do not fit its kind.
 */
#include "classe/ligneserreurs.h"

#include "base/cp1252.h"
#include "classe/formats.h"

#include <QList>
#include <QStringList>

#include <limits>

namespace quill {

namespace analyse {

QString nom(Categorie categorie)
{
    switch (categorie) {
    case Categorie::Accent: return QStringLiteral("accent");
    case Categorie::Majuscule: return QStringLiteral("majuscule");
    case Categorie::Ponctuation: return QStringLiteral("ponctuation");
    case Categorie::Homophone: return QStringLiteral("homophone");
    case Categorie::Accord: return QStringLiteral("accord");
    case Categorie::MotManquant: return QStringLiteral("mot manquant");
    case Categorie::MotEnTrop: return QStringLiteral("mot en trop");
    case Categorie::Orthographe: return QStringLiteral("orthographe");
    }
    return {};
}

std::optional<Categorie> categorieDeNom(QStringView mot)
{
    // A word matches only when it equals a category name exactly, with the same case and blanks;
    // any other word gives nothing.
    for (const Categorie c : kCategories)
        if (mot == nom(c))
            return c;
    return std::nullopt;
}

QString Categories::noms() const
{
    QStringList r;
    for (const Categorie c : kCategories)
        if (contient(c))
            r << nom(c);
    // The names follow the order of kCategories and are joined by ", "; an empty set gives an
    // empty text.
    return r.join(QStringLiteral(", "));
}

Categories Categories::deNoms(QStringView noms)
{
    Categories r;
    // Each word is trimmed, so "accent, majuscule" reads back as two categories; unknown words are
    // skipped instead of failing the whole list.
    for (const QStringView mot : noms.split(u','))
        if (const std::optional<Categorie> c = categorieDeNom(mot.trimmed()))
            r.ajoute(*c);
    return r;
}

}  // namespace analyse

namespace erreurs {

namespace {

const QString kEssaiJuste = QStringLiteral("essai juste");
const QString kEssaiFaux = QStringLiteral("essai faux");
const QString kPartie = QStringLiteral("partie");
const QString kEcoutes = QStringLiteral("écoutes");

// A text in one field: no tab, no line break.
QString champ(const QString &texte)
{
    QString r = texte;
    // Tabs and line breaks become blanks, so that free text can never split a field or a line.
    for (QChar &c : r)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return r;
}

std::optional<int> nombre(QByteArrayView octets)
{
    qsizetype i = 0;
    const qint64 n = LitNombre(octets, i);
    // The whole field must be digits: an empty field, "12a" or "-3" is refused, as is a value
    // beyond the range of int.
    if (n < 0 || i != octets.size() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

}  // namespace

QString Ecrit(const Ligne &l)
{
    QStringList champs{FormateDate(l.date) + u' ' + FormateHeure(l.heure), champ(l.exercice),
                       champ(l.item), QString::number(l.essai)};
    switch (l.genre) {
    case Genre::Faute:
        champs << analyse::nom(l.categorie) << champ(l.attendu) << champ(l.ecrit);
        // The unchecked categories are written only when there are some, so a mistake line has
        // seven or eight fields, and Lit accepts both.
        if (!l.nonVerifiees.vide())
            champs << l.nonVerifiees.noms();
        break;
    case Genre::EssaiJuste:
        champs << kEssaiJuste << QString::number(l.motsEcrits);
        break;
    case Genre::EssaiFaux:
        champs << kEssaiFaux << QString::number(l.motsEcrits) << QString::number(l.motsAttendus);
        break;
    case Genre::Partie:
        champs << kPartie << QString::number(l.observation) << QString::number(l.modeleRemontre)
               << QString::number(l.mots) << QString::number(l.ecriture);
        break;
    case Genre::Ecoutes:
        champs << kEcoutes << QString::number(l.ecoutes) << QString::number(l.lentes);
        break;
    }
    return champs.join(u'\t');
}

std::optional<Ligne> Lit(QByteArrayView octets)
{
    // A trailing carriage return from a CRLF line ending is dropped before the fields are split.
    if (octets.endsWith('\r'))
        octets.chop(1);
    QList<QByteArrayView> champs;
    // Every tab splits the line and empty fields are kept, so "a\t\tb" gives three fields and a
    // line without a tab gives one.
    for (qsizetype debut = 0;;) {
        const qsizetype tab = octets.indexOf('\t', debut);
        champs << octets.sliced(debut, (tab < 0 ? octets.size() : tab) - debut);
        if (tab < 0)
            break;
        debut = tab + 1;
    }
    // Six fields is the fewest that any kind has: the five common ones plus at least one value.
    if (champs.size() < 6)
        return std::nullopt;
    Ligne l;
    const QByteArrayView quand = champs.at(0);
    const QDate date = LitDate(quand);
    // The time is read only when the first field is exactly 19 bytes with a blank at index 10, as
    // in "09/03/2026 09:30:00".
    const QTime heure = quand.size() == 19 && quand.at(10) == ' ' ? LitHeure(quand.sliced(11)) : QTime();
    const std::optional<int> essai = nombre(champs.at(3));
    if (!date.isValid() || !heure.isValid() || !essai)
        return std::nullopt;
    l.date = date;
    l.heure = heure;
    l.exercice = cp1252::decode(champs.at(1));
    l.item = cp1252::decode(champs.at(2));
    l.essai = *essai;
    // The kind word is decoded from Windows-1252 before it is compared, since "écoutes" contains a
    // letter outside ASCII.
    const QString genre = cp1252::decode(champs.at(4));
    // The numbers that the kind expects, from the sixth field on.
    auto nombres = [&](qsizetype combien, std::initializer_list<int *> cibles) {
        // The field count must be exactly five plus the number of values expected, so a "partie"
        // line needs nine fields and any extra field rejects the line.
        if (champs.size() != 5 + combien)
            return false;
        qsizetype k = 5;
        for (int *cible : cibles) {
            const std::optional<int> n = nombre(champs.at(k++));
            if (!n)
                return false;
            *cible = *n;
        }
        return true;
    };
    // Category names are checked first: a kind word that names a category makes the line a
    // mistake.
    if (const std::optional<analyse::Categorie> c = analyse::categorieDeNom(genre)) {
        if (champs.size() != 7 && champs.size() != 8)
            return std::nullopt;
        l.genre = Genre::Faute;
        l.categorie = *c;
        l.attendu = cp1252::decode(champs.at(5));
        l.ecrit = cp1252::decode(champs.at(6));
        if (champs.size() == 8)
            l.nonVerifiees = analyse::Categories::deNoms(cp1252::decode(champs.at(7)));
        return l;
    }
    bool lue = false;
    if (genre == kEssaiJuste) {
        l.genre = Genre::EssaiJuste;
        lue = nombres(1, {&l.motsEcrits});
    } else if (genre == kEssaiFaux) {
        l.genre = Genre::EssaiFaux;
        lue = nombres(2, {&l.motsEcrits, &l.motsAttendus});
    } else if (genre == kPartie) {
        l.genre = Genre::Partie;
        lue = nombres(4, {&l.observation, &l.modeleRemontre, &l.mots, &l.ecriture});
    } else if (genre == kEcoutes) {
        l.genre = Genre::Ecoutes;
        lue = nombres(2, {&l.ecoutes, &l.lentes});
    }
    // A kind word that matches none of the known words leaves lue false, and the line is refused.
    if (!lue)
        return std::nullopt;
    return l;
}

}  // namespace erreurs
}  // namespace quill
