#pragma once

#include "spreadsheet/workbookdata.h"

#include <QAbstractTableModel>
#include <memory>

namespace tabulark::spreadsheet {

// Presents one sheet to a table view, converting only the cells on screen,
// so a sheet of a million rows opens at once. The grid reaches beyond the
// used cells, as a spreadsheet's does.
class SheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows a sheet. Given the sheet already shown, whose cells may have changed
    // in place (a paste fills it), it fits the grid to them and has them drawn again.
    void setSheet(std::shared_ptr<SheetData> sheet);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void fitGrid();

    std::shared_ptr<SheetData> m_sheet;
    // The grid's size as the views were told it, which changes only with the
    // notifications that tell them.
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace tabulark::spreadsheet
