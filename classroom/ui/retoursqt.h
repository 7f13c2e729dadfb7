#pragma once

#include "classe/programme.h"
#include "plateforme/fenetres.h"
#include "ui/differee.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremsgouinonperso.h"

class QWidget;

namespace quill {

// The pupil's feedback windows of a run: TfMessagePerso after each answer,
// TfMsgOuiNonPerso at the end of an exercise. Each is created at its first
// showing, as a child of `parent` (the exercise window, on which it is
// centred), and reused.
class RetoursQt : public Retours
{
public:
    RetoursQt(const Programme &programme, QWidget *parent);
    ~RetoursQt() override;

    void MessagePerso(const QString &texte, const QString &image) override;
    bool MsgOuiNonPerso(const QString &texte, const QString &image) override;

    // The windows, created if need be.
    TfMessagePerso *fMessagePerso() { return &m_messagePerso.fenetre(); }
    TfMsgOuiNonPerso *fMsgOuiNonPerso() { return &m_msgOuiNon.fenetre(); }

private:
    Differee<TfMessagePerso> m_messagePerso;
    Differee<TfMsgOuiNonPerso> m_msgOuiNon;
};

}  // namespace quill
