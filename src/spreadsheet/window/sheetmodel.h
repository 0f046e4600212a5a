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

    void setSheet(std::shared_ptr<SheetData> sheet);
    const std::shared_ptr<SheetData>& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<SheetData> m_sheet;
};

} // namespace tabulark::spreadsheet
