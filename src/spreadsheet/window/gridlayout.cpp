#include "spreadsheet/window/gridlayout.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <algorithm>

namespace tabulark::spreadsheet {

namespace {

constexpr qsizetype kSampleRows = 200;
constexpr qsizetype kFittedColumns = 256;
constexpr int kPadding = 8;
constexpr int kWidestColumn = 400;

} // namespace

void fitColumns(QTableView& grid, const SheetData& sheet) {
    QHeaderView& header = *grid.horizontalHeader();
    const QFontMetrics metrics(grid.font());
    const qsizetype rows = std::min(sheet.rowExtent(), kSampleRows);
    const qsizetype columns = std::min(sheet.columnExtent(), kFittedColumns);
    for (qsizetype column = 0; column < columns; ++column) {
        int widest = 0;
        for (qsizetype row = 0; row < rows; ++row) {
            const std::string_view text = sheet.text(row, column);
            if (!text.empty())
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(
                                              text.data(), static_cast<qsizetype>(text.size()))));
        }
        header.resizeSection(static_cast<int>(column),
                             std::clamp(widest + kPadding, header.defaultSectionSize(), kWidestColumn));
    }
}

void OverflowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    const int needed = cell.fontMetrics.horizontalAdvance(text) + kPadding;
    const bool leftAligned = !(cell.displayAlignment & Qt::AlignRight);
    if (text.isEmpty() || !leftAligned || needed <= option.rect.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell itself without its text, then the text over the empty cells beside it.
    cell.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    QRect area = option.rect;
    const auto* grid = qobject_cast<const QTableView*>(view);
    const QAbstractItemModel* model = index.model();
    for (int column = index.column() + 1; grid && column < model->columnCount() && area.width() < needed;
         ++column) {
        if (!model->index(index.row(), column).data().toString().isEmpty())
            break;
        area.setRight(area.right() + grid->columnWidth(column));
    }
    painter->save();
    painter->setClipRect(area);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
    painter->drawText(area.adjusted(kPadding / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

} // namespace tabulark::spreadsheet
