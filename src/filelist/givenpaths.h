#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"

#include <QStringList>

namespace tabulark::filelist {

// Appends the files and folders given to the program (on its command line,
// by a file manager's "Open With"), in the order given: a file as "Add PDF
// File(s)" appends one, duplicates kept; a folder as "Add All PDF File(s) In
// Folder" scans one with the extension "pdf", its own files first, then level
// by level. The names that do not exist are told once, in one message, and
// the rest are still appended.
void addGivenPaths(FileList& list, platform::Prompts& prompts, const QStringList& paths);

} // namespace tabulark::filelist
