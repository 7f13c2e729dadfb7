#pragma once

#include "classe/programme.h"
#include "modeles/bilanerreurs.h"
#include "plateforme/plateforme.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

// The overview of one group in the teacher module: every pupil's runs of
// every exercise, the items the group misses most often at the first try,
// and each pupil's scores over time. Built from the group's result files of
// one program (its _Exos, _Detail and success tables); it only reads them.
namespace quill {

// One run of an exercise, as the _Exos file records it, with what the
// _Detail file adds when its run is found there.
struct Passage {
    QDate date;
    bool termine = true;  // "Terminé"; false: "Interrompu"
    int note = 0;
    int noteMaxi = 0;
    QString titre;
    // The run's start in _Detail (its date and time of day); invalid when not
    // found. Kept apart: a local date-time costs a look at the time zone.
    QDate dateDebut;
    QTime heureDebut;
    std::optional<qint64> duree;  // seconds, from _Detail

    // The whole part of note / maximum × 100; nothing when the maximum is 0.
    std::optional<int> pourcentage() const;
    // Where the run stands on a time axis: its start, or noon of its date.
    QDateTime instant() const;
};

struct EleveApercu {
    QString nom;
    QList<Passage> passages;  // in the order of the _Exos file
    // The mistakes by kind of each period (periodes::Periode::cle), from the
    // pupil's mistakes file.
    QMap<int, CompteErreurs> erreurs;
};

// One row of the table: one pupil and one exercise. A pupil without any run
// has one row with an empty exercise.
struct LigneApercu {
    QString eleve;
    QString exercice;
    int passages = 0;
    int interrompus = 0;
    std::optional<int> dernierScore;  // percentage of the last finished run
    qint64 temps = 0;                 // seconds, over the runs whose time is known
    bool tempsConnu = false;          // at least one run's time is known
    QDate dernierPassage;
};

// An item missed at the first try somewhere in the group.
struct ItemRate {
    QString item;       // as the _Detail file writes it
    int rates = 0;      // runs in which it was missed at a first try
    int eleves = 0;     // pupils who missed it
    int reussites = 0;  // first-try successes counted in the success tables
};

// How a load of the overview is run: by the window, in the background.
struct ChargementApercu {
    // Threads that read the pupils' files at once, the calling one included;
    // 0: as many as the processor runs.
    int fils = 0;
    // Told on the calling thread, after some of the pupils are read: how many
    // of how many.
    std::function<void(int lus, int total)> progres;
    // Set from any thread, the load stops at the next pupil and gives nothing.
    const std::atomic<bool> *annule = nullptr;
};

// One pupil's row of the mistakes table for a period.
struct LigneErreurs {
    QString eleve;
    CompteErreurs compte;
    // All the mistakes per 100 words written; nothing without words.
    std::optional<double> pour100;
    // The kinds in which the pupil makes clearly more mistakes than the
    // class: at least three, twice as many per 100 words, and more than
    // chance gives a pupil who writes as the class does (three standard
    // deviations of the count); the widest gap first, at most two.
    QList<analyse::Categorie> aTravailler;
};

class ApercuClasse
{
public:
    // Reads the files of `programme` for every pupil of the group folder
    // (the "*_Pwd.txt" files), in listing order. A file or line that cannot
    // be read is skipped and counted; reading never stops on it.
    static ApercuClasse charge(const QString &dossierGroupe, const Programme &programme);
    // The same, run as `suivi` says; nothing when it was cancelled.
    static std::optional<ApercuClasse> charge(const QString &dossierGroupe, const Programme &programme,
                                              const ChargementApercu &suivi);

    const QList<EleveApercu> &eleves() const { return m_eleves; }
    const QList<LigneApercu> &lignes() const { return m_lignes; }
    // Most missed first.
    const QList<ItemRate> &itemsRates() const { return m_items; }
    int lignesIgnorees() const { return m_lignesIgnorees; }
    int fichiersIgnores() const { return m_fichiersIgnores; }
    // One line telling what was skipped; empty when everything was read.
    QString messageIgnores() const;

    // The periods in which some pupil's mistakes were counted, the latest
    // last.
    QList<int> periodes() const;
    // The whole class's mistakes in a period (0: every period).
    CompteErreurs erreursClasse(int periode) const;
    // A pupil's mistakes in a period (0: every period).
    static CompteErreurs erreursEleve(const EleveApercu &eleve, int periode);
    // The class's three most frequent kinds of mistakes in a period, most
    // frequent first ("chantiers de la classe"); fewer when fewer occur.
    QList<analyse::Categorie> chantiers(int periode) const;
    // Every pupil's mistakes in a period, the most mistakes per 100 words
    // first (pupils without words last, in their order).
    QList<LigneErreurs> lignesErreurs(int periode) const;

private:
    QList<EleveApercu> m_eleves;
    QList<LigneApercu> m_lignes;
    QList<ItemRate> m_items;
    int m_lignesIgnorees = 0;
    int m_fichiersIgnores = 0;
    QStringList m_fichiersEnCause;

    friend class LecteurApercu;
};

}  // namespace quill
