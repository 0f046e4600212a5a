#pragma once

#include <QString>

namespace tabulark::extract {

// The part of a path after its last separator; the whole text when it has none.
QString fileNameOfPath(const QString& path);

// The path's characters before its last "." (folders included, so a "."
// only in a folder name cuts there); a path without any "." as it is.
QString withoutExtension(const QString& path);

} // namespace tabulark::extract
