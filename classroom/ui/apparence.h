#pragma once

#include <QColor>
#include <QLabel>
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

// Lowers the font of a label, down to 11 pixels, until its text fits in
// `largeur`: the free fonts that stand in for the Windows ones are wider.
inline void ajusteLargeur(QLabel *libelle, int largeur)
{
    QFont police = libelle->font();
    while (libelle->sizeHint().width() > largeur && police.pixelSize() > 11) {
        police.setPixelSize(police.pixelSize() - 1);
        libelle->setFont(police);
    }
    libelle->adjustSize();
}

}  // namespace quill::apparence
