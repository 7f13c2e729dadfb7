#pragma once

// What the window tests paste and drop into a text area. Header only: it
// needs Qt Widgets, which the support library does not link.

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

namespace quill::test {

// Pastes into the focused area, with Ctrl+V and with Shift+Insert, and drops
// on it, what an emptied clipboard holds (nothing, as X11 gives it: data
// with no format at all), then a picture: each must add nothing, and the
// program must live on.
inline void colleRien(QWidget *zone)
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(zone, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(zone, Qt::Key_Insert, Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(zone, Qt::Key_V, Qt::ControlModifier);
    auto *image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    QTest::keyClick(zone, Qt::Key_V, Qt::ControlModifier);
    QWidget *cible = zone;
    if (auto *defile = qobject_cast<QAbstractScrollArea *>(zone))
        cible = defile->viewport();
    for (QMimeData *donnees : {new QMimeData, image}) {
        const QPoint point = cible->rect().center();
        QDragEnterEvent entre(point, Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &entre);
        QDragMoveEvent bouge(point, Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &bouge);
        QDropEvent lache(QPointF(point), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &lache);
        if (donnees != image)
            delete donnees;
    }
}

}  // namespace quill::test
