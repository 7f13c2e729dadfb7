#include "base/blocdecles.h"

#include <QHashFunctions>

namespace quill {

namespace {
// Room for twice the keys: probes stay short.
qsizetype casesPour(qsizetype cles)
{
    qsizetype n = 16;
    while (n < 2 * cles)
        n *= 2;
    return n;
}
}  // namespace

BlocDeCles::BlocDeCles(qsizetype prevues)
{
    m_debuts.reserve(prevues);
    m_tailles.reserve(prevues);
    m_cases = QList<qint32>(casesPour(prevues), -1);
}

QStringView BlocDeCles::cle(qsizetype numero) const
{
    return QStringView(m_texte).sliced(m_debuts.at(numero), m_tailles.at(numero));
}

qsizetype BlocDeCles::cherche(QStringView cle) const
{
    const size_t masque = size_t(m_cases.size() - 1);
    for (size_t i = qHash(cle) & masque;; i = (i + 1) & masque) {
        const qint32 n = m_cases.at(qsizetype(i));
        if (n < 0 || this->cle(n) == cle)
            return n;
    }
}

qsizetype BlocDeCles::ajoute(qsizetype debut)
{
    const QStringView nouvelle = QStringView(m_texte).sliced(debut);
    const size_t masque = size_t(m_cases.size() - 1);
    for (size_t i = qHash(nouvelle) & masque;; i = (i + 1) & masque) {
        const qint32 n = m_cases.at(qsizetype(i));
        if (n >= 0 && cle(n) == nouvelle) {
            m_texte.truncate(debut);
            return n;
        }
        if (n < 0) {
            const qsizetype numero = m_debuts.size();
            m_cases[qsizetype(i)] = qint32(numero);
            m_debuts.append(debut);
            m_tailles.append(nouvelle.size());
            if (2 * m_debuts.size() > m_cases.size())
                reindexe(2 * m_cases.size());
            return numero;
        }
    }
}

void BlocDeCles::reindexe(qsizetype cases)
{
    m_cases = QList<qint32>(cases, -1);
    const size_t masque = size_t(cases - 1);
    for (qsizetype n = 0; n < m_debuts.size(); ++n) {
        size_t i = qHash(cle(n)) & masque;
        while (m_cases.at(qsizetype(i)) >= 0)
            i = (i + 1) & masque;
        m_cases[qsizetype(i)] = qint32(n);
    }
}

}  // namespace quill
