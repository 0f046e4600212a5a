#include "spreadsheet/workbookfile.h"

#include "platform/failure.h"
#include "spreadsheet/numbers.h"
#include "spreadsheet/sheetname.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>

namespace tabulark::spreadsheet {

using platform::Failure;

namespace {

Failure saveFailure(const QString& path, const QString& why) {
    return Failure(QStringLiteral("The workbook could not be saved as \"%1\": %2").arg(path, why));
}

// Counts written rows for a save's progress and stops the save when asked.
class RowCounter {
public:
    explicit RowCounter(const SaveProgress& progress) : m_progress(progress) {}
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
    int piece;
};

// The piece-th slice of a cell's text that fits the character limit, empty
// when the text has no such piece. Slices never split a surrogate pair.
std::string cellPiece(std::string_view text, int piece, qsizetype limit) {
    // A UTF-8 text has at least as many bytes as UTF-16 units.
    if (static_cast<qsizetype>(text.size()) <= limit)
        return piece == 0 ? std::string(text) : std::string();
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    qsizetype start = 0;
    for (int p = 0;; ++p) {
        if (start >= whole.size())
            return {};
        qsizetype length = std::min(limit, whole.size() - start);
        if (start + length < whole.size() && whole[start + length - 1].isHighSurrogate())
            --length;
        if (p == piece)
            return whole.mid(start, length).toStdString();
        start += length;
    }
}

int pieceCount(std::string_view text, qsizetype limit) {
    int pieces = 1;
    while (!cellPiece(text, pieces, limit).empty())
        ++pieces;
    return pieces;
}

class XlsxWriter {
public:
    XlsxWriter(const QString& file, const QString& scratchFolder)
        : m_scratch(QFile::encodeName(scratchFolder)) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_scratch.data();
        options.use_zip64 = LXW_TRUE;
        m_book.reset(workbook_new_opt(QFile::encodeName(file).constData(), &options));
        if (!m_book)
            throw Failure(QStringLiteral("the file could not be created."));
    }

    lxw_worksheet* addSheet(const QString& name) {
        lxw_worksheet* sheet = workbook_add_worksheet(m_book.get(), name.toUtf8().constData());
        if (!sheet)
            throw Failure(
                QStringLiteral("the sheet \"%1\" could not be written (no room for temporary data?).")
                    .arg(name));
        return sheet;
    }

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw Failure(QString::fromUtf8(lxw_strerror(error)));
    }

    void close() { check(workbook_close(m_book.release())); }

    // The cell format for a number format text, made once per text; none for
    // the general format.
    lxw_format* numberFormat(const std::string& format) {
        if (format.empty())
            return nullptr;
        auto [known, added] = m_numberFormats.try_emplace(format, nullptr);
        if (added) {
            known->second = workbook_add_format(m_book.get());
            if (!known->second)
                throw Failure(QStringLiteral("a number format could not be added."));
            format_set_num_format(known->second, format.c_str());
        }
        return known->second;
    }

private:
    struct Discard {
        void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
    };
    QByteArray m_scratch;
    std::unique_ptr<lxw_workbook, Discard> m_book;
    std::map<std::string, lxw_format*> m_numberFormats; // owned by the workbook
};

void writePart(XlsxWriter& writer, lxw_worksheet* target, const Part& part, const XlsxLimits& limits,
               RowCounter& rows) {
    const SheetData& sheet = *part.sheet;
    const qsizetype lastRow = std::min(sheet.rowExtent(), part.firstRow + limits.rows);
    const qsizetype lastColumn = std::min(sheet.columnExtent(), part.firstColumn + limits.columns);
    for (qsizetype row = part.firstRow; row < lastRow; ++row) {
        rows.rowWritten();
        for (qsizetype column = part.firstColumn; column < lastColumn; ++column) {
            const std::string_view text = sheet.text(row, column);
            if (text.empty())
                continue;
            const auto r = static_cast<lxw_row_t>(row - part.firstRow);
            const auto c = static_cast<lxw_col_t>(column - part.firstColumn);
            if (part.piece == 0 && sheet.isNumber(row, column)) {
                const ReadNumber number = *readNumber(text);
                writer.check(worksheet_write_number(target, r, c, number.value,
                                                    writer.numberFormat(numberFormat(number))));
                continue;
            }
            const std::string piece = cellPiece(text, part.piece, limits.cellCharacters);
            if (!piece.empty())
                writer.check(worksheet_write_string(target, r, c, piece.c_str(), nullptr));
        }
    }
}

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

