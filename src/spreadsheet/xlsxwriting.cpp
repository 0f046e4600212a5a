/*
 * Holds the helpers both .xlsx writers use on top of libxlsxwriter. cellPiece cuts a cell's text
 * into slices that fit the per-cell limit, counted in UTF-16 units, and pieceCount counts those
 * slices. XlsxWriter owns one constant-memory workbook, turns every failing libxlsxwriter result
 * into a Failure through check(), and makes one number format per distinct format text. For each
 * row, mergeCells comes before writeCell, and close() is called once. replaceWith then copies the
 * finished file over the target through QSaveFile.
 */
#include "spreadsheet/xlsxwriting.h"

#include "spreadsheet/values.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace tabulark::spreadsheet {

using platform::Failure;

namespace {

// Puts the piece-th slice of a cell's text that fits the character limit into
// `slice`, which stays empty when the text has no such piece. Slices never
// split a surrogate pair. `slice` keeps its room from cell to cell.
void cellPiece(std::string_view text, int piece, qsizetype limit, std::string& slice) {
    // The slice is cleared first, so an empty slice on return means the piece does not exist.
    slice.clear();
    // A UTF-8 text has at least as many bytes as UTF-16 units.
    if (static_cast<qsizetype>(text.size()) <= limit) {
        if (piece == 0)
            slice.assign(text);
        return;
    }
    // Only a text with more bytes than the limit is decoded, so its UTF-16 units can be counted
    // the way the format counts them.
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    qsizetype start = 0;
    for (int p = 0; start < whole.size(); ++p) {
        qsizetype length = std::min(limit, whole.size() - start);
        // A slice that would end on a high surrogate, with text after it, hands that unit to the
        // next slice. With limit 4 and "abc" followed by a surrogate pair, the slices are "abc"
        // and the pair.
        if (start + length < whole.size() && whole[start + length - 1].isHighSurrogate())
            --length;
        if (p == piece) {
            slice = whole.mid(start, length).toStdString();
            return;
        }
        start += length;
    }
}

} // namespace

Failure saveFailure(const QString& path, const QString& why) {
    return Failure(QStringLiteral("The workbook could not be saved as \"%1\": %2").arg(path, why));
}

int pieceCount(std::string_view text, qsizetype limit) {
    std::string slice;
    // Probing starts at piece 1, so an empty or short text counts as one piece. With limit 12 and
    // 30 ASCII units, pieces 1 and 2 exist and piece 3 is empty, giving 3.
    int pieces = 1;
    for (cellPiece(text, pieces, limit, slice); !slice.empty(); cellPiece(text, pieces, limit, slice))
        ++pieces;
    return pieces;
}

QString continuationNote(const QString& sheetName, const XlsxLimits& limits, const QStringList& continued) {
    return QStringLiteral("The sheet \"%1\" does not fit into one .xlsx sheet (at most %2 rows, %3 "
                          "columns and %4 characters a cell); it continues on %5.")
        .arg(sheetName)
        .arg(limits.rows)
        .arg(limits.columns)
        .arg(limits.cellCharacters)
        .arg(continued.join(QStringLiteral(", ")));
}

XlsxWriter::XlsxWriter(const QString& file, const QString& scratchFolder)
    : m_scratch(QFile::encodeName(scratchFolder)) {
    // m_scratch keeps the encoded folder name alive, because tmpdir points into it for the whole
    // life of the workbook. zip64 lets the archive grow past plain zip's size limits.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_scratch.data();
    options.use_zip64 = LXW_TRUE;
    m_book.reset(workbook_new_opt(QFile::encodeName(file).constData(), &options));
    if (!m_book)
        throw Failure(QStringLiteral("the file could not be created."));
}

lxw_worksheet* XlsxWriter::addSheet(const QString& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(m_book.get(), name.toUtf8().constData());
    if (!sheet)
        throw Failure(
            QStringLiteral("the sheet \"%1\" could not be written (no room for temporary data?).").arg(name));
    return sheet;
}

void XlsxWriter::check(lxw_error error) const {
    if (error != LXW_NO_ERROR)
        throw Failure(QString::fromUtf8(lxw_strerror(error)));
}

void XlsxWriter::close() {
    // release() hands the workbook to workbook_close, so the Discard deleter cannot free it a
    // second time.
    check(workbook_close(m_book.release()));
}

void XlsxWriter::mergeCells(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, qsizetype columns) const {
    // The range spans one row: column 1 with 2 columns merges B to C of that row.
    check(worksheet_merge_range(sheet, row, column, row, static_cast<lxw_col_t>(column + columns - 1), "",
                                nullptr));
}

void XlsxWriter::writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
                           const std::optional<platform::RegionalFormats>& reading, int piece,
                           qsizetype characterLimit) {
    if (text.empty())
        return;
    // Only piece 0 with a reading can become a number. A text that readValue does not accept, and
    // every later piece, is written as a text slice.
    if (piece == 0 && reading) {
        // A value's text read as it was when the cell was made.
        if (const std::optional<CellValue> value = readValue(text, *reading)) {
            check(worksheet_write_number(sheet, row, column, value->value, formatFor(value->format)));
            return;
        }
    }
    cellPiece(text, piece, characterLimit, m_text);
    if (!m_text.empty())
        check(worksheet_write_string(sheet, row, column, m_text.c_str(), nullptr));
}

lxw_format* XlsxWriter::formatFor(const std::string& format) {
    if (format.empty())
        return nullptr;
    // The map entry is made before the format, so each distinct format text reaches
    // workbook_add_format once and later cells reuse it.
    auto [known, added] = m_numberFormats.try_emplace(format, nullptr);
    if (added) {
        known->second = workbook_add_format(m_book.get());
        if (!known->second)
            throw Failure(QStringLiteral("a number format could not be added."));
        format_set_num_format(known->second, format.c_str());
    }
    return known->second;
}

void replaceWith(const QString& finished, const QString& path) {
    QFile source(finished);
    if (!source.open(QIODevice::ReadOnly))
        throw saveFailure(path, source.errorString());
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        throw saveFailure(path, target.errorString());
    QByteArray chunk;
    // Copies in chunks of 1 << 20 = 1048576 bytes. read() returns an empty array both at the end
    // and on error, and the check after the loop tells these apart.
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size())
            throw saveFailure(path, target.errorString());
    if (source.error() != QFileDevice::NoError)
        throw saveFailure(path, source.errorString());
    // If anything throws before commit(), QSaveFile discards its own copy and the file at path
    // stays as it was.
    if (!target.commit())
        throw saveFailure(path, target.errorString());
}

} // namespace tabulark::spreadsheet
