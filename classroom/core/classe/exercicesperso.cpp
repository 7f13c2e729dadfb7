/*
 * Implements the personal exercises and the proposals waiting for the teacher. Every path goes
 * through the shared ResolveurNoms, so an existing folder or file is found whatever its case and a
 * new one gets the name as built. Readers go through litSiExiste, where a missing file is an empty
 * list and an unreadable one is nullopt. Each writer creates the group folder, takes the pupil's
 * Verrou, reads the file again and only then writes. ValidePropositions nests the personal lock
 * inside the proposals lock, and the housekeeping passes walk ExercicesPersos, leaving links and
 * locked files alone.
 */
#include "classe/exercicesperso.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "base/texte.h"
#include "classe/eleves.h"
#include "classe/fichiers.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <iterator>

namespace quill::exercicesperso {
namespace {

using Genre = ResolveurNoms::Genre;

// One resolver serves every lookup, existence test and listing here, so they all resolve names the
// same way.
ResolveurNoms &resolveur() { return ResolveurNoms::instance(); }

QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

// The path is shown with native separators, followed by whatever fichiertexte::raisonRefus adds.
QString kNonEnregistre(const QString &fichier)
{
    return QStringLiteral("Le fichier %1 n'a pas pu être enregistré : le dossier est protégé en écriture, "
                          "le disque est plein ou un autre poste l'utilise.")
               .arg(natif(fichier))
           + fichiertexte::raisonRefus();
}

QString kIllisible(const QString &fichier)
{
    return QStringLiteral("Le fichier %1 n'a pas pu être lu : rien n'a été changé.").arg(natif(fichier));
}

// The existing group folder below `racine` whatever its case, else the path
// as built; with a trailing separator.
QString dossierGroupe(const QString &racine, const QString &groupe)
{
    // For example, with racine ".../[Tous les items à valider]/" and groupe "CM1" where only "cm1"
    // exists, the existing "cm1" folder is returned. `racine` must already end with a separator,
    // because the two parts are simply joined.
    const QString reel = resolveur().resout(racine + groupe, Genre::Dossier);
    return AvecSeparateur(reel.isEmpty() ? racine + groupe : reel);
}

// The pupil's locks, one name per pupil whatever the case written.
QString cheminVerrouPropositions(const QString &racine, const QString &groupe, const QString &eleve)
{
    // The lock's name is the pupil's name in capitals in the group folder itself, so "lea" and
    // "Lea" share one lock. The folder must exist before Verrou is taken.
    return dossierGroupe(DossierAValider(racine), groupe) + texte::majuscules(eleve) + QStringLiteral("_AVALIDER.txt");
}

QString cheminVerrouPerso(const QString &racine, const QString &groupe, const QString &eleve)
{
    return dossierGroupe(DossierExercicesPersos(racine), groupe) + texte::majuscules(eleve) + QStringLiteral(".txt");
}

QString kVerrouNonPris(const QString &eleve)
{
    return QStringLiteral("Les items de %1 n'ont pas pu être enregistrés : un autre poste les enregistre en ce "
                          "moment, ou le dossier est protégé en écriture ou plein. Réessayez dans un instant.")
        .arg(eleve);
}

// Keeps the order of the remaining lines; only lines of length zero are dropped.
QStringList nonVides(const QStringList &lignes)
{
    QStringList r;
    r.reserve(lignes.size());
    for (const QString &l : lignes)
        if (!l.isEmpty())
            r << l;
    return r;
}

// `a` less one occurrence of each line of `b`.
QStringList moins(const QStringList &a, const QStringList &b)
{
    // A count per line, so that b = [x] removes only the first x: for a = [x, y, x] the result is
    // [y, x], in a's order.
    QHash<QString, int> aRetirer;
    for (const QString &l : b)
        ++aRetirer[l];
    QStringList r;
    for (const QString &l : a) {
        auto it = aRetirer.find(l);
        if (it != aRetirer.end() && *it > 0) {
            --*it;
            continue;
        }
        r << l;
    }
    return r;
}

// The lines of an existing file (teacher's decoding), an empty list when it
// does not exist, nullopt when it cannot be read.
std::optional<QStringList> litSiExiste(const QString &fichier)
{
    // A missing file reads as an empty list, not nullopt, so callers treat "no file yet" as "no
    // lines".
    if (!resolveur().existe(fichier, Genre::Fichier))
        return QStringList{};
    return fichiertexte::litLignesEnseignant(fichier);
}

bool creeDossier(const QString &dossier) { return sanslien::creeDossiers(dossier); }

// Under the personal exercise's lock: the file's lines with `items` added,
// rewritten whole.
QString ajouteSousVerrou(const QString &racine, const QString &groupe, const QString &eleve,
                         const QStringList &items)
{
    // The caller must already hold the personal exercise's lock (cheminVerrouPerso). Only the
    // items' empty lines are dropped; empty lines already in the file are written back.
    const QString dossier = dossierGroupe(DossierExercicesPersos(racine), groupe);
    if (!creeDossier(dossier))
        return kNonEnregistre(dossier + eleve + QStringLiteral(".txt"));
    const QString fichier = ResolveurNoms::fichierExistantOu(dossier, eleve + QStringLiteral(".txt"));
    const std::optional<QStringList> lignes = LitExercicePerso(fichier);
    // An unreadable file is never rewritten, so its unread content cannot be replaced by the items
    // alone.
    if (!lignes)
        return kIllisible(fichier);
    if (!fichiertexte::ecritLignes(fichier, *lignes + nonVides(items)))
        return kNonEnregistre(fichier);
    return {};
}

QString controle(const QString &nom)
{
    // Emptiness is tested before ControleNomFichier, so an empty name gets its own reason.
    if (nom.isEmpty())
        return QStringLiteral("le nom est vide");
    if (nom == u"." || nom == u"..")
        return QStringLiteral("« . » et « .. » ne sont pas des noms");
    // Any second character ':' is refused, as in "C:" or "C:x".
    if (nom.size() >= 2 && nom.at(1) == u':')
        return QStringLiteral("un nom ne peut pas désigner un lecteur");
    if (!eleves::ControleNomFichier(nom).isEmpty())
        return QStringLiteral("un nom ne peut contenir ni séparateur (\\ /), ni aucun de ces caractères : "
                              ": * ? \" < > |, ni caractère invisible");
    // Comes after the character checks: a name that rogne leaves empty, spaces only for instance,
    // is refused as empty.
    if (texte::rogne(nom).isEmpty())
        return QStringLiteral("le nom est vide");
    return {};
}

}  // namespace

QString DossierExercicesPersos(const QString &repertoireExercices)
{
    return AvecSeparateur(repertoireExercices) + kExercicesPersonnels + u'/';
}

QString DossierAValider(const QString &repertoireExercices)
{
    return AvecSeparateur(repertoireExercices) + kItemsAValider + u'/';
}

QString FichierExercicePerso(const QString &repertoireExercices, const QString &groupe, const QString &eleve)
{
    // The existing file whatever the case of its path, else the path as joined; the group and
    // pupil names are not checked here.
    const QString chemin = DossierExercicesPersos(repertoireExercices) + groupe + u'/' + eleve + QStringLiteral(".txt");
    const QString reel = resolveur().resout(chemin, Genre::Fichier);
    return reel.isEmpty() ? chemin : reel;
}

QString FichierAValider(const QString &repertoireExercices, const QString &groupe, const QString &eleve,
                        const QString &suffixe)
{
    const QString dossier = DossierAValider(repertoireExercices) + groupe + u'/';
    // The lookup always uses kSuffixeAValider, and a case-blind match also finds a "_Avalider.txt"
    // file. `suffixe` only names a file that does not exist yet.
    const QString reel = resolveur().resout(dossier + eleve + kSuffixeAValider, Genre::Fichier);
    return reel.isEmpty() ? dossier + eleve + suffixe : reel;
}

QString ControleGroupe(const QString &groupe)
{
    QString raison = controle(groupe);
    // The dot test runs only when the general checks passed, so "." and ".." get the general
    // reason.
    if (raison.isEmpty() && groupe.contains(u'.'))
        raison = QStringLiteral("un nom de groupe ne contient pas de point");
    return raison;
}

QString ControleEleve(const QString &eleve) { return controle(eleve); }

bool ExisteItemsAValider(const QString &repertoireExercices)
{
    const QString racine = resolveur().resout(DossierAValider(repertoireExercices), Genre::Dossier);
    if (racine.isEmpty())
        return false;
    // Stops at the first group folder holding a matching file; dotted folders are skipped as in
    // ListeGroupes.
    for (const QString &groupe : resolveur().liste(racine, QStringLiteral("*"), Genre::Dossier))
        if (!groupe.contains(u'.')
            && !resolveur().liste(racine + u'/' + groupe, QStringLiteral("*AValider.txt"), Genre::Fichier).isEmpty())
            return true;
    return false;
}

QStringList GroupesAValider(const QString &repertoireExercices)
{
    QStringList groupes;
    const QString persos = resolveur().resout(DossierExercicesPersos(repertoireExercices), Genre::Dossier);
    const QString aValider = resolveur().resout(DossierAValider(repertoireExercices), Genre::Dossier);
    // A group is listed only when it has a personal exercises folder and a proposals folder;
    // trouve matches the second whatever its case.
    if (persos.isEmpty() || aValider.isEmpty())
        return groupes;
    for (const QString &groupe : resolveur().liste(persos, QStringLiteral("*"), Genre::Dossier)) {
        if (groupe.contains(u'.'))
            continue;
        const QString dossier = resolveur().trouve(aValider, groupe, Genre::Dossier);
        if (!dossier.isEmpty() && !resolveur().liste(dossier, QStringLiteral("*AValider.txt"), Genre::Fichier).isEmpty())
            groupes << groupe;
    }
    return groupes;
}

bool EstPropositions(const QString &nom)
{
    // The name's end with a to z in capitals, compared in place: the start
    // window asks it of every exercise of a folder.
    static constexpr char16_t kFin[] = u"_AVALIDER.TXT";
    // n is 13, the length of "_AVALIDER.TXT" without its terminator.
    constexpr qsizetype n = std::size(kFin) - 1;
    if (nom.size() < n)
        return false;
    const QChar *fin = nom.constData() + nom.size() - n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = fin[i].unicode();
        // Only a to z are raised to capitals; any other character must match exactly. So
        // "x_avalider.txt" matches, but a name shorter than 13 characters never does.
        if ((c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) != kFin[i])
            return false;
    }
    return true;
}

