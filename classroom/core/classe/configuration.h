#pragma once

#include "classe/programme.h"
#include "classe/reglages.h"
#include "classe/session.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

#include <optional>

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

// The lines of a whole configuration file written from the dialog, before
// the font lines of the old file: the keys of the program in the table's
// order (classe/reglages.h), each after its title and before an empty line.
// The teacher password is written in the form motdepasse::formeAEcrire gives.
QStringList LignesParametres(const ParametresSaisis &p, const Programme &programme);

// Rewrites FichierIni from the dialog's values, keeping its font section.
// Nothing is written when the file does not exist. The file is replaced
// atomically. An error is reported and ends the write.
[[nodiscard]] bool EnregistreParametres(const QString &fichierIni, const ParametresSaisis &p, const Programme &programme,
                          Messages &messages);

// Rewrites the font section of FichierIni with `police`, at the end of the file.
[[nodiscard]] bool EnregistrePolice(const QString &fichierIni, const Police &police, Messages &messages);

// The teachers' file shared by the three programs (reglages::kFichierCommun),
// beside FichierIni.
struct ReglageCommun {
    bool memeMotDePasse = false;
    QString motDePasse;  // as stored: empty, a hash, or an older clear value
};
QString FichierCommun(const QString &fichierIni);
// nullopt when there is no such file (or it cannot be read): each program
// keeps the password of its own file.
std::optional<ReglageCommun> LitReglageCommun(const QString &fichierIni);
// Written whole (atomically); an error is reported.
[[nodiscard]] bool EnregistreReglageCommun(const QString &fichierIni, const ReglageCommun &reglage, Messages &messages);

// Start-up's message when the classroom folder itself is missing (a network
// share that is not mounted), in place of "Fichier INI non trouvé.".
QString MessageDossierClasseIntrouvable(const QString &dossier);

}  // namespace quill
