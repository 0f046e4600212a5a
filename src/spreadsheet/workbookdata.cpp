/*
 * Maps sheet cells onto the shared block: sheet cell (row, column) reads block cell (view.top +
 * row - anchorRow, view.left + column - anchorColumn), and any cell outside the anchored view
 * reads as empty text and no value.
 */
#include "spreadsheet/workbookdata.h"

#include <algorithm>

namespace tabulark::spreadsheet {

namespace {

// Cells above or left of the anchor, or at or past the extents, lie outside; an empty sheet has no
// cells in view.
bool inView(const SheetData& sheet, qsizetype row, qsizetype column) {
    return !sheet.isEmpty() && row >= sheet.anchorRow && column >= sheet.anchorColumn &&
           row < sheet.rowExtent() && column < sheet.columnExtent();
}

} // namespace

std::string_view SheetData::text(qsizetype row, qsizetype column) const {
    if (!inView(*this, row, column))
        return {};
    return block->text(view.top + row - anchorRow, view.left + column - anchorColumn);
}

std::vector<CellRect> SheetData::merges() const {
    std::vector<CellRect> merges;
    if (isEmpty())
        return merges;
    for (const CellRect& merge : block->merges()) {
        // A merge is kept only if its top row is in the view; its columns are clipped, e.g. block
        // columns 3 to 7 with view.left 5 keep columns 5 to 7.
        if (merge.top < view.top || merge.top >= view.top + view.rows)
            continue;
        const qsizetype left = std::max(merge.left, view.left);
        const qsizetype right = std::min(merge.left + merge.columns, view.left + view.columns);
        if (right - left >= 2)
            merges.push_back({merge.top - view.top + anchorRow, left - view.left + anchorColumn, merge.rows,
                              right - left});
    }
    return merges;
}

std::optional<platform::RegionalFormats> SheetData::reading(qsizetype row, qsizetype column) const {
    if (!inView(*this, row, column))
        return std::nullopt;
    return block->reading(view.top + row - anchorRow, view.left + column - anchorColumn);
}

} // namespace tabulark::spreadsheet
