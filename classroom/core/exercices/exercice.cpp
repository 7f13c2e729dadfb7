#include "exercices/exercice.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/reussites.h"

#include <QDir>

namespace quill {

QString TitreExercice(const QString &chemin)
{
    QString titre = chemin.mid(chemin.lastIndexOf(u'/') + 1);
    for (const char *extension : {".txt", ".TXT", ".Txt"})
        titre.remove(QLatin1String(extension), Qt::CaseSensitive);
    return titre;
}

std::optional<QString> LitTexteExercice(const QString &fichierExercice, TableReussites &table,
                                        const FichiersEleve &eleve, Messages &messages)
{
    table.ChargeReussites(eleve);
    const QString fichier = ResolveurNoms::instance().resout(fichierExercice, ResolveurNoms::Genre::Fichier);
    const std::optional<QByteArray> octets =
        fichier.isEmpty() ? std::nullopt : fichiertexte::litOctets(fichier);
    if (!octets) {
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichier.isEmpty() ? QStringLiteral("Impossible de lire le fichier %1.")
                                                 .arg(QDir::toNativeSeparators(fichierExercice))
                                           : fichiertexte::messageLecture(fichier));
        return std::nullopt;
    }
    // CR LF and LF end a line and a lone CR is dropped: without its CRs, the
    // text's lines are the pieces between its LFs.
    QString texte = fichiertexte::decodeEnseignant(*octets);
    const qsizetype premier = texte.indexOf(u'\r');
    if (premier >= 0) {
        QChar *d = texte.data();
        qsizetype garde = premier;
        for (qsizetype i = premier + 1; i < texte.size(); ++i)
            if (d[i] != u'\r')
                d[garde++] = d[i];
        texte.truncate(garde);
    }
    return texte;
}

QList<QStringView> LignesDuTexte(const QString &texte)
{
    // The text has no CR left: every line is a slice of it.
    QList<QStringView> lignes;
    lignes.reserve(texte.count(u'\n') + 1);
    fichiertexte::pourChaqueLigne(QStringView(texte), [&lignes](QStringView ligne) { lignes.append(ligne); });
    return lignes;
}

}  // namespace quill
