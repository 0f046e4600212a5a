#pragma once

#include "filelist/filelist.h"

namespace tabulark::filelist {

// What the list's own editing operations need beyond reading rows. Rows are
// numbered from 1 as everywhere else.
class EditableFileList : public FileList {
public:
    // Inserts a row holding the text so that it becomes row number `row`
    // (rowCount() + 1 appends).
    virtual void insertRow(int row, const QString& path) = 0;
    virtual void removeRow(int row) = 0;
    virtual void removeAllRows() = 0;
    virtual void selectRow(int row) = 0;
    virtual void scrollToRow(int row) = 0;
    virtual void takeFocus() = 0;
};

} // namespace tabulark::filelist
