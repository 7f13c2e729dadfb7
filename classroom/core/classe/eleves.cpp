/*
 * Manages the pupils of a group: it lists groups and pupils from the results folder, reads, checks
 * and stores passwords, validates a new first name, and creates a pupil's files. IdentifieEleve
 * reads the stored password, then either asks for it or lets the pupil choose one through
 * ChoixMotDePasse. InscritEleve creates the password file and the result files, then checks that
 * each one exists. The Controle and Valide functions return a French notice, or an empty string
 * when the input is accepted. The Accepte wrappers show that notice through Messages. Password
 * files are written only while their Verrou is taken.
 */
#include "classe/eleves.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "base/sanslien.h"
#include "base/texte.h"
#include "classe/fichiers.h"
#include "classe/fichierseleve.h"
#include "classe/motdepasse.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <tuple>

namespace quill::eleves {

namespace {


// A password goes through the Windows-1252 file: what the file keeps of what
// was typed is what must be compared with it later.
QString commeStocke(const QString &saisie) { return cp1252::decode(cp1252::encode(saisie)); }

}  // namespace

QStringList ListeGroupes(const QString &repertoireBilans)
{
    QStringList groupes;
    // Folder names that contain a dot are not taken as groups.
    for (const QString &nom : ResolveurNoms::instance().liste(repertoireBilans, QStringLiteral("*"), ResolveurNoms::Genre::Dossier))
        if (!nom.contains(u'.'))
            groupes << nom;
    return groupes;
}

QStringList ListeEleves(const QString &repertoireGroupe)
{
    QStringList noms;
    for (const QString &fichier : ResolveurNoms::instance().liste(
             repertoireGroupe, QLatin1Char('*') + kSuffixeMotDePasse, ResolveurNoms::Genre::Fichier)) {
        // Each pupil is a file ending with the password suffix, and cutting the suffix gives the
        // first name. A file named by the suffix alone gives no pupil.
        const QString prenom = fichier.chopped(kSuffixeMotDePasse.size());
        if (!prenom.isEmpty())
            noms << prenom;
    }
    return noms;
}

QString FichierMotDePasse(const QString &repertoireGroupe, const QString &prenom)
{
    return ResolveurNoms::fichierExistantOu(FichiersEleve{repertoireGroupe, prenom}.motDePasse());
}

std::optional<QString> MotDePasseStocke(const QString &fichier)
{
    // There are three outcomes. No file gives an empty password, and the pupil then chooses one.
    // An unreadable or oversized file gives nullopt. Otherwise the file's last line is returned,
    // or an empty string for an empty file.
    const QString reel = ResolveurNoms::instance().resout(fichier, ResolveurNoms::Genre::Fichier);
    if (reel.isEmpty())
        return QString();
    const std::optional<QStringList> lignes = fichiertexte::litLignes(reel, fichiertexte::kTailleMaxReglages);
    if (!lignes)
        return std::nullopt;
    return lignes->isEmpty() ? QString() : lignes->last();
}

bool EnregistreMotDePasse(const QString &fichier, const QString &motDePasse)
{
    const Verrou verrou(fichier);
    // Nothing is written without the lock, and the result is false in that case.
    return verrou.pris() && fichiertexte::ecritLignes(fichier, {motDePasse});
}

bool VerifieMotDePasse(const QString &saisie, const QString &stocke, const QString &motDePasseEnseignant)
{
    // The typed text first goes through Windows-1252, so it compares as the file would have kept
    // it. When it does not match, the teacher's password is accepted for any pupil.
    if (motdepasse::formeNormale(commeStocke(saisie)) == motdepasse::formeNormale(stocke))
        return true;
    return motdepasse::correspond(saisie, motDePasseEnseignant);
}

bool ChoixMotDePasse(const EtatSession &etat, SaisieMotDePasse &saisie, Messages &messages)
{
    const QString motDePasse = saisie.demande(kTitreChoix);
    // An empty entry means the pupil cancelled.
    if (motDePasse.isEmpty())
        return false;
    const QString fichier = FichierMotDePasse(etat.RepertoireGroupe, etat.Utilisateur);
    const Verrou verrou(fichier);
    // Another post of the same pupil may have been quicker. The file is
    // opened by its path: a network share may still answer from its cache
    // that a file created a moment ago elsewhere does not exist.
    const std::optional<QStringList> lignes =
        verrou.pris() ? fichiertexte::litLignes(fichier, fichiertexte::kTailleMaxReglages) : std::nullopt;
    // The line read under the lock decides the outcome. A password that is stored by now is
    // checked instead of being overwritten.
    const QString stocke = lignes && !lignes->isEmpty() ? lignes->last() : QString();
    if (!stocke.isEmpty()) {
        // A pupil who typed the same password as the other post gets in. Anyone else is told that
        // a password has already been chosen.
        if (VerifieMotDePasse(motDePasse, stocke, etat.MotDePasseEnseignant))
            return true;
        messages.affiche(Messages::Icone::Aucune, QString(), kMotDePasseDejaChoisi);
        return false;
    }
    // The pupil goes on either way; a password that was not kept is said, so
    // that the teacher can see to the file before the pupil is asked again.
    if (!verrou.pris() || !fichiertexte::ecritLignes(fichier, {motDePasse}))
        messages.affiche(Messages::Icone::Avertissement, QString(),
                         kMotDePasseNonEnregistre.arg(QDir::toNativeSeparators(fichier)) + fichiertexte::raisonRefus());
    return true;
}

Identification IdentifieEleve(const EtatSession &etat, SaisieMotDePasse &saisie, Messages &messages)
{
    const QString fichier = FichierMotDePasse(etat.RepertoireGroupe, etat.Utilisateur);
    const std::optional<QString> stocke = MotDePasseStocke(fichier);
    if (!stocke) {
        // Taking an unreadable file for "no password yet" would let anyone
        // choose a new one over it.
        messages.affiche(Messages::Icone::Erreur, QString(),
                         fichiertexte::messageLecture(fichier, fichiertexte::kTailleMaxReglages));
        return Identification::Erreur;
    }
    // When no password is stored yet, the pupil chooses one.
    if (stocke->isEmpty())
        return ChoixMotDePasse(etat, saisie, messages) ? Identification::Reussie : Identification::ChoixAnnule;
    const QString tape = saisie.demande(kTitreSaisie);
    if (VerifieMotDePasse(tape, *stocke, etat.MotDePasseEnseignant))
        return Identification::Reussie;
    // An empty entry counts as cancelled, not as a wrong password.
    return tape.isEmpty() ? Identification::Annulee : Identification::Refusee;
}

QString ControleSaisieMotDePasse(const QString &saisie)
{
    return saisie.isEmpty() ? kSaisisMotDePasse : QString();
}

QString ControleNomFichier(const QString &nom)
{
    static const QString interdits = QStringLiteral("\\/:*?\"<>|");
    // Code points are checked, so characters outside the BMP are tested whole. C0 and C1 controls
    // and format characters such as U+200D count as invisible.
    for (const char32_t u : nom.toUcs4()) {
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || QChar::category(u) == QChar::Other_Format)
            return kPrenomCaractereInvisible;
        // These ASCII characters are refused because they are not allowed in Windows file names.
        if (u < 0x80 && interdits.contains(QChar(u)))
            return kPrenomCaractereInterdit;
    }
    // "." and ".." name folders, not files.
    if (nom == u"." || nom == u"..")
        return kPrenomPoints;
    return {};
}

