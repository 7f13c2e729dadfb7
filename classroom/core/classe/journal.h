#pragma once

#include "classe/attente.h"
#include "classe/lignesjournal.h"
#include "classe/reussites.h"
#include "plateforme/plateforme.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// What a run writes to a pupil's _Detail and _Exos files; the lines
// themselves are made in lignesjournal.h.
namespace quill {

// Appends the lines of each event of a run to the pupil's _Detail and _Exos
// files. Lines go only to files that exist, and nothing is written for the
// visitor. Each event answers false when a line could not be written whole
// (a missing file, a full disk); the visitor's events answer true.
class JournalEleve
{
public:
    JournalEleve(FichiersEleve eleve, const Programme &programme, Horloge &horloge);

    const FichiersEleve &eleve() const { return m_eleve; }

    // Called with the file's path when lines could not be added to an
    // existing _Detail or _Exos file, or to the mistakes file (a full disk, a
    // folder gone read-only).
    void surEchec(std::function<void(const QString &fichier)> rappel) { m_surEchec = std::move(rappel); }

    // Where lines that cannot be written wait (attente.h): refused lines in
    // memory, written before the next ones; lines for a folder that does not
    // answer on this computer, and then surGarde is called. Without it, a
    // line that cannot be written is lost.
    void utiliseAttente(ResultatsEnAttente *attente) { m_attente = attente; }
    void surGarde(std::function<void()> rappel) { m_surGarde = std::move(rappel); }

    // Each writer below returns false when its lines could not be added; the
    // failure has then been passed to surEchec, which is where a run hears of
    // it, so callers may drop the result.

    // "09/03/2026 à 09:30:00 - 3 items - Exercice [animaux]"
    bool DebutPartie(int nbItems, const QString &titre) const;
    // The first wrong validation of an item: an empty line, the answers as
    // written, the typed text; the later ones: the typed text.
    bool PremierEchec(const QString &reponses, const QString &saisie) const;
    bool EchecSuivant(const QString &saisie) const;
    bool ItemReussi(const QString &question, qint64 dureeItem) const;
    // The end of the run in _Detail, and its "Terminé" line in _Exos.
    bool FinPartie(qint64 dureeExercice, int note, int noteMaxi, const QString &titre) const;
    // The interruption in _Detail, and its "Interrompu" line in _Exos.
    bool Interruption(qint64 dureeExercice, int note, int noteMaxi, const QString &titre) const;

    // Free lines for the programs whose item lines differ.
    bool AjouteDetail(const QStringList &lignes) const;
    // Text added to the last line of _Detail, without ending it.
    bool ContinueDetail(const QString &texte) const;
    bool AjouteExos(const QString &ligne) const;
    // Lines of the mistakes file (ligneserreurs.h), which is created when
    // it is missing.
    bool AjouteErreurs(const QStringList &lignes) const;

private:
    FichiersEleve m_eleve;
    const Programme *m_programme;
    Horloge *m_horloge;
    std::function<void(const QString &)> m_surEchec;
    ResultatsEnAttente *m_attente = nullptr;
    std::function<void()> m_surGarde;

    bool signale(const QString &fichier, bool ecrit) const;
    bool ajoute(const QString &construit, const QByteArray &octets) const;
};

}  // namespace quill
