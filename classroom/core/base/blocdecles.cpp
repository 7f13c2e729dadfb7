/*
 * Keeps distinct keys end to end in one string and finds them through a linear-probing table whose
 * length is a power of two. A caller writes a key at the end of texte(), then ajoute hashes it and
 * either returns the number of an equal key already stored, cutting the new copy off, or records
 * its place and gives it the next number. As soon as the keys exceed half the slots, reindexe
 * doubles the table and places every key again. cherche relies on that spare room, since its probe
 * ends only at the first empty slot.
 */
#include "base/blocdecles.h"

#include <QHashFunctions>

namespace quill {

namespace {
// Room for twice the keys: probes stay short.
qsizetype casesPour(qsizetype cles)
{
    // At least 16 slots, doubled until there are two per key: 20 keys give 16, then 32, then 64.
    qsizetype n = 16;
    while (n < 2 * cles)
        n *= 2;
    return n;
}

// The upper bits of a hash, whose lower bits choose the case.
quint32 empreinte(size_t hache) { return quint32(hache >> (8 * sizeof(size_t) - 32)); }

}  // namespace

BlocDeCles::BlocDeCles(qsizetype prevues)
{
    m_places.reserve(prevues);
    m_cases = QList<Case>(casesPour(prevues));
}

QStringView BlocDeCles::cle(qsizetype numero) const
{
    const Place &p = m_places.at(numero);
    return QStringView(m_texte).sliced(p.debut, p.taille);
}

qsizetype BlocDeCles::cherche(QStringView cle) const
{
    const size_t hache = qHash(cle);
    const quint32 e = empreinte(hache);
    // The slot count is a power of two, so hash & masque picks the start slot, and the same mask
    // wraps the probe from the last slot to the first.
    const size_t masque = size_t(m_cases.size() - 1);
    for (size_t i = hache & masque;; i = (i + 1) & masque) {
        const Case c = m_cases.at(qsizetype(i));
        if (c.numero < 0 || (c.empreinte == e && this->cle(c.numero) == cle))
            return c.numero;
    }
}

qsizetype BlocDeCles::ajoute(qsizetype debut)
{
    const QStringView nouvelle = QStringView(m_texte).sliced(debut);
    const size_t hache = qHash(nouvelle);
    const quint32 e = empreinte(hache);
    const size_t masque = size_t(m_cases.size() - 1);
    for (size_t i = hache & masque;; i = (i + 1) & masque) {
        const Case c = m_cases.at(qsizetype(i));
        if (c.numero >= 0 && c.empreinte == e && cle(c.numero) == nouvelle) {
            m_texte.truncate(debut);
            return c.numero;
        }
        if (c.numero < 0) {
            const qsizetype numero = m_places.size();
            m_cases[qsizetype(i)] = {qint32(numero), e};
            m_places.append({qint32(debut), qint32(nouvelle.size())});
            // The growth test runs after each insertion: a 9th key in 16 slots gives 18 > 16, so
            // the table doubles to 32.
            if (2 * m_places.size() > m_cases.size())
                reindexe(2 * m_cases.size());
            return numero;
        }
    }
}

void BlocDeCles::reindexe(qsizetype cases)
{
    m_cases = QList<Case>(cases);
    const size_t masque = size_t(cases - 1);
    for (qsizetype n = 0; n < m_places.size(); ++n) {
        const size_t hache = qHash(cle(n));
        size_t i = hache & masque;
        while (m_cases.at(qsizetype(i)).numero >= 0)
            i = (i + 1) & masque;
        m_cases[qsizetype(i)] = {qint32(n), empreinte(hache)};
    }
}

}  // namespace quill
