#pragma once

#include "base/resolveurnoms.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quill {

// The file operations of the start-up set-up of the exercise folders, behind
// an interface so that the tests can make any of them fail.
class OperationsFichiers
{
public:
    virtual ~OperationsFichiers() = default;

    // The existing entry of `dossier` named `nom` whatever its case, or empty.
    virtual QString trouve(const QString &dossier, const QString &nom,
                           ResolveurNoms::Genre genre = ResolveurNoms::Genre::Tout) = 0;
    // The names of every entry of the folder (files and folders, hidden ones
    // too); nullopt when it cannot be listed.
    [[nodiscard]] virtual std::optional<QStringList> entrees(const QString &dossier) = 0;
    // Renames or moves a file or folder within one file system. Never
    // replaces an existing entry. False when nothing was moved.
    [[nodiscard]] virtual bool deplace(const QString &source, const QString &cible) = 0;
    // Removes a file, or a folder with everything in it, without confirmation
    // and not to a recycle bin. A symbolic link is removed, never followed.
    [[nodiscard]] virtual bool supprime(const QString &chemin) = 0;
};

// The disk, through the shared name resolver.
class OperationsFichiersDisque : public OperationsFichiers
{
public:
    QString trouve(const QString &dossier, const QString &nom, ResolveurNoms::Genre genre) override;
    [[nodiscard]] std::optional<QStringList> entrees(const QString &dossier) override;
    [[nodiscard]] bool deplace(const QString &source, const QString &cible) override;
    [[nodiscard]] bool supprime(const QString &chemin) override;
};

}  // namespace quill
