/*
 * Writes a workbook to a file: the active sheet as CSV through QSaveFile, or every sheet as .xlsx
 * through XlsxWriter into a temporary file that then replaces the target. For .xlsx, each sheet is
 * cut into parts of at most limits.rows by limits.columns cells, and a part holding cells longer
 * than limits.cellCharacters is written once per piece, each on its own sheet. Every part but a
 * sheet's first gets a numbered name, and the names are collected into a note for the user. Both
 * writers count rows through RowCounter, whose progress callback can cancel the save by throwing
 * SaveCancelled.
 */
#include "spreadsheet/workbookfile.h"

#include "platform/failure.h"
#include "spreadsheet/sheetname.h"
#include "spreadsheet/xlsxwriting.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace tabulark::spreadsheet {

using platform::Failure;

namespace {

// Counts written rows for a save's progress and stops the save when asked.
class RowCounter {
public:
    // Holds a reference, so the progress callback must outlive the counter.
    explicit RowCounter(const SaveProgress& progress) : m_progress(progress) {}
    // The callback is called only on every 4096th row, with the count so far; when it returns
    // false the write stops by throwing. An empty callback never cancels.
    void rowWritten() {
        // Often enough for a smooth bar, seldom enough to cost nothing.
        if (++m_written % 4096 == 0 && m_progress && !m_progress(m_written))
            throw SaveCancelled();
    }

private:
    const SaveProgress& m_progress;
    qsizetype m_written = 0;
};

// One written sheet: a block of rows and columns of a workbook sheet, and
// which piece of over-long cells it carries (0: the cells themselves).
struct Part {
    const SheetData* sheet;
    qsizetype firstRow, firstColumn;
    // Piece 1 and above write the further pieces of over-long cells.
    int piece;
};

void writePart(XlsxWriter& writer, lxw_worksheet* target, const Part& part, const XlsxLimits& limits,
               RowCounter& rows) {
    const SheetData& sheet = *part.sheet;
    const qsizetype lastRow = std::min(sheet.rowExtent(), part.firstRow + limits.rows);
    const qsizetype lastColumn = std::min(sheet.columnExtent(), part.firstColumn + limits.columns);
    // Only piece 0 carries merges, so the continuation sheets have none.
    const std::vector<CellRect> merges = part.piece == 0 ? sheet.merges() : std::vector<CellRect>{};
    auto merge = merges.begin();
    for (qsizetype row = part.firstRow; row < lastRow; ++row) {
        rows.rowWritten();
        // Merges come in row order, so one iterator walks them once. It skips merges starting
        // before the part's first row, which belong to an earlier part, and writes those starting
        // on this row, clipped to the part's columns and dropped if under two wide.
        for (; merge != merges.end() && merge->top <= row; ++merge) {
            const qsizetype left = std::max(merge->left, part.firstColumn);
            const qsizetype right = std::min(merge->left + merge->columns, lastColumn);
            if (merge->top == row && right - left >= 2)
                writer.mergeCells(target, static_cast<lxw_row_t>(row - part.firstRow),
                                  static_cast<lxw_col_t>(left - part.firstColumn), right - left);
        }
        for (qsizetype column = part.firstColumn; column < lastColumn; ++column)
            writer.writeCell(target, static_cast<lxw_row_t>(row - part.firstRow),
                             static_cast<lxw_col_t>(column - part.firstColumn), sheet.text(row, column),
                             sheet.reading(row, column), part.piece, limits.cellCharacters);
    }
}

// The number of sheets this part needs so that every piece of its longest cell gets one; 1 when no
// cell is too long.
int mostPieces(const Part& part, const XlsxLimits& limits) {
    const SheetData& sheet = *part.sheet;
    int most = 1;
    const qsizetype lastRow = std::min(sheet.rowExtent(), part.firstRow + limits.rows);
    const qsizetype lastColumn = std::min(sheet.columnExtent(), part.firstColumn + limits.columns);
    for (qsizetype row = part.firstRow; row < lastRow; ++row)
        for (qsizetype column = part.firstColumn; column < lastColumn; ++column)
            if (static_cast<qsizetype>(sheet.text(row, column).size()) > limits.cellCharacters)
                most = std::max(most, pieceCount(sheet.text(row, column), limits.cellCharacters));
    return most;
}

// Walks parts row block by row block, then column block by column block, and piece by piece within
// each.
QStringList writeWorkbook(XlsxWriter& writer, const WorkbookData& book, const XlsxLimits& limits,
                          const SaveProgress& progress) {
    RowCounter written(progress);
    QStringList notes;
    UniqueSheetNames names(book);
    for (const auto& sheet : book.sheets) {
        QStringList continued;
        // An empty sheet still counts as one cell, so it is written as one empty sheet. With
        // limits.rows 1000 and 2500 rows, the sheet gives parts at rows 0, 1000 and 2000.
        const qsizetype rows = std::max<qsizetype>(sheet->rowExtent(), 1);
        const qsizetype columns = std::max<qsizetype>(sheet->columnExtent(), 1);
        for (qsizetype top = 0; top < rows; top += limits.rows) {
            for (qsizetype left = 0; left < columns; left += limits.columns) {
                Part part{sheet.get(), top, left, 0};
                const int pieces = mostPieces(part, limits);
                for (; part.piece < pieces; ++part.piece) {
                    // Only the first part of a sheet keeps the sheet's own name.
                    const bool first = top == 0 && left == 0 && part.piece == 0;
                    const QString name = first ? sheet->name : names.numbered(sheet->name);
                    if (!first)
                        continued << QStringLiteral("\"%1\"").arg(name);
                    writePart(writer, writer.addSheet(name), part, limits, written);
                }
            }
        }
        if (!continued.isEmpty())
            notes << continuationNote(sheet->name, limits, continued);
    }
    return notes;
}

} // namespace

