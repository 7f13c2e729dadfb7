#pragma once

#include "base/fichierwav.h"
#include "plateforme/audio.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

// Quillhear's own sound recorder, opened by the report window's bMagneto when
// no recorder program is set: choose an exercise folder (or name a new one),
// type the answer, record from the microphone, listen, record again, add the
// sound to the exercise. The dialog TfMagneto shows this model.
namespace quill {

class Magnetophone
{
public:
    struct Services {
        Messages &messages;
        CaptureAudio &capture;
        Sons &sons;
    };

    // `racine`: the exercise root (RepertoireExercices). `dossierEcoute`: a
    // private folder where the take is written to be listened to.
    Magnetophone(QString racine, QString dossierEcoute, Services services);

    // A recording stops by itself after this long.
    static constexpr int kSecondesMax = 300;

    // Each showing: the folders are listed again; the take is forgotten.
    void Active();
    // The exercise root may change between two showings (settings).
    void changeRacine(const QString &racine) { m_racine = racine; }

    // What the dialog's fields hold.
    QString dossier;  // chosen in the list or typed: relative to the root
    QString reponse;  // "|" between accepted spellings

    const QStringList &dossiers() const { return m_dossiers; }
    // The file the sound will be saved as, or why there is none.
    QString apercuNom() const;

    // The buttons.
    bool Enregistre();  // starts recording; a message when there is no microphone
    void Arrete();      // stops; the take is kept
    void Recueille();   // the dialog's timer while recording: takes what the microphone gave
    void Ecoute();      // plays the take
    bool Garde();       // adds the take to the exercise folder

    bool enregistrement() const { return m_enCours; }
    bool aUnSon() const { return !m_son.echantillons.isEmpty(); }
    double duree() const { return m_son.duree(); }
    // The loudness of the last samples, 0 to 100.
    int niveau() const { return m_niveau; }
    // One line for the dialog: what is going on or what was done last.
    QString statut() const { return m_statut; }
    const fichierwav::Son &son() const { return m_son; }

private:
    void erreur(const QString &texte);

    QString m_racine;
    QString m_dossierEcoute;
    Services m_services;
    QStringList m_dossiers;
    fichierwav::Son m_son;
    bool m_enCours = false;
    int m_niveau = 0;
    QString m_statut;
};

// The French duration of a take: "2,4 s".
QString DureeSon(double secondes);

}  // namespace quill
