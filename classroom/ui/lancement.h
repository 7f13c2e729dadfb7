#pragma once

#include "classe/programme.h"

namespace quill {

// The entry point shared by the three classroom programs.
int lanceProgramme(int argc, char **argv, const Programme &programme);

// The program folder: the executable's folder, with a trailing separator.
QString dossierProgramme();

// Environment that Qt's media and platform layers need on a Linux desktop;
// called before the application object exists.
void prepareEnvironnement();

// Qt's own dialogs (print, font, files, message-box buttons) in French.
void installeTraductions();

}  // namespace quill
