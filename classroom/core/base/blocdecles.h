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
    qsizetype taille() const { return m_debuts.size(); }

private:
    void reindexe(qsizetype cases);

    QString m_texte;
    QList<qsizetype> m_debuts;   // where each key begins in m_texte
    QList<qsizetype> m_tailles;
    QList<qint32> m_cases;       // a key's number, or -1; a power of two long
};

}  // namespace quill
