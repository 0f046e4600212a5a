#include "spreadsheet/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tabulark::spreadsheet {

namespace {

std::optional<CopiedCells>& engineClipboard() {
    static std::optional<CopiedCells> cells;
    return cells;
}

// Builds the text only when another program pastes, so copying a million
// rows costs nothing up front.
class TabSeparatedCells final : public QMimeData {
public:
    explicit TabSeparatedCells(CopiedCells cells) : m_cells(std::move(cells)) {}

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType != QLatin1String("text/plain"))
            return {};
        const CellRect& r = m_cells.rect;
        QByteArray text;
        for (qsizetype row = r.top; row < r.top + r.rows; ++row) {
            for (qsizetype column = r.left; column < r.left + r.columns; ++column) {
                if (column > r.left)
                    text += '\t';
                const std::string_view cell = m_cells.block->text(row, column);
                text.append(cell.data(), static_cast<qsizetype>(cell.size()));
            }
            text += '\n';
        }
        return QString::fromUtf8(text);
    }

private:
    CopiedCells m_cells;
};

} // namespace

void copyToClipboard(const CopiedCells& cells) {
    engineClipboard() = cells;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setMimeData(new TabSeparatedCells(cells));
}

std::optional<CopiedCells> clipboardCells() {
    return engineClipboard();
}

} // namespace tabulark::spreadsheet
