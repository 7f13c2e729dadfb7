/*
 * Fills in and shows the run's two feedback windows modally. Each window is built on first use by
 * its Differee holder from a factory below, then reused. The yes/no window's answer is read from
 * ValRetour once exec() returns.
 */
#include "ui/retoursqt.h"

#include "ui/fenetremessageperso.h"
#include "ui/fenetremsgouinonperso.h"

namespace quill {

RetoursQt::RetoursQt(const Programme &programme, QWidget *parent)
    : m_messagePerso([&programme, parent] { return std::make_unique<TfMessagePerso>(programme, parent); }),
      m_msgOuiNon([&programme, parent] { return std::make_unique<TfMsgOuiNonPerso>(programme, parent); })
{
}

RetoursQt::~RetoursQt() = default;

void RetoursQt::MessagePerso(const QString &texte, const QString &image)
{
    TfMessagePerso &fenetre = m_messagePerso.fenetre();
    fenetre.MonTexte = texte;
    fenetre.MonImage = image;
    fenetre.exec();
}

bool RetoursQt::MsgOuiNonPerso(const QString &texte, const QString &image)
{
    TfMsgOuiNonPerso &fenetre = m_msgOuiNon.fenetre();
    fenetre.MonTexte = texte;
    fenetre.MonImage = image;
    fenetre.exec();
    return fenetre.ValRetour;
}

}  // namespace quill
