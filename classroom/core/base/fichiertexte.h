#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace quill {

namespace sanslien {
class Ecriture;
}

// The text files of the classroom: Windows-1252, no byte-order mark written
// or recognised, CR LF written; LF or CR LF read, a lone CR dropped, the last
// line need not end with a line break.
namespace fichiertexte {

// What a file of the classroom may weigh before it is taken for a mistake
// rather than read whole (a file is read in one piece and holds several
// copies of itself while it is decoded). A year of a class's use stays far
// below: a success table holds one short line per item ever answered, an
// exercise a few hundred items, a pupil's log some hundred kilobytes a year.
inline constexpr qint64 kTailleMax = 16 * 1024 * 1024;
// A configuration or password file is a few lines long.
inline constexpr qint64 kTailleMaxReglages = 1024 * 1024;

namespace detail {
template <typename Vue, typename Tampon, typename Car, typename SurLigne>
void pourChaqueLigne(Vue texte, Car lf, Car cr, SurLigne &surLigne)
{
    Tampon tampon;
    const qsizetype n = texte.size();
    for (qsizetype debut = 0; debut < n;) {
        const qsizetype fin = texte.indexOf(lf, debut);
        const bool coupee = fin >= 0;
        Vue ligne = texte.sliced(debut, (coupee ? fin : n) - debut);
        debut = coupee ? fin + 1 : n;
        if (ligne.endsWith(cr))
            ligne.chop(1);
        if (ligne.contains(cr)) {
            tampon.resize(0);
            for (const auto c : ligne)
                if (c != cr)
                    tampon.append(c);
            ligne = Vue(tampon);
        }
        // The last line need not end with a break, but an empty one is no line.
        if (!coupee && ligne.isEmpty())
            return;
        if constexpr (std::is_same_v<std::invoke_result_t<SurLigne &, Vue>, bool>) {
            if (!surLigne(ligne))
                return;
        } else {
            surLigne(ligne);
        }
    }
}
}  // namespace detail

// Calls `surLigne` with each line of the text by the reading rules above, as
// a view that lasts until the next call: a slice of the text, or for a line
// that holds a lone CR a copy without it. Nothing is allocated per line. A
// `surLigne` that returns a bool stops the reading by returning false.
template <typename SurLigne>
void pourChaqueLigne(QStringView texte, SurLigne &&surLigne)
{
    detail::pourChaqueLigne<QStringView, QString>(texte, QChar(u'\n'), QChar(u'\r'), surLigne);
}
// The same on the bytes of a file, before they are decoded: LF and CR are
// the same bytes in every encoding the classroom reads.
template <typename SurLigne>
void pourChaqueLigne(QByteArrayView octets, SurLigne &&surLigne)
{
    detail::pourChaqueLigne<QByteArrayView, QByteArray>(octets, '\n', '\r', surLigne);
}

// The lines of a file's bytes one by one, as views into them, for readers
// that take a lone CR into account themselves: a line ends at an LF, less one
// CR in front of it; a CR elsewhere stays in the line (pourChaqueLigne drops
// it, with a copy). Nothing is allocated.
class LignesBrutes
{
public:
    explicit LignesBrutes(QByteArrayView octets) : m_texte(octets) {}

