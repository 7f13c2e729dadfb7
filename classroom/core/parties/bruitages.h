#pragma once

#include "plateforme/plateforme.h"

#include <QString>

// The sound effects beside the program.
namespace quill::bruitages {

inline const QString kJuste = QStringLiteral("juste.wav");
inline const QString kFaux = QStringLiteral("faux.wav");
inline const QString kFin = QStringLiteral("fin.wav");
inline const QString kQuitter = QStringLiteral("quitter.wav");

// Plays the effect `nom` of the program folder when effects are on and the
// file is there (found whatever its case). True when the sound was started.
[[nodiscard]] bool Joue(Sons &sons, bool bruitage, const QString &dossierProgramme, const QString &nom);

}  // namespace quill::bruitages
