#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The look shared by the classroom windows.
namespace quill::apparence {

// The sky blue of the pupils' dialogs and feedback windows.
inline QColor bleuCiel() { return QColor(0xA6, 0xCA, 0xF0); }

inline void fond(QWidget *fenetre, const QColor &couleur)
{
    QPalette p = fenetre->palette();
    p.setColor(QPalette::Window, couleur);
    fenetre->setPalette(p);
    fenetre->setAutoFillBackground(true);
}

// A fixed-size dialog with a title and no title-bar buttons.
inline Qt::WindowFlags sansBoutons() { return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint; }
// A dialog with its close box only.
inline Qt::WindowFlags boutonFermer()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

inline QFont policePixels(QFont police, int pixels)
{
    police.setPixelSize(pixels);
    return police;
}

}  // namespace quill::apparence
