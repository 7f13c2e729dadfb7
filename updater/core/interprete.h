#pragma once

#include "updater/core/telechargeur.h"

#include <QString>

namespace qllmaj {

class Boites;
class Fichiers;
class Journal;
class Langue;
class Processus;

struct Services
{
    Fichiers &fichiers;
    Processus &processus;
    Telechargeur &telechargeur;
    Boites &boites;
    Journal &journal;
    const Langue &langue;
};

// Where a script comes from. The local scripts (configuration and version
// files) are the installer's and may act anywhere. A downloaded script (the
// update information file, Script.fws) may only touch the program folder; it
// may start a program elsewhere only when it was verified by its signature.
// It may neither change the settings ADR, LOC and SIG nor write or delete the files
// the program runs or reads as settings (QLL-Maj.cfg, QLL-Maj.lng, QLL-Maj.pub,
// the version file), except a new version file that holds nothing but VER,
// TIT and the ADR and LOC in force.
enum class Origine { Locale, Telechargee };

// Moves characters from the front of texte to the end of champ until texte is
// empty or begins with ";", which stays in texte.
void ExtraitChamp(QString &texte, QString &champ);

// InterprèteScript and the state it works on.
class Interprete
{
public:
    // How deep update scripts may start update scripts of their own.
    static constexpr int kImbricationMaximale = 16;

    Interprete(QString cheminProgramme, Services services);

    // The program's folder, without trailing separator.
    QString CheminProgramme;
    QString AdresseInfos;
    QString FichierVersion;
    QString Titre;
    QString VersionLocale;
    bool ResultatSignale = false;
    bool EchecMiseAJour = false;
    bool ArretDemande = false;
    // The script buffer, consumed line by line, and the saved remainder of a
    // script while the update script it started runs.
    QString Text1;
    QString Text3;

    // Appends the whole file, read as ANSI characters, to Text1.
    void ChargeFichier(const QString &chemin);
    // Runs Text1 until it is empty, until OFF or until an error.
    void InterpreteScript(Origine origine);

    // The path rule: a path that begins with "\" is relative to the program
    // folder; "\" and "/" both separate names.
    QString appliqueRegleChemin(const QString &argument) const;
    QString cheminScriptMiseAJour() const;
    QString cheminCle() const;

private:
    enum class Suite { Continue, Fin };
    enum class Cible { Ecriture, Telechargement, DossierSupprime, Programme };

    Suite executeLigne(const QString &ligne);
    Suite commandeCMV(const QString &argument, const QString &ligne);
    Suite commandeEXE(const QString &argument, const QString &ligne);
    Suite commandeDWN(const QString &argument, const QString &ligne);
    Suite commandeMKD(const QString &argument, const QString &ligne);
    Suite commandeRMD(const QString &argument, const QString &ligne);
    Suite commandeERD(const QString &argument, const QString &ligne);
    Suite commandeDEL(const QString &argument, const QString &ligne);

    // Reports through GenericErrorDialog; the script ends.
    Suite signaleErreur(const QString &texteErreur, const QString &ligne);
    Suite signaleErreurCle(const QString &cle, const QString &ligne);
    // A failed download: its reason goes to the log and after the key's text.
    Suite signaleEchecTelechargement(const QString &cle, const Telechargeur::Resultat &resultat,
                                     const QString &ligne);
    // The error key that refuses this path to the running script, or nothing.
    QString refusChemin(const QString &argument, const QString &chemin, Cible cible) const;
    bool dansLeDossier(const QString &resolu) const;
    // Why these bytes may not become the version file, or nothing.
    QString controleVersion(const QByteArray &contenu) const;
    void journalise(const QString &cle);

    Services m_s;
    Origine m_origine = Origine::Locale;
    int m_imbrication = 0;
    // The version that the update script under way installs (its signatures name it).
    QString m_versionInstallee;
};

}  // namespace qllmaj
