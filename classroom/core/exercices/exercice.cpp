#include "exercices/exercice.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/reussites.h"

#include <QDir>

namespace quill {
namespace {

QString fichierExistant(const QString &chemin)
{
    return ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Fichier);
}

bool estEnTeteFin(const QString &ligne) { return ligne.startsWith(QLatin1String("##")); }

}  // namespace

QString MessageItemSansReponse(const QString &ligne)
{
    return QStringLiteral("Item sans réponse possible (") + ligne + QStringLiteral(") - Item ignoré");
}

QString TitreExercice(const QString &chemin)
{
    QString titre = chemin.mid(chemin.lastIndexOf(u'/') + 1);
    for (const char *extension : {".txt", ".TXT", ".Txt"})
        titre.remove(QLatin1String(extension), Qt::CaseSensitive);
    return titre;
}

AideExercice DocumentAide(const QString &fichierExercice)
{
    QStringList candidats;
    candidats << QString(fichierExercice).replace(QLatin1String(".txt"), QLatin1String(".rtf"))
              << QString(fichierExercice).replace(QLatin1String(".txt"), QLatin1String(".jpg"));
    const qsizetype tiret = fichierExercice.lastIndexOf(u'-');
    if (tiret >= 0) {
        const QString debut = fichierExercice.left(tiret);
        candidats << debut + QStringLiteral(".rtf") << debut + QStringLiteral(".jpg");
    }
    const QString exercice = fichierExistant(fichierExercice);
    for (qsizetype i = 0; i < candidats.size(); ++i) {
        const QString trouve = fichierExistant(candidats.at(i));
        // A path without ".txt" (say "verbes.TXT") would name the exercise itself.
        if (!trouve.isEmpty() && trouve != exercice)
            return {i % 2 == 0 ? GenreAide::TexteRiche : GenreAide::Image, trouve};
    }
    return {};
}

std::optional<QStringList> LitFichierExercice(const QString &fichierExercice, TableReussites &table,
                                              const FichiersEleve &eleve, Messages &messages)
{
    table.ChargeReussites(eleve);
    const QString fichier = fichierExistant(fichierExercice);
    std::optional<QStringList> lues =
        fichier.isEmpty() ? std::nullopt : fichiertexte::litLignesEnseignant(fichier);
    if (!lues)
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichier.isEmpty() ? QStringLiteral("Impossible de lire le fichier %1.")
                                                 .arg(QDir::toNativeSeparators(fichierExercice))
                                           : fichiertexte::messageLecture(fichier));
    return lues;
}

std::optional<Exercice> ChargeExercice(const QString &fichierExercice, TableReussites &table,
                                       const FichiersEleve &eleve, int reponsesNecessaires, Messages &messages)
{
    const std::optional<QStringList> lues = LitFichierExercice(fichierExercice, table, eleve, messages);
    if (!lues)
        return std::nullopt;
    const QStringList &lignes = *lues;

    Exercice ex;
    ex.Titre = TitreExercice(fichierExercice);

    // The header runs up to the first line that begins with "##"; without one,
    // the whole file is header and every line may be an item.
    qsizetype finEnTete = -1;
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (estEnTeteFin(lignes.at(i))) {
            finEnTete = i;
            break;
        }
    ex.Consigne = (finEnTete < 0 ? lignes : lignes.first(finEnTete)).join(QStringLiteral("\r\n"));
    ex.Aide = DocumentAide(fichierExercice);

    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString &ligne = lignes.at(i);
        const QString rognee = texte::rogne(ligne);
        if (rognee == QLatin1String("ORDRE")) {
            ex.OrdreAleatoire = false;
            continue;
        }
        if (rognee == QLatin1String("PERMUTE")) {
            ex.ModePermute = true;
            continue;
        }
        if (rognee == QLatin1String("MOT")) {
            ex.ModeMot = true;
            continue;
        }
        if (ligne.isEmpty() || i <= finEnTete)
            continue;
        if (!ligne.contains(u'|')) {
            messages.affiche(Messages::Icone::Information, QString(), MessageItemSansReponse(ligne));
            continue;
        }
        ++ex.NbItemsFichier;
        if (table.ItemAReviser(ligne, reponsesNecessaires))
            ex.ListeItems.append({ligne, EtatItem::N});
    }
    ex.NbItemsChoisis = static_cast<int>(ex.ListeItems.size());
    return ex;
}

}  // namespace quill
