#include "telechargeur.h"

#include "interfaces.h"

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

Telechargeur::Resultat Telechargeur::telechargeFichier(const QString &url, const QString &chemin)
{
    Resultat resultat;
    const QFileInfo cible(chemin);
    if (chemin.isEmpty() || cible.isDir() || !cible.absoluteDir().exists()) {
        resultat.detail = QStringLiteral("Le dossier de destination n'existe pas.");
        return resultat;
    }

    QTemporaryFile temporaire(cible.absolutePath() + QStringLiteral("/.QLL-Maj-XXXXXX.part"));
    if (!temporaire.open()) {
        resultat.detail = QStringLiteral("Impossible d'écrire dans le dossier de destination.");
        return resultat;
    }
    const ReponseHttp reponse = m_client.recupere(url, temporaire, m_tailleMaximale, m_progression);
    if (!reponse.ok) {
        resultat.detail = reponse.erreur;
        return resultat;
    }

    if (m_cle.exigeSignature()) {
        QBuffer signature;
        signature.open(QIODevice::WriteOnly);
        const ReponseHttp reponseSignature = m_client.recupere(
            url + QStringLiteral(".sig"), signature, tailleMaximaleSignature, nullptr);
        temporaire.flush();
        temporaire.seek(0);
        if (!reponseSignature.ok || !m_cle.verifie(temporaire.readAll(), signature.data())) {
            resultat.signatureRefusee = true;
            resultat.detail = QStringLiteral("Signature absente ou invalide.");
            return resultat;
        }
    }

    // A file that is replaced keeps its permissions; a new one gets the usual
    // ones (the temporary file is private to its owner).
    const QFileDevice::Permissions lecture = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    temporaire.setPermissions(cible.exists() ? QFile::permissions(chemin) : lecture);
    temporaire.close();

    std::error_code erreur;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporaire.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(chemin).toStdString()), erreur);
    if (erreur) {
        resultat.detail = QStringLiteral("Impossible de remplacer le fichier de destination.");
        return resultat;
    }
    temporaire.setAutoRemove(false);
    resultat.ok = true;
    return resultat;
}

}  // namespace qllmaj
