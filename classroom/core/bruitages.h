#pragma once

#include "platform.h"

#include <QString>

// The sound effects beside the program.
namespace quill::bruitages {

inline const QString Juste = QStringLiteral("juste.wav");
inline const QString Faux = QStringLiteral("faux.wav");
inline const QString Fin = QStringLiteral("fin.wav");
inline const QString Quitter = QStringLiteral("quitter.wav");

// Plays the effect `nom` of the program folder when effects are on and the
// file is there (found whatever its case). True when the sound was started.
bool Joue(Sons &sons, bool bruitage, const QString &dossierProgramme, const QString &nom);

}  // namespace quill::bruitages
