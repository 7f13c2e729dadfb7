/*
 * Builds and checks the names of new sound files, and finds the exercise folder they go to.
 * ConstruitNomSon encodes each answer kept by SepareReponses, joins them with "£", adds ".wav" and
 * an optional "##<cle>#" prefix. It then refuses the name unless it fits in 255 UTF-8 bytes and
 * ReponsesAcceptees reads it back as the same list. DerniereCleOrdre and CleOrdre give the keys of
 * ordered sounds. DossiersExercices lists the folders to choose from, ResoutDossier turns a choice
 * or a typed path into a full path that keeps the case found on disk, and CreeDossier makes that
 * path when it is new.
 */
#include "exercices/creationsons.h"

#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "classe/nomsfichiers.h"
#include "exercices/exercicequillhear.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace quill::creationsons {
namespace {

const QString kExtension = QStringLiteral(".wav");
// Most file systems take 255 bytes for a name.
constexpr int kOctetsMax = 255;

// True for any C0 control character or DEL (code points below 32, or 127), so a tab counts.
bool aUnControle(const QString &t)
{
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

}  // namespace

// "a| |b" gives "a" and "b"; a line of blanks gives an empty list, which ConstruitNomSon then
// refuses.
QStringList SepareReponses(const QString &ligne)
{
    QStringList r;
    for (const QString &piece : ligne.split(u'|')) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

NomSon ConstruitNomSon(const QStringList &reponses, const QString &cle)
{
    NomSon r;
    if (reponses.isEmpty()) {
        r.erreur = QStringLiteral("Il faut taper la réponse attendue.");
        return r;
    }
    QStringList pieces;
    for (const QString &reponse : reponses) {
        // Each raw answer is checked before it is encoded, and the first one holding a control
        // character stops the whole build.
        if (aUnControle(reponse)) {
            r.erreur = QStringLiteral("La réponse « %1 » contient un caractère invisible qui ne peut pas "
                                      "figurer dans un nom de fichier.")
                           .arg(reponse);
            return r;
        }
        pieces << EncodeNomFichier(reponse, DecodageNoms::AvecApostrophe);
    }
    // Only an unkeyed first answer is refused: with no key, a leading "##" would make
    // ChargeDossierSons take the folder as ordered and strip part of the answer as a prefix. With
    // a key, the "##<cle>#" in front is the part that gets stripped.
    if (cle.isEmpty() && reponses.first().startsWith(QStringLiteral("##"))) {
        r.erreur = QStringLiteral("Une réponse ne peut pas commencer par « ## » : ce signe marque l'ordre des sons "
                                  "d'un dossier.");
        return r;
    }
    QString nom = pieces.join(QStringLiteral("£")) + kExtension;
    if (!cle.isEmpty())
        nom.prepend(QStringLiteral("##") + cle + u'#');
    // The limit counts the UTF-8 bytes of the whole name, prefix and ".wav" included: 251 bytes of
    // encoded answers still pass, 252 do not.
    if (nom.toUtf8().size() > kOctetsMax) {
        r.erreur = QStringLiteral("La réponse « %1 » est trop longue pour un nom de fichier.")
                       .arg(reponses.join(QStringLiteral(" | ")));
        return r;
    }
    // The name must read back as the answers typed: a text such as "#ast#"
    // in an answer would come back as "*".
    if (ReponsesAcceptees(nom, cle.isEmpty()) != reponses) {
        r.erreur = QStringLiteral("La réponse « %1 » contient un code réservé aux noms de fichiers (# suivi de "
                                  "trois lettres et de #) : elle ne serait pas relue telle quelle.")
                       .arg(reponses.join(QStringLiteral(" | ")));
        return r;
    }
    r.nom = nom;
    return r;
}

// CleOrdre(3) gives "03"; a number longer than `chiffres` is left whole, so CleOrdre(123) gives
// "123".
QString CleOrdre(int n, int chiffres) { return QString::number(n).rightJustified(chiffres, u'0'); }

int DerniereCleOrdre(const QString &dossier)
{
    // Only one to six digits closed by "#" count; a longer key, or one with no closing "#", is
    // skipped, and so is any file that is not a sound.
    static const QRegularExpression cle(QStringLiteral("^##(\\d{1,6})#"));
    int derniere = 0;
    for (const QString &nom : ResolveurNoms::instance().liste(dossier, QStringLiteral("##*"), ResolveurNoms::Genre::Fichier)) {
        if (!EstFichierSon(nom))
            continue;
        const QRegularExpressionMatch m = cle.match(nom);
        if (m.hasMatch())
            derniere = std::max(derniere, m.captured(1).toInt());
    }
    return derniere;
}

QStringList DossiersExercices(const QString &racine)
{
    QStringList r;
    const QDir base(racine);
    QDirIterator it(racine, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relatif = base.relativeFilePath(it.filePath());
        // Hidden folders and everything below them are left out: a first part that starts with
        // ".", or any later part after "/.".
        if (relatif.startsWith(u'.') || relatif.contains(QStringLiteral("/.")))
            continue;
        r << relatif;
    }
    // Folder by folder, as the start window walks them.
    std::sort(r.begin(), r.end(), [](const QString &a, const QString &b) {
        const QStringList pa = a.split(u'/'), pb = b.split(u'/');
        for (qsizetype i = 0; i < std::min(pa.size(), pb.size()); ++i)
            if (pa[i] != pb[i])
                return ResolveurNoms::avant(pa[i], pb[i]);
        // When all the shared parts are equal, the parent comes before its subfolders.
        return pa.size() < pb.size();
    });
    return r;
}

Dossier ResoutDossier(const QString &racine, const QString &saisie)
{
    Dossier r;
    const QString texte = saisie.trimmed();
    if (texte.isEmpty()) {
        r.erreur = QStringLiteral("Il faut choisir le dossier de l'exercice, ou taper le nom d'un nouveau dossier.");
        return r;
    }
    // A folder below the root, never outside it: no absolute path, no "..",
    // no character that a folder name cannot hold.
    static const QRegularExpression interdits(QStringLiteral("[\\\\:*?\"<>|]"));
    const QStringList parties = texte.split(u'/');
    for (const QString &p : parties) {
        const QString t = p.trimmed();
        // Each part is checked trimmed, so the empty parts made by "a//b" or by a leading or
        // trailing "/" are refused, and an absolute path such as "/x" fails too.
        if (t.isEmpty() || t == u'.' || t == QStringLiteral("..") || t.startsWith(u'.') || aUnControle(t)
            || interdits.match(t).hasMatch() || t.toUtf8().size() > kOctetsMax) {
            r.erreur = QStringLiteral("« %1 » ne peut pas être le nom d'un dossier d'exercice : un nom de dossier ne "
                                      "peut pas commencer par un point ni contenir les signes \\ : * ? \" < > |.")
                           .arg(texte);
            return r;
        }
    }
    QString chemin = racine.endsWith(u'/') ? racine : racine + u'/';
    for (const QString &p : parties) {
        // Once one part is missing, every later part is new as well and is not looked up. With
        // root "/r" and typed "Maths/Neuf", an existing "maths" gives "/r/maths/Neuf/" with
        // `nouveau` set.
        const QString existant = r.nouveau ? QString()
                                           : ResolveurNoms::instance().trouve(chemin, p.trimmed(), ResolveurNoms::Genre::Dossier);
        if (existant.isEmpty()) {
            r.nouveau = true;
            chemin += p.trimmed() + u'/';
        } else {
            chemin = existant.endsWith(u'/') ? existant : existant + u'/';
        }
    }
    r.chemin = chemin;
    return r;
}

bool CreeDossier(const Dossier &dossier)
{
    // A folder that failed to resolve, or an empty path, makes nothing and gives false.
    if (!dossier.erreur.isEmpty() || dossier.chemin.isEmpty())
        return false;
    return sanslien::creeDossiers(dossier.chemin);
}

QString SonExistant(const QString &dossier, const QString &nom)
{
    return ResolveurNoms::instance().trouve(dossier, nom, ResolveurNoms::Genre::Fichier);
}

}  // namespace quill::creationsons
