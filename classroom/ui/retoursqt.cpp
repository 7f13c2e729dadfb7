#include "ui/retoursqt.h"

#include "ui/fenetremessageperso.h"
#include "ui/fenetremsgouinonperso.h"

namespace quill {

RetoursQt::RetoursQt(const Programme &programme, QWidget *parent)
    : m_messagePerso(new TfMessagePerso(programme, parent)), m_msgOuiNon(new TfMsgOuiNonPerso(programme, parent))
{
}

RetoursQt::~RetoursQt()
{
    // The windows may have gone with their parent already.
    delete m_messagePerso.data();
    delete m_msgOuiNon.data();
}

void RetoursQt::MessagePerso(const QString &texte, const QString &image)
{
    m_messagePerso->MonTexte = texte;
    m_messagePerso->MonImage = image;
    m_messagePerso->exec();
}

bool RetoursQt::MsgOuiNonPerso(const QString &texte, const QString &image)
{
    m_msgOuiNon->MonTexte = texte;
    m_msgOuiNon->MonImage = image;
    m_msgOuiNon->exec();
    return m_msgOuiNon->ValRetour;
}

}  // namespace quill
