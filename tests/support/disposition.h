#pragma once

// What a pupil would find cut or out of place in a window: a shown control
// outside the window, a button's or a one-line label's caption wider than the
// control. The same check at the usual size, at the largest text of a display
// profile and under QT_SCALE_FACTOR=2.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace quill::test {

inline QStringList defautsDeDisposition(QWidget *fenetre)
{
    QStringList defauts;
    const QRect cadre = fenetre->rect();
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w->isWindow() || w->window() != fenetre || !w->isVisibleTo(fenetre))
            continue;
        const QString nom = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (w->parentWidget() == fenetre && !cadre.contains(w->geometry()))
            defauts << nom + QStringLiteral(" dépasse");
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            if (QFontMetrics(b->font()).horizontalAdvance(b->text()) + icone > b->width())
                defauts << nom + QStringLiteral(" coupé : ") + b->text();
        }
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && l->pixmap().isNull()
                                                  && !l->text().contains(u'\n') && l->textFormat() != Qt::RichText) {
            if (QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->contentsRect().width())
                defauts << nom + QStringLiteral(" coupé : ") + l->text();
        }
    }
    return defauts;
}

}  // namespace quill::test
