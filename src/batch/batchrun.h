#pragma once

#include "batch/writingwhileconverting.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace tabulark::batch {

// Exit statuses of tabulark-batch.
enum ExitStatus {
    kEverythingImported = 0,
    kSomeNotRead = 1, // also: nothing could be imported
    kCannotRun = 2,   // a usage error, no converter, an output that cannot be written, or an interruption
};

// Where the batch talks: standard output for --help and --version, standard
// error for everything else.
struct Terminal {
    QIODevice& output;
    QIODevice& errors;
    bool errorsIsTerminal = false;
    int columns = 80;
};

// Runs tabulark-batch on the arguments after the program name and returns its
// exit status. `programFolder` is where a bundled converter is looked for.
int runBatch(const QStringList& arguments, const QString& programFolder, Terminal& terminal,
             const WritingPlan& plan = {});

} // namespace tabulark::batch
