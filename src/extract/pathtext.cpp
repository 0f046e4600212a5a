#include "extract/pathtext.h"

namespace tabulark::extract {

QString fileNameOfPath(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withoutExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? path.left(dot) : path;
}

} // namespace tabulark::extract
