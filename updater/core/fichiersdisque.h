/*
 * Declares the Fichiers implementation on the real disk, plus estRacine, which tells a file system
 * root from other paths so that supprimeRepertoire empties a root instead of removing it.
 */
#pragma once

#include "updater/core/interfaces.h"

namespace qllmaj {

// The real file system.
class FichiersDisque : public Fichiers
{
public:
    bool existeFichier(const QString &chemin) const override;
    bool existeDossier(const QString &chemin) const override;
    std::optional<QByteArray> lit(const QString &chemin) const override;
    bool creeDossier(const QString &chemin) override;
    bool supprimeDossierVide(const QString &chemin) override;
    bool supprimeFichier(const QString &chemin) override;
    bool supprimeRepertoire(const QString &dossier) override;
    bool rendExecutable(const QString &chemin) override;
    QString cheminResolu(const QString &chemin) const override;

    // "/" or a drive root such as "C:/".
    static bool estRacine(const QString &chemin);
};

}  // namespace qllmaj