QStringList ElevesAValider(const QString &repertoireExercices, const QString &groupe)
{
    QStringList eleves;
    const QString dossier = resolveur().resout(DossierAValider(repertoireExercices) + groupe, Genre::Dossier);
    if (dossier.isEmpty())
        return eleves;
    for (const QString &nom : resolveur().liste(dossier, QStringLiteral("*_AValider.txt"), Genre::Fichier)) {
        QString eleve = nom;
        // The suffix is removed without regard to case, so "Lea_Avalider.txt" gives "Lea".
        eleve.remove(kSuffixeAValider, Qt::CaseInsensitive);
        eleves << eleve;
    }
    return eleves;
}

QList<ExercicePerso> ExercicesPersos(const QString &repertoireExercices, QStringList *liens)
{
    QList<ExercicePerso> fichiers;
    const QString racine = resolveur().resout(DossierExercicesPersos(repertoireExercices), Genre::Dossier);
    if (racine.isEmpty())
        return fichiers;
    // A pupil may write here: a link in place of a group or of a pupil's file
    // would lead the sort and the clean-up into another folder.
    const auto lien = [liens](const QString &chemin) {
        if (!sanslien::lienRefuse(chemin))
            return false;
        if (liens)
            *liens << chemin;
        return true;
    };
    for (const QString &groupe : resolveur().liste(racine, QStringLiteral("*"), Genre::Dossier)) {
        // A dotted or linked group folder is skipped whole, none of its files included.
        if (groupe.contains(u'.') || lien(racine + u'/' + groupe))
            continue;
        const QString dossier = racine + u'/' + groupe + u'/';
        for (const QString &nom : resolveur().liste(dossier, QStringLiteral("*.txt"), Genre::Fichier))
            if (!lien(dossier + nom))
                fichiers.append({groupe, nom.chopped(4), dossier + nom});
    }
    return fichiers;
}