    // The next line in `ligne`; false after the last.
    bool suivante(QByteArrayView &ligne)
    {
        if (m_pos >= m_texte.size())
            return false;
        const char *debut = m_texte.data() + m_pos;
        const void *lf = std::memchr(debut, '\n', size_t(m_texte.size() - m_pos));
        const qsizetype fin = lf ? static_cast<const char *>(lf) - m_texte.data() : m_texte.size();
        qsizetype n = fin - m_pos;
        m_pos = fin + 1;
        if (n > 0 && debut[n - 1] == '\r')
            --n;
        ligne = QByteArrayView(debut, n);
        return true;
    }

private:
    QByteArrayView m_texte;
    qsizetype m_pos = 0;
};

// Splits decoded text into lines by the reading rules above.
QStringList coupeLignes(const QString &text);

// The bytes of the file; nullopt when it cannot be opened or read, or when it
// is larger than `tailleMax`.
[[nodiscard]] std::optional<QByteArray> litOctets(const QString &path, qint64 tailleMax = kTailleMax);
// The same into `bytes`, whose room is kept: a reader of many files reads
// them all into one buffer. False when the file cannot be read; `bytes` then
// holds nothing of use.
[[nodiscard]] bool litOctets(const QString &path, QByteArray &bytes, qint64 tailleMax = kTailleMax);

// Reads every line of the file; nullopt when it cannot be read (see litOctets).
[[nodiscard]] std::optional<QStringList> litLignes(const QString &path, qint64 tailleMax = kTailleMax);

// The whole file as one text, its lines joined by "\n" (the same lines as
// litLignes gives, without a list: for big files shown as they are).
[[nodiscard]] std::optional<QString> litTexte(const QString &path, qint64 tailleMax = kTailleMax);

// A text written by a teacher (exercise, companion text, help text,
// proposals): today's editors save UTF-8. The bytes are read as UTF-8 when
// they begin with its byte-order mark (which is dropped), or when they are
// valid UTF-8 and hold at least one byte above 127; otherwise as
// Windows-1252. A Windows-1252 text whose accented letters happen to form
// valid UTF-8 sequences ("Ã©") is therefore read as UTF-8: French text never
// holds such pairs, while a UTF-8 file always does.
QString decodeEnseignant(const QByteArray &bytes);
[[nodiscard]] std::optional<QStringList> litLignesEnseignant(const QString &path, qint64 tailleMax = kTailleMax);

// The French message for a file that litOctets refused: too big, or not
// readable.
QString messageLecture(const QString &path, qint64 tailleMax = kTailleMax);

// Every read, write and creation below goes through base/sanslien.h: in a
// folder that other accounts may write, a symbolic link is never followed
// and a file with several names never written. raisonRefus() then says why.

// Replaces the file with these bytes atomically: a crash, a full disk or a
// refused write leaves the old content whole. Every write and the final
// flush are checked; on failure nothing is changed and false is returned. A
// folder that refuses new files refuses the rewrite too: writing in place
// there would leave a half-written file behind a crash.
[[nodiscard]] bool remplace(const QString &path, const QByteArray &bytes);

// The same rewrite written in pieces, for a file too big to be made whole in
// memory first: ecrit() as often as needed, then valide(). Every write is
// checked; the file is replaced only by a valide() that returns true, and is
// left as it was when the object goes without it, or after a failure.
class Remplacement
{
public:
    explicit Remplacement(const QString &path);
    ~Remplacement();
    Remplacement(const Remplacement &) = delete;
    Remplacement &operator=(const Remplacement &) = delete;

    // False once anything failed (from the opening on).
    bool bon() const { return m_bon; }
    [[nodiscard]] bool ecrit(const char *data, qint64 size);
    [[nodiscard]] bool ecrit(const QByteArray &bytes) { return ecrit(bytes.constData(), bytes.size()); }
    [[nodiscard]] bool valide();

private:
    std::unique_ptr<sanslien::Ecriture> m_fichier;
    bool m_bon = false;
};

// Creates the file anew with these lines, each ended by CR LF, by remplace().
[[nodiscard]] bool ecritLignes(const QString &path, const QStringList &lines);

// Appends the bytes to an existing file; creates nothing. False when the file
// is missing or the bytes could not be written whole; a failed append is
// taken back, so the file never ends in half a line.
[[nodiscard]] bool ajouteOctets(const QString &path, const QByteArray &bytes);
// Appends one line and CR LF to an existing file; creates nothing. False when
// the file is missing or the line could not be written whole; a failed append
// is taken back, so the file never ends in half a line.
[[nodiscard]] bool ajouteLigne(const QString &path, const QString &line);
// The same for several lines, written in one go.
[[nodiscard]] bool ajouteLignes(const QString &path, const QStringList &lines);
// The same, the file created when it is missing (its folder must exist).
[[nodiscard]] bool ajouteLignesOuCree(const QString &path, const QStringList &lines);
// Text appended without a line end.
[[nodiscard]] bool ajouteTexte(const QString &path, const QString &text);

QByteArray encodeLignes(const QStringList &lines);

// The French reason of the last refusal on this thread that came from a
// link or a file with several names, starting with a line break; empty
// otherwise. Made to follow a message that a write failed.
QString raisonRefus();

}  // namespace fichiertexte
}  // namespace quill
