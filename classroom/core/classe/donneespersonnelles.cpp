/*
 * Archives a group's results folder into one tar file, and deletes the files of a group or of a
 * pupil. ArchiveGroupe walks the group's folder in sorted order and builds the whole archive in
 * memory, with one ustar header per file made by entete. It then writes the archive in a single
 * replacement. EffaceGroupe and EffaceEleve resolve names through ResolveurNoms and delete without
 * following links. Both call ResolveurNoms::oublie after deleting.
 */
#include "classe/donneespersonnelles.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "classe/exercicesperso.h"
#include "classe/fichiers.h"
#include "classe/fichierseleve.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace quill::donneespersonnelles {
namespace {

QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// One field of a tar header: a number in octal, NUL-terminated.
void octal(char *champ, int taille, qint64 valeur)
{
    // The value is written in base 8, left-padded with zeros to all but the last byte, which is
    // NUL. For example, 0640 in an 8-byte field gives "0000640" followed by NUL.
    const QByteArray texte = QByteArray::number(valeur, 8).rightJustified(taille - 1, '0');
    std::memcpy(champ, texte.constData(), size_t(taille - 1));
    champ[taille - 1] = '\0';
}

// The 512-byte ustar header of a regular file; false when the name cannot be
// held (over 255 bytes, or no '/' where it must be cut).
bool entete(QByteArray &sortie, const QByteArray &nom, qint64 taille, qint64 date)
{
    char h[512];
    // Zeroing first leaves every unused field, and the padding of the name, as NUL bytes.
    std::memset(h, 0, sizeof h);
    QByteArray prefixe;
    QByteArray court = nom;
    // Names over 100 bytes are split at a '/'. The part before it goes into the 155-byte prefix
    // field, and the rest must fit the 100-byte name field. For example, a 130-byte name with '/'
    // at index 40 gives a 40-byte prefix and an 89-byte name. A name with no '/', or with a '/'
    // only at index 0, is refused.
    if (nom.size() > 100) {
        const qsizetype coupe = nom.lastIndexOf('/', 155);
        if (coupe <= 0 || nom.size() - coupe - 1 > 100)
            return false;
        prefixe = nom.left(coupe);
        court = nom.mid(coupe + 1);
    }
    std::memcpy(h, court.constData(), size_t(court.size()));
    // The mode is rw-r-----, and the owner and group ids are 0.
    octal(h + 100, 8, 0640);
    octal(h + 108, 8, 0);
    octal(h + 116, 8, 0);
    octal(h + 124, 12, taille);
    octal(h + 136, 12, date);
    // While the sum is taken, the checksum field counts as eight spaces, as ustar requires.
    std::memset(h + 148, ' ', 8);
    // Type '0' marks a regular file.
    h[156] = '0';
    // "ustar" with its NUL, then version "00", mark the POSIX format.
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    if (!prefixe.isEmpty())
        std::memcpy(h + 345, prefixe.constData(), size_t(prefixe.size()));
    // The sum of all 512 bytes, taken as unsigned, is written as six octal digits and a NUL. The
    // field's last byte is a space.
    unsigned somme = 0;
    for (const char c : h)
        somme += static_cast<unsigned char>(c);
    octal(h + 148, 7, somme);
    h[155] = ' ';
    sortie.append(h, sizeof h);
    return true;
}

}  // namespace

QString NomArchive(const QString &groupe, const QDate &date)
{
    return groupe + u'_' + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".tar");
}

