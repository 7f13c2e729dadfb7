#include "exercices/exercicequillthink.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/texte.h"
#include "classe/reussites.h"

#include <QDir>

namespace quill {
namespace {

bool estEnTeteFin(QStringView ligne) { return ligne.startsWith(QLatin1String("##")); }

}  // namespace

QString MessageItemSansReponse(const QString &ligne)
{
    return QStringLiteral("Item sans réponse possible (") + ligne + QStringLiteral(") - Item ignoré");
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
    const QString exercice = ResolveurNoms::fichierExistant(fichierExercice);
    for (qsizetype i = 0; i < candidats.size(); ++i) {
        const QString trouve = ResolveurNoms::fichierExistant(candidats.at(i));
        // A path without ".txt" (say "verbes.TXT") would name the exercise itself.
        if (!trouve.isEmpty() && trouve != exercice)
            return {i % 2 == 0 ? GenreAide::TexteRiche : GenreAide::Image, trouve};
    }
    return {};
}

std::optional<Exercice> ChargeExercice(const QString &fichierExercice, TableReussites &table,
                                       const FichiersEleve &eleve, int reponsesNecessaires, Messages &messages)
{
    const std::optional<QString> texte = LitTexteExercice(fichierExercice, table, eleve, messages);
    if (!texte)
        return std::nullopt;
    const QStringView lignes(*texte);

    Exercice ex;
    ex.Titre = TitreExercice(fichierExercice);

    // The header runs up to the first line that begins with "##"; without one,
    // the whole file is header and every line may be an item.
    qsizetype finEnTete = -1;
    qsizetype n = 0;
    fichiertexte::pourChaqueLigne(lignes, [&](QStringView ligne) {
        if (estEnTeteFin(ligne)) {
            finEnTete = n;
            return false;
        }
        if (n++ > 0)
            ex.Consigne += QLatin1String("\r\n");
        ex.Consigne += ligne;
        return true;
    });
    ex.Aide = DocumentAide(fichierExercice);

    // The lines are read in place: only the items kept are copied.
    QString cle;  // the buffer of the success table's keys
    qsizetype i = -1;
    fichiertexte::pourChaqueLigne(lignes, [&](QStringView ligne) {
        ++i;
        // The three words are short: a longer line is none of them.
        const QStringView mot = ligne.size() <= 16 ? texte::rogne(ligne) : QStringView();
        if (mot == QLatin1String("ORDRE")) {
            ex.OrdreAleatoire = false;
            return;
        }
        if (mot == QLatin1String("PERMUTE")) {
            ex.ModePermute = true;
            return;
        }
        if (mot == QLatin1String("MOT")) {
            ex.ModeMot = true;
            return;
        }
        if (ligne.isEmpty() || i <= finEnTete)
            return;
        if (!ligne.contains(u'|')) {
            messages.affiche(Messages::Icone::Information, QString(), MessageItemSansReponse(ligne.toString()));
            return;
        }
        ++ex.NbItemsFichier;
        if (table.ItemAReviser(ligne, reponsesNecessaires, cle))
            ex.ListeItems.append({ligne.toString(), EtatItem::N});
    });
    ex.NbItemsChoisis = static_cast<int>(ex.ListeItems.size());
    return ex;
}

}  // namespace quill
