/*
 * Runs the personal-data actions for one group: archiving its reports and erasing the group or a
 * single pupil. Each action first asks the user, either for confirmation or for a file, and a
 * refusal returns false with no message. It then hands the work to donneespersonnelles and shows
 * any error text that comes back. True means the action was carried out.
 */
#include "modeles/donneesgroupe.h"

#include "classe/donneespersonnelles.h"

#include <QDateTime>
#include <QDir>

#include <utility>

namespace quill {

DonneesGroupe::DonneesGroupe(QString repertoireBilans, QString groupe, QStringList racinesExercicesPersos,
                             Services services)
    : m_bilans(std::move(repertoireBilans)), m_groupe(std::move(groupe)), m_racines(std::move(racinesExercicesPersos)),
      m_services(services)
{
}

bool DonneesGroupe::confirme(const QString &question)
{
    // Only Oui counts as consent; Non or a closed box gives false.
    return m_services.messages.demande(Messages::Icone::Question, QString(), question, Messages::Oui | Messages::Non)
           == Messages::Oui;
}

bool DonneesGroupe::Archive()
{
    // The archive's suggested name is built from the group and the clock's current date.
    const QString nom = donneespersonnelles::NomArchive(m_groupe, m_services.horloge.maintenant().date());
    const std::optional<QString> archive =
        m_services.fichiers.ChoisitFichierAEcrire(nom, QStringLiteral("Archives (*.tar)"), QStringLiteral("tar"));
    // A cancelled file dialog returns false without any message.
    if (!archive)
        return false;
    const QString erreur = donneespersonnelles::ArchiveGroupe(m_bilans, m_groupe, *archive);
    // ArchiveGroupe reports failure through a non-empty text, which is shown as it is.
    if (!erreur.isEmpty()) {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(), erreur);
        return false;
    }
    m_services.messages.affiche(Messages::Icone::Information, QString(),
                                QStringLiteral("Les bilans du groupe %1 sont archivés dans %2.\nCe fichier contient des "
                                               "données personnelles d'élèves : rangez-le en lieu sûr.")
                                    .arg(m_groupe, QDir::toNativeSeparators(*archive)));
    return true;
}

bool DonneesGroupe::EffaceGroupe()
{
    if (!confirme(QStringLiteral("Voulez-vous vraiment effacer le groupe %1 et tous les bilans de ses élèves, "
                                 "dans les trois logiciels ?\nCela ne peut pas être annulé : archivez d'abord le "
                                 "groupe si l'école doit garder ses bilans.")
                      .arg(m_groupe)))
        return false;
    const QString erreur = donneespersonnelles::EffaceGroupe(m_bilans, m_groupe);
    if (!erreur.isEmpty()) {
        m_services.messages.affiche(Messages::Icone::Erreur, QString(), erreur);
        return false;
    }
    return true;
}

bool DonneesGroupe::EffaceEleve(const QString &eleve)
{
    // An empty name is refused before any question is asked.
    if (eleve.isEmpty())
        return false;
    if (!confirme(QStringLiteral("Voulez-vous vraiment effacer toutes les données de %1 : mot de passe, bilans des "
                                 "trois logiciels, exercices personnels et propositions ?\nCela ne peut pas être annulé.")
                      .arg(eleve)))
        return false;
    const QStringList erreurs = donneespersonnelles::EffaceEleve(m_bilans, m_groupe, eleve, m_racines);
    if (!erreurs.isEmpty()) {
        // Each error returned by EffaceEleve is shown on its own line in a single message.
        m_services.messages.affiche(Messages::Icone::Erreur, QString(), erreurs.join(u'\n'));
        return false;
    }
    return true;
}

}  // namespace quill
