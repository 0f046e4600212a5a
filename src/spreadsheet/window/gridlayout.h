#pragma once

#include "spreadsheet/workbookdata.h"

#include <QStyledItemDelegate>

class QTableView;

namespace tabulark::spreadsheet {

// Sets each used column's width to fit its widest text among the first rows
// (a sample, so a million-row sheet fits at once), within a sensible range.
void fitColumns(QTableView& grid, const SheetData& sheet);

// Draws a text cell on one line; text wider than its cell runs on over the
// empty cells to its right, as in a spreadsheet, and is cut only where a
// filled cell begins.
class OverflowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace tabulark::spreadsheet