std::optional<QStringList> LitExercicePerso(const QString &fichier) { return litSiExiste(fichier); }

std::optional<QStringList> LitPropositions(const QString &repertoireExercices, const QString &groupe,
                                           const QString &eleve)
{
    return litSiExiste(FichierAValider(repertoireExercices, groupe, eleve));
}

// ---- Merging ----

QStringList FusionnePropositions(const QStringList &actuelles, const QStringList &base, const QStringList &editees)
{
    // Example: shown [a, b], edited [a, c], file now [a, b, d]. The lines taken out are moins([a,
    // b], [a, c]) = [b]; the file less them is [a, d]; the added lines are [c]; the result is [a,
    // d, c]. When the file still equals what was shown, the edit is taken whole, in its own order.
    const QStringList fichier = nonVides(actuelles);
    const QStringList montrees = nonVides(base);
    const QStringList nouvelles = nonVides(editees);
    if (fichier == montrees)
        return nouvelles;
    return moins(fichier, moins(montrees, nouvelles)) + moins(nouvelles, montrees);
}

QStringList PropositionsRestantes(const QStringList &actuelles, const QStringList &base)
{
    // Example: file [a, b, d], shown [a, b]: [d] remains. A line shown twice but present once is
    // removed once.
    return moins(nonVides(actuelles), nonVides(base));
}

