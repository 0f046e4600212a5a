#include "platform/process.h"

namespace tabulark::platform {

bool startProcess(QProcess& process, const QStringList& argv) {
    if (argv.isEmpty())
        return false;
    process.setProgram(argv.front());
    process.setArguments(argv.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::NotOpen);
    return process.waitForStarted(-1);
}

} // namespace tabulark::platform
