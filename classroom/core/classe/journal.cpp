#include "classe/journal.h"

#include "base/cp1252.h"
#include "base/fichiertexte.h"
#include "base/resolveurnoms.h"
#include "classe/fichiers.h"
#include "classe/formats.h"

#include <QFile>

#include <utility>

namespace quill {
namespace {

QString existant(const QString &chemin)
{
    return ResolveurNoms::instance().resout(chemin, ResolveurNoms::Genre::Fichier);
}

}  // namespace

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

void JournalEleve::AjouteDetail(const QStringList &lignes) const
{
    if (!m_eleve.nomme())
        return;
    const QString fichier = existant(m_eleve.detail());
    if (fichier.isEmpty())
        return;
    fichiertexte::ajouteLignes(fichier, lignes);
}

void JournalEleve::ContinueDetail(const QString &texte) const
{
    if (!m_eleve.nomme())
        return;
    const QString fichier = existant(m_eleve.detail());
    if (fichier.isEmpty())
        return;
    QFile f(fichier);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(cp1252::encode(texte));
}

void JournalEleve::AjouteExos(const QString &ligne) const
{
    if (!m_eleve.nomme())
        return;
    const QString fichier = existant(m_eleve.exos());
    if (!fichier.isEmpty())
        AjouteLigne(fichier, ligne);
}

void JournalEleve::DebutPartie(int nbItems, const QString &titre) const
{
    AjouteDetail({lignes::DebutPartie(m_horloge->maintenant(), nbItems, titre, *m_programme)});
}

void JournalEleve::PremierEchec(const QString &reponses, const QString &saisie) const
{
    AjouteDetail(lignes::PremierEchec(reponses, saisie, *m_programme));
}

void JournalEleve::EchecSuivant(const QString &saisie) const
{
    AjouteDetail({lignes::EchecSuivant(saisie, *m_programme)});
}

void JournalEleve::ItemReussi(const QString &question, qint64 dureeItem) const
{
    AjouteDetail({lignes::ItemReussi(question, dureeItem)});
}

void JournalEleve::FinPartie(qint64 dureeExercice, int note, int noteMaxi,
                             const QString &titre) const
{
    AjouteDetail(lignes::FinPartie(dureeExercice, note, noteMaxi));
    AjouteExos(lignes::Exos(m_horloge->maintenant().date(), true, note, noteMaxi, titre));
}

void JournalEleve::Interruption(qint64 dureeExercice, int note, int noteMaxi,
                                const QString &titre) const
{
    AjouteDetail(lignes::Interruption(dureeExercice));
    AjouteExos(lignes::Exos(m_horloge->maintenant().date(), false, note, noteMaxi, titre));
}

}  // namespace quill
