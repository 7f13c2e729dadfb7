#include "classe/journal.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/fichiers.h"

#include <QFileInfo>

#include <utility>

namespace quill {

// ---------------------------------------------------------------------------
// JournalEleve

JournalEleve::JournalEleve(FichiersEleve eleve, const Programme &programme, Horloge &horloge)
    : m_eleve(std::move(eleve)), m_programme(&programme), m_horloge(&horloge)
{
}

bool JournalEleve::signale(const QString &fichier, bool ecrit) const
{
    if (!ecrit && !fichier.isEmpty() && m_surEchec)
        m_surEchec(fichier);
    return ecrit;
}

bool JournalEleve::ajoute(const QString &construit, const QByteArray &octets) const
{
    if (!m_eleve.nomme())
        return true;
    QString fichier = ResolveurNoms::fichierExistant(construit);
    // A folder listing kept from while a share was away may miss the file.
    if (fichier.isEmpty() && QFileInfo::exists(construit))
        fichier = construit;
    if (fichier.isEmpty()) {
        // A file that is not there gets no line, unless its folder is what
        // does not answer: the lines then wait for it.
        if (!m_attente || DossierJoignable(m_eleve.RepertoireGroupe))
            return signale(fichier, false);
        fichier = construit;
    }
    if (!m_attente)
        return signale(fichier, fichiertexte::ajouteOctets(fichier, octets));
    switch (m_attente->ajoute(fichier, octets)) {
    case ResultatsEnAttente::Issue::Ecrit: return true;
    case ResultatsEnAttente::Issue::Garde:
        if (m_surGarde)
            m_surGarde();
        return true;
    case ResultatsEnAttente::Issue::NonEcrit: break;
    }
    return signale(fichier, false);
}

bool JournalEleve::AjouteDetail(const QStringList &lignes) const
{
    return ajoute(m_eleve.detail(), fichiertexte::encodeLignes(lignes));
}

bool JournalEleve::ContinueDetail(const QString &texte) const
{
    return ajoute(m_eleve.detail(), cp1252::encode(texte));
}

bool JournalEleve::AjouteExos(const QString &ligne) const
{
    return ajoute(m_eleve.exos(), fichiertexte::encodeLignes({ligne}));
}

bool JournalEleve::AjouteErreurs(const QStringList &lignes) const
{
    if (!m_eleve.nomme() || lignes.isEmpty())
        return true;
    const QString fichier = ResolveurNoms::fichierExistantOu(m_eleve.erreurs());
    if (fichiertexte::ajouteLignesOuCree(fichier, lignes))
        return true;
    // While the group folder does not answer, the run's own lines wait on
    // this computer and the pupil has been told so; the mistakes of those
    // validations are not kept, and no second message is shown for them.
    if (m_attente && !DossierJoignable(m_eleve.RepertoireGroupe))
        return false;
    return signale(fichier, false);
}

bool JournalEleve::DebutPartie(int nbItems, const QString &titre) const
{
    return AjouteDetail({lignes::DebutPartie(m_horloge->maintenant(), nbItems, titre, *m_programme)});
}

bool JournalEleve::PremierEchec(const QString &reponses, const QString &saisie) const
{
    return AjouteDetail(lignes::PremierEchec(reponses, saisie, *m_programme));
}

bool JournalEleve::EchecSuivant(const QString &saisie) const
{
    return AjouteDetail({lignes::EchecSuivant(saisie, *m_programme)});
}

bool JournalEleve::ItemReussi(const QString &question, qint64 dureeItem) const
{
    return AjouteDetail({lignes::ItemReussi(question, dureeItem)});
}

bool JournalEleve::FinPartie(qint64 dureeExercice, int note, int noteMaxi, const QString &titre) const
{
    const bool detail = AjouteDetail(lignes::FinPartie(dureeExercice, note, noteMaxi));
    return AjouteExos(lignes::Exos(m_horloge->maintenant().date(), true, note, noteMaxi, titre)) && detail;
}

bool JournalEleve::Interruption(qint64 dureeExercice, int note, int noteMaxi, const QString &titre) const
{
    const bool detail = AjouteDetail(lignes::Interruption(dureeExercice));
    return AjouteExos(lignes::Exos(m_horloge->maintenant().date(), false, note, noteMaxi, titre)) && detail;
}

}  // namespace quill
