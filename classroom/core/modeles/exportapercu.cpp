#include "modeles/exportapercu.h"

#include "base/fichiertexte.h"
#include "classe/formats.h"

#include <QStringList>

namespace quill {

QString ChampCsv(const QString &texte, bool estTexte)
{
    QString champ = texte;
    if (estTexte && !champ.isEmpty()
        && (champ[0] == u'=' || champ[0] == u'+' || champ[0] == u'-' || champ[0] == u'@' || champ[0] == u'\t'
            || champ[0] == u'\r'))
        champ.prepend(u'\'');
    const bool guillemets = champ.contains(u';') || champ.contains(u'"') || champ.contains(u'\n')
                            || champ.contains(u'\r') || (!champ.isEmpty() && (champ.front().isSpace() || champ.back().isSpace()));
    if (!guillemets)
        return champ;
    champ.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + champ + u'"';
}

namespace {

// A time as a spreadsheet reads a duration: "1:02:05".
QString dureeTableur(qint64 s)
{
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QByteArray CsvApercu(const ApercuClasse &apercu)
{
    QString texte;
    texte += QStringLiteral("Élève;Exercice;Passages;Interrompus;Dernier score (%);Temps;Dernier passage\r\n");
    for (const LigneApercu &l : apercu.lignes()) {
        QStringList champs;
        champs << ChampCsv(l.eleve) << ChampCsv(l.exercice) << QString::number(l.passages)
               << QString::number(l.interrompus)
               << (l.dernierScore ? QString::number(*l.dernierScore) : QString())
               << (l.tempsConnu ? dureeTableur(l.temps) : QString())
               << (l.dernierPassage.isValid() ? FormateDate(l.dernierPassage) : QString());
        texte += champs.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

std::optional<QString> ExportApercu::Exporte(const ApercuClasse &apercu, const QString &nomPropose)
{
    std::optional<QString> chemin = m_fichiers.ChoisitFichierAEcrire(
        nomPropose, QStringLiteral("Tableur CSV (*.csv);;Tous les fichiers (*)"), QStringLiteral("csv"));
    if (!chemin || chemin->isEmpty())
        return std::nullopt;
    // Always a ".csv": the export never takes the name of a result file.
    if (!chemin->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        *chemin += QStringLiteral(".csv");
    if (!fichiertexte::remplace(*chemin, CsvApercu(apercu))) {
        m_messages.affiche(Messages::Icone::Erreur, QStringLiteral("Vue de la classe"),
                           QStringLiteral("Le tableau n'a pas pu être enregistré dans « ") + *chemin
                               + QStringLiteral(" ».\nVérifiez que le dossier existe, qu'il accepte "
                                                "l'écriture et que le disque n'est pas plein."));
        return std::nullopt;
    }
    return chemin;
}

}  // namespace quill
