/*
 * Carries out the Fichiers operations on the real disk with Qt and std::filesystem. Deletions
 * first clear the owner's write protection through rendModifiable. supprimeRepertoire removes a
 * link named as the folder by itself, and otherwise hands the tree to videEtSupprime, which
 * recurses without following links and keeps a file system root, as estRacine tells. cheminResolu
 * builds the absolute, link-resolved form that callers compare paths by.
 */
#include "updater/core/fichiersdisque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace qllmaj {

namespace {
// Takes away the read-only protection, as clearing a file's attributes does.
// A link is left as it is: its target is not ours to change.
void rendModifiable(const QFileInfo &entree)
{
    if (entree.isSymLink())
        return;
    QFile::setPermissions(entree.absoluteFilePath(),
                          entree.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Empties dossier depth first and, unless garderDossier, removes it. Every entry is tried even
// after a failure, and the result is true only when all removals succeeded. The recursive call
// sits before && ok so it still runs once ok is false.
bool videEtSupprime(const QString &dossier, bool garderDossier)
{
    QDir d(dossier);
    bool ok = true;
    const QFileInfoList entrees = d.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entree : entrees) {
        // A link to a folder is removed like a file, so the tree it points to is never entered.
        if (entree.isDir() && !entree.isSymLink()) {
            ok = videEtSupprime(entree.absoluteFilePath(), false) && ok;
        } else {
            rendModifiable(entree);
            ok = QFile::remove(entree.absoluteFilePath()) && ok;
        }
    }
    if (garderDossier)
        return ok;
    rendModifiable(QFileInfo(dossier));
    return QDir().rmdir(dossier) && ok;
}
}  // namespace

bool FichiersDisque::existeFichier(const QString &chemin) const
{
    const QFileInfo info(chemin);
    return !chemin.isEmpty() && info.exists() && !info.isDir();
}

bool FichiersDisque::existeDossier(const QString &chemin) const
{
    return !chemin.isEmpty() && QFileInfo(chemin).isDir();
}

std::optional<QByteArray> FichiersDisque::lit(const QString &chemin) const
{
    QFile fichier(chemin);
    if (chemin.isEmpty() || !fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fichier.readAll();
}

bool FichiersDisque::creeDossier(const QString &chemin)
{
    return !chemin.isEmpty() && QDir().mkdir(chemin);
}

bool FichiersDisque::supprimeDossierVide(const QString &chemin)
{
    return !chemin.isEmpty() && QDir().rmdir(chemin);
}

bool FichiersDisque::supprimeFichier(const QString &chemin)
{
    const QFileInfo info(chemin);
    rendModifiable(info);
    return QFile::remove(chemin);
}

bool FichiersDisque::supprimeRepertoire(const QString &dossier)
{
    if (dossier.isEmpty())
        return false;
    // "lien/" names the link's target: the link is looked at without its
    // trailing separators, and only the link goes.
    QString nom = dossier;
    // Stops at one character, so "/" stays "/"; for example "C:/lien//" becomes "C:/lien" and is
    // then tested as a link.
    while (nom.size() > 1 && (nom.endsWith(u'/') || nom.endsWith(u'\\')))
        nom.chop(1);
    if (QFileInfo(nom).isSymLink())
        return QFile::remove(nom);
    return videEtSupprime(dossier, estRacine(dossier));
}

bool FichiersDisque::rendExecutable(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return false;
    QFileDevice::Permissions droits = info.permissions();
    droits |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    // Execution goes only to those who may read: a 0640 file becomes 0750, a 0644 file becomes
    // 0755.
    if (droits & QFileDevice::ReadGroup)
        droits |= QFileDevice::ExeGroup;
    if (droits & QFileDevice::ReadOther)
        droits |= QFileDevice::ExeOther;
    // A file that already has these rights succeeds without calling setPermissions.
    return droits == info.permissions() || QFile::setPermissions(chemin, droits);
}

QString FichiersDisque::cheminResolu(const QString &chemin) const
{
    namespace fs = std::filesystem;
    std::error_code erreur;
    const fs::path brut(QFile::encodeName(chemin).toStdString());
    const fs::path absolu = fs::absolute(brut, erreur);
    // When std::filesystem cannot make the path absolute, Qt's absolute and cleaned path is used
    // instead, without resolving links.
    if (erreur)
        return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    // weakly_canonical resolves the links of the longest existing prefix and normalizes the rest;
    // if it fails, the absolute path is only normalized lexically.
    const fs::path resolu = fs::weakly_canonical(absolu, erreur);
    const QString texte = QFile::decodeName(QByteArray::fromStdString(
        (erreur ? absolu.lexically_normal() : resolu).string()));
    return QDir::cleanPath(texte);
}

bool FichiersDisque::estRacine(const QString &chemin)
{
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:[/\\\\]?$"));
    const QString propre = QDir::cleanPath(chemin);
    return propre == QLatin1String("/") || lecteur.match(propre).hasMatch();
}

}  // namespace qllmaj
