#pragma once

// The yardsticks of the loading and listing benchmarks: the least work that
// reads the same input, with no rule of the classroom applied.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace quill::bench {

// The file read whole and cut at each LF.
inline qsizetype lignesBrutes(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split('\n').size();
}

// The file read line by line as a plain program does, through QFile's
// buffer into one line buffer: nothing made for a line either.
inline qsizetype lignesParLigne(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    char ligne[4096];
    qsizetype lignes = 0;
    while (f.readLine(ligne, sizeof ligne) > 0)
        ++lignes;
    return lignes;
}

// The least that reading a file's lines takes: the file read whole into one
// buffer, each LF found, and nothing made for a line (lignesBrutes above
// makes a byte array of each).
inline qsizetype lignesLues(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    QByteArray octets(qsizetype(f.size()), Qt::Uninitialized);
    const qint64 lus = f.read(octets.data(), octets.size());
    if (lus < 0)
        return 0;
    const char *d = octets.constData();
    const char *const fin = d + lus;
    qsizetype lignes = 1;
    while (const void *lf = std::memchr(d, '\n', size_t(fin - d))) {
        d = static_cast<const char *>(lf) + 1;
        ++lignes;
    }
    return lignes;
}

// The entries of a folder, read once by the system's listing call, names
// left undecoded; `surChaque` sees each entry's name and whether it is a
// folder.
template <typename SurChaque>
qsizetype dossierBrut(const QString &dossier, SurChaque surChaque)
{
    qsizetype n = 0;
#ifdef Q_OS_UNIX
    DIR *d = ::opendir(QFile::encodeName(dossier).constData());
    if (!d)
        return 0;
    while (const dirent *e = ::readdir(d)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        surChaque(e->d_name, e->d_type == DT_DIR);
        ++n;
    }
    ::closedir(d);
#else
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        surChaque(QFile::encodeName(it.fileName()).constData(), it.fileInfo().isDir());
        ++n;
    }
#endif
    return n;
}

inline qsizetype dossierBrut(const QString &dossier)
{
    return dossierBrut(dossier, [](const char *, bool) {});
}

// A folder and each of its sub-folders, read raw.
inline qsizetype arbreBrut(const QString &dossier)
{
    QList<QByteArray> sousDossiers;
    qsizetype n = dossierBrut(dossier, [&](const char *nom, bool estDossier) {
        if (estDossier)
            sousDossiers.append(QByteArray(nom));
    });
    for (const QByteArray &s : sousDossiers)
        n += dossierBrut(dossier + u'/' + QFile::decodeName(s));
    return n;
}

}  // namespace quill::bench
