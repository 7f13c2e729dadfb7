#include "interprete.h"

#include "base/cp1252.h"
#include "interfaces.h"
#include "langue.h"
#include "signature.h"
#include "telechargeur.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace qllmaj {

namespace {
bool estNombre(const QString &texte)
{
    if (texte.isEmpty())
        return false;
    return std::all_of(texte.cbegin(), texte.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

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
}  // namespace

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

void Interprete::ChargeFichier(const QString &chemin)
{
    if (const auto contenu = m_s.fichiers.lit(chemin))
        Text1 += quill::cp1252::decode(*contenu);
}

QString Interprete::appliqueRegleChemin(const QString &argument) const
{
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
    const Origine appelant = m_origine;
    m_origine = origine;
    while (!Text1.isEmpty()) {
        QString ligne;
        const qsizetype cr = Text1.indexOf(u'\r');
        if (cr < 0) {
            ligne = Text1;
            Text1.clear();
        } else {
            ligne = Text1.left(cr);
            Text1.remove(0, cr + 2);
        }
        if (ligne.isEmpty())
            continue;
        if (executeLigne(ligne) == Suite::Fin)
            break;
    }
    m_origine = appelant;
}

Interprete::Suite Interprete::executeLigne(const QString &ligne)
{
    const QString commande = ligne.left(3);
    const QString argument = ligne.mid(4);

    if (commande == QLatin1String("ADR")) {
        AdresseInfos = argument;
    } else if (commande == QLatin1String("LOC")) {
        FichierVersion = appliqueRegleChemin(argument);
    } else if (commande == QLatin1String("TIT")) {
        Titre = argument;
    } else if (commande == QLatin1String("VER")) {
        VersionLocale = argument;
    } else if (commande == QLatin1String("CMV")) {
        return commandeCMV(argument, ligne);
    } else if (commande == QLatin1String("OFF")) {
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
        return signaleErreurCle(QStringLiteral("UnknownCommand"), ligne);
    }
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeCMV(const QString &argument, const QString &ligne)
{
    QString reste = argument;
    QString version, description, adresseScript;
    ExtraitChamp(reste, version);
    if (!reste.startsWith(u';'))
        return signaleErreur(argumentIncomplet, ligne);
    reste.remove(0, 1);
    ExtraitChamp(reste, description);
    if (!reste.startsWith(u';'))
        return signaleErreur(argumentIncomplet, ligne);
    reste.remove(0, 1);
    ExtraitChamp(reste, adresseScript);
    description = remplaceCrlf(description).replace(QLatin1String("%PTV%"), QLatin1String(";"));

    VersionLocale.remove(u'.');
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

    ResultatSignale = true;
    m_s.journal.ajoute(m_s.langue.texte(QStringLiteral("UpdateFound")).replace(QLatin1String("%TITLE%"), Titre));
    m_s.boites.information(remplaceCrlf(m_s.langue.texte(QStringLiteral("UpdateFoundDescriptionDialog")))
                               .replace(QLatin1String("%TITLE%"), Titre)
                               .replace(QLatin1String("%DESCRIPTION%"), description));
    if (!m_s.boites.question(m_s.langue.texte(QStringLiteral("InstallUpdate")))) {
        journalise(QStringLiteral("UpdateCanceledByUser"));
        return Suite::Fin;
    }
    m_s.journal.ajoute(remplaceCrlf(m_s.langue.texte(QStringLiteral("Updating"))));
    if (!m_s.telechargeur.cle().exigeSignature())
        m_s.journal.ajoute(m_s.langue.texte(
            QStringLiteral("UnverifiedUpdateMessage"),
            QStringLiteral("Attention : cette mise à jour n'est pas vérifiée (aucune clé de signature n'est installée).")));

    const QString script = cheminScriptMiseAJour();
    const Telechargeur::Resultat telechargement = m_s.telechargeur.telechargeFichier(adresseScript, script);
    if (!telechargement.ok) {
        EchecMiseAJour = true;
        if (telechargement.signatureRefusee)
            return signaleErreurCle(QStringLiteral("SignatureError"), ligne);
        return signaleErreurCle(QStringLiteral("DownloadUpdateScriptError"), ligne);
    }

    // The rest of this script waits while the update script runs. Each level
    // keeps its own remainder, so an update script that finds an update of its
    // own cannot make this script resume from the wrong place.
    const QString remainder = Text1;
    Text3 = Text1;
    Text1.clear();
    ChargeFichier(script);
    InterpreteScript(Origine::Telechargee);
    m_s.fichiers.supprimeFichier(script);
    if (ArretDemande || EchecMiseAJour)
        return Suite::Fin;
    Text1 = remainder;
    journalise(QStringLiteral("UpdateFinished"));
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeEXE(const QString &argument, const QString &ligne)
{
    const bool attendre = argument.startsWith(QLatin1String("WAIT:"));
    QStringList morceaux = QProcess::splitCommand(attendre ? argument.mid(5) : argument);
    if (morceaux.isEmpty())
        return signaleErreurCle(QStringLiteral("LaunchError"), ligne);
    const QString brut = morceaux.takeFirst();
    QString programme = appliqueRegleChemin(brut);
    if (!cheminAutorise(brut, programme, Cible::Programme))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);
    // A program checked against the folder is started by that very path, never
    // looked up in the search path.
    if (m_origine == Origine::Telechargee && !m_s.telechargeur.cle().exigeSignature())
        programme = QFileInfo(programme).absoluteFilePath();
    if (!m_s.processus.execute(programme, morceaux, attendre))
        return signaleErreurCle(QStringLiteral("LaunchError"), ligne);
    return Suite::Continue;
}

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
    if (!cheminAutorise(brut, chemin, Cible::Ecriture))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);

    m_s.journal.ajoute(remplaceCrlf(m_s.langue.texte(QStringLiteral("DownloadMessage"))));
    const Telechargeur::Resultat resultat = m_s.telechargeur.telechargeFichier(adresse, chemin);
    if (!resultat.ok) {
        if (resultat.signatureRefusee)
            return signaleErreurCle(QStringLiteral("SignatureError"), ligne);
        return signaleErreurCle(QStringLiteral("DownloadError"), ligne);
    }
    journalise(QStringLiteral("EndDownloadMessage"));
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeMKD(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (!cheminAutorise(argument, chemin, Cible::Ecriture))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);
    if (m_s.fichiers.existeDossier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("CreateDirectory"));
    if (!m_s.fichiers.creeDossier(chemin))
        return signaleErreur(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(natif(chemin)), ligne);
    journalise(QStringLiteral("DirectoryCreated"));
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeRMD(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (!cheminAutorise(argument, chemin, Cible::DossierSupprime))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);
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
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    if (!cheminAutorise(argument, chemin, Cible::DossierSupprime))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);
    if (!m_s.fichiers.existeDossier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("DeleteMessage"));
    if (!m_s.fichiers.supprimeRepertoire(chemin))
        return signaleErreurCle(QStringLiteral("EraseDirectoryError"), ligne);
    journalise(QStringLiteral("EndDeleteMessage"));
    return Suite::Continue;
}