QStringList Dedoublonne(const QStringList &lignes)
{
    // French order without regard to case; equal lines then by exact case,
    // then code by code, so that exact repeats always end up side by side.
    QCollator sansCasse(QLocale(QLocale::French, QLocale::France));
    sansCasse.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator avecCasse(QLocale(QLocale::French, QLocale::France));
    avecCasse.setCaseSensitivity(Qt::CaseSensitive);
    QStringList triees = lignes;
    std::sort(triees.begin(), triees.end(), [&](const QString &a, const QString &b) {
        // Each tie-break makes the order total, so strings equal code by code are the only ones
        // the sort can leave unordered, and they end up next to each other.
        if (const int c = sansCasse.compare(a, b))
            return c < 0;
        if (const int c = avecCasse.compare(a, b))
            return c < 0;
        return a < b;
    });
    QStringList r;
    r.reserve(triees.size());
    QString derniere;  // the last distinct line; an empty line is never kept
    // Only the last kept line is compared, which is enough because exact repeats are neighbours
    // after the sort.
    for (const QString &l : std::as_const(triees)) {
        if (l == derniere)
            continue;
        r << l;
        derniere = l;
    }
    return r;
}

// ---- Writing ----

QString EnregistrePropositions(const QString &repertoireExercices, const QString &groupe, const QString &eleve,
                               const QStringList &base, const QStringList &editees, const QString &suffixe)
{
    // The folder first: the lock lies in it.
    const QString dossier = dossierGroupe(DossierAValider(repertoireExercices), groupe);
    if (!creeDossier(dossier))
        return kNonEnregistre(dossier + eleve + suffixe);
    // The lock comes before the read, so the lines merged are those no other post can change until
    // the write.
    const Verrou verrou(cheminVerrouPropositions(repertoireExercices, groupe, eleve));
    if (!verrou.pris())
        return kVerrouNonPris(eleve);
    const QString fichier = FichierAValider(repertoireExercices, groupe, eleve, suffixe);
    const std::optional<QStringList> actuelles = litSiExiste(fichier);
    if (!actuelles)
        return kIllisible(fichier);
    const QStringList lignes = FusionnePropositions(*actuelles, base, editees);
    // When nothing changed and the file exists, nothing is written. A missing file is still
    // written, even with no lines, so the pupil's file appears with `suffixe`.
    if (lignes == *actuelles && resolveur().existe(fichier, Genre::Fichier))
        return {};  // nothing changed: the file stays as it is
    if (!fichiertexte::ecritLignes(fichier, lignes))
        return kNonEnregistre(fichier);
    return {};
}

