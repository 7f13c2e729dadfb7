#pragma once

#include "classe/programme.h"
#include "plateforme/fenetres.h"
#include "ui/fenetremessageperso.h"
#include "ui/fenetremsgouinonperso.h"

#include <QPointer>

class QWidget;

namespace quill {

// The pupil's feedback windows of a run: TfMessagePerso after each answer,
// TfMsgOuiNonPerso at the end of an exercise. Both are created once, as
// children of `parent` (the exercise window, on which they are centred), and
// reused.
class RetoursQt : public Retours
{
public:
    RetoursQt(const Programme &programme, QWidget *parent);
    ~RetoursQt() override;
    RetoursQt(const RetoursQt &) = delete;
    RetoursQt &operator=(const RetoursQt &) = delete;

    void MessagePerso(const QString &texte, const QString &image) override;
    bool MsgOuiNonPerso(const QString &texte, const QString &image) override;

    TfMessagePerso *fMessagePerso() const { return m_messagePerso; }
    TfMsgOuiNonPerso *fMsgOuiNonPerso() const { return m_msgOuiNon; }

private:
    QPointer<TfMessagePerso> m_messagePerso;
    QPointer<TfMsgOuiNonPerso> m_msgOuiNon;
};

}  // namespace quill