Interprete::Suite Interprete::commandeDEL(const QString &argument, const QString &ligne)
{
    const QString chemin = appliqueRegleChemin(argument);
    if (!cheminAutorise(argument, chemin, Cible::Ecriture))
        return signaleErreurCle(QStringLiteral("ForbiddenPathError"), ligne);
    if (!m_s.fichiers.existeFichier(chemin))
        return Suite::Continue;
    journalise(QStringLiteral("DeleteMessage"));
    if (!m_s.fichiers.supprimeFichier(chemin))
        return signaleErreur(QStringLiteral("Impossible de supprimer le fichier « %1 ».").arg(natif(chemin)), ligne);
    journalise(QStringLiteral("EndDeleteMessage"));
    return Suite::Continue;
}

bool Interprete::cheminAutorise(const QString &argument, const QString &chemin, Cible cible) const
{
    Fichiers &f = m_s.fichiers;
    const QString resolu = f.cheminResolu(chemin);
    // The signature key is a setting that no script may replace or delete.
    if (cible == Cible::Ecriture && resolu.compare(f.cheminResolu(cheminCle()), casseDesNoms) == 0)
        return false;
    if (m_origine == Origine::Locale)
        return true;
    if (cible == Cible::Programme && m_s.telechargeur.cle().exigeSignature())
        return true;

    // Network names and drive letters never name the program folder here.
    static const QRegularExpression lecteur(QStringLiteral("^[\\\\/]*[A-Za-z]:"));
    static const QRegularExpression reseau(QStringLiteral("^[\\\\/]{2}"));
    if (reseau.match(argument).hasMatch() || lecteur.match(argument).hasMatch())
        return false;
    if (estRacine(resolu))
        return false;
    const QString racine = f.cheminResolu(CheminProgramme);
    if (resolu.compare(racine, casseDesNoms) == 0)
        return cible != Cible::DossierSupprime && cible != Cible::Programme;
    const QString prefixe = racine.endsWith(u'/') ? racine : racine + u'/';
    return resolu.startsWith(prefixe, casseDesNoms);
}

void Interprete::journalise(const QString &cle)
{
    m_s.journal.ajoute(m_s.langue.texte(cle));
}

Interprete::Suite Interprete::signaleErreurCle(const QString &cle, const QString &ligne)
{
    QString texte;
    if (cle == QLatin1String("ForbiddenPathError"))
        texte = m_s.langue.texte(cle, QStringLiteral("Ce chemin est refusé : un script téléchargé ne peut agir "
                                                     "que dans le dossier du programme."));
    else if (cle == QLatin1String("SignatureError"))
        texte = m_s.langue.texte(cle, QStringLiteral("La signature de la mise à jour est absente ou invalide : "
                                                     "la mise à jour est refusée."));
    else
        texte = m_s.langue.texte(cle);
    return signaleErreur(texte, ligne);
}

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