QString ValidePropositions(const QString &repertoireExercices, const QString &groupe, const QString &eleve,
                           const QStringList &base, const QStringList &items)
{
    // The folders first: the locks lie in them.
    for (const QString &dossier : {dossierGroupe(DossierAValider(repertoireExercices), groupe),
                                   dossierGroupe(DossierExercicesPersos(repertoireExercices), groupe)})
        if (!creeDossier(dossier))
            return kNonEnregistre(dossier + eleve + QStringLiteral(".txt"));
    // The proposals lock is taken first and held until return, so the proposals read next cannot
    // change while the items are added.
    const Verrou verrouPropositions(cheminVerrouPropositions(repertoireExercices, groupe, eleve));
    if (!verrouPropositions.pris())
        return kVerrouNonPris(eleve);
    const QString fichier = FichierAValider(repertoireExercices, groupe, eleve);
    const std::optional<QStringList> actuelles = litSiExiste(fichier);
    if (!actuelles)
        return kIllisible(fichier);
    {
        // This inner scope releases the personal exercise's lock as soon as the items are written,
        // before the proposals file is rewritten.
        const Verrou verrouPerso(cheminVerrouPerso(repertoireExercices, groupe, eleve));
        if (!verrouPerso.pris())
            return kVerrouNonPris(eleve);
        if (const QString erreur = ajouteSousVerrou(repertoireExercices, groupe, eleve, items); !erreur.isEmpty())
            return erreur;
    }
    // With no proposals file there is nothing to take out, and the validation has succeeded.
    if (!resolveur().existe(fichier, Genre::Fichier))
        return {};
    const QStringList restantes = PropositionsRestantes(*actuelles, base);
    // When nothing remains, deleting the file ends the validation; if deleting fails, the empty
    // list is written below.
    if (restantes.isEmpty()) {
        if (sanslien::supprime(fichier))
            return {};
        // A file that cannot be deleted is at least emptied of what was validated.
    }
    // The items are already in the personal exercise at this point; only the proposals file kept
    // its old lines.
    if (!fichiertexte::ecritLignes(fichier, restantes))
        return QStringLiteral("Les items de %1 ont été validés, mais le fichier %2 n'a pas pu être mis à jour : "
                              "ils restent proposés.")
            .arg(eleve, natif(fichier));
    return {};
}

QString AjouteItemsEleve(const QString &repertoireExercices, const QString &groupe, const QString &eleve,
                         const QStringList &items)
{
    // The same path as validation without the proposals: folder, personal lock, then appending
    // under it.
    const QString dossier = dossierGroupe(DossierExercicesPersos(repertoireExercices), groupe);
    if (!creeDossier(dossier))
        return kNonEnregistre(dossier + eleve + QStringLiteral(".txt"));
    const Verrou verrou(cheminVerrouPerso(repertoireExercices, groupe, eleve));
    if (!verrou.pris())
        return kVerrouNonPris(eleve);
    return ajouteSousVerrou(repertoireExercices, groupe, eleve, items);
}

