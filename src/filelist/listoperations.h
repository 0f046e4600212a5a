#pragma once

#include "core/busystate.h"
#include "filelist/editablelist.h"
#include "platform/prompts.h"

namespace tabulark::filelist {

// The file list's own editing operations. None of them acts while the window
// is busy, so rows cannot be removed or reordered under a running import or
// scan; appending is not guarded.

// Delete key or double-click: removes the current row without asking.
void removeCurrentRow(EditableFileList& list, const core::BusyState& busy);

// "Move Up" / "Move Down": the current row changes places with its
// neighbour and stays selected; failing steps are reported and passed.
void moveCurrentRowUp(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts);
void moveCurrentRowDown(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts);

// "Clear List".
void clearList(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts);

} // namespace tabulark::filelist
