#include "classe/journal.h"

#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/fichiers.h"
#include "classe/formats.h"

#include <utility>

namespace quill {

// ---------------------------------------------------------------------------
// Lines of _Detail and _Exos

namespace lignes {

QString Tirets() { return QString(68, u'-'); }

QString SaisieNotee(const QString &saisie, const Programme &programme)
{
    if (saisie.isEmpty() && programme.saisieVideEnPoints)
        return QStringLiteral("...");
    return saisie;
}

QString DebutPartie(const QDateTime &instant, int nbItems, const QString &titre, const Programme &programme)
{
    return FormateDate(instant.date()) + QStringLiteral(" à ") + FormateHeure(instant.time())
           + QStringLiteral(" - ") + QString::number(nbItems) + QStringLiteral(" item")
           + (nbItems >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" - ") + programme.libelleExercice
           + QStringLiteral(" [") + titre + u']';
}

QStringList PremierEchec(const QString &reponses, const QString &saisie, const Programme &programme)
{
    return {QString(), reponses, EchecSuivant(saisie, programme)};
}

QString EchecSuivant(const QString &saisie, const Programme &programme)
{
    return QStringLiteral("  ") + SaisieNotee(saisie, programme);
}

QString ItemReussi(const QString &question, qint64 dureeItem)
{
    return QStringLiteral("Item réussi ") + question + QStringLiteral(" en ")
           + FormateDuree(dureeItem, FormeDuree::Compacte) + u'.';
}

QStringList FinPartie(qint64 dureeExercice, int note, int noteMaxi)
{
    return {QString(), QStringLiteral("Temps exercice : ") + FormateDuree(dureeExercice, FormeDuree::Compacte) + u'.',
            QStringLiteral("Score : ") + QString::number(note) + u'/' + QString::number(noteMaxi) + u'.', Tirets()};
}

QStringList Interruption(qint64 dureeExercice)
{
    return {QString(),
            QStringLiteral("Exercice interrompu après ") + FormateDuree(dureeExercice, FormeDuree::Compacte) + u'.',
            Tirets()};
}

QString Exos(const QDate &date, bool termine, int note, int noteMaxi, const QString &titre)
{
    return CompleteAGauche(FormateDate(date), 10)
           + (termine ? QStringLiteral(" | Terminé    | ") : QStringLiteral(" | Interrompu | "))
           + CompleteAGauche(note, 4) + QStringLiteral(" /") + CompleteAGauche(noteMaxi, 4) + QStringLiteral(" | ")
           + titre;
}

}  // namespace lignes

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

bool JournalEleve::AjouteDetail(const QStringList &lignes) const
{
    if (!m_eleve.nomme())
        return true;
    const QString fichier = ResolveurNoms::fichierExistant(m_eleve.detail());
    return signale(fichier, fichiertexte::ajouteLignes(fichier, lignes));
}

bool JournalEleve::ContinueDetail(const QString &texte) const
{
    if (!m_eleve.nomme())
        return true;
    const QString fichier = ResolveurNoms::fichierExistant(m_eleve.detail());
    return signale(fichier, fichiertexte::ajouteTexte(fichier, texte));
}

bool JournalEleve::AjouteExos(const QString &ligne) const
{
    if (!m_eleve.nomme())
        return true;
    const QString fichier = ResolveurNoms::fichierExistant(m_eleve.exos());
    return signale(fichier, fichiertexte::ajouteLigne(fichier, ligne));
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