QString PreparePropositions(const QString &repertoireExercices, const QString &groupe, const QString &eleve)
{
    const QString persos = dossierGroupe(DossierExercicesPersos(repertoireExercices), groupe);
    const QString propositions = dossierGroupe(DossierAValider(repertoireExercices), groupe);
    // Both folders are created, the personal exercises folder first; the first failure is reported
    // with that folder's path.
    for (const QString &dossier : {persos, propositions})
        if (!creeDossier(dossier))
            return QStringLiteral("Tes items ne peuvent pas être enregistrés : le dossier %1 ne peut pas être créé. "
                                  "Préviens ton enseignant.")
                .arg(natif(dossier));
    const QString fichier = FichierAValider(repertoireExercices, groupe, eleve);
    // An empty file is created only when no proposals file exists in any case; an existing one is
    // never emptied.
    if (!resolveur().existe(fichier, Genre::Fichier) && !fichiertexte::remplace(fichier, QByteArray()))
        return QStringLiteral("Tes items ne peuvent pas être enregistrés : le dossier %1 est protégé en écriture "
                              "ou plein. Préviens ton enseignant.")
            .arg(natif(propositions));
    return {};
}

// ---- Housekeeping ----

QStringList DedoublonneExercicesPersos(const QString &repertoireExercices)
{
    QStringList erreurs;
    QStringList liens;
    const QList<ExercicePerso> fichiers = ExercicesPersos(repertoireExercices, &liens);
    // Links are reported first; the files that follow never include them.
    for (const QString &lien : std::as_const(liens))
        erreurs << QStringLiteral("« %1 » est un lien symbolique : il n'est ni trié ni modifié, et reste tel quel. "
                                  "Supprimez-le s'il n'a pas été fait par un enseignant.")
                       .arg(natif(lien));
    for (const ExercicePerso &f : fichiers) {
        const Verrou verrou(cheminVerrouPerso(repertoireExercices, f.groupe, f.eleve));
        // Files whose lock is busy or that cannot be read are skipped without a message; only
        // failed rewrites are reported.
        if (!verrou.pris())
            continue;  // another post is writing it, and cleans it after
        // Read as bytes: a file already clean is left as it is, in the
        // encoding it was written in.
        const std::optional<QByteArray> octets = fichiertexte::litOctets(f.chemin);
        if (!octets)
            continue;
        const QStringList propres = Dedoublonne(fichiertexte::coupeLignes(fichiertexte::decodeEnseignant(*octets)));
        // Re-encoding the clean lines and comparing them with the bytes read shows whether the
        // file is already clean in its own encoding; if it is, the file is not touched.
        if (fichiertexte::encodeLignes(propres) == *octets)
            continue;
        if (!fichiertexte::ecritLignes(f.chemin, propres))
            erreurs << QStringLiteral("Le fichier %1 n'a pas pu être trié.").arg(natif(f.chemin));
    }
    return erreurs;
}

void SupprimeExercicesPersosVides(const QString &repertoireExercices)
{
    // Links are left out by ExercicesPersos and are not reported here.
    for (const ExercicePerso &f : ExercicesPersos(repertoireExercices)) {
        const Verrou verrou(cheminVerrouPerso(repertoireExercices, f.groupe, f.eleve));
        if (!verrou.pris())
            continue;  // being written: certainly not empty for long
        const std::optional<QStringList> lignes = LitExercicePerso(f.chemin);
        if (!lignes)
            continue;  // unreadable: certainly not to be deleted
        // std::all_of is true for a file with no lines, so such a file is deleted as well; a
        // failed deletion is ignored.
        if (std::all_of(lignes->cbegin(), lignes->cend(), [](const QString &l) { return l.isEmpty(); }))
            (void)sanslien::supprime(f.chemin);
    }
}

}  // namespace quill::exercicesperso
