#pragma once

// How the window tests answer the modal dialogs that a run opens: an action
// on each dialog once its exec() has started. Header only: the window tests
// link Qt Widgets, the support library does not.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace quill::test {

class SurChaqueModale : public QObject
{
public:
    explicit SurChaqueModale(std::function<void(QWidget *)> action = {}) : action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~SurChaqueModale() override { qApp->removeEventFilter(this); }

    std::function<void(QWidget *)> action;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(objet)) {
            QPointer<QWidget> w = static_cast<QWidget *>(objet);
            // Once its exec() runs.
            QTimer::singleShot(0, this, [this, w] {
                if (w && w->isVisible() && action)
                    action(w);
            });
        }
        return false;
    }
};

}  // namespace quill::test
