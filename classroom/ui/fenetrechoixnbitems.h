#pragma once

#include "classe/programme.h"
#include "plateforme/fenetres.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quill {

// The item-count dialog: how many of the items left the pupil works on. The
// counts and what they are worth come from the presentation that the run
// engine makes; the dialog only shows them and says which one is checked.
class TfChoixNbItems : public QDialog, public ChoixNbItems
{
    Q_OBJECT
public:
    explicit TfChoixNbItems(const Programme &programme, QWidget *parent = nullptr);

    int Ouvre(const PresentationChoixNbItems &presentation, int nbItemsChoisis) override;

    // Fills the dialog as it opens: lInfo, the caption of rChoix4, the counts
    // offered, rChoix4 checked.
    void FormActivate(const PresentationChoixNbItems &presentation);
    // The count of the checked button (`tous` for rChoix4).
    int compteChoisi(int tous) const;

    QRadioButton *rChoix1, *rChoix2, *rChoix3, *rChoix5, *rChoix6, *rChoix7, *rChoix8, *rChoix4;
    QLabel *Label1, *lInfo;
    QPushButton *bOk;

public slots:
    void bOkClick();
    // No border icons: Escape and the window manager do not close it.
    void reject() override {}

private:
    QList<QRadioButton *> fixes() const;
    QList<int> m_comptes;
};

}  // namespace quill
