#pragma once

#include "filelist/filelist.h"

#include <QString>

namespace tabulark::filelist {

// Cleans a path joined from a folder and a name: doubled separators collapse
// in one left-to-right pass ("//" gives "/", "///" gives "//"). Network paths
// that begin with two separators belong to other platforms, so every path
// here takes this one rule.
QString collapseDoubledSeparators(const QString& path);

// Joins a folder and a name with one separator, then collapses.
QString joinPath(const QString& folder, const QString& name);

// True when any row's text equals the path exactly (case-sensitive).
bool listHoldsPath(const FileList& list, const QString& path);

} // namespace tabulark::filelist