QString ValideNouvelEleve(const QString &nom, const QStringList &listeEleves, const Programme &programme)
{
    // A name of blanks alone would be an invisible entry of the pupil list.
    const bool blanc = std::all_of(nom.cbegin(), nom.cend(), [](QChar c) { return c == u' ' || c == u'\u00A0'; });
    if (blanc)
        return kSaisisPrenom;
    const auto memeNom = [&](const QString &entree) {
        // With doublonEleveExact the comparison is exact. Otherwise both names are uppercased, so
        // "léa" clashes with "Léa".
        return programme.doublonEleveExact ? entree == nom : texte::majuscules(entree) == texte::majuscules(nom);
    };
    // The special entries are names no pupil may take, listed or not.
    for (const QString &entree : listeEleves + QStringList{kVisiteur, kNouveau})
        if (memeNom(entree))
            return kPrenomExistant;
    if (const QString notice = ControleNomFichier(nom); !notice.isEmpty())
        return notice;
    // The length is measured in bytes of the system's file-name encoding, in which an accented
    // letter may take more than one byte.
    if (QFile::encodeName(nom).size() > OctetsMaxPrenom())
        return kPrenomTropLong;
    return {};
}

qsizetype OctetsMaxPrenom()
{
    // Most file systems hold names of 255 bytes. A rewrite goes through a
    // temporary name of 7 more bytes (".XXXXXX") where the system has no
    // unnamed temporary files, as on a network share.
    constexpr qsizetype kOctetsNomFichier = 255;
    constexpr qsizetype kSuffixeTemporaire = 7;
    qsizetype suffixe = 0;
    // With an empty first name the list holds the added parts alone, and the longest one sets the
    // room left. For example, a longest part of 12 bytes leaves 255 - 7 - 12 = 236 bytes.
    for (const QString &nom : NomsFichiersEleve(QString()))
        suffixe = std::max(suffixe, QFile::encodeName(nom).size());
    return kOctetsNomFichier - kSuffixeTemporaire - suffixe;
}

