#include "platform/process.h"

#include <QPointer>
#include <vector>

namespace tabulark::platform {

namespace {
std::vector<QPointer<QProcess>>& started() {
    static std::vector<QPointer<QProcess>> processes;
    return processes;
}
} // namespace

bool startProcess(QProcess& process, const QStringList& argv, std::chrono::milliseconds startWait) {
    if (argv.isEmpty())
        return false;
    process.setProgram(argv.front());
    process.setArguments(argv.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly); // the error output stays a pipe to read
    if (!process.waitForStarted(int(startWait.count()))) {
        process.kill(); // a program that has not started by now is given up, not waited for
        return false;
    }
    auto& processes = started();
    std::erase_if(processes, [](const QPointer<QProcess>& p) { return p.isNull(); });
    processes.emplace_back(&process);
    return true;
}

void killStartedProcesses() {
    for (const QPointer<QProcess>& process : started())
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
}

} // namespace tabulark::platform
