/*
 * Downloads one URL into one file through a ClientHttp. The body goes to a temporary file in the
 * target's folder, which is renamed over the target only after every step passes. The steps run in
 * a fixed order: key state, path checks, the body, a flush, the signature checked over the
 * manifest and the file, the caller's Controle, permissions, then the rename. Each failure returns
 * a Resultat with a French detail, and the temporary file is removed when its object goes out of
 * scope.
 */
#include "updater/core/telechargeur.h"

#include "updater/core/clienthttpqt.h"
#include "updater/core/interfaces.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace qllmaj {


Telechargeur::Telechargeur(ClientHttp &client, Progression *progression, CleVerification cle,
                           qint64 tailleMaximale)
    : m_client(client), m_progression(progression), m_cle(std::move(cle)),
      m_tailleMaximale(tailleMaximale)
{
}

Telechargeur::Resultat Telechargeur::telechargeFichier(const QString &urlDonnee, const QString &chemin,
                                                       const Provenance &provenance, const Controle &controle)
{
    Resultat resultat;
    // Both key checks come before any network access: with an unreadable key, or with a required
    // key that is absent, nothing is fetched and cleIllisible is set in both cases.
    if (m_cle.etat() == CleVerification::Etat::Illisible) {
        resultat.cleIllisible = true;
        resultat.detail = QStringLiteral("Le fichier de clé « %1 » de cet ordinateur est illisible : aucune mise "
                                         "à jour ne peut être vérifiée. Remplacez-le par la clé publique de "
                                         "l'éditeur (64 chiffres hexadécimaux, Base64 ou PEM).")
                              .arg(CleVerification::nomFichier());
        return resultat;
    }
    if (m_cleExigee && m_cle.etat() == CleVerification::Etat::Absente) {
        resultat.cleIllisible = true;
        resultat.detail = QStringLiteral("Cette installation n'accepte que des mises à jour signées (SIG OBLIGATOIRE "
                                         "dans QLL-Maj.cfg), mais aucune clé n'est installée (%1) : la mise à jour "
                                         "est refusée. Placez la clé publique de l'éditeur à côté du programme.")
                              .arg(CleVerification::nomFichier());
        return resultat;
    }
    // A line end left by a script saved with LF line ends is no part of the address.
    const QString url = urlDonnee.trimmed();
    // The rename below goes through the system, which would cut the name at a NUL.
    if (chemin.contains(QChar(u'\0'))) {
        resultat.detail = QStringLiteral("Le nom de fichier « %1 » contient un caractère interdit.")
                              .arg(QDir::toNativeSeparators(chemin).remove(QChar(u'\0')));
        return resultat;
    }
    const QFileInfo cible(chemin);
    // An empty path, a folder, or a path whose parent folder is missing fails here, before
    // anything is written.
    if (chemin.isEmpty() || cible.isDir() || !cible.absoluteDir().exists()) {
        resultat.detail = QStringLiteral("Le dossier de destination « %1 » n'existe pas.")
                              .arg(QDir::toNativeSeparators(cible.absolutePath()));
        return resultat;
    }

    // The file is created in the target's own folder so the final rename stays within one file
    // system.
    QTemporaryFile temporaire(cible.absolutePath() + QStringLiteral("/.QLL-Maj-XXXXXX.part"));
    if (!temporaire.open()) {
        resultat.detail = QStringLiteral("Impossible d'écrire dans le dossier « %1 » : vérifiez que cette "
                                         "session a le droit d'y écrire.")
                              .arg(QDir::toNativeSeparators(cible.absolutePath()));
        return resultat;
    }
    const ReponseHttp reponse = m_client.recupere(url, temporaire, m_tailleMaximale, m_progression);
    if (!reponse.ok) {
        resultat.detail = reponse.erreur;
        return resultat;
    }
    // The last blocks reach the disk here: a disk that fills now fails the download.
    if (!temporaire.flush()) {
        resultat.detail = raisonEcritureDossier(cible.absolutePath(), temporaire.errorString());
        return resultat;
    }

    if (m_cle.exigeSignature()) {
        QBuffer signature;
        signature.open(QIODevice::WriteOnly);
        // The signature is capped at tailleMaximaleSignature and kept in memory. Then the
        // temporary file is rewound, because the body was just written through it. verifieFlux
        // hashes the manifest of url and provenance, followed by the file's bytes.
        const ReponseHttp reponseSignature = m_client.recupere(
            url + QStringLiteral(".sig"), signature, tailleMaximaleSignature, nullptr);
        // Read back in blocks: the check holds little memory, whatever the size.
        if (!reponseSignature.ok || !temporaire.seek(0)
            || !m_cle.verifieFlux(CleVerification::manifeste(url, provenance), temporaire, signature.data())) {
            resultat.signatureRefusee = true;
            // A signature that could not be fetched and one that does not match differ only in the
            // detail; both set signatureRefusee.
            resultat.detail = reponseSignature.ok
                ? QStringLiteral("La signature ne correspond pas à ce fichier, à cette adresse ou à cette version.")
                : QStringLiteral("Signature introuvable : %1").arg(reponseSignature.erreur);
            return resultat;
        }
    }

    if (controle) {
        temporaire.flush();
        temporaire.seek(0);
        // Controle sees the whole body in memory, and a non-empty answer keeps the target
        // unchanged.
        resultat.detail = controle(temporaire.readAll());
        if (!resultat.detail.isEmpty())
            return resultat;
    }

    // A file that is replaced keeps its permissions; a new one gets the usual
    // ones (the temporary file is private to its owner).
    const QFileDevice::Permissions lecture = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    // The existing target's permissions are read here, before the rename replaces the target.
    temporaire.setPermissions(cible.exists() ? QFile::permissions(chemin) : lecture);
    temporaire.close();
    // close writes out what is left, so an error here, such as a full disk, fails before the
    // target is touched.
    if (temporaire.error() != QFileDevice::NoError) {
        resultat.detail = raisonEcritureDossier(cible.absolutePath(), temporaire.errorString());
        return resultat;
    }

    std::error_code erreur;
    // std::filesystem::rename replaces an existing target.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporaire.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(chemin).toStdString()), erreur);
    if (erreur) {
        resultat.detail = QStringLiteral("Impossible de remplacer le fichier « %1 ».")
                              .arg(QDir::toNativeSeparators(chemin));
        return resultat;
    }
    // After the rename the temporary name no longer exists; auto-removal is turned off so the
    // destructor does not try to remove the file under that name.
    temporaire.setAutoRemove(false);
    resultat.ok = true;
    return resultat;
}

}  // namespace qllmaj
