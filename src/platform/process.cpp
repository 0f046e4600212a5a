#include "platform/process.h"

#include <QPointer>
#include <vector>

namespace tabulark::platform {

namespace {
std::vector<QPointer<QProcess>>& started() {
    static std::vector<QPointer<QProcess>> processes;
    return processes;
}

// Starts a process whose channels are set, waits for it to start, and keeps it
// among those to kill at shutdown.
bool launch(QProcess& process, const QStringList& argv, QIODevice::OpenMode mode,
            std::chrono::milliseconds startWait) {
    if (argv.isEmpty())
        return false;
    process.setProgram(argv.front());
    process.setArguments(argv.mid(1));
    process.start(mode);
    if (!process.waitForStarted(int(startWait.count()))) {
        process.kill(); // a program that has not started by now is given up, not waited for
        return false;
    }
    auto& processes = started();
    std::erase_if(processes, [](const QPointer<QProcess>& p) { return p.isNull(); });
    processes.emplace_back(&process);
    return true;
}

} // namespace

bool startProcess(QProcess& process, const QStringList& argv, const QByteArray& input,
                  std::chrono::milliseconds startWait) {
    if (input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // The error output stays a pipe to read, and the input one to write.
    if (!launch(process, argv, input.isEmpty() ? QIODevice::ReadOnly : QIODevice::ReadWrite, startWait))
        return false;
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel(); // written while the event loop runs, then closed
    }
    return true;
}

bool startServingProcess(QProcess& process, const QStringList& argv, std::chrono::milliseconds startWait) {
    process.setStandardErrorFile(QProcess::nullDevice());
    return launch(process, argv, QIODevice::ReadWrite, startWait);
}

void killStartedProcesses() {
    for (const QPointer<QProcess>& process : started())
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
}

} // namespace tabulark::platform
