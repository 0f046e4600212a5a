/*
 * Reads the list of paths given by --files-from, either from a named file or from standard input,
 * and splits its bytes into names with pathsInList.
 */
#include "batch/fileslist.h"

#include "platform/failure.h"

#include <QFile>
#include <cstdio>

namespace tabulark::batch {

QStringList pathsInList(const QByteArray& list, bool nulSeparated) {
    QStringList paths;
    // Splitting gives an empty last entry when the list ends in its separator, and empty entries
    // where separators are doubled; the check below drops both.
    for (QByteArray entry : list.split(nulSeparated ? '\0' : '\n')) {
        // Only the line form loses a trailing CR; with NUL separators the CR stays part of the
        // name.
        if (!nulSeparated && entry.endsWith('\r'))
            entry.chop(1);
        if (!entry.isEmpty())
            paths << QFile::decodeName(entry);
    }
    return paths;
}

QStringList readFilesFrom(const QString& file, bool nulSeparated) {
    QFile list(file);
    const bool opened =
        file == QLatin1String("-") ? list.open(stdin, QIODevice::ReadOnly) : list.open(QIODevice::ReadOnly);
    const auto unreadable = [&] {
        const QString name = file == QLatin1String("-") ? QStringLiteral("standard input") : file;
        return platform::Failure(
            QStringLiteral("cannot read the file list %1: %2").arg(name, list.errorString()));
    };
    if (!opened)
        throw unreadable();
    const QByteArray bytes = list.readAll();
    // A read error after a successful open throws as well, instead of returning the names that
    // were read so far.
    if (list.error() != QFileDevice::NoError)
        throw unreadable();
    return pathsInList(bytes, nulSeparated);
}

} // namespace tabulark::batch
