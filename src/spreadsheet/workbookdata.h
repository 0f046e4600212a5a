#pragma once

#include "spreadsheet/cellblock.h"

#include <QString>
#include <memory>
#include <string_view>
#include <vector>

namespace tabulark::spreadsheet {

// A sheet shows a rectangle of a shared cell block, placed at an anchor cell.
struct SheetData {
    QString name;
    std::shared_ptr<const CellBlock> block;
    CellRect view;
    qsizetype anchorRow = 0;
    qsizetype anchorColumn = 0;
    qsizetype activeRow = 0; // the active cell, which is also the selection
    qsizetype activeColumn = 0;

    bool isEmpty() const { return !block || view.isEmpty(); }
    // One past the last row and column that can hold a non-empty cell.
    qsizetype rowExtent() const { return isEmpty() ? 0 : anchorRow + view.rows; }
    qsizetype columnExtent() const { return isEmpty() ? 0 : anchorColumn + view.columns; }
    std::string_view text(qsizetype row, qsizetype column) const;
    // How a value's text reads; nothing for text.
    std::optional<platform::RegionalFormats> reading(qsizetype row, qsizetype column) const;
    bool isValue(qsizetype row, qsizetype column) const { return reading(row, column).has_value(); }
    // The block's merged cells within the view, in the sheet's rows and
    // columns and in row order; one cut down to a single cell by the view
    // is none.
    std::vector<CellRect> merges() const;
};

struct WorkbookData {
    QString name;
    std::vector<std::shared_ptr<SheetData>> sheets; // in tab order
    std::size_t active = 0;
    bool saved = false;

    SheetData& activeSheet() const { return *sheets.at(active); }
};

} // namespace tabulark::spreadsheet
