#pragma once

#include <QProcess>
#include <QStringList>

namespace tabulark::platform {

// Starts argv[0] with the rest as its arguments, never through a shell, so
// quotes, spaces or '$' in an argument cannot change what runs. The child's
// standard output is discarded; its error output gathers in the process's
// buffer, where the caller reads it. Returns false when it could not be started.
bool startProcess(QProcess& process, const QStringList& argv);

// Kills every process started above that is still running, so none outlives
// the program.
void killStartedProcesses();

} // namespace tabulark::platform
