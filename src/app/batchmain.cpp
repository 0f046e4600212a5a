#include "batch/batchrun.h"
#include "platform/shutdown.h"
#include "platform/terminal.h"
#include "platform/terminationsignal.h"

#include <QCoreApplication>
#include <QFile>
#include <unistd.h>

// tabulark-batch: the import without a window, for terminals, scripts and
// scheduled jobs. Everything but this entry point is in the core library.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tabulark-batch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TABULARK_VERSION));

    // Ctrl+C or a kill ends the converter and leaves the run at its next wait,
    // so the work folder is removed and no half-made output is written.
    tabulark::platform::onTerminationRequest([] { tabulark::platform::beginShutdown(); });

    QFile output, errors;
    output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    tabulark::batch::Terminal terminal{output, errors, tabulark::platform::isTerminal(STDERR_FILENO),
                                       tabulark::platform::terminalColumns(STDERR_FILENO)};
    return tabulark::batch::runBatch(QCoreApplication::arguments().mid(1),
                                     QCoreApplication::applicationDirPath(), terminal);
}