QString ArchiveGroupe(const QString &repertoireBilans, const QString &groupe, const QString &archive)
{
    const QString dossier = ResolveurNoms::instance().resout(AvecSeparateur(repertoireBilans) + groupe,
                                                             ResolveurNoms::Genre::Dossier);
    if (dossier.isEmpty() || sanslien::lienRefuse(dossier))
        return QStringLiteral("Le dossier du groupe %1 est introuvable.").arg(groupe);
    // Entry names start with the folder's name as found on disk, which may differ from `groupe` in
    // case.
    const QString nomGroupe = QFileInfo(dossier).fileName();
    // Every file, in a fixed order; links are neither followed nor archived.
    QStringList fichiers;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        fichiers << it.next();
    // Sorting gives the same order on every file system, because the iterator's order depends on
    // the file system.
    std::sort(fichiers.begin(), fichiers.end());

    QByteArray tar;
    for (const QString &f : std::as_const(fichiers)) {
        const QString relatif = nomGroupe + u'/' + QDir(dossier).relativeFilePath(f);
        // A file refused as a link is skipped without an error.
        if (sanslien::lienRefuse(f))
            continue;
        QByteArray octets;
        // A file that cannot be read, or that is over 256 MiB, stops the whole archive.
        if (!fichiertexte::litOctets(f, octets, qint64(256) * 1024 * 1024))
            return QStringLiteral("Le fichier %1 n'a pas pu être lu : l'archive n'est pas faite.").arg(natif(f));
        const qint64 date = QFileInfo(f).lastModified().toSecsSinceEpoch();
        // Times before the epoch are stored as 0.
        if (!entete(tar, relatif.toUtf8(), octets.size(), std::max<qint64>(0, date)))
            return QStringLiteral("Le nom %1 est trop long pour l'archive : l'archive n'est pas faite.").arg(relatif);
        tar.append(octets);
        // Data is padded to a multiple of 512 bytes. For example, a 700-byte file gets 324 zero
        // bytes.
        tar.append(QByteArray((512 - octets.size() % 512) % 512, '\0'));
    }
    // Two zero blocks end the archive.
    tar.append(QByteArray(1024, '\0'));
    // Nothing is written before the archive is complete, so an earlier failure leaves no partial
    // file.
    if (!fichiertexte::remplace(archive, tar))
        return QStringLiteral("L'archive %1 n'a pas pu être enregistrée : le dossier est protégé en écriture ou le "
                              "disque est plein.")
                   .arg(natif(archive))
               + fichiertexte::raisonRefus();
    return {};
}

QString EffaceGroupe(const QString &repertoireBilans, const QString &groupe)
{
    const QString dossier = ResolveurNoms::instance().resout(AvecSeparateur(repertoireBilans) + groupe,
                                                             ResolveurNoms::Genre::Dossier);
    if (dossier.isEmpty())
        return QStringLiteral("Le dossier du groupe %1 est introuvable.").arg(groupe);
    const bool fait = sanslien::supprimeDossier(dossier);
    // This call is made in both cases, since part of the folder may be gone even when the deletion
    // failed.
    ResolveurNoms::instance().oublie();
    if (fait)
        return {};
    return QStringLiteral("Le groupe %1 n'a pas pu être effacé entièrement (%2) : un fichier est peut-être ouvert sur "
                          "un autre poste ou protégé en écriture.")
               .arg(groupe, natif(dossier))
           + fichiertexte::raisonRefus();
}

QStringList EffaceEleve(const QString &repertoireBilans, const QString &groupe, const QString &prenom,
                        const QStringList &racinesExercicesPersos)
{
    QStringList chemins;
    const QString dossier = ResolveurNoms::instance().resout(AvecSeparateur(repertoireBilans) + groupe,
                                                             ResolveurNoms::Genre::Dossier);
    // For each of the pupil's names and its lock, the name found on disk is taken. A missing file
    // gives an empty path.
    if (!dossier.isEmpty())
        for (const QString &nom : NomsFichiersEleve(prenom))
            for (const QString &f : {nom, Verrou::cheminVerrou(nom)})
                chemins << ResolveurNoms::fichierExistant(AvecSeparateur(dossier) + f);
    for (const QString &racine : racinesExercicesPersos) {
        chemins << ResolveurNoms::fichierExistant(exercicesperso::FichierExercicePerso(racine, groupe, prenom));
        // Both suffixes are tried, so proposals saved under either spelling are deleted.
        for (const QString &suffixe : {exercicesperso::kSuffixeAValider, exercicesperso::kSuffixeAvalider})
            chemins << ResolveurNoms::fichierExistant(exercicesperso::FichierAValider(racine, groupe, prenom, suffixe));
    }
    // Empty paths of missing files are dropped. Duplicates are removed, so a file found under two
    // names is deleted only once.
    chemins.removeAll(QString());
    chemins.removeDuplicates();
    QStringList erreurs;
    // Each failure adds its own message, and the loop goes on with the other files.
    for (const QString &f : std::as_const(chemins))
        if (!sanslien::supprime(f))
            erreurs << QStringLiteral("Le fichier %1 n'a pas pu être effacé.").arg(natif(f)) + fichiertexte::raisonRefus();
    ResolveurNoms::instance().oublie();
    return erreurs;
}

}  // namespace quill::donneespersonnelles
