#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quill {

// Sounds as the suite makes them: mono, 16-bit PCM, in a WAV file. The one
// writer of Quillhear's recorder and of its spoken word lists.
namespace fichierwav {

struct Son {
    int frequence = 22050;        // samples per second
    QList<qint16> echantillons;   // mono

    double duree() const { return frequence > 0 ? double(echantillons.size()) / frequence : 0.0; }
    bool operator==(const Son &) const = default;
};

// A WAV file's bytes: the RIFF header, "fmt " (PCM, mono, 16 bits) and "data".
QByteArray encode(const Son &son);

// What a WAV file holds, read back: PCM 16 bits, mono or stereo (a stereo
// file gives its left channel). nullopt for anything else or a broken file.
std::optional<Son> decode(const QByteArray &octets);

// The format fields of a WAV header, for checks.
struct Entete {
    int format = 0;        // 1: PCM
    int canaux = 0;
    int frequence = 0;
    int bitsParEchantillon = 0;
    qint64 octetsDonnees = 0;
};
std::optional<Entete> litEntete(const QByteArray &octets);

// Replaces the file atomically with the sound (fichiertexte::remplace): a
// full disk or a refused write leaves the old file whole, and no part of the
// new one behind. False on failure.
[[nodiscard]] bool remplace(const QString &chemin, const Son &son);

// Writes a new file and never replaces one: the sound is written whole under
// a temporary name beside it, then given its name only if that name is still
// free (another post may have taken it in the meantime). False when the name
// is taken or the write failed; nothing is left behind.
[[nodiscard]] bool creeNouveau(const QString &chemin, const Son &son);

}  // namespace fichierwav
}  // namespace quill
