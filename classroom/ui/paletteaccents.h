#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QToolButton;

namespace quill {

// A row of buttons, one per character a French pupil may not find on the
// keyboard (a US or worn keyboard, no dead keys): each types its character
// into the text area of its window that has, or last had, the focus, as a key
// would (the area judges it as typed). The buttons never take the focus, so
// Enter and the caret stay where the pupil writes. "Maj" gives the capitals
// for one character.
class PaletteAccents : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHauteur = 28;
    static constexpr std::array<char16_t, 18> kCaracteres{u'à', u'â', u'ç', u'é', u'è', u'ê', u'ë', u'î', u'ï',
                                                         u'ô', u'ù', u'û', u'ü', u'œ', u'æ', u'«', u'»', u'’'};

    // On as many rows of kHauteur as `largeurMax` needs (0: one row).
    explicit PaletteAccents(QWidget *parent, int largeurMax = 0);

    // The button of a character, as shown without "Maj".
    QToolButton *bouton(QChar caractere) const;
    QToolButton *bMaj;
    // Where the next character goes: the area of the window that has the
    // focus, else the one that had it last; null when none can take it.
    QWidget *cible() const;

signals:
    void insere(const QString &caractere);

private:
    void clique(int index);
    void majuscules(bool oui);
    void suitFocus(QWidget *ancien, QWidget *nouveau);

    std::array<QToolButton *, 18> m_boutons{};
    QPointer<QWidget> m_derniere;  // the last text area of the window that had the focus
};

}  // namespace quill