QStringList writeWorkbook(XlsxWriter& writer, const WorkbookData& book, const XlsxLimits& limits,
                          const SaveProgress& progress) {
    RowCounter written(progress);
    QStringList notes;
    UniqueSheetNames names(book);
    for (const auto& sheet : book.sheets) {
        QStringList continued;
        const qsizetype rows = std::max<qsizetype>(sheet->rowExtent(), 1);
        const qsizetype columns = std::max<qsizetype>(sheet->columnExtent(), 1);
        for (qsizetype top = 0; top < rows; top += limits.rows) {
            for (qsizetype left = 0; left < columns; left += limits.columns) {
                Part part{sheet.get(), top, left, 0};
                const int pieces = mostPieces(part, limits);
                for (; part.piece < pieces; ++part.piece) {
                    const bool first = top == 0 && left == 0 && part.piece == 0;
                    const QString name = first ? sheet->name : names.numbered(sheet->name);
                    if (!first)
                        continued << QStringLiteral("\"%1\"").arg(name);
                    writePart(writer, writer.addSheet(name), part, limits, written);
                }
            }
        }
        if (!continued.isEmpty())
            notes << QStringLiteral("The sheet \"%1\" does not fit into one .xlsx sheet (at most %2 rows, %3 "
                                    "columns and %4 characters a cell); it continues on %5.")
                         .arg(sheet->name)
                         .arg(limits.rows)
                         .arg(limits.columns)
                         .arg(limits.cellCharacters)
                         .arg(continued.join(QStringLiteral(", ")));
    }
    return notes;
}

// Copies a finished file into place through QSaveFile, which writes beside
// the target and renames only once everything is written.
void replaceWith(const QString& finished, const QString& path) {
    QFile source(finished);
    if (!source.open(QIODevice::ReadOnly))
        throw saveFailure(path, source.errorString());
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        throw saveFailure(path, target.errorString());
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size())
            throw saveFailure(path, target.errorString());
    if (source.error() != QFileDevice::NoError)
        throw saveFailure(path, source.errorString());
    if (!target.commit())
        throw saveFailure(path, target.errorString());
}

} // namespace

QStringList saveXlsx(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                     const XlsxLimits& limits, const SaveProgress& progress) {
    QTemporaryFile finished(scratchFolder + QStringLiteral("/workbook-XXXXXX.xlsx"));
    if (!finished.open())
        throw saveFailure(path, finished.errorString());
    finished.close();
    QStringList notes;
    try {
        XlsxWriter writer(finished.fileName(), scratchFolder);
        notes = writeWorkbook(writer, book, limits, progress);
        writer.close();
    } catch (const Failure& failure) {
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
            if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
                buffer += cell;
            } else {
                buffer += '"';
                buffer += QByteArray(cell).replace('"', "\"\"");
                buffer += '"';
            }
        }
        buffer += "\r\n";
        if (buffer.size() > (1 << 20))
            flush();
    }
    flush();
    if (!file.commit())
        throw saveFailure(path, file.errorString());
}

QStringList writeWorkbookFile(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                              const SaveProgress& progress, CsvEncoding csvEncoding) {
    if (isCsvPath(path)) {
        saveCsv(book.activeSheet(), path, progress, csvEncoding);
        return {};
    }
    return saveXlsx(book, path, scratchFolder, {}, progress);
}

qsizetype rowsToWrite(const WorkbookData& book, const QString& path) {
    if (isCsvPath(path))
        return book.activeSheet().rowExtent();
    qsizetype rows = 0;
    for (const auto& sheet : book.sheets)
        rows += sheet->rowExtent();
    return rows;
}

void markSavedAs(WorkbookData& book, const QString& path) {
    book.saved = !isCsvPath(path) || book.sheets.size() == 1;
    book.name = QFileInfo(path).fileName();
}

} // namespace tabulark::spreadsheet
