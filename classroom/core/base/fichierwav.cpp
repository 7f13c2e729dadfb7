/*
 * Builds and reads mono 16-bit PCM WAV files. encode writes a fixed 44-byte header followed by the
 * samples in little-endian order. morceaux walks the RIFF chunks and is shared by litEntete and
 * decode, which returns only the first channel of each frame. remplace and creeNouveau encode the
 * sound and hand the bytes to the atomic writers.
 */
#include "base/fichierwav.h"

#include "base/fichiertexte.h"
#include "base/sanslien.h"

#include <QtEndian>

namespace quill::fichierwav {
namespace {

void ajoute32(QByteArray &o, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}

void ajoute16(QByteArray &o, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    o.append(b, 2);
}

quint32 lit32(const char *p) { return qFromLittleEndian<quint32>(p); }
quint16 lit16(const char *p) { return qFromLittleEndian<quint16>(p); }

// The "fmt " and "data" chunks of a RIFF WAVE file; other chunks are skipped.
struct Morceaux {
    Entete entete;
    qsizetype debutDonnees = -1;
};

// Needs "fmt " before "data" and stops at the first "data" chunk, so any chunks after it are never
// looked at. Reaching the end without a "data" chunk gives nullopt.
std::optional<Morceaux> morceaux(const QByteArray &o)
{
    if (o.size() < 12 || !o.startsWith("RIFF") || o.mid(8, 4) != "WAVE")
        return std::nullopt;
    Morceaux m;
    bool fmt = false;
    qsizetype p = 12;
    while (p + 8 <= o.size()) {
        const QByteArray id = o.mid(p, 4);
        const qint64 taille = lit32(o.constData() + p + 4);
        const qsizetype corps = p + 8;
        if (id == "fmt ") {
            if (taille < 16 || corps + 16 > o.size())
                return std::nullopt;
            const char *f = o.constData() + corps;
            m.entete.format = lit16(f);
            m.entete.canaux = lit16(f + 2);
            m.entete.frequence = int(lit32(f + 4));
            m.entete.bitsParEchantillon = lit16(f + 14);
            fmt = true;
        } else if (id == "data") {
            if (!fmt)
                return std::nullopt;
            m.debutDonnees = corps;
            // A declared size beyond the buffer is clipped, so a truncated file still yields the
            // samples it actually holds.
            m.entete.octetsDonnees = std::min<qint64>(taille, o.size() - corps);
            return m;
        }
        // RIFF pads odd-sized chunks to an even length. For example, a 5-byte chunk whose header
        // starts at 12 has its body at 20, so the next chunk starts at 20 + 5 + 1 = 26.
        p = corps + taille + (taille & 1);
    }
    return std::nullopt;
}

}  // namespace

QByteArray encode(const Son &son)
{
    // Two bytes per sample. For 1000 samples this gives 2000 data bytes, a RIFF size of 36 + 2000
    // = 2036, and a 2044-byte file in all.
    const quint32 donnees = quint32(son.echantillons.size()) * 2;
    QByteArray o;
    o.reserve(44 + qsizetype(donnees));
    o.append("RIFF");
    ajoute32(o, 36 + donnees);
    o.append("WAVE");
    o.append("fmt ");
    ajoute32(o, 16);
    ajoute16(o, 1);  // PCM
    ajoute16(o, 1);  // mono
    ajoute32(o, quint32(son.frequence));
    ajoute32(o, quint32(son.frequence) * 2);  // bytes per second
    ajoute16(o, 2);                           // bytes per sample frame
    ajoute16(o, 16);
    o.append("data");
    ajoute32(o, donnees);
    for (const qint16 e : son.echantillons)
        ajoute16(o, quint16(e));
    return o;
}

std::optional<Entete> litEntete(const QByteArray &octets)
{
    const std::optional<Morceaux> m = morceaux(octets);
    if (!m)
        return std::nullopt;
    return m->entete;
}

std::optional<Son> decode(const QByteArray &octets)
{
    const std::optional<Morceaux> m = morceaux(octets);
    if (!m || m->entete.format != 1 || m->entete.bitsParEchantillon != 16 || m->entete.canaux < 1
        || m->entete.canaux > 2 || m->entete.frequence <= 0)
        return std::nullopt;
    Son son;
    son.frequence = m->entete.frequence;
    // A frame is 2 bytes in mono or 4 in stereo, and only its first two bytes (the left channel)
    // are read. With 10 data bytes in stereo, n = 2 and the trailing 2 bytes are dropped.
    const int pas = 2 * m->entete.canaux;
    const qint64 n = m->entete.octetsDonnees / pas;
    son.echantillons.reserve(n);
    const char *d = octets.constData() + m->debutDonnees;
    for (qint64 i = 0; i < n; ++i)
        son.echantillons.append(qint16(lit16(d + i * pas)));
    return son;
}

bool remplace(const QString &chemin, const Son &son) { return fichiertexte::remplace(chemin, encode(son)); }

bool creeNouveau(const QString &chemin, const Son &son)
{
    // The sound gets the rights of any new file of its folder (the classroom
    // folder's default rights), and its name only if that name is still free:
    // the check and the naming are one step.
    sanslien::Ecriture ecriture(chemin, sanslien::Ecriture::Mode::Nouveau);
    const QByteArray octets = encode(son);
    // The && short-circuits, so valide() is never reached after a failed write and the name is not
    // taken.
    return ecriture.ecrit(octets.constData(), octets.size()) && ecriture.valide();
}

}  // namespace quill::fichierwav
