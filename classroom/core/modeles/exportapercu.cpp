/*
 * Builds the class overview as CSV text and writes it to a file the user picks in the save dialog.
 * CsvApercu writes the main table, one row per pupil and exercise. It then appends the mistakes
 * section (ajouteErreurs) and the difficult-items section (ajouteItems), each after an empty line
 * and each left out when it has nothing to show. Every text field passes through ChampCsv.
 * ExportApercu::Exporte asks for a path, makes it end in .csv and writes the bytes CsvApercu
 * returns, reporting a failure in French.
 */
#include "modeles/exportapercu.h"

#include "base/fichiertexte.h"
#include "classe/formats.h"

#include <QStringList>

namespace quill {

QString ChampCsv(const QString &texte, bool estTexte)
{
    QString champ = texte;
    // A leading tab or CR is treated like the formula signs. For example, "-5" becomes "'-5",
    // which then needs no quotes, because the prefix is added before the quoting test.
    if (estTexte && !champ.isEmpty()
        && (champ[0] == u'=' || champ[0] == u'+' || champ[0] == u'-' || champ[0] == u'@' || champ[0] == u'\t'
            || champ[0] == u'\r'))
        champ.prepend(u'\'');
    // Quoting is decided on the field after any prefix: "a;b" becomes "\"a;b\"". A blank at either
    // end also forces quotes, so that a spreadsheet keeps it.
    const bool guillemets = champ.contains(u';') || champ.contains(u'"') || champ.contains(u'\n')
                            || champ.contains(u'\r') || (!champ.isEmpty() && (champ.front().isSpace() || champ.back().isSpace()));
    if (!guillemets)
        return champ;
    // Inner double quotes are doubled, so dit "oui" becomes "dit ""oui""" once wrapped.
    champ.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + champ + u'"';
}

namespace {

// A time as a spreadsheet reads a duration: "1:02:05".
QString dureeTableur(qint64 s)
{
    // Hours are neither padded nor wrapped at 24, while minutes and seconds take two digits. For
    // 3725 s: 3725/3600 = 1, 125/60 = 2 and 5 s remain, giving "1:02:05".
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A figure with one decimal, as a French spreadsheet reads it.
QString decimal(std::optional<double> v)
{
    // A comma is the decimal separator, so 12.34 gives "12,3". No value gives an empty field.
    return v ? QString::number(*v, 'f', 1).replace(u'.', u',') : QString();
}

// Below the table, after an empty line: the mistakes of each pupil in each
// period by kind, per 100 words written, and the class's most frequent kinds.
void ajouteErreurs(QString &texte, const ApercuClasse &apercu)
{
    const QList<int> periodes = apercu.periodes();
    // Without any period there is no mistakes section at all, not even its heading.
    if (periodes.isEmpty())
        return;
    texte += QStringLiteral("\r\nErreurs pour 100 mots écrits\r\nÉlève;Période;Mots écrits");
    for (const analyse::Categorie c : analyse::kCategories)
        texte += u';' + analyse::nom(c);
    texte += QStringLiteral(";Observation par partie (s);Modèle remontré par partie;Mots copiés par minute;"
                            "Écoutes par item\r\n");
    for (const EleveApercu &e : apercu.eleves()) {
        // One row for each period the pupil has counts for, in the order of that container's keys.
        for (auto it = e.erreurs.cbegin(); it != e.erreurs.cend(); ++it) {
            const CompteErreurs &c = *it;
            QStringList champs{ChampCsv(e.nom), ChampCsv(periodes::PeriodeDeCle(it.key()).libelle()),
                               QString::number(c.motsEcrits)};
            for (const analyse::Categorie k : analyse::kCategories)
                champs << decimal(c.pour100(k));
            // The per-game averages stay empty when no game was counted, so nothing is divided by
            // zero.
            champs << (c.parties > 0 ? decimal(double(c.observation) / c.parties) : QString())
                   << (c.parties > 0 ? decimal(double(c.modeleRemontre) / c.parties) : QString())
                   << decimal(c.motsParMinute()) << decimal(c.ecoutesParItem());
            texte += champs.join(u';') + QStringLiteral("\r\n");
        }
    }
    texte += QStringLiteral("\r\nChantiers de la classe;Période;1;2;3\r\n");
    for (const int p : periodes) {
        // The first field stays empty because the section's title occupies the first column of its
        // heading row; the period label falls under "Période".
        QStringList champs{QString(), ChampCsv(periodes::PeriodeDeCle(p).libelle())};
        for (const analyse::Categorie c : apercu.chantiers(p))
            champs << analyse::nom(c);
        texte += champs.join(u';') + QStringLiteral("\r\n");
    }
}

// The items most often missed at a first try.
void ajouteItems(QString &texte, const ApercuClasse &apercu)
{
    // No heading is written when no item was missed.
    if (apercu.itemsRates().isEmpty())
        return;
    texte += QStringLiteral("\r\nItems difficiles;Ratés au premier essai;Élèves;Réussites au premier essai\r\n");
    for (const ItemRate &i : apercu.itemsRates())
        texte += QStringList{ChampCsv(i.item), QString::number(i.rates), QString::number(i.eleves),
                             QString::number(i.reussites)}
                     .join(u';')
                 + QStringLiteral("\r\n");
}

}  // namespace

QByteArray CsvApercu(const ApercuClasse &apercu)
{
    QString texte;
    texte += QStringLiteral("Élève;Exercice;Passages;Interrompus;Dernier score (%);Temps;Dernier passage\r\n");
    // Unknown score, time or date give empty fields, so every row keeps seven fields under the
    // heading.
    for (const LigneApercu &l : apercu.lignes()) {
        QStringList champs;
        champs << ChampCsv(l.eleve) << ChampCsv(l.exercice) << QString::number(l.passages)
               << QString::number(l.interrompus)
               << (l.dernierScore ? QString::number(*l.dernierScore) : QString())
               << (l.tempsConnu ? dureeTableur(l.temps) : QString())
               << (l.dernierPassage.isValid() ? FormateDate(l.dernierPassage) : QString());
        texte += champs.join(u';') + QStringLiteral("\r\n");
    }
    // The two sections follow the main table in this order, each opening with its own empty line.
    ajouteErreurs(texte, apercu);
    ajouteItems(texte, apercu);
    // The byte-order mark goes before the UTF-8 bytes so that a spreadsheet decodes accented names
    // as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

std::optional<QString> ExportApercu::Exporte(const ApercuClasse &apercu, const QString &nomPropose)
{
    std::optional<QString> chemin = m_fichiers.ChoisitFichierAEcrire(
        nomPropose, QStringLiteral("Tableur CSV (*.csv);;Tous les fichiers (*)"), QStringLiteral("csv"));
    // An empty path is handled like a cancelled dialog.
    if (!chemin || chemin->isEmpty())
        return std::nullopt;
    // Always a ".csv": the export never takes the name of a result file.
    if (!chemin->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        *chemin += QStringLiteral(".csv");
    // By here the path ends in .csv in any case. The test ignores case: "bilan.CSV" is kept,
    // "bilan" becomes "bilan.csv" and "bilan.txt" becomes "bilan.txt.csv".
    if (!fichiertexte::remplace(*chemin, CsvApercu(apercu))) {
        m_messages.affiche(Messages::Icone::Erreur, QStringLiteral("Vue de la classe"),
                           QStringLiteral("Le tableau n'a pas pu être enregistré dans « ") + *chemin
                               + QStringLiteral(" ».\nVérifiez que le dossier existe, qu'il accepte "
                                                "l'écriture et que le disque n'est pas plein."));
        return std::nullopt;
    }
    // The path returned is the one actually written, with any added extension.
    return chemin;
}

}  // namespace quill
