/*
 * Counts the lines of a pupil's mistakes file into CompteErreurs totals, one for the last exercise
 * run and one for each school period, and turns them into the "Mon bilan" text. LitErreursEleve
 * splits the bytes into lines, parses each with erreurs::Lit, and skips and counts the lines that
 * do not parse. Each parsed line goes to CompteErreurs::ajoute, which files it by genre under
 * mistakes by kind, validations, copied parts or listens. TexteMesErreurs then reads that result
 * for the last run and for the period of a given day. For each kind it shows the count and a few
 * recent, distinct examples.
 */
#include "modeles/bilanerreurs.h"

#include "base/fichiertexte.h"

#include <QStringList>

namespace quill {

using analyse::Categorie;

int CompteErreurs::total() const
{
    int n = 0;
    for (const int c : parCategorie)
        n += c;
    return n;
}

std::optional<double> CompteErreurs::pour100(Categorie c) const
{
    if (motsEcrits <= 0)
        return std::nullopt;
    // Example: 3 mistakes of the kind over 150 words written gives 2.0.
    return 100.0 * nombre(c) / motsEcrits;
}

std::optional<double> CompteErreurs::motsParMinute() const
{
    if (ecriture <= 0)
        return std::nullopt;
    // ecriture is in seconds: 120 words copied in 240 seconds gives 60 × 120 / 240 = 30 words per
    // minute.
    return 60.0 * motsCopies / double(ecriture);
}

std::optional<double> CompteErreurs::ecoutesParItem() const
{
    if (itemsEcoutes <= 0)
        return std::nullopt;
    return double(ecoutes) / itemsEcoutes;
}

void CompteErreurs::ajoute(const CompteErreurs &a)
{
    // Both arrays have kNbCategories entries, so each kind adds to its own slot.
    for (size_t i = 0; i < parCategorie.size(); ++i)
        parCategorie[i] += a.parCategorie[i];
    motsEcrits += a.motsEcrits;
    validations += a.validations;
    parties += a.parties;
    observation += a.observation;
    modeleRemontre += a.modeleRemontre;
    motsCopies += a.motsCopies;
    ecriture += a.ecriture;
    itemsEcoutes += a.itemsEcoutes;
    ecoutes += a.ecoutes;
    ecoutesLentes += a.ecoutesLentes;
}

void CompteErreurs::ajoute(const erreurs::Ligne &l)
{
    using erreurs::Genre;
    // A Faute line counts only its mistake and adds no words; the words come from the validation
    // lines (EssaiJuste, EssaiFaux).
    switch (l.genre) {
    case Genre::Faute: ++parCategorie[size_t(l.categorie)]; break;
    case Genre::EssaiJuste:
    case Genre::EssaiFaux:
        ++validations;
        motsEcrits += l.motsEcrits;
        break;
    case Genre::Partie:
        ++parties;
        observation += l.observation;
        modeleRemontre += l.modeleRemontre;
        motsCopies += l.mots;
        ecriture += l.ecriture;
        break;
    case Genre::Ecoutes:
        ++itemsEcoutes;
        ecoutes += l.ecoutes;
        ecoutesLentes += l.lentes;
        break;
    }
}

ErreursEleve LitErreursEleve(QByteArrayView octets, const periodes::Calendrier &calendrier, bool exemples)
{
    ErreursEleve r;
    // Starts below any period key of 0 or more, so the first such period read becomes the current
    // one.
    int periodeCourante = -1;
    QDate jourPeriode;  // the day of the last line, whose period is `cle`
    int cle = 0;
    fichiertexte::LignesBrutes lignes(octets);
    for (QByteArrayView brute; lignes.suivante(brute);) {
        if (brute.isEmpty())
            continue;
        const std::optional<erreurs::Ligne> l = erreurs::Lit(brute);
        if (!l) {
            ++r.lignesIgnorees;
            continue;
        }
        // A new run of the last exercise begins when the exercise or the day
        // changes.
        if (l->exercice != r.dernierExercice || l->date != r.dateDernier) {
            r.dernierExercice = l->exercice;
            r.dateDernier = l->date;
            r.dernier = {};
            r.exemplesDernier.clear();
        }
        r.dernier.ajoute(*l);
        // The period is looked up once a day of lines.
        if (l->date != jourPeriode) {
            jourPeriode = l->date;
            cle = periodes::PeriodeDe(l->date, calendrier).cle();
            // Only a later period resets the current one's examples. A line dated back in an
            // earlier period still counts there, but its examples stay out of
            // exemplesDernierePeriode.
            if (cle > periodeCourante) {
                periodeCourante = cle;
                r.exemplesDernierePeriode.clear();
            }
        }
        r.parPeriode[cle].ajoute(*l);
        // Examples are gathered only when asked for; the class overview reads the counts alone.
        if (exemples && l->genre == erreurs::Genre::Faute) {
            const ExempleErreur e{l->categorie, l->attendu, l->ecrit};
            r.exemplesDernier << e;
            if (cle == periodeCourante)
                r.exemplesDernierePeriode << e;
        }
    }
    return r;
}

QString PhraseEleve(Categorie c)
{
    switch (c) {
    case Categorie::Accent: return QStringLiteral("Tu as oublié des accents ou tu t'es trompé d'accent");
    case Categorie::Majuscule: return QStringLiteral("Tu as oublié des majuscules");
    case Categorie::Ponctuation: return QStringLiteral("Tu as oublié des points ou des virgules");
    case Categorie::Homophone: return QStringLiteral("Tu as confondu des mots qui se disent pareil");
    case Categorie::Accord: return QStringLiteral("Tu as oublié des accords");
    case Categorie::MotManquant: return QStringLiteral("Tu as oublié des mots");
    case Categorie::MotEnTrop: return QStringLiteral("Tu as écrit des mots en trop");
    case Categorie::Orthographe: return QStringLiteral("Tu t'es trompé dans les lettres d'un mot");
    }
    return {};
}

namespace {

QString fois(int n) { return n == 1 ? QStringLiteral("1 fois") : QStringLiteral("%1 fois").arg(n); }

QString exemple(const ExempleErreur &e)
{
    // An empty written word is a missing word, an empty expected word one too many; otherwise both
    // are shown.
    if (e.ecrit.isEmpty())
        return QStringLiteral("il manquait « %1 »").arg(e.attendu);
    if (e.attendu.isEmpty())
        return QStringLiteral("tu as ajouté « %1 »").arg(e.ecrit);
    return QStringLiteral("tu as écrit « %1 » au lieu de « %2 »").arg(e.ecrit, e.attendu);
}

// Each kind with its count, and up to `exemples` of its words, each once.
void decrit(QStringList &r, const CompteErreurs &compte, const QList<ExempleErreur> &liste, int exemples)
{
    for (const Categorie c : analyse::kCategories) {
        const int n = compte.nombre(c);
        if (n == 0)
            continue;
        r << QStringLiteral("   %1 : %2").arg(PhraseEleve(c), fois(n));
        QList<ExempleErreur> vus;
        // The list is walked from its end, so the latest examples are taken first; an example
        // equal in kind, expected and written word is kept once.
        for (auto it = liste.crbegin(); it != liste.crend() && vus.size() < exemples; ++it)
            if (it->categorie == c && !vus.contains(*it))
                vus << *it;
        for (const ExempleErreur &e : vus)
            r << QStringLiteral("        %1").arg(exemple(e));
    }
}

}  // namespace

QString TexteMesErreurs(const ErreursEleve &e, const QDate &aujourdhui, const periodes::Calendrier &calendrier)
{
    QStringList r;
    // Nothing was read: no last exercise and no period.
    if (e.dernierExercice.isEmpty() && e.parPeriode.isEmpty())
        return QStringLiteral("Tes erreurs seront rangées ici quand tu auras fait un exercice.");
    r << QStringLiteral("Ton dernier exercice : %1, le %2")
             .arg(e.dernierExercice, e.dateDernier.toString(QStringLiteral("dd/MM/yyyy")));
    if (e.dernier.total() == 0)
        r << QStringLiteral("   Aucune erreur. Bravo !");
    else
        decrit(r, e.dernier, e.exemplesDernier, 3);
    r << QString();
    // The period shown is the one that holds `aujourdhui`, whatever the periods of the lines read.
    const periodes::Periode p = periodes::PeriodeDe(aujourdhui, calendrier);
    r << QStringLiteral("Depuis le %1 (période %2 de l'année) :")
             .arg(p.debut.toString(QStringLiteral("dd/MM")))
             .arg(p.numero);
    // No entry means no line of that period was read; an entry with no mistakes praises the pupil
    // instead.
    const auto it = e.parPeriode.constFind(p.cle());
    if (it == e.parPeriode.cend())
        r << QStringLiteral("   Pas encore d'exercice pendant cette période.");
    else if (it->total() == 0)
        r << QStringLiteral("   Aucune erreur. Bravo !");
    else
        decrit(r, *it, e.exemplesDernierePeriode, 2);
    return r.join(u'\n');
}

}  // namespace quill
