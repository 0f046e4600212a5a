#pragma once

#include <QProcess>
#include <QStringList>
#include <chrono>

namespace tabulark::platform {

// How long a program may take to start.
inline constexpr std::chrono::milliseconds kProcessStartWait{30000};

// Starts argv[0] with the rest as its arguments, never through a shell, so
// quotes, spaces or '$' in an argument cannot change what runs. The child
// reads `input` on its standard input, then its end (nothing at all when
// `input` is empty); what a child reads there no other user can see, unlike
// its arguments and environment. Its standard output is discarded; its error
// output gathers in the process's buffer, where the caller reads it. Returns
// false when it could not be started or had not started within `startWait`
// (an executable on a stalled network folder, say), which must not hold the
// run for good.
bool startProcess(QProcess& process, const QStringList& argv, const QByteArray& input = {},
                  std::chrono::milliseconds startWait = kProcessStartWait);

// Starts argv[0] as startProcess does, but with its standard input and
// output both pipes that stay open, for a program that serves request after
// request until its input ends. Its error output is discarded.
bool startServingProcess(QProcess& process, const QStringList& argv,
                         std::chrono::milliseconds startWait = kProcessStartWait);

// Kills every process started above that is still running, so none outlives
// the program.
void killStartedProcesses();

} // namespace tabulark::platform
