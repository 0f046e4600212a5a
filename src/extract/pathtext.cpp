#include "extract/pathtext.h"

#include "platform/events.h"
#include "platform/files.h"

namespace tabulark::extract {

QString FileNameOfPath(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString StripExtension(QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        path.truncate(dot);
    return path;
}

void DeleteFileQuiet(const QString& path) {
    platform::letEventsRun();
    platform::forceDelete(path);
}

} // namespace tabulark::extract
