#pragma once

#include <QString>
#include <QStringList>

namespace tabulark::batch {

// The candidate passwords of a --password-file: one a line, in the file's
// order; empty lines are no candidates. Throws platform::Failure when the file
// cannot be read.
QStringList readPasswordFile(const QString& path);

} // namespace tabulark::batch
