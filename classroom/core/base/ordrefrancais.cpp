#include "base/ordrefrancais.h"

#include <QLocale>

namespace quill {

OrdreFrancais::OrdreFrancais() : m_collation(QLocale(QLocale::French, QLocale::France))
{
    m_collation.setCaseSensitivity(Qt::CaseInsensitive);
    m_collation.setNumericMode(true);
}

QCollatorSortKey OrdreFrancais::cle(const QString &texte)
{
    auto it = m_cles.constFind(texte);
    if (it == m_cles.constEnd())
        it = m_cles.insert(texte, m_collation.sortKey(texte));
    return *it;
}

bool OrdreFrancais::avant(const QString &a, const QString &b)
{
    // A copy of the first key: making the second may move the table's keys.
    const QCollatorSortKey premiere = cle(a);
    return premiere.compare(cle(b)) < 0;
}

}  // namespace quill
