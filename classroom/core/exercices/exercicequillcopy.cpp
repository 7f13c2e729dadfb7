#include "exercices/exercicequillcopy.h"

#include "base/fichiertexte.h"
#include "classe/reussites.h"

namespace quill::quillcopy {

QStringList DecoupeParties(const QString &ligne)
{
    QStringList parties;
    qsizetype debut = 0;
    for (qsizetype barre = ligne.indexOf(u'/'); barre >= 0; barre = ligne.indexOf(u'/', debut)) {
        parties << ligne.mid(debut, barre - debut);
        debut = barre + 1;
    }
    if (debut < ligne.size())
        parties << ligne.mid(debut);
    return parties;
}

std::optional<Exercice> ChargeExercice(const QString &fichierExercice, TableReussites &table,
                                       const FichiersEleve &eleve, int reponsesNecessaires, Messages &messages)
{
    const std::optional<QString> texte = LitTexteExercice(fichierExercice, table, eleve, messages);
    if (!texte)
        return std::nullopt;

    Exercice ex;
    QString cle;  // the buffer of the success table's keys
    // The lines are read in place: only the items kept are copied.
    fichiertexte::pourChaqueLigne(QStringView(*texte), [&](QStringView ligne) {
        // Exactly "ORDRE": with a blank around it or in lower case, it is an item.
        if (ligne == QLatin1String("ORDRE")) {
            ex.OrdreAleatoire = false;
            return;
        }
        if (ligne.isEmpty())
            return;
        ++ex.NbItemsFichier;
        if (table.ItemAReviser(ligne, reponsesNecessaires, cle))
            ex.ListeItems.append({ligne.toString(), EtatItem::N});
    });
    ex.NbItemsChoisis = static_cast<int>(ex.ListeItems.size());
    return ex;
}

}  // namespace quill::quillcopy
