/*
 * Joins the language file, the downloader and the script interpreter into the updater's start-up
 * and version-check steps. demarre must run first: it checks the language file, then QLL-Maj.cfg,
 * and runs that configuration. verifieVersion then runs the local version file, downloads the
 * information file named by the interpreter, runs it as a downloaded script and deletes it. Both
 * steps report through the shared Journal and Boites, and each text comes from the language file.
 */
#include "updater/core/miseajour.h"

#include "updater/core/interfaces.h"

namespace qllmaj {

namespace {
QString sansSeparateurFinal(QString chemin)
{
    // At least one character is kept: "/" stays "/", and "C:\prog\\" becomes "C:\prog", so
    // appending "/QLL-Maj.lng" never doubles a separator.
    while (chemin.size() > 1 && (chemin.endsWith(u'/') || chemin.endsWith(u'\\')))
        chemin.chop(1);
    return chemin;
}
}  // namespace

// Members are built in declaration order, so m_langue and m_telechargeur exist before m_interprete
// receives references to them in its Services. The language file, the key file and later
// QLL-Maj.cfg are all looked for in the program folder.
MiseAJour::MiseAJour(QString cheminProgramme, Fichiers &fichiers, Processus &processus,
                     ClientHttp &client, Boites &boites, Journal &journal,
                     Progression *progression, qint64 tailleMaximale)
    : m_fichiers(fichiers),
      m_boites(boites),
      m_journal(journal),
      m_langue(fichiers, sansSeparateurFinal(cheminProgramme) + QStringLiteral("/QLL-Maj.lng")),
      m_telechargeur(client, progression,
                     CleVerification::depuisFichier(sansSeparateurFinal(cheminProgramme) + u'/'
                                                    + CleVerification::nomFichier()),
                     tailleMaximale),
      m_interprete(sansSeparateurFinal(cheminProgramme),
                   Services{fichiers, processus, m_telechargeur, boites, journal, m_langue})
{
}

QString MiseAJour::messageLangueManquante()
{
    return QStringLiteral("Error :\r\n\r\nCan not find the language file.\r\n\r\n\r\n"
                          "Please contact technical support of software.");
}

MiseAJour::Demarrage MiseAJour::demarre()
{
    m_disponible = true;
    m_interprete.ArretDemande = false;
    // The language file is checked first because the message for a missing configuration is itself
    // read from it.
    if (!m_langue.existe())
        return Demarrage::LangueManquante;
    const QString configuration = m_interprete.CheminProgramme + QStringLiteral("/QLL-Maj.cfg");
    if (!m_fichiers.existeFichier(configuration))
        return Demarrage::ConfigurationManquante;
    m_interprete.ChargeFichier(configuration);
    m_interprete.InterpreteScript(Origine::Locale);
    return Demarrage::Pret;
}

QString MiseAJour::messageSansCle()
{
    return QStringLiteral("Aucune clé de signature n'est installée (QLL-Maj.pub) : les mises à jour ne sont pas "
                          "vérifiées, et le serveur peut faire lancer n'importe quel programme avec les droits de "
                          "cette session.");
}

QString MiseAJour::messageConfigurationManquante() const
{
    return remplaceCrlf(m_langue.texte(QStringLiteral("ConfigurationFileError")));
}

QString MiseAJour::legende() const
{
    return m_langue.texte(QStringLiteral("WindowsCaption"))
        .replace(QLatin1String("%TITLE%"), m_interprete.Titre);
}

QString MiseAJour::accueil() const
{
    return remplaceCrlf(m_langue.texte(QStringLiteral("WelcomeMessage")))
        .replace(QLatin1String("%TITLE%"), m_interprete.Titre);
}

MiseAJour::Issue MiseAJour::verifieVersion()
{
    Interprete &s = m_interprete;
    s.Text1.clear();
    s.ResultatSignale = false;
    s.EchecMiseAJour = false;
    // Cleared so a caller can see that a check is running; every return below sets it back to
    // true.
    m_disponible = false;

    if (!m_fichiers.existeFichier(s.FichierVersion)) {
        m_disponible = true;
        // Without a version file the check cannot run, and the caller is told to end the program.
        m_boites.erreur(remplaceCrlf(m_langue.texte(QStringLiteral("VersionFileError"))));
        return Issue::FinDuProgramme;
    }
    s.ChargeFichier(s.FichierVersion);
    s.InterpreteScript(Origine::Locale);

    m_journal.remplace(m_langue.texte(QStringLiteral("UpdateInformationsFileResearchMessage")));
    // Said once, at the first check: what a missing key lets a server do.
    if (!m_averti && m_telechargeur.cle().etat() == CleVerification::Etat::Absente && !m_telechargeur.cleExigee())
        m_journal.ajoute(messageSansCle());
    // Set after the first check whatever the key state, so a missing key is reported at most once
    // for each MiseAJour.
    m_averti = true;
    // The file downloaded is the one deleted at the end, whatever the scripts
    // do to FichierVersion meanwhile.
    const QString informations = s.FichierVersion + QStringLiteral(".tmp");
    const Telechargeur::Resultat resultat = m_telechargeur.telechargeFichier(s.AdresseInfos, informations);
    // The download failed, so nothing is deleted on these branches, and the check ends as Terminee
    // rather than FinDuProgramme.
    if (!resultat.ok) {
        // The reason comes first: the general advice of the language file
        // (check the connection) is often not the cure.
        if (resultat.signatureRefusee) {
            m_journal.ajoute(m_langue.texte(
                QStringLiteral("SignatureError"),
                QStringLiteral("La signature de la mise à jour est absente ou invalide : la mise à jour est refusée.")));
            m_journal.ajoute(resultat.detail);
            m_journal.ajoute(m_langue.texte(QStringLiteral("UpdateFailedErrorMessage")));
        } else if (resultat.cleIllisible) {
            m_journal.ajoute(resultat.detail);
            m_journal.ajoute(m_langue.texte(QStringLiteral("UpdateFailedErrorMessage")));
        } else {
            m_journal.ajoute(remplaceCrlf(m_langue.texte(QStringLiteral("UdpateInformationsFileErrorMessage"))));
            m_journal.ajoute(QStringLiteral("Raison : ") + resultat.detail);
        }
        m_disponible = true;
        return Issue::Terminee;
    }
    m_journal.ajoute(m_langue.texte(QStringLiteral("UpdateInformationsFileFoundAndDownloadedMessage")));

    // What a local script left unrun after an error or OFF is not run as part
    // of the downloaded one.
    s.Text1.clear();
    s.ChargeFichier(informations);
    m_journal.ajoute(m_langue.texte(QStringLiteral("UpdateInformationsFileScanMessage")));
    s.InterpreteScript(Origine::Telechargee);

    // A script that asked to stop ends the program, but the downloaded file is still deleted
    // first.
    if (s.ArretDemande) {
        m_fichiers.supprimeFichier(informations);
        m_disponible = true;
        return Issue::FinDuProgramme;
    }
    m_fichiers.supprimeFichier(informations);
    // ResultatSignale and EchecMiseAJour were reset at the start, so they reflect only what this
    // check's scripts set.
    if (!s.ResultatSignale)
        m_journal.ajoute(m_langue.texte(QStringLiteral("NoUpdateAvailableMessage")));
    m_journal.ajoute(m_langue.texte(s.EchecMiseAJour ? QStringLiteral("UpdateFailedErrorMessage")
                                                      : QStringLiteral("UpdateInformationsFileEndScanMessage")));
    m_disponible = true;
    return Issue::Terminee;
}

}  // namespace qllmaj
