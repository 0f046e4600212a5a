#include "spreadsheet/window/sheetmodel.h"

#include "spreadsheet/celladdress.h"

#include <algorithm>
#include <limits>

namespace tabulark::spreadsheet {

namespace {

constexpr qsizetype kMinimumRows = 100;
constexpr qsizetype kMinimumColumns = 26;

int gridSize(qsizetype extent, qsizetype minimum) {
    return static_cast<int>(std::clamp<qsizetype>(extent, minimum, std::numeric_limits<int>::max()));
}

} // namespace

void SheetModel::setSheet(std::shared_ptr<SheetData> sheet) {
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_sheet ? 0 : gridSize(m_sheet->rowExtent(), kMinimumRows);
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_sheet ? 0 : gridSize(m_sheet->columnExtent(), kMinimumColumns);
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!m_sheet || !index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const std::string_view text = m_sheet->text(index.row(), index.column());
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (role == Qt::TextAlignmentRole && m_sheet->isNumber(index.row(), index.column()))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? columnLetters(section) : QString::number(section + 1);
}

} // namespace tabulark::spreadsheet
