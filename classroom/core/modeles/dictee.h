#pragma once

#include "base/fichierwav.h"
#include "plateforme/audio.h"
#include "plateforme/plateforme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// "Créer une dictée": a list of words or sentences, one a line, said by the
// speech synthesiser into one sound file per line in an exercise folder. A
// line's answers are separated by "|" ("vingt | 20"): the first is said, all
// are accepted. The dialog TfDictee shows this model and runs it one line at
// a time, so that its progress bar moves and its cancel button answers; the
// sample classroom's sounds are made by the same code (sample/outils).
namespace quill {

// A sound as the word lists make it: peak at -2 dB, 0.15 s of silence before
// and 0.25 s after, so that nothing is cut at the start or the end.
fichierwav::Son MetEnForme(const QList<qint16> &echantillons, int frequence);

class CreationDictee
{
public:
    struct Services {
        Messages &messages;
        Synthese &synthese;
    };

    struct Options {
        QString dossier;       // chosen or typed, relative to the exercise root
        QString voix;          // identifiant of a Voix
        int vitesse = kVitesseUsuelle;  // words per minute
        bool ordre = false;    // "##NN#" in front: the folder plays in file order
        int chiffres = 2;      // digits of the order key
        int premiereCle = 0;   // the first order key; 0: the one after the folder's last
    };

    static constexpr int kVitesseUsuelle = 135;
    static constexpr int kVitesseMin = 80;
    static constexpr int kVitesseMax = 300;

    CreationDictee(QString racine, Services services);
    void changeRacine(const QString &racine) { m_racine = racine; }

    // One sound to make.
    struct Son {
        int ligne = 0;     // from 1, in the text given
        QString texte;     // what is said
        QString nom;       // the file name
        QString chemin;    // where it goes
        bool remplace = false;  // an existing file, replaced with consent
    };

    // Checks the list and the options and settles the sounds to make. Each
    // problem is shown (a line that cannot become a file name, two lines
    // giving one name, no line, no folder); files that exist already are
    // asked about once: replace them, keep them (their lines are left out),
    // or give up. False when there is nothing to do.
    bool Prepare(const QString &texte, const Options &options);

    // Makes the next sound. False when the work is over (done, cancelled or
    // stopped by a failure). A sound is written whole or not at all.
    bool Avance();
    // The cancel button: the sounds made so far stay, the others are not made.
    void Annule();
    // The end of the work: one message saying what was made.
    void Termine();

    bool enCours() const { return m_enCours; }
    int fait() const { return m_faits; }
    int total() const { return int(m_sons.size()); }
    const QList<Son> &sons() const { return m_sons; }
    // The line being said, for the dialog.
    QString statut() const { return m_statut; }
    // The folder of the last preparation.
    QString dossierCible() const { return m_dossier; }

private:
    void erreur(const QString &texte);

    QString m_racine;
    Services m_services;
    Options m_options;
    QString m_dossier;
    QList<Son> m_sons;
    int m_suivant = 0;
    int m_faits = 0;
    int m_gardes = 0;  // existing files kept
    bool m_enCours = false;
    bool m_annule = false;
    bool m_echec = false;
    QString m_statut;
};

}  // namespace quill
