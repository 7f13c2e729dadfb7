#pragma once

#include "classe/programme.h"
#include "exercices/exercice.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>

namespace quill {

// One fixed count of the item-count dialog.
struct BoutonChoixNbItems {
    QString nom;      // rChoix1, rChoix2, rChoix3, rChoix5, rChoix6, rChoix7, rChoix8
    int compte = 0;
    QString libelle;  // "3 items (15 points)"
    bool actif = false;
};

// What TfChoixNbItems shows when it opens, for N items left out of F.
struct PresentationChoixNbItems {
    QString lInfo;                      // "Tu as éliminé 4 items sur 12." (empty for the visitor)
    QList<BoutonChoixNbItems> boutons;  // the seven fixed counts, in the order above
    QString libelleTous;                // caption of rChoix4: "12 items (60 points)"
};

// Whether the dialog is shown at all for this many items left.
[[nodiscard]] bool AfficheChoixNbItems(int nbItemsChoisis, const Programme &programme);

// "1 item (5 points)", "7 items (35 points)".
QString LibelleNbItems(int compte);

PresentationChoixNbItems PresenteChoixNbItems(const QString &utilisateur, int nbItemsFichier, int nbItemsChoisis,
                                              const Programme &programme);

// Keeps `compte` items of the first `nbItemsChoisis` of the list (bOkClick):
// drawn at random with `ordreAleatoire`, else the first ones in list order.
// The list then holds the picks, in the order picked, all in state N, and
// `nbItemsChoisis` becomes `compte`. When `compte` is the number of items
// left, nothing changes.
void ChoisitItems(QList<ElementListe> &liste, int &nbItemsChoisis, int compte, bool ordreAleatoire,
                  Hasard &hasard);

}  // namespace quill
