#pragma once

#include "updater/core/interfaces.h"

namespace qllmaj {

// Programs started with QProcess; a program awaited runs inside a local event
// loop, so the window stays drawn while it works.
class ProcessusQt : public Processus
{
public:
    bool execute(const QString &programme, const QStringList &arguments, bool attendre) override;
};

}  // namespace qllmaj
