#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tabulark::batch {

// The paths a list of files names, in its order: one a line (ended by LF or
// CR LF: a list written on Windows keeps no CR in its names), or, with
// nulSeparated, each ended by a NUL byte as `find -print0` writes them; a
// name that really ends in CR needs that form. Empty entries are skipped; the
// rest are taken byte for byte, in the system's encoding of file names, so
// names with spaces or quotes need no escaping.
QStringList pathsInList(const QByteArray& list, bool nulSeparated);

// Reads the list from the file, or from standard input when it is "-".
// Throws platform::Failure when it cannot be read.
QStringList readFilesFrom(const QString& file, bool nulSeparated);

} // namespace tabulark::batch
