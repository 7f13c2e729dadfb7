#pragma once

// The yardsticks of the loading and listing benchmarks: the least work that
// reads the same input, with no rule of the classroom applied.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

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
