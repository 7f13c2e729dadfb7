#pragma once

#include "ui/assemblage.h"

namespace quill {

// The entry point of the three classroom programs: the application, the
// platform's services, the assembly of the windows, then the event loop until
// the exercise window closes.
//
// QUILL_QUITTE_A_L_ACCUEIL=1 in the environment ends the program as soon as
// its start window is on screen (Assemblage::quitteALAccueil), for the
// start-up benchmark.
[[nodiscard]] int lanceProgramme(int argc, char **argv, const DescriptionProgramme &description);

// The program folder, with a trailing separator: the executable's folder, or
// the folder that QUILL_DOSSIER_CLASSE names (demarrage::DossierProgramme).
QString dossierProgramme();

// Environment that Qt's media and platform layers need on a Linux desktop;
// called before the application object exists.
void prepareEnvironnement();

// Qt's own dialogs (print, font, files, message-box buttons) in French.
void installeTraductions();

}  // namespace quill
