#pragma once

#include <QCursor>
#include <QString>

namespace tabulark::shell {

// The pointer in a .cur file, with the hot spot the file stores for its first
// picture. Throws Failure when the file holds no picture Qt can read.
QCursor loadCursorFile(const QString& path);

} // namespace tabulark::shell
