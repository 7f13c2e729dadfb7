#pragma once

#include "classe/session.h"
#include "ui/images.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// The look shared by the classroom windows, and the makers of their common
// controls (labels, buttons, lists) and of their place on the desktop.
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

// The desktop's substitute for MS Sans Serif is wider than the font the
// buttons were measured for: a caption that would be cut is written narrower,
// then smaller (never below 6 points).
inline void ajusteLegende(QPushButton *bouton)
{
    // Measured on the caption itself too: a style sheet's hint may leave out
    // the frame that cuts the text.
    auto besoin = [bouton](const QFont &f) {
        const int icone = bouton->icon().isNull() ? 0 : bouton->iconSize().width() + 4;
        return std::max(bouton->sizeHint().width(), QFontMetrics(f).horizontalAdvance(bouton->text()) + icone + 10);
    };
    QFont f = bouton->font();
    // Narrowed first, down to three quarters of its width: the caption keeps
    // the size of its neighbours'.
    for (int etirement = 95; etirement >= 75 && besoin(f) > bouton->width(); etirement -= 5) {
        f.setStretch(etirement);
        bouton->setFont(f);
    }
    if (f.pixelSize() > 0) {  // a font given in pixels, as the windows measured in pixels are
        while (f.pixelSize() > 8 && besoin(f) > bouton->width()) {
            f.setPixelSize(f.pixelSize() - 1);
            bouton->setFont(f);
        }
        return;
    }
    while (f.pointSizeF() > 6 && besoin(f) > bouton->width()) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        bouton->setFont(f);
    }
}

// A caption placed at (x, y): `largeur` wide on one line, or as wide as
// its text when 0.
inline QLabel *etiquette(QWidget *parent, const QString &texte, int x, int y, int largeur = 0)
{
    auto *l = new QLabel(texte, parent);
    l->move(x, y);
    if (largeur > 0)
        l->resize(largeur, 17);
    else
        l->adjustSize();
    return l;
}

// A text button, never the default button of a dialog, with its hint and
// its object name when they are given.
inline QPushButton *boutonTexte(QWidget *parent, const QString &texte, const QRect &place, const QString &bulle = {},
                                const QString &nom = {})
{
    auto *b = new QPushButton(texte, parent);
    if (!nom.isEmpty())
        b->setObjectName(nom);
    b->setGeometry(place);
    b->setToolTip(bulle);
    b->setAutoDefault(false);
    return b;
}

// The dialogs' text button, 27 pixels high.
inline QPushButton *boutonTexte(QWidget *parent, const QString &texte, int x, int y, int largeur)
{
    return boutonTexte(parent, texte, QRect(x, y, largeur, 27));
}

// A picture button, never the default button of a dialog: the picture fills
// it but for a border of 2 pixels. Its object name when it is given.
inline QPushButton *boutonImage(QWidget *parent, const QString &image, const QString &bulle, const QRect &place,
                                const QString &nom = {})
{
    auto *b = new QPushButton(parent);
    if (!nom.isEmpty())
        b->setObjectName(nom);
    b->setGeometry(place);
    b->setIcon(images::icone(image));
    b->setIconSize(place.size() - QSize(4, 4));
    b->setToolTip(bulle);
    b->setAccessibleName(bulle);  // a picture says nothing to a screen reader
    b->setAutoDefault(false);
    return b;
}

// The dialogs' picture button, 25 pixels square.
inline QPushButton *boutonImage(QWidget *parent, const QString &image, const QString &bulle, int x, int y)
{
    return boutonImage(parent, image, bulle, QRect(x, y, 25, 25));
}

// The exercise window's picture buttons: flat until the pointer is on them,
// and never focused, so that the keys stay with the text areas.
inline QToolButton *boutonImagePlat(QWidget *parent, const QString &image, const QString &bulle, const QRect &place,
                                    const QString &nom)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    b->setIcon(images::icone(image));
    b->setIconSize(place.size() - QSize(4, 4));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(bulle);
    b->setAccessibleName(bulle);  // a picture says nothing to a screen reader
    return b;
}

// A list refilled from its model: the entries are replaced only when they
// changed, then `courant` is selected; neither tells the window.
inline void remplitListe(QComboBox *liste, const QStringList &entrees, int courant)
{
    const QSignalBlocker bloque(liste);
    QStringList actuelles;
    for (int i = 0; i < liste->count(); ++i)
        actuelles << liste->itemText(i);
    if (actuelles != entrees) {
        liste->clear();
        liste->addItems(entrees);
    }
    liste->setCurrentIndex(courant);
}

// Places the window in the middle of the desktop of `ecran` (the primary
// screen when none is given), the task bar left out.
inline void centreSurBureau(QWidget *fenetre, const QScreen *ecran = nullptr)
{
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (ecran)
        fenetre->move(ecran->availableGeometry().center() - fenetre->rect().center());
}

// A fixed-size dialog with a title and no title-bar buttons.
inline Qt::WindowFlags sansBoutons() { return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint; }
// A dialog with its close box only.
inline Qt::WindowFlags boutonFermer()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// The configured font of the prompt and of the answer, as the pupil sees it
// and as the font dialog opens on it. A size of 0 or less, which the
// configuration may hold, shows at the default size.
inline QFont versQFont(const Police &police)
{
    QFont f(police.nom);
    f.setPointSize(police.taille > 0 ? police.taille : Police{}.taille);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setUnderline(police.souligne);
    f.setStrikeOut(police.barre);
    return f;
}

// Its colour (red + 256 * green + 65536 * blue); the desktop's own colours,
// negative codes, show in black.
inline QColor couleurPolice(const Police &police)
{
    if (police.couleur < 0)
        return Qt::black;
    return QColor(police.couleur & 0xFF, (police.couleur >> 8) & 0xFF, (police.couleur >> 16) & 0xFF);
}

inline QFont policePixels(QFont police, int pixels)
{
    police.setPixelSize(pixels);
    return police;
}

// The free fonts that stand in for the Windows ones are wider: lowers the
// font of a control, one pixel at a time down to `minimum`, until its text
// fits in `largeur`. The control keeps its place and size.
inline void reduitPourTenir(QWidget *controle, int largeur, int minimum = 11)
{
    QFont police = controle->font();
    if (police.pixelSize() <= 0)
        police.setPixelSize(QFontInfo(police).pixelSize());
    while (controle->sizeHint().width() > largeur && police.pixelSize() > minimum) {
        police.setPixelSize(police.pixelSize() - 1);
        controle->setFont(police);
    }
}

// The same for a label, which then takes the size of its text.
inline void ajusteLargeur(QLabel *libelle, int largeur, int minimum = 11)
{
    reduitPourTenir(libelle, largeur, minimum);
    libelle->adjustSize();
}

}  // namespace quill::apparence
