#pragma once

#include "filelist/editablelist.h"
#include "import/previewpane.h"

#include <QMimeData>
#include <QTreeWidget>

namespace tabulark::shell {

// A list view in report view: one column with the given header and width
// (in twips), one selected row at most, no in-place editing.
void setUpReportView(QTreeWidget& view, const QString& header, int columnWidthTwips);

// The file list. It tells the window about the events the file list's
// operations answer to; what they do is decided there.
class FileListView final : public QTreeWidget, public filelist::EditableFileList {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent);

    void appendRow(const QString& path) override;
    int rowCount() const override;
    QString rowText(int row) const override;
    std::optional<int> currentRow() const override;
    void insertRow(int row, const QString& path) override;
    void removeRow(int row) override;
    void removeAllRows() override;
    void selectRow(int row) override;
    void scrollToRow(int row) override;
    void takeFocus() override;

signals:
    void keyDown(int key);
    // A double-click or a click anywhere on the list, on a row or not.
    void doubleClickedAnywhere();
    void clickedAnywhere();
    // Data dropped on the list; only lists of local files get this far.
    void dropped(const QMimeData* data);
    // A row was removed (a move removes the row it copied) or the list cleared.
    void rowsLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* rowItem(int row) const;

    bool m_releaseEndsDoubleClick = false;
};

// The preview pane.
class PreviewView final : public QTreeWidget, public import::PreviewPane {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent);
    void clearRows() override;
    void addRow(const QString& text) override;
    void addSourceRow(const QString& fileName, int page, const QString& text) override;

private:
    void showSourceColumns(bool shown);
    void addTextRow(QTreeWidgetItem* row);

    int m_designedWidth = 0; // the text column's width before any row widened it
};

} // namespace tabulark::shell
