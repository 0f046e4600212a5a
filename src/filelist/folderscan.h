#pragma once

#include "core/busystate.h"
#include "filelist/filelist.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

namespace tabulark::filelist {

// "Add All PDF File(s) In Folder": asks for a file extension and a folder,
// then appends every file of that extension in the folder's whole tree, the
// folder's own files first, then level by level. The extension and the folder
// are remembered for the next click. The window is busy from the first file
// look-up to the end; the two prompts come before that.
void addFolderFiles(FileList& list, core::BusyState& busy, platform::Prompts& prompts,
                    platform::SettingsStore& settings);

} // namespace tabulark::filelist
