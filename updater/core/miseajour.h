#pragma once

#include "updater/core/interprete.h"
#include "updater/core/langue.h"
#include "updater/core/telechargeur.h"

#include <QString>

namespace qllmaj {

class Boites;
class ClientHttp;
class Fichiers;
class Journal;
class Processus;
class Progression;

// The program QLL-Maj without its window: the start-up checks, the texts of
// the window and the version check of the "update" button.
class MiseAJour
{
public:
    enum class Demarrage { Pret, LangueManquante, ConfigurationManquante };
    enum class Issue { Terminee, FinDuProgramme };

    MiseAJour(QString cheminProgramme, Fichiers &fichiers, Processus &processus, ClientHttp &client,
              Boites &boites, Journal &journal, Progression *progression,
              qint64 tailleMaximale = Telechargeur::tailleMaximaleParDefaut);

    // The fixed text shown when the language file is missing.
    static QString messageLangueManquante();
    // The line of the first check when no key is installed.
    static QString messageSansCle();

    // Start-up: checks the language and configuration files and runs the
    // configuration. The caller shows the error and ends the program unless Pret.
    Demarrage demarre();
    QString messageConfigurationManquante() const;

    // Texts of the window, from the language file.
    QString legende() const;
    QString accueil() const;
    QString texte(const QString &cle) const { return m_langue.texte(cle); }

    // The version check. The buttons stay disabled for its length.
    Issue verifieVersion();

    // No check running: the window may close.
    bool disponible() const { return m_disponible; }

    Interprete &interprete() { return m_interprete; }
    const Langue &langue() const { return m_langue; }
    const Telechargeur &telechargeur() const { return m_telechargeur; }

private:
    Fichiers &m_fichiers;
    Boites &m_boites;
    Journal &m_journal;
    Langue m_langue;
    Telechargeur m_telechargeur;
    Interprete m_interprete;
    bool m_disponible = true;
    bool m_averti = false;
};

}  // namespace qllmaj
