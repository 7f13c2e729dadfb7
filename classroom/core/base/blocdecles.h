#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quill {

// Keys written end to end in one string and found again through an index
// with open addressing: no allocation for each key, where a hash table of
// QString would make one. Each distinct key has a number, in the order it
// was first added. The success table read from a file and the folded names
// of a folder listing keep their keys so.
class BlocDeCles
{
public:
    // `prevues`: about how many keys will be added.
    explicit BlocDeCles(qsizetype prevues = 0);

    // Where the next key is written, at the end, before ajoute().
    QString &texte() { return m_texte; }
    // The key written in texte() from `debut` to the end: its number. A key
    // already in the block gives its number, and the new copy is taken off.
    qsizetype ajoute(qsizetype debut);
    // The number of the key, or -1.
    qsizetype cherche(QStringView cle) const;
    QStringView cle(qsizetype numero) const;
    qsizetype taille() const { return m_places.size(); }

private:
    // A case of the index: a key's number, or -1, with the upper bits of its
    // hash, so that a probe rarely reads a key that is not the one sought.
    struct Case {
        qint32 numero = -1;
        quint32 empreinte = 0;
    };
    // Where a key lies in m_texte, which a file of the classroom (16 MB at
    // most) keeps far below 2^31 characters.
    struct Place {
        qint32 debut;
        qint32 taille;
    };
    void reindexe(qsizetype cases);

    QString m_texte;
    QList<Place> m_places;
    QList<Case> m_cases;  // a power of two long
};

}  // namespace quill
