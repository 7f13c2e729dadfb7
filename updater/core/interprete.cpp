/*
 * Runs update scripts line by line: each line splits into a three-letter command and an argument,
 * and executeLigne dispatches it to a setting or to a commandeXXX method. Every path an action
 * touches goes through appliqueRegleChemin and then refusChemin, which, by the script's Origine,
 * limits downloaded scripts to the program folder and keeps the settings files out of their reach.
 * CMV downloads Script.fws and runs it nested through InterpreteScript, saving the caller's
 * remainder and the version being installed. Errors go through signaleErreur, which sets
 * ResultatSignale and EchecMiseAJour, shows a box and ends the script.
 */
#include "updater/core/interprete.h"

#include "base/cp1252.h"
#include "updater/core/interfaces.h"
#include "updater/core/langue.h"
#include "updater/core/signature.h"
#include "updater/core/telechargeur.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace qllmaj {

namespace {
// True only for a non-empty run of ASCII digits; callers take the dots out first, so "3.1.0" is
// tested as "310".
bool estNombre(const QString &texte)
{
    if (texte.isEmpty())
        return false;
    return std::all_of(texte.cbegin(), texte.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Works on paths already resolved by cheminResolu, with "/" separators: "/", "C:" and "C:/" are
// roots, "C:/x" is not.
bool estRacine(const QString &chemin)
{
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:/?$"));
    return chemin == QLatin1String("/") || lecteur.match(chemin).hasMatch();
}

constexpr Qt::CaseSensitivity casseDesNoms =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QString natif(const QString &chemin)
{
    return QDir::toNativeSeparators(chemin);
}

const QString argumentIncomplet = QStringLiteral("Argument incomplet : le séparateur « ; » manque.");

// The texts of the refusals that older language files lack.
QString texteParDefaut(const QString &cle)
{
    if (cle == QLatin1String("ForbiddenPathError"))
        return QStringLiteral("Ce chemin est refusé : un script téléchargé ne peut agir que dans le dossier du "
                              "programme.");
    if (cle == QLatin1String("ProtectedFileError"))
        return QStringLiteral("Ce fichier règle le programme de mise à jour : un script téléchargé ne peut ni le "
                              "remplacer ni le supprimer.");
    if (cle == QLatin1String("ForbiddenCommandError"))
        return QStringLiteral("Un script téléchargé ne peut changer ni l'adresse des mises à jour (ADR) ni le "
                              "fichier de version (LOC).");
    // %1 is filled with kImbricationMaximale, so the text gives the actual limit.
    if (cle == QLatin1String("NestingError"))
        return QStringLiteral("Trop de mises à jour imbriquées : un script de mise à jour en lance un autre sur "
                              "plus de %1 niveaux.")
            .arg(Interprete::kImbricationMaximale);
    if (cle == QLatin1String("SignatureError"))
        return QStringLiteral("La signature de la mise à jour est absente ou invalide : la mise à jour est "
                              "refusée.");
    return {};
}

// Takes the first line off a script: up to the first CR, which goes with the
// character after it.
QString retireLigne(QString &texte)
{
    // Example: "A\r\nB" gives "A" and leaves "B"; text with no CR is returned whole and texte
    // becomes empty; a final CR leaves nothing behind.
    const qsizetype cr = texte.indexOf(u'\r');
    if (cr < 0)
        return std::exchange(texte, QString());
    const QString ligne = texte.left(cr);
    texte.remove(0, cr + 2);
    return ligne;
}
}  // namespace

// Appends rather than assigns, so callers start from an empty champ. Example: "2.1;Notes;url" puts
// "2.1" in champ and leaves ";Notes;url".
void ExtraitChamp(QString &texte, QString &champ)
{
    qsizetype fin = texte.indexOf(u';');
    if (fin < 0)
        fin = texte.size();
    champ += texte.left(fin);
    texte.remove(0, fin);
}

Interprete::Interprete(QString cheminProgramme, Services services)
    : CheminProgramme(std::move(cheminProgramme)), m_s(services)
{
}

// An unreadable or missing file adds nothing and is not reported.
void Interprete::ChargeFichier(const QString &chemin)
{
    if (const auto contenu = m_s.fichiers.lit(chemin))
        Text1 += quill::cp1252::decode(*contenu);
}

QString Interprete::appliqueRegleChemin(const QString &argument) const
{
    // Example: with CheminProgramme "/opt/app", "\bin\x" becomes "/opt/app/bin/x"; "bin\x" becomes
    // "bin/x" and stays relative to the working folder.
    QString chemin = argument.startsWith(u'\\') ? CheminProgramme + argument : argument;
    return chemin.replace(u'\\', u'/');
}

QString Interprete::cheminScriptMiseAJour() const
{
    return CheminProgramme + QStringLiteral("/Script.fws");
}

QString Interprete::cheminCle() const
{
    return CheminProgramme + u'/' + CleVerification::nomFichier();
}

void Interprete::InterpreteScript(Origine origine)
{
    // The caller's origin is restored at the end, so a nested downloaded script does not leave the
    // calling local script judged as downloaded.
    const Origine appelant = m_origine;
    m_origine = origine;
    while (!Text1.isEmpty()) {
        const QString ligne = retireLigne(Text1);
        if (ligne.isEmpty())
            continue;
        if (executeLigne(ligne) == Suite::Fin)
            break;
    }
    m_origine = appelant;
}

Interprete::Suite Interprete::executeLigne(const QString &ligne)
{
    // The fourth character is skipped as the separator: "MSG Bonjour" gives "MSG" and "Bonjour"; a
    // line of three characters or fewer gets an empty argument.
    const QString commande = ligne.left(3);
    const QString argument = ligne.mid(4);

    const bool reglage = commande == QLatin1String("ADR") || commande == QLatin1String("LOC")
        || commande == QLatin1String("SIG");
    // The three settings commands are refused to downloaded scripts before any dispatch, so not
    // even SIG can run from one.
    if (reglage && m_origine == Origine::Telechargee)
        return signaleErreurCle(QStringLiteral("ForbiddenCommandError"), ligne);
    if (commande == QLatin1String("ADR")) {
        AdresseInfos = argument.trimmed();
    } else if (commande == QLatin1String("LOC")) {
        FichierVersion = appliqueRegleChemin(argument);
    } else if (commande == QLatin1String("SIG")) {
        // "SIG OBLIGATOIRE": this installation takes only signed updates,
        // and none at all while no key is installed.
        if (argument.trimmed().compare(QLatin1String("OBLIGATOIRE"), Qt::CaseInsensitive) != 0)
            return signaleErreur(QStringLiteral("Réglage inconnu : seul « SIG OBLIGATOIRE » est permis."), ligne);
        m_s.telechargeur.exigeCle();
    } else if (commande == QLatin1String("TIT")) {
        Titre = argument;
    } else if (commande == QLatin1String("VER")) {
        // A version file saved with LF line ends leaves its line end here.
        VersionLocale = argument.trimmed();
    } else if (commande == QLatin1String("CMV")) {
        return commandeCMV(argument, ligne);
    } else if (commande == QLatin1String("OFF")) {
        // ArretDemande outlives this level: commandeCMV checks it after a nested script and stops
        // the caller too.
        ArretDemande = true;
        return Suite::Fin;
    } else if (commande == QLatin1String("MKD")) {
        return commandeMKD(argument, ligne);
    } else if (commande == QLatin1String("RMD")) {
        return commandeRMD(argument, ligne);
    } else if (commande == QLatin1String("EXE")) {
        return commandeEXE(argument, ligne);
    } else if (commande == QLatin1String("ERD")) {
        return commandeERD(argument, ligne);
    } else if (commande == QLatin1String("DEL")) {
        return commandeDEL(argument, ligne);
    } else if (commande == QLatin1String("MSG")) {
        m_s.boites.information(remplaceCrlf(argument));
    } else if (commande == QLatin1String("DWN")) {
        return commandeDWN(argument, ligne);
    } else {
        // An unknown command ends the script through the error dialog.
        return signaleErreurCle(QStringLiteral("UnknownCommand"), ligne);
    }
    return Suite::Continue;
}

// Handles "version;description;url": an offered version greater than the local one is shown to the
// user and, once accepted, its Script.fws is downloaded and run one level deeper before the rest
// of this script resumes.
Interprete::Suite Interprete::commandeCMV(const QString &argument, const QString &ligne)
{
    QString reste = argument;
    QString version, description, adresseScript;
    ExtraitChamp(reste, version);
    // Both ";" separators are required; the third field stops at the next ";" if any, and anything
    // after it is ignored.
    if (!reste.startsWith(u';'))
        return signaleErreur(argumentIncomplet, ligne);
    reste.remove(0, 1);
    ExtraitChamp(reste, description);
    if (!reste.startsWith(u';'))
        return signaleErreur(argumentIncomplet, ligne);
    reste.remove(0, 1);
    ExtraitChamp(reste, adresseScript);
    // The offered version keeps its dots, as the signatures name it, while version itself loses
    // them for the comparison.
    const QString versionOfferte = version.trimmed();
    // "%PTV%" stands for a ";" in the description, since ";" separates the fields.
    description = remplaceCrlf(description).replace(QLatin1String("%PTV%"), QLatin1String(";"));

    // VersionLocale itself loses its dots and keeps that form afterwards.
    VersionLocale.remove(u'.');
    // A bad local version comes from the version file, not from this line, so it is reported with
    // its own text and no command line.
    if (!estNombre(VersionLocale)) {
        ResultatSignale = true;
        EchecMiseAJour = true;
        m_s.boites.erreur(remplaceCrlf(m_s.langue.texte(QStringLiteral("InvalidVersionNumberInVersionFileError"))));
        return Suite::Fin;
    }
    version.remove(u'.');
    if (!estNombre(version))
        return signaleErreurCle(QStringLiteral("InvalidVersionNumberError"), ligne);
    // Compared as strings, as the update servers expect: 3.10 is older than 3.7.
    if (!(version > VersionLocale))
        return Suite::Continue;
    // A script that offers itself again and again would never end.
    if (m_imbrication >= kImbricationMaximale)
        return signaleErreurCle(QStringLiteral("NestingError"), ligne);

    ResultatSignale = true;
    m_s.journal.ajoute(m_s.langue.texte(QStringLiteral("UpdateFound")).replace(QLatin1String("%TITLE%"), Titre));
    m_s.boites.information(remplaceCrlf(m_s.langue.texte(QStringLiteral("UpdateFoundDescriptionDialog")))
                               .replace(QLatin1String("%TITLE%"), Titre)
                               .replace(QLatin1String("%DESCRIPTION%"), description));
    // A refusal is logged and ends the script without marking a failure.
    if (!m_s.boites.question(m_s.langue.texte(QStringLiteral("InstallUpdate")))) {
        journalise(QStringLiteral("UpdateCanceledByUser"));
        return Suite::Fin;
    }
    m_s.journal.ajoute(remplaceCrlf(m_s.langue.texte(QStringLiteral("Updating"))));
    // Without a key the update runs unverified, and the log says so.
    if (!m_s.telechargeur.cle().exigeSignature())
        m_s.journal.ajoute(m_s.langue.texte(
            QStringLiteral("UnverifiedUpdateMessage"),
            QStringLiteral("Attention : cette mise à jour n'est pas vérifiée (aucune clé de signature n'est installée).")));

    const QString script = cheminScriptMiseAJour();
    const Telechargeur::Resultat telechargement = m_s.telechargeur.telechargeFichier(
        adresseScript, script, Provenance{QStringLiteral("\\Script.fws"), versionOfferte});
    if (!telechargement.ok)
        return signaleEchecTelechargement(QStringLiteral("DownloadUpdateScriptError"), telechargement, ligne);

    // The rest of this script waits while the update script runs. Each level
    // keeps its own remainder, so an update script that finds an update of its
    // own cannot make this script resume from the wrong place.
    const QString remainder = Text1;
    Text3 = Text1;
    Text1.clear();
    ChargeFichier(script);
    const QString versionAppelant = m_versionInstallee;
    // For the nested run, DWN commands name the offered version in their Provenance; the caller's
    // value comes back afterwards.
    m_versionInstallee = versionOfferte;
    ++m_imbrication;
    InterpreteScript(Origine::Telechargee);
    --m_imbrication;
    m_versionInstallee = versionAppelant;
    // Script.fws is deleted whether the nested run succeeded or not.
    m_s.fichiers.supprimeFichier(script);
    // After OFF or a failure in the nested script, this script stops as well and its remainder is
    // dropped.
    if (ArretDemande || EchecMiseAJour)
        return Suite::Fin;
    Text1 = remainder;
    journalise(QStringLiteral("UpdateFinished"));
    return Suite::Continue;
}

// Runs "[WAIT:]program arguments", waiting for the program's end with WAIT:. Example:
// "WAIT:\setup.exe /S" runs "<folder>/setup.exe" with ["/S"] and waits.
Interprete::Suite Interprete::commandeEXE(const QString &argument, const QString &ligne)
{
    const bool attendre = argument.startsWith(QLatin1String("WAIT:"));
    QStringList morceaux = QProcess::splitCommand(attendre ? argument.mid(5) : argument);
    if (morceaux.isEmpty())
        return signaleErreurCle(QStringLiteral("LaunchError"), ligne);
    const QString brut = morceaux.takeFirst();
    QString programme = appliqueRegleChemin(brut);
    // The raw argument is checked too, for the forms that appliqueRegleChemin would hide.
    if (const QString refus = refusChemin(brut, programme, Cible::Programme); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    // A program checked against the folder is started by that very path, never
    // looked up in the search path.
    if (m_origine == Origine::Telechargee && !m_s.telechargeur.cle().exigeSignature())
        programme = QFileInfo(programme).absoluteFilePath();
    // A program that an update has just downloaded into the folder comes
    // without the right to run.
    if (m_s.fichiers.existeFichier(programme) && dansLeDossier(m_s.fichiers.cheminResolu(programme)))
        m_s.fichiers.rendExecutable(programme);
    if (!m_s.processus.execute(programme, morceaux, attendre))
        return signaleErreurCle(QStringLiteral("LaunchError"), ligne);
    return Suite::Continue;
}

// Handles "url;path": the file at url is written to path through the Telechargeur once the path
// has passed refusChemin.
Interprete::Suite Interprete::commandeDWN(const QString &argument, const QString &ligne)
{
    QString reste = argument;
    QString adresse, brut;
    ExtraitChamp(reste, adresse);
    if (!reste.startsWith(u';'))
        return signaleErreur(argumentIncomplet, ligne);
    reste.remove(0, 1);
    ExtraitChamp(reste, brut);
    const QString chemin = appliqueRegleChemin(brut);
    if (const QString refus = refusChemin(brut, chemin, Cible::Telechargement); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    // The new version file of an update is checked before it replaces the old one.
    Telechargeur::Controle controle;
    const Fichiers &f = m_s.fichiers;
    // Paths are compared resolved and without case, so another spelling of the version file still
    // gets the check.
    if (m_origine == Origine::Telechargee
        && f.cheminResolu(chemin).compare(f.cheminResolu(FichierVersion), Qt::CaseInsensitive) == 0)
        controle = [this](const QByteArray &contenu) { return controleVersion(contenu); };

    m_s.journal.ajoute(remplaceCrlf(m_s.langue.texte(QStringLiteral("DownloadMessage"))));
    // The Provenance carries the raw path and the version being installed, which is empty outside
    // a nested update.
    const Telechargeur::Resultat resultat = m_s.telechargeur.telechargeFichier(
        adresse, chemin, Provenance{brut, m_versionInstallee}, controle);
    if (!resultat.ok)
        return signaleEchecTelechargement(QStringLiteral("DownloadError"), resultat, ligne);
    journalise(QStringLiteral("EndDownloadMessage"));
    return Suite::Continue;
}

// Creates one folder level; an existing folder is accepted silently, with no log line.
Interprete::Suite Interprete::commandeMKD(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (const QString refus = refusChemin(argument, chemin, Cible::Ecriture); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    if (m_s.fichiers.existeDossier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("CreateDirectory"));
    if (!m_s.fichiers.creeDossier(chemin))
        return signaleErreur(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(natif(chemin)), ligne);
    journalise(QStringLiteral("DirectoryCreated"));
    return Suite::Continue;
}

// Removes a folder only if it is empty; a missing folder is not an error.
Interprete::Suite Interprete::commandeRMD(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (const QString refus = refusChemin(argument, chemin, Cible::DossierSupprime); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    if (!m_s.fichiers.existeDossier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("DeleteMessage"));
    if (!m_s.fichiers.supprimeDossierVide(chemin))
        return signaleErreur(
            QStringLiteral("Impossible de supprimer le dossier « %1 » : il n'est pas vide ou il est protégé.")
                .arg(natif(chemin)),
            ligne);
    journalise(QStringLiteral("EndDeleteMessage"));
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeERD(const QString &argument, const QString &ligne)
{
    QString chemin = appliqueRegleChemin(argument);
    // The trailing "/" makes the path name a folder; FichiersDisque::supprimeRepertoire strips it
    // again before checking for a link.
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    if (const QString refus = refusChemin(argument, chemin, Cible::DossierSupprime); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    if (!m_s.fichiers.existeDossier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("DeleteMessage"));
    if (!m_s.fichiers.supprimeRepertoire(chemin))
        return signaleErreurCle(QStringLiteral("EraseDirectoryError"), ligne);
    journalise(QStringLiteral("EndDeleteMessage"));
    return Suite::Continue;
}

// Deletes one file after clearing its protection; a missing file, or a folder of that name, is
// skipped.
Interprete::Suite Interprete::commandeDEL(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (const QString refus = refusChemin(argument, chemin, Cible::Ecriture); !refus.isEmpty())
        return signaleErreurCle(refus, ligne);
    if (!m_s.fichiers.existeFichier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("DeleteMessage"));
    if (!m_s.fichiers.supprimeFichier(chemin))
        return signaleErreur(QStringLiteral("Impossible de supprimer le fichier « %1 ».").arg(natif(chemin)), ligne);
    journalise(QStringLiteral("EndDeleteMessage"));
    return Suite::Continue;
}

// Checks in order: control characters and the key file for every script; then nothing more for
// local scripts, or for programs when signatures are required; then, for downloaded scripts, drive
// and network forms, roots, the folder itself, anything outside it and the protected files.
QString Interprete::refusChemin(const QString &argument, const QString &chemin, Cible cible) const
{
    const QString interdit = QStringLiteral("ForbiddenPathError");
    const QString protege = QStringLiteral("ProtectedFileError");
    const Fichiers &f = m_s.fichiers;
    const QString resolu = f.cheminResolu(chemin);
    // Telechargement counts as writing, so a download onto the key is refused like a DEL.
    const bool ecrit = cible == Cible::Ecriture || cible == Cible::Telechargement;
    // No file name holds a control character, and the system would cut the
    // name at a NUL, after every check below was made on the whole name.
    if (std::any_of(chemin.cbegin(), chemin.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return interdit;
    // The signature key is a setting that no script may replace or delete.
    if (ecrit && resolu.compare(f.cheminResolu(cheminCle()), casseDesNoms) == 0)
        return protege;
    if (m_origine == Origine::Locale)
        return {};
    if (cible == Cible::Programme && m_s.telechargeur.cle().exigeSignature())
        return {};

    // Network names and drive letters never name the program folder here.
    static const QRegularExpression lecteur(QStringLiteral("^[\\\\/]*[A-Za-z]:"));
    static const QRegularExpression reseau(QStringLiteral("^[\\\\/]{2}"));
    if (reseau.match(argument).hasMatch() || lecteur.match(argument).hasMatch())
        return interdit;
    if (estRacine(resolu))
        return interdit;
    const QString racine = f.cheminResolu(CheminProgramme);
    // The folder itself passes for Ecriture and Telechargement, but may not be deleted or started
    // as a program.
    if (resolu.compare(racine, casseDesNoms) == 0)
        return cible == Cible::DossierSupprime || cible == Cible::Programme ? interdit : QString();
    if (!dansLeDossier(resolu))
        return interdit;

    // The files the program runs or reads as settings, matched whatever their
    // case, and the folders that hold them. The version file may be replaced by
    // a DWN, under the check of controleVersion.
    if (cible == Cible::Programme)
        return {};
    QStringList proteges = {cheminCle(), CheminProgramme + QStringLiteral("/QLL-Maj.cfg"),
                            CheminProgramme + QStringLiteral("/QLL-Maj.lng")};
    // The version file is left out for downloads because commandeDWN checks its new content with
    // controleVersion.
    if (cible != Cible::Telechargement)
        proteges << FichierVersion;
    // The "/" keeps "/opt/app/sub" from matching files of "/opt/app/subway".
    const QString dossier = resolu + u'/';
    for (const QString &fichier : std::as_const(proteges)) {
        if (fichier.isEmpty())
            continue;
        const QString p = f.cheminResolu(fichier);
        // A folder deletion is refused also when a protected file lies anywhere below it.
        if (p.compare(resolu, Qt::CaseInsensitive) == 0
            || (cible == Cible::DossierSupprime && p.startsWith(dossier, Qt::CaseInsensitive)))
            return protege;
    }
    return {};
}

// True only for paths strictly below the folder, not the folder itself. racine may already end
// with "/" when it is a root such as "/". Example: "/opt/app" gives the prefix "/opt/app/", which
// "/opt/application/x" does not start with.
bool Interprete::dansLeDossier(const QString &resolu) const
{
    const QString racine = m_s.fichiers.cheminResolu(CheminProgramme);
    const QString prefixe = racine.endsWith(u'/') ? racine : racine + u'/';
    return resolu.startsWith(prefixe, casseDesNoms);
}

// Reads the new bytes as InterpreteScript would, line by line after CP1252 decoding, accepting VER
// and TIT freely, ADR only with the address in force and LOC only when it resolves to the current
// version file. Empty content passes.
QString Interprete::controleVersion(const QByteArray &contenu) const
{
    const Fichiers &f = m_s.fichiers;
    QString reste = quill::cp1252::decode(contenu);
    while (!reste.isEmpty()) {
        const QString ligne = retireLigne(reste);
        if (ligne.isEmpty())
            continue;
        const QString commande = ligne.left(3);
        const QString argument = ligne.mid(4);
        const bool permise = commande == QLatin1String("VER") || commande == QLatin1String("TIT")
            || (commande == QLatin1String("ADR") && argument.trimmed() == AdresseInfos)
            || (commande == QLatin1String("LOC")
                && f.cheminResolu(appliqueRegleChemin(argument)) == f.cheminResolu(FichierVersion));
        // The first refused line ends the check and is quoted in the message.
        if (!permise)
            return QStringLiteral("Le nouveau fichier de version ne peut contenir que VER, TIT et les ADR et LOC "
                                  "en vigueur ; la ligne « %1 » est refusée.")
                .arg(ligne);
    }
    return {};
}

void Interprete::journalise(const QString &cle)
{
    m_s.journal.ajoute(m_s.langue.texte(cle));
}

// texteParDefaut supplies a text only for the five refusal keys; other keys rely on the language
// file alone.
Interprete::Suite Interprete::signaleErreurCle(const QString &cle, const QString &ligne)
{
    return signaleErreur(m_s.langue.texte(cle, texteParDefaut(cle)), ligne);
}

Interprete::Suite Interprete::signaleEchecTelechargement(const QString &cle, const Telechargeur::Resultat &resultat,
                                                         const QString &ligne)
{
    m_s.journal.ajoute(resultat.detail);
    // An unreadable key is reported by its detail alone, without the key's text.
    if (resultat.cleIllisible)
        return signaleErreur(resultat.detail, ligne);
    // A refused signature replaces the caller's key, so the user sees why the file was rejected
    // rather than a plain download error.
    const QString raison = resultat.signatureRefusee ? QStringLiteral("SignatureError") : cle;
    QString texte = m_s.langue.texte(raison, texteParDefaut(raison));
    if (!resultat.detail.isEmpty())
        texte += QStringLiteral("\r\n") + resultat.detail;
    return signaleErreur(texte, ligne);
}

// Marks the run as both reported and failed, which commandeCMV reads to stop the calling script
// too.
Interprete::Suite Interprete::signaleErreur(const QString &texteErreur, const QString &ligne)
{
    ResultatSignale = true;
    EchecMiseAJour = true;
    QString texte = remplaceCrlf(m_s.langue.texte(QStringLiteral("GenericErrorDialog")));
    // %ERROR% first: the command line is the script's own text and must not be
    // searched for placeholders.
    texte.replace(QLatin1String("%ERROR%"), texteErreur);
    texte.replace(QLatin1String("%CML%"), ligne);
    m_s.boites.erreur(texte);
    return Suite::Fin;
}

}  // namespace qllmaj
