#pragma once

#include <QString>
#include <optional>

namespace tabulark::filelist {

// The rows of the file list as the logic sees them: one path text per row,
// rows numbered from 1, in import order; duplicates allowed.
class FileList {
public:
    virtual ~FileList() = default;
    // Appends a last row holding exactly the text; no test is made.
    virtual void appendRow(const QString& path) = 0;
    virtual int rowCount() const = 0;
    // The text of row 1..rowCount().
    virtual QString rowText(int row) const = 0;
    // The current (selected) row, if any.
    virtual std::optional<int> currentRow() const = 0;
};

} // namespace tabulark::filelist
