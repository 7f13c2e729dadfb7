#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "plateforme/plateforme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace quill {

// Font style names of the configuration file.
QString NomStyle(const Police &police);
void StyleDepuisNom(const QString &nom, Police &police);

// Colour code <-> RGB for plain colours.
qint32 CodeCouleur(int rouge, int vert, int bleu);

// Reads FichierIni into the session and its font holder. `dossierProgramme`
// ends with a separator. Returns false when the file is missing: the message
// has been shown and the program must end.
[[nodiscard]] bool LitConfiguration(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                      Messages &messages);

// What the settings dialog holds when the teacher validates.
struct ParametresSaisis {
    QString motDePasseEnseignant;  // typed text, or the stored hash when untouched
    bool motsDePasseEleves = true;
    QString reponsesNecessaires;
    QString tempsLecture;
    bool bruitage = true;
    bool ajoutNouvelEleve = true;
    bool impression = true;
    QString repertoireExercices;
    QString repertoireBilans;
    bool enregistrementTexte = false;
    bool respectEspaces = false;
    bool respectMajuscules = false;
    // Quillhear only
    QString cheminLogSon;
    bool enregistrementSon = false;
};

// The lines of a whole configuration file written from the dialog, before
// the font lines of the old file. The teacher password is written as its
// hash (an already stored hash is kept as it is).
QStringList LignesParametres(const ParametresSaisis &p, const Programme &programme,
                             const std::function<QString(const QString &)> &hacheMotDePasse);

// Rewrites FichierIni from the dialog's values, keeping its font section.
// Nothing is written when the file does not exist. The file is replaced
// atomically. An error is reported and ends the write.
[[nodiscard]] bool EnregistreParametres(const QString &fichierIni, const ParametresSaisis &p, const Programme &programme,
                          Messages &messages,
                          const std::function<QString(const QString &)> &hacheMotDePasse = {});

// Rewrites the font section of FichierIni with `police`, at the end of the file.
[[nodiscard]] bool EnregistrePolice(const QString &fichierIni, const Police &police, Messages &messages);

}  // namespace quill
