/*
 * Builds the accent palette: a grid of buttons that take no focus, one per character of
 * kCaracteres, plus a checkable "Maj" button, all laid out at construction. The palette follows
 * the application's focus changes to remember the last writable text area of its own window, so a
 * click still knows where to type after the focus has moved. A click sends that area a key press
 * and release carrying the character, unchecks "Maj" and, when an area was found, emits insere().
 * Toggling "Maj" only changes the buttons' labels.
 */
#include "ui/paletteaccents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace quill {
namespace {

// Only line edits, rich text edits and plain text edits count, and only when they are enabled,
// visible and not read-only. Null or any other widget is refused.
bool ecrivable(const QWidget *w)
{
    if (!w || !w->isEnabled() || !w->isVisible())
        return false;
    if (const auto *l = qobject_cast<const QLineEdit *>(w))
        return !l->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return !p->isReadOnly();
    return false;
}

QString enCapitale(QChar c)
{
    // "«", "»" and "’" have no capital.
    return c.isLetter() ? QString(c).toUpper() : QString(c);
}

}  // namespace

PaletteAccents::PaletteAccents(QWidget *parent, int largeurMax) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaletteAccents"));
    setAccessibleName(QStringLiteral("Palette d'accents"));
    setAccessibleDescription(QStringLiteral("Un bouton par lettre accentuée : il l'écrit là où tu écris."));
    QFont f = font();
    f.setPixelSize(17);
    // Each button is a square of side 26, which leaves 1 pixel above and below it in its 28-pixel
    // row.
    const int cote = kHauteur - 2;
    int x = 0, y = 1, largeur = 0;
    // A button moves to a new row when it would pass largeurMax, but never as the first of its
    // row, so a width narrower than a button gives one button per row. largeur keeps the widest
    // row, without its trailing 1-pixel gap.
    auto place = [&](QToolButton *b, int w) {
        if (largeurMax > 0 && x > 0 && x + w > largeurMax) {
            x = 0;
            y += kHauteur;
        }
        b->setGeometry(x, y, w, cote);
        x += w + 1;
        largeur = std::max(largeur, x - 1);
    };
    for (std::size_t i = 0; i < m_boutons.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(f);
        b->setText(QString(QChar(kCaracteres[i])));
        b->setObjectName(QStringLiteral("bAccent%1").arg(i));
        b->setAccessibleName(QStringLiteral("Écrire « %1 »").arg(b->text()));
        place(b, cote);
        // i is captured by value, so each button keeps its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { clique(static_cast<int>(i)); });
        m_boutons[i] = b;
    }
    bMaj = new QToolButton(this);
    bMaj->setObjectName(QStringLiteral("bMaj"));
    bMaj->setFocusPolicy(Qt::NoFocus);
    bMaj->setCheckable(true);
    QFont petite = f;
    petite.setPixelSize(12);
    bMaj->setFont(petite);
    bMaj->setText(QStringLiteral("Maj"));
    bMaj->setToolTip(QStringLiteral("Majuscules : la prochaine lettre en capitale (À, É, Œ…)"));
    bMaj->setAccessibleName(QStringLiteral("Majuscule"));
    bMaj->setAccessibleDescription(bMaj->toolTip());
    // "Maj" is 36 pixels wide, 10 more than the letter buttons.
    place(bMaj, cote + 10);
    connect(bMaj, &QToolButton::toggled, this, &PaletteAccents::majuscules);
    // y is the top of the last row, so one row gives 1 + 26 + 1 = 28, which is kHauteur.
    setFixedSize(largeur, y + cote + 1);
    connect(qApp, &QApplication::focusChanged, this, &PaletteAccents::suitFocus);
}

QToolButton *PaletteAccents::bouton(QChar caractere) const
{
    for (std::size_t i = 0; i < m_boutons.size(); ++i)
        if (kCaracteres[i] == caractere.unicode())
            return m_boutons[i];
    return nullptr;
}

void PaletteAccents::suitFocus(QWidget *, QWidget *nouveau)
{
    // Areas of other windows are ignored, so each palette only remembers a target in its own
    // window.
    if (nouveau && nouveau->window() == window() && ecrivable(nouveau))
        m_derniere = nouveau;
}

QWidget *PaletteAccents::cible() const
{
    // The window's focus child, whether or not the window is active.
    QWidget *focus = window()->focusWidget();
    if (ecrivable(focus))
        return focus;
    // m_derniere reads null once the area is destroyed. It is checked again because the area may
    // have been disabled, hidden or made read-only since.
    return ecrivable(m_derniere) ? m_derniere.data() : nullptr;
}

void PaletteAccents::clique(int index)
{
    const QChar c(kCaracteres[static_cast<std::size_t>(index)]);
    const QString texte = bMaj->isChecked() ? enCapitale(c) : QString(c);
    // Capitals apply to one click only: "Maj" is released even when no area takes the character.
    bMaj->setChecked(false);
    QWidget *zone = cible();
    if (!zone)
        return;
    // Typed as a key would be: the area, its window's filters and the run
    // see a key with this text.
    if (!zone->hasFocus())
        zone->setFocus(Qt::OtherFocusReason);
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(zone, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(zone, &relache);
    emit insere(texte);
}

void PaletteAccents::majuscules(bool oui)
{
    for (std::size_t i = 0; i < m_boutons.size(); ++i) {
        const QChar c(kCaracteres[i]);
        // Unchecking restores the lowercase labels; the characters without a capital keep the same
        // label in both states.
        m_boutons[i]->setText(oui ? enCapitale(c) : QString(c));
    }
}

}  // namespace quill
