// Turns the sample classroom's text sources (UTF-8, LF, easy to read and to
// review) into the classroom's own text files: Windows-1252, CR LF.
//
//   textes_classe <sources> <destination> [--force]
//
// Every file below <sources> is written at the same place below
// <destination>. A destination file newer than its source is left alone, so
// the results a pupil added and the settings a teacher saved survive a
// rebuild; --force writes everything again (a fresh sample classroom).
// A character that Windows-1252 cannot hold is an error: the file would
// otherwise show a "?" where the author wrote something else.

#include "base/cp1252.h"
#include "base/fichiertexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace {

void erreur(const QString &texte)
{
    std::fprintf(stderr, "textes_classe: %s\n", qUtf8Printable(texte));
}

bool convertit(const QString &source, const QString &destination)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur(QStringLiteral("lecture impossible : %1").arg(source));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(f.readAll());
    if (utf8.hasError()) {
        erreur(QStringLiteral("%1 n'est pas en UTF-8").arg(source));
        return false;
    }
    const QStringList lignes = quill::fichiertexte::coupeLignes(texte);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (quill::cp1252::decode(quill::cp1252::encode(lignes[i])) != lignes[i]) {
            erreur(QStringLiteral("%1, ligne %2 : caractère absent de Windows-1252").arg(source).arg(i + 1));
            return false;
        }
    }
    QDir().mkpath(QFileInfo(destination).absolutePath());
    if (!quill::fichiertexte::ecritLignes(destination, lignes)) {
        erreur(QStringLiteral("écriture impossible : %1").arg(destination));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        erreur(QStringLiteral("usage : textes_classe <sources> <destination> [--force]"));
        return 2;
    }
    const QDir sources(args.at(1));
    const QDir destination(args.at(2));
    const bool force = args.contains(QStringLiteral("--force"));

    bool ok = true;
    QDirIterator it(sources.absolutePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString cible = destination.absoluteFilePath(sources.relativeFilePath(source));
        const QFileInfo infoCible(cible);
        if (!force && infoCible.exists() && infoCible.lastModified() >= QFileInfo(source).lastModified())
            continue;
        ok = convertit(source, cible) && ok;
    }
    return ok ? 0 : 1;
}
