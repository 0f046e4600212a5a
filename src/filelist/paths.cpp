/*
 * String helpers for building list paths and finding one among the rows.
 */
#include "filelist/paths.h"

namespace tabulark::filelist {

QString collapseDoubledSeparators(const QString& path) {
    QString result;
    result.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        result.append(path[i]);
        if (path[i] == QLatin1Char('/') && i + 1 < path.size() && path[i + 1] == QLatin1Char('/'))
            ++i; // the pair becomes one; the scan goes on after it
    }
    return result;
}

// A folder given with a trailing separator, such as "/data/", gives "/data//x" before collapsing
// and "/data/x" after.
QString joinPath(const QString& folder, const QString& name) {
    return collapseDoubledSeparators(folder + QLatin1Char('/') + name);
}

bool listHoldsPath(const FileList& list, const QString& path) {
    bool found = false;
    const int rows = list.rowCount();
    // Every row is compared, even after a match, so the cost always grows with the row count.
    for (int row = 1; row <= rows; ++row)
        if (list.rowText(row) == path)
            found = true;
    return found;
}

} // namespace tabulark::filelist
