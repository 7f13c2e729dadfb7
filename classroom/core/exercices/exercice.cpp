/*
 * Gives an exercise's title from its path, and the first steps that the loaders share: the pupil's
 * success table is read again, then the exercise file is found whatever its case, read, and
 * decoded as a teacher's text.
 */
#include "exercices/exercice.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/reussites.h"

#include <QDir>

namespace quill {

QString TitreExercice(const QString &chemin)
{
    QString titre = chemin.mid(chemin.lastIndexOf(u'/') + 1);
    // Only these three spellings are removed, wherever they appear in the name: "a.txt.b.txt"
    // gives "a.b", while ".tXt" stays.
    for (const char *extension : {".txt", ".TXT", ".Txt"})
        titre.remove(QLatin1String(extension), Qt::CaseSensitive);
    return titre;
}

std::optional<QString> LitTexteExercice(const QString &fichierExercice, TableReussites &table,
                                        const FichiersEleve &eleve, Messages &messages)
{
    // The table is read again first, even when the exercise file then cannot be read.
    table.ChargeReussites(eleve);
    const QString fichier = ResolveurNoms::fichierExistant(fichierExercice);
    const std::optional<QByteArray> octets =
        fichier.isEmpty() ? std::nullopt : fichiertexte::litOctets(fichier);
    if (!octets) {
        // A file that is not found is named as it was asked for, with native separators; a file
        // found but unreadable gets the message of the reading helper.
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichier.isEmpty() ? QStringLiteral("Impossible de lire le fichier %1.")
                                                 .arg(QDir::toNativeSeparators(fichierExercice))
                                           : fichiertexte::messageLecture(fichier));
        return std::nullopt;
    }
    return fichiertexte::decodeEnseignant(*octets);
}

}  // namespace quill
