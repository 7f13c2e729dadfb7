#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QString>

namespace quill {

// Texts in the order of a French dictionary, as lists shown to a teacher
// sort them: "éléphant" before "lion", case aside, numbers by their value
// ("exercice 9" before "exercice 10"). Each text's sort key is made once and
// kept: the lists of a class share their titles.
class OrdreFrancais
{
public:
    OrdreFrancais();

    QCollatorSortKey cle(const QString &texte);
    // Whether `a` comes before `b`; false for texts the order cannot tell
    // apart ("Été" and "été").
    bool avant(const QString &a, const QString &b);

private:
    QCollator m_collation;
    QHash<QString, QCollatorSortKey> m_cles;
};

}  // namespace quill
