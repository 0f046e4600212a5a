#pragma once

#include "platform/prompts.h"

#include <QString>
#include <QStringList>

namespace tabulark::extract {

// Each of these reports its own failures in the "Application Error" message,
// with its step number, and never raises to the caller.

// The lines of a text file, without terminators. A file that cannot be opened
// or read is reported once and gives the lines read so far.
QStringList ReadFileToStringFSOLine(platform::Prompts& prompts, const QString& path);

// True when a converter's output is unreadable: fewer than six printable
// characters in all and at least one that is not printable (what a scan
// without a text layer gives). The judgement stops at the sixth printable
// character, so the file is read only as far as that.
bool NoTextPDF(platform::Prompts& prompts, const QString& path);

// Appends every line of the source to the destination (created when missing),
// each with every occurrence of the find text replaced and ending in CR LF.
// Form feeds (the converter's page breaks) are dropped; a line that held
// only one stays, empty.
// False when a failure was reported: the destination may then hold only part
// of the source, or none of it.
bool AppendFileFSO(platform::Prompts& prompts, const QString& destination, const QString& source,
                   const QString& find, const QString& replacement);

} // namespace tabulark::extract
