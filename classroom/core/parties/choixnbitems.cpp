#include "parties/choixnbitems.h"

#include "classe/reussites.h"

namespace quill {

bool AfficheChoixNbItems(int nbItemsChoisis, const Programme &programme)
{
    return nbItemsChoisis > programme.seuilChoixNbItems;
}

QString LibelleNbItems(int compte)
{
    return QString::number(compte) + (compte == 1 ? QStringLiteral(" item (") : QStringLiteral(" items ("))
           + QString::number(5 * compte) + QStringLiteral(" points)");
}

PresentationChoixNbItems PresenteChoixNbItems(const QString &utilisateur, int nbItemsFichier, int nbItemsChoisis,
                                              const Programme &programme)
{
    static const char *const noms[] = {"rChoix1", "rChoix2", "rChoix3", "rChoix5",
                                       "rChoix6", "rChoix7", "rChoix8"};
    PresentationChoixNbItems p;
    if (!utilisateur.isEmpty()) {
        const int elimines = nbItemsFichier - nbItemsChoisis;
        p.lInfo = QStringLiteral("Tu as éliminé ") + QString::number(elimines) + QStringLiteral(" item")
                  + (elimines >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" sur ")
                  + QString::number(nbItemsFichier) + u'.';
    }
    // The last button takes every item left, always in the plural.
    p.libelleTous = QString::number(nbItemsChoisis) + QStringLiteral(" items (")
                    + QString::number(5 * nbItemsChoisis) + QStringLiteral(" points)");
    for (std::size_t i = 0; i < programme.comptesChoixNbItems.size(); ++i) {
        const int compte = programme.comptesChoixNbItems[i];
        // A count is offered only when that many items are left; the first always.
        p.boutons.append({QString::fromLatin1(noms[i]), compte, LibelleNbItems(compte),
                          i == 0 || nbItemsChoisis >= compte});
    }
    return p;
}

void ChoisitItems(QList<ElementListe> &liste, int &nbItemsChoisis, int compte, bool ordreAleatoire, Hasard &hasard)
{
    const int n = std::min<int>(nbItemsChoisis, static_cast<int>(liste.size()));
    if (compte >= n)
        return;
    compte = std::max(compte, 0);

    // Candidates: the entries among the first n still in state N, in list order.
    QList<qsizetype> candidats;
    for (qsizetype i = 0; i < n; ++i)
        if (liste.at(i).Etat == EtatItem::N)
            candidats.append(i);

    QStringList choisis;
    for (int p = 0; p < compte && !candidats.isEmpty(); ++p) {
        const qsizetype tire = ordreAleatoire ? hasard.tire(static_cast<int>(candidats.size())) : 0;
        const QString texte = liste.at(candidats.at(tire)).Texte;
        choisis << texte;
        // The first entry with that text leaves the candidates, not
        // necessarily the one drawn: duplicates are interchangeable.
        for (qsizetype c = 0; c < candidats.size(); ++c)
            if (liste.at(candidats.at(c)).Texte == texte) {
                candidats.removeAt(c);
                break;
            }
    }

    QList<ElementListe> nouvelle;
    nouvelle.reserve(choisis.size());
    for (const QString &t : choisis)
        nouvelle.append({t, EtatItem::N});
    liste = std::move(nouvelle);
    nbItemsChoisis = static_cast<int>(liste.size());
}

}  // namespace quill
