#include "shell/listviews.h"

#include "filelist/dropfiles.h"

#include "platform/failure.h"
#include "shell/twips.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace tabulark::shell {

namespace {

// Room beside a row's text in its column, in pixels: the item's own margins.
constexpr int kTextPadding = 16;

QTreeWidgetItem* newRow(const QString& text) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    return item;
}

// A file row shows the end of a long path, where the file's name is, and the
// whole path as its tip.
QTreeWidgetItem* newFileRow(const QString& path) {
    QTreeWidgetItem* item = newRow(path);
    item->setToolTip(0, path);
    return item;
}

} // namespace

void setUpReportView(QTreeWidget& view, const QString& header, int columnWidthTwips) {
    view.setColumnCount(1);
    view.setHeaderLabels({header});
    view.setColumnWidth(0, twips(columnWidthTwips));
    view.header()->setStretchLastSection(false);
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    view.setUniformRowHeights(true);
    view.setSortingEnabled(false);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setTextElideMode(Qt::ElideMiddle);
}

void FileListView::appendRow(const QString& path) {
    addTopLevelItem(newFileRow(path));
}

int FileListView::rowCount() const {
    return topLevelItemCount();
}

QTreeWidgetItem* FileListView::rowItem(int row) const {
    if (row < 1 || row > rowCount())
        throw platform::Failure(QStringLiteral("Index out of bounds"));
    return topLevelItem(row - 1);
}

QString FileListView::rowText(int row) const {
    return rowItem(row)->text(0);
}

std::optional<int> FileListView::currentRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return indexOfTopLevelItem(selected.first()) + 1;
}

void FileListView::insertRow(int row, const QString& path) {
    if (row < 1 || row > rowCount() + 1)
        throw platform::Failure(QStringLiteral("Index out of bounds"));
    insertTopLevelItem(row - 1, newFileRow(path));
}

void FileListView::removeRow(int row) {
    delete rowItem(row);
    emit rowsLeft();
}

void FileListView::removeAllRows() {
    clear();
    emit rowsLeft();
}

void FileListView::selectRow(int row) {
    setCurrentItem(rowItem(row));
}

void FileListView::scrollToRow(int row) {
    scrollToItem(rowItem(row));
}

void FileListView::takeFocus() {
    setFocus(Qt::OtherFocusReason);
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    QTreeWidget::keyPressEvent(event);
    emit keyDown(event->key());
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The row under the pointer does not matter: the double-click acts on the
    // current row, which the first click of it selected.
    event->accept();
    m_releaseEndsDoubleClick = true;
    emit doubleClickedAnywhere();
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    // The release that ends a double-click is not a click of its own.
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
        emit clickedAnywhere();
}

PreviewView::PreviewView(QWidget* parent) : QTreeWidget(parent) {}

void PreviewView::clearRows() {
    clear();
    if (m_designedWidth > 0)
        setColumnWidth(0, m_designedWidth);
}

void PreviewView::addRow(const QString& text) {
    showSourceColumns(false);
    addTextRow(newRow(text));
}

void PreviewView::addSourceRow(const QString& fileName, int page, const QString& text) {
    showSourceColumns(true);
    QTreeWidgetItem* row = newRow(text);
    row->setText(1, fileName);
    row->setText(2, QString::number(page));
    addTextRow(row);
}

// A row's text is never cut short: its whole text is its tip, and the text
// column grows to the longest row, which the horizontal scroll bar reaches.
void PreviewView::addTextRow(QTreeWidgetItem* row) {
    if (m_designedWidth == 0)
        m_designedWidth = columnWidth(0);
    row->setToolTip(0, row->text(0));
    addTopLevelItem(row);
    const int wanted = fontMetrics().horizontalAdvance(row->text(0)) + kTextPadding;
    if (wanted > columnWidth(0))
        setColumnWidth(0, wanted);
}

// The file name and page columns are added after the text column, which keeps
// its header and width, and are shown before it, as the import writes them.
void PreviewView::showSourceColumns(bool shown) {
    if ((columnCount() > 1) == shown)
        return;
    if (!shown) {
        setColumnCount(1);
        return;
    }
    setColumnCount(3);
    headerItem()->setText(1, QStringLiteral("File Name"));
    headerItem()->setText(2, QStringLiteral("Page"));
    setColumnWidth(1, twips(1800));
    setColumnWidth(2, twips(675));
    header()->moveSection(header()->visualIndex(1), 0);
    header()->moveSection(header()->visualIndex(2), 1);
}

} // namespace tabulark::shell

namespace tabulark::shell {

// Only a list of local files may be dropped; anything else shows the refusal
// while it is dragged over the list.
void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    if (filelist::canAcceptDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    if (filelist::canAcceptDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dropEvent(QDropEvent* event) {
    if (!filelist::canAcceptDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(event->mimeData());
}

} // namespace tabulark::shell
