#include "base/fichiertexte.h"

#include "base/cp1252.h"
#include "base/sanslien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quill {
namespace fichiertexte {
namespace {

// No byte above 0x7F; eight bytes at a time.
bool estAscii(QByteArrayView octets)
{
    const char *p = octets.data();
    const qsizetype n = octets.size();
    quint64 ou = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 mot;
        std::memcpy(&mot, p + i, sizeof mot);
        ou |= mot;
    }
    for (; i < n; ++i)
        ou |= quint64(uchar(p[i]));
    return (ou & 0x8080'8080'8080'8080ull) == 0;
}

}  // namespace

QStringList coupeLignes(const QString &text)
{
    QStringList lines;
    lines.reserve(QStringView(text).count(u'\n') + 1);
    pourChaqueLigne(QStringView(text), [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

bool litOctets(const QString &path, QByteArray &bytes, qint64 tailleMax)
{
    QFile f;
#ifdef Q_OS_UNIX
    const int fd = sanslien::ouvreEnLecture(path);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
#else
    f.setFileName(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
#endif
    const qint64 taille = f.size();
    if (taille > tailleMax)
        return false;
    // Room for the size announced and one byte more, so that the end of the
    // file is seen without a copy. The size may change under us (a file
    // still growing): the room grows, never beyond one byte over the cap.
    bytes.resize(qsizetype(taille + 1));
    qint64 lus = 0;
    for (;;) {
        if (lus == bytes.size()) {
            if (lus > tailleMax)
                return false;
            bytes.resize(qsizetype(std::min(tailleMax + 1, 2 * lus)));
        }
        const qint64 n = f.read(bytes.data() + lus, bytes.size() - lus);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        lus += n;
    }
    if (lus > tailleMax)
        return false;
    bytes.truncate(qsizetype(lus));
    return true;
}

std::optional<QByteArray> litOctets(const QString &path, qint64 tailleMax)
{
    QByteArray bytes;
    if (!litOctets(path, bytes, tailleMax))
        return std::nullopt;
    return bytes;
}

std::optional<QStringList> litLignes(const QString &path, qint64 tailleMax)
{
    const std::optional<QByteArray> bytes = litOctets(path, tailleMax);
    if (!bytes)
        return std::nullopt;
    return coupeLignes(cp1252::decode(*bytes));
}

std::optional<QString> litTexte(const QString &path, qint64 tailleMax)
{
    const std::optional<QByteArray> bytes = litOctets(path, tailleMax);
    if (!bytes)
        return std::nullopt;
    QString text = cp1252::decode(*bytes);
    // CR LF and LF end a line, a lone CR is dropped: every CR goes, in one
    // pass over the text. The last line break ends the last line.
    QChar *d = text.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (d[i] != u'\r')
            d[kept++] = d[i];
    text.truncate(kept);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString decodeEnseignant(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.constData() + bom.size(), bytes.size() - bom.size());
    // Plain ASCII reads the same in both: the library's Latin-1 converter
    // does it at once.
    if (estAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(bytes);
}

std::optional<QStringList> litLignesEnseignant(const QString &path, qint64 tailleMax)
{
    const std::optional<QByteArray> bytes = litOctets(path, tailleMax);
    if (!bytes)
        return std::nullopt;
    return coupeLignes(decodeEnseignant(*bytes));
}

QString messageLecture(const QString &path, qint64 tailleMax)
{
    const QString nom = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.exists() && info.size() > tailleMax)
        return QStringLiteral("Le fichier %1 est trop gros pour être lu (plus de %2 Mo) : "
                              "ce n'est sans doute pas un fichier de la classe.")
            .arg(nom)
            .arg(tailleMax / (1024 * 1024));
    return QStringLiteral("Impossible de lire le fichier %1.").arg(nom);
}

QByteArray encodeLignes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

QString raisonRefus()
{
    const QString raison = sanslien::raison();
    return raison.isEmpty() ? raison : u'\n' + raison;
}

// Written under a temporary name beside the file, then renamed over it (a
// QSaveFile would follow a link to its target). No direct-write fallback:
// where the folder refuses the temporary file, the file is left as it is and
// the caller reports it.
Remplacement::Remplacement(const QString &path)
    : m_fichier(std::make_unique<sanslien::Ecriture>(path, sanslien::Ecriture::Mode::Remplace))
{
    m_bon = m_fichier->bon();
}

Remplacement::~Remplacement() = default;

bool Remplacement::ecrit(const char *data, qint64 size)
{
    m_bon = m_bon && m_fichier->ecrit(data, size);
    return m_bon;
}

bool Remplacement::valide()
{
    m_bon = m_bon && m_fichier->valide();
    return m_bon;
}

bool remplace(const QString &path, const QByteArray &bytes)
{
    Remplacement r(path);
    return r.ecrit(bytes) && r.valide();
}

bool ecritLignes(const QString &path, const QStringList &lines) { return remplace(path, encodeLignes(lines)); }

bool ajouteOctets(const QString &path, const QByteArray &bytes) { return sanslien::ajoute(path, bytes); }

namespace {

// A missing file is made empty first and appended to.
bool ajouteOctetsOuCree(const QString &path, const QByteArray &bytes)
{
    if (sanslien::ajoute(path, bytes))
        return true;
    if (QFileInfo::exists(path) || !sanslien::creeVide(path))
        return false;
    return sanslien::ajoute(path, bytes);
}

}  // namespace

bool ajouteLigne(const QString &path, const QString &line) { return ajouteLignes(path, {line}); }

bool ajouteLignes(const QString &path, const QStringList &lines) { return ajouteOctets(path, encodeLignes(lines)); }

bool ajouteLignesOuCree(const QString &path, const QStringList &lines)
{
    return ajouteOctetsOuCree(path, encodeLignes(lines));
}

bool ajouteTexte(const QString &path, const QString &text) { return ajouteOctets(path, cp1252::encode(text)); }

}  // namespace fichiertexte
}  // namespace quill
