#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"

namespace tabulark::filelist {

// "Add PDF File(s)": the open-file dialog, several files allowed; the chosen
// files are appended in the order the dialog gives them. A choice too large
// for the dialog's result is refused with a pointer to the folder scan, and
// nothing is appended.
void addPdfFiles(FileList& list, platform::Prompts& prompts);

} // namespace tabulark::filelist
