#pragma once

#include "filelist/filelist.h"
#include "platform/prompts.h"

#include <QMimeData>

namespace tabulark::filelist {

// Whether the list takes the dragged data: a list of local files and folders,
// nothing else. The window refuses the drag while this is false.
bool canAcceptDrop(const QMimeData& data);

// Appends a drop, item by item in drop order: a file exactly as dropped
// (whatever its name, and also one whose attributes cannot be read), a folder
// as all the files of its tree, its own files first, then level by level.
// Data that canAcceptDrop refuses appends nothing.
void addDroppedFiles(FileList& list, platform::Prompts& prompts, const QMimeData& data);

} // namespace tabulark::filelist
