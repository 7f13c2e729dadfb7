/*
 * Starts an external program either detached or awaited inside a local event loop.
 */
#include "updater/core/processusqt.h"

#include <QEventLoop>
#include <QProcess>

namespace qllmaj {

bool ProcessusQt::execute(const QString &programme, const QStringList &arguments, bool attendre)
{
    if (programme.isEmpty())
        return false;
    if (!attendre)
        return QProcess::startDetached(programme, arguments);

    QProcess processus;
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop boucle;
    bool nonLance = false;
    QObject::connect(&processus, &QProcess::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&processus, &QProcess::errorOccurred, &boucle, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            nonLance = true;
            boucle.quit();
        }
    });
    processus.start(programme, arguments);
    // The loop is entered only while the process runs. The result is false only when the program
    // failed to start, so one that crashes or exits with an error code still gives true.
    if (!nonLance && processus.state() != QProcess::NotRunning)
        boucle.exec();
    return !nonLance;
}

}  // namespace qllmaj
