/*
 * Helpers shared by the fuzz targets: they wrap the fuzzer's bytes in a QByteArray, split an input
 * at its first 0 byte, and stop the process on a defect.
 */
#include "commun.h"

#include <cstdio>
#include <cstdlib>

namespace quill::fuzz {

QByteArray octets(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

std::pair<QByteArray, QByteArray> coupe(const QByteArray &entree)
{
    const qsizetype nul = entree.indexOf('\0');
    // Without a 0 byte the second part is empty. The separating byte belongs to neither part:
    // "ab", 0, "cd" gives "ab" and "cd".
    if (nul < 0)
        return {entree, {}};
    return {entree.left(nul), entree.mid(nul + 1)};
}

void echec(const char *raison)
{
    std::fprintf(stderr, "Défaut trouvé : %s\n", raison);
    std::abort();
}

}  // namespace quill::fuzz
