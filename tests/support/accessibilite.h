#pragma once

// What a screen reader would find nameless in a window: every control that
// the keyboard or the mouse can focus, shown, whose accessible name is empty.

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace quill::test {

inline QStringList controlesSansNom(QWidget *fenetre)
{
    QStringList sansNom;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(fenetre) || w->window() != fenetre)
            continue;
        if (w->focusProxy())  // the proxy is the control that is named
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
            sansNom << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return sansNom;
}

}  // namespace quill::test
