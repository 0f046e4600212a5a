#pragma once

#include <QString>

namespace tabulark::extract {

// The part of a path after its last separator; the whole text when it has none.
QString FileNameOfPath(const QString& path);

// Shortens the caller's text to its characters before the last "." of the
// whole path (folders included) and returns the shortened text. A path without
// any "." is left as it is.
QString StripExtension(QString& path);

// Lets pending events run, then deletes the file, retrying with force; never fails.
void DeleteFileQuiet(const QString& path);

} // namespace tabulark::extract