namespace {

bool accepte(const QString &notice, Messages &messages)
{
    // An empty notice accepts the input. A non-empty one is shown and refuses it.
    if (notice.isEmpty())
        return true;
    messages.affiche(Messages::Icone::Aucune, QString(), notice);
    return false;
}

}  // namespace

bool AccepteSaisieMotDePasse(const QString &saisie, Messages &messages)
{
    return accepte(ControleSaisieMotDePasse(saisie), messages);
}

bool AccepteNouvelEleve(const QString &nom, const QStringList &listeEleves, const Programme &programme,
                        Messages &messages)
{
    return accepte(ValideNouvelEleve(nom, listeEleves, programme), messages);
}

bool InscriptionAutorisee(const EtatSession &etat, Messages &messages)
{
    // The flag is the one set by the write test of PremiereActivation.
    if (etat.EcritureAutorisee)
        return true;
    messages.affiche(Messages::Icone::Aucune, QString(), kAccesRefuse);
    return false;
}

void CreeFichiersResultats(const QString &repertoireGroupe, const QString &prenom, const Programme &programme)
{
    for (const QString &nom : FichiersEleve{repertoireGroupe, prenom, programme.abreviation}.nomsResultats())
        if (!ResolveurNoms::fichierExiste(repertoireGroupe + nom))
            std::ignore = CreeFichierVide(repertoireGroupe + nom);  // callers check what exists
}

bool InscritEleve(const QString &repertoireGroupe, const QString &prenom, const Programme &programme)
{
    // The group folder is resolved to its name on disk. When it is not found, the given path is
    // used as it is.
    const QString trouve = ResolveurNoms::instance().resout(repertoireGroupe, ResolveurNoms::Genre::Dossier);
    const QString groupe = AvecSeparateur(trouve.isEmpty() ? repertoireGroupe : trouve);
    const FichiersEleve fichiers{groupe, prenom, programme.abreviation};
    const QString fichier = fichiers.motDePasse();
    if (!ResolveurNoms::fichierExiste(fichier))
        std::ignore = CreeFichierVide(fichier);  // its existence is checked below
    CreeFichiersResultats(groupe, prenom, programme);
    // Registration fails when the password file, or any result file, still does not exist after
    // the attempts to create them.
    if (!ResolveurNoms::fichierExiste(fichier))
        return false;
    const QStringList resultats = fichiers.nomsResultats();
    return std::all_of(resultats.cbegin(), resultats.cend(),
                       [&](const QString &nom) { return ResolveurNoms::fichierExiste(groupe + nom); });
}

QString MessageInscriptionImpossible(const QString &prenom, const QString &repertoireGroupe)
{
    return QStringLiteral("Impossible d'inscrire %1 : ses fichiers ne peuvent pas être créés dans le dossier %2.\n"
                          "Le dossier est peut-être protégé en écriture, ou le disque plein.")
        .arg(prenom, QDir::toNativeSeparators(repertoireGroupe));
}

void DecaleAnciensFichiers(const QString &repertoireGroupe, const QString &prenom, const Programme &programme)
{
    // An empty first name leaves the folder untouched.
    if (prenom.isEmpty())
        return;
    const FichiersEleve fichiers{repertoireGroupe, prenom, programme.abreviation};
    const QStringList anciens = fichiers.anciensNoms();
    const QStringList nouveaux = fichiers.nomsResultats();
    // Old and new names are paired by index. A pair is skipped when the old file is missing or the
    // new one already exists, and the rename never replaces a file.
    for (qsizetype i = 0; i < anciens.size(); ++i) {
        const QString ancien = ResolveurNoms::instance().resout(repertoireGroupe + anciens.at(i),
                                                                ResolveurNoms::Genre::Fichier);
        if (ancien.isEmpty() || ResolveurNoms::fichierExiste(repertoireGroupe + nouveaux.at(i)))
            continue;
        (void)sanslien::renommeSansRemplacer(ancien, repertoireGroupe + nouveaux.at(i));
    }
}

}  // namespace quill::eleves
