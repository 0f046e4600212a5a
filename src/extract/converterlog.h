#pragma once

#include "extract/commandline.h"

#include <QLoggingCategory>
#include <QProcess>

namespace tabulark::extract {

// What each converter run did: off unless turned on, for instance with
// QT_LOGGING_RULES="tabulark.extract.converter.debug=true".
Q_DECLARE_LOGGING_CATEGORY(converterLog)

// Starts the converter as platform::startProcess does and keeps the end of its
// error output. When it ends, or when it cannot start, the converter log gets
// its command (any password masked), how it ended and that end of its error
// output. Returns false when it could not be started.
bool startConverter(QProcess& process, const ConverterCommand& command);

// Whether a converter started by startConverter, once ended, said plainly that
// its file is damaged or not a PDF at all: exit status 1 with syntax errors and
// no word about a password. A converter that crashed, could not open the file
// or ended in any other unclear way says no such thing.
bool saidDamaged(const QProcess& process);

// Whether a converter started by startConverter, once ended, said that its
// file cannot be opened without a password, or not with the one it was given.
bool saidPasswordNeeded(const QProcess& process);

// Whether a converter started by startConverter, once ended, refused its page
// options because the file ends before the first page asked for.
bool saidNoSuchPage(const QProcess& process);

} // namespace tabulark::extract
