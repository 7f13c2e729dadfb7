#pragma once

#include "classe/programme.h"
#include "classe/session.h"
#include "plateforme/plateforme.h"

#include <QString>
#include <QStringList>

namespace quill {

// The start-up of an exercise program, without its windows.
namespace demarrage {

// The program folder: the executable's folder, or the classroom folder that
// an installed suite names (QUILL_DOSSIER_CLASSE, set by its launchers) so
// that the executables stay out of the pupils' writable folder. Absolute,
// with a trailing separator.
QString DossierProgramme(const QString &dossierExecutable, const QString &dossierClasse);

// When the exercise window is created: the configuration file in use (the
// first command-line argument when it names an existing file, else the
// program's own file beside it) and the start values of the session.
// `arguments` are the command-line arguments without the program itself.
void CreeFenetre(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                 const QStringList &arguments, Messages &messages);

// The path of the write-test file for the draw `n`.
QString FichierTestEcriture(const QString &dossierProgramme, int n);

// The work of the first activation of the exercise window that comes before
// the first run: read the configuration, 0 answers needed becomes 999, the
// write test. Returns false when the configuration file is missing: the
// program must end. The caller then sets the title and starts the first run.
[[nodiscard]] bool PremiereActivation(EtatSession &etat, const Programme &programme, const QString &dossierProgramme,
                        Messages &messages, Hasard &hasard);

}  // namespace demarrage
}  // namespace quill