QStringList saveXlsx(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                     const XlsxLimits& limits, const SaveProgress& progress) {
    // The file is written next to the scratch folder's other data and only then moved over the
    // target.
    QTemporaryFile finished(scratchFolder + QStringLiteral("/workbook-XXXXXX.xlsx"));
    if (!finished.open())
        throw saveFailure(path, finished.errorString());
    // Closed so the writer can open it by name; the object still owns the temporary file.
    finished.close();
    QStringList notes;
    try {
        XlsxWriter writer(finished.fileName(), scratchFolder);
        notes = writeWorkbook(writer, book, limits, progress);
        writer.close();
    } catch (const Failure& failure) {
        // Failures from writing are reported against the target path.
        throw saveFailure(path, failure.description());
    }
    replaceWith(finished.fileName(), path);
    return notes;
}

bool isCsvPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

void saveCsv(const SheetData& sheet, const QString& path, const SaveProgress& progress,
             CsvEncoding encoding) {
    RowCounter rows(progress);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw saveFailure(path, file.errorString());
    QByteArray buffer;
    // The UTF-8 byte order mark goes before the first row.
    if (encoding == CsvEncoding::Utf8WithByteOrderMark)
        buffer += "\xEF\xBB\xBF";
    const auto flush = [&] {
        if (file.write(buffer) != buffer.size())
            throw saveFailure(path, file.errorString());
        buffer.clear();
    };
    for (qsizetype row = 0; row < sheet.rowExtent(); ++row) {
        rows.rowWritten();
        for (qsizetype column = 0; column < sheet.columnExtent(); ++column) {
            if (column > 0)
                buffer += ',';
            const std::string_view text = sheet.text(row, column);
            const QByteArray cell(text.data(), static_cast<qsizetype>(text.size()));
            // Cells holding a comma, quote, CR or LF are quoted with inner quotes doubled, e.g.
            // a"b becomes "a""b".
            if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
                buffer += cell;
            } else {
                buffer += '"';
                buffer += QByteArray(cell).replace('"', "\"\"");
                buffer += '"';
            }
        }
        buffer += "\r\n";
        // Rows gather in memory and are written once the buffer passes 1 MiB.
        if (buffer.size() > (1 << 20))
            flush();
    }
    flush();
    // Until commit, QSaveFile leaves the existing file untouched, so a failure or cancel before
    // this line keeps the old file.
    if (!file.commit())
        throw saveFailure(path, file.errorString());
}

QStringList writeWorkbookFile(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                              const SaveProgress& progress, CsvEncoding csvEncoding,
                              const XlsxLimits& limits) {
    if (isCsvPath(path)) {
        saveCsv(book.activeSheet(), path, progress, csvEncoding);
        return {};
    }
    return saveXlsx(book, path, scratchFolder, limits, progress);
}

// The row count a save's progress is measured against: the active sheet's extent for .csv, the sum
// of all sheets' extents otherwise.
qsizetype rowsToWrite(const WorkbookData& book, const QString& path) {
    if (isCsvPath(path))
        return book.activeSheet().rowExtent();
    qsizetype rows = 0;
    for (const auto& sheet : book.sheets)
        rows += sheet->rowExtent();
    return rows;
}

void markSavedAs(WorkbookData& book, const QString& path) {
    // A .csv holds only the active sheet, so a workbook of several sheets saved as .csv is not
    // counted as saved.
    book.saved = !isCsvPath(path) || book.sheets.size() == 1;
    book.name = QFileInfo(path).fileName();
}

} // namespace tabulark::spreadsheet
