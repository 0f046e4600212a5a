/*
 * Writes one sheet of an .xlsx file in the scratch folder, row by row from a CellBlock, through an
 * XlsxWriter that stays open between calls. write() checks a whole row before writing any of it. A
 * non-empty cell past the column limit, or one that needs more than one slice, makes giveUp() drop
 * the writer, and nothing more is written. Rows are shifted so that the first row holding text
 * lands on row 1, and sheetFor() sends them to continuation sheets by the row limit. The calls go:
 * constructor, write() on consecutive ranges of one block, holdsTheSameAs(), then finishAs() once.
 */
#include "spreadsheet/xlsxstream.h"

#include "spreadsheet/sheetname.h"
#include "spreadsheet/xlsxwriting.h"

namespace tabulark::spreadsheet {

using platform::Failure;

namespace {

// The names taken in a workbook of one sheet of that name.
UniqueSheetNames namesBeside(const QString& sheetName) {
    // Builds a throwaway workbook whose one sheet bears the name, so the numbered names drawn from
    // it never take the sheet's own name.
    WorkbookData book;
    book.sheets.push_back(std::make_shared<SheetData>());
    book.sheets.front()->name = sheetName;
    return UniqueSheetNames(book);
}

} // namespace

// m_names is built from m_name, which works only because m_name is declared before m_names in the
// class.
XlsxRowStream::XlsxRowStream(const QString& scratchFolder, QString sheetName, const XlsxLimits& limits)
    : m_limits(limits), m_name(std::move(sheetName)), m_names(namesBeside(m_name)),
      m_file(scratchFolder + QStringLiteral("/workbook-XXXXXX.xlsx")) {
    // Opening creates the file under a unique name from the template. It is closed again so
    // libxlsxwriter can write to that name, and QTemporaryFile still removes the file when the
    // stream is destroyed.
    if (!m_file.open())
        throw Failure(m_file.errorString());
    m_file.close();
    m_writer = std::make_unique<XlsxWriter>(m_file.fileName(), scratchFolder);
    m_sheets.push_back(m_writer->addSheet(m_name));
}

XlsxRowStream::~XlsxRowStream() = default;

// Dropping the writer discards the half-written workbook. From then on write() does nothing,
// holdsTheSameAs() is false and finishAs() throws.
void XlsxRowStream::giveUp() {
    m_usable = false;
    m_writer.reset();
}

// The sheet that holds a row, with the continuation sheets before it added as
// saveXlsx adds them: one for each block of rows up to the last that holds a cell.
lxw_worksheet* XlsxRowStream::sheetFor(qsizetype row) {
    // With rows = 5, sheet row 12 gives index 2. Continuation sheets 1 and 2 are added in order if
    // they are not there yet, and each name is kept in quotes for the note.
    const auto index = static_cast<std::size_t>(row / m_limits.rows);
    while (m_sheets.size() <= index) {
        const QString name = m_names.numbered(m_name);
        m_continued << QStringLiteral("\"%1\"").arg(name);
        m_sheets.push_back(m_writer->addSheet(name));
    }
    return m_sheets[index];
}

void XlsxRowStream::write(const CellBlock& block, qsizetype first, qsizetype end) {
    if (!m_usable)
        return;
    if (m_block && m_block != &block)
        return giveUp();
    m_block = &block;
    try {
        for (qsizetype row = first; row < end; ++row) {
            const qsizetype cells = block.cellCount(row);
            qsizetype lastUsed = -1;
            for (qsizetype column = 0; column < cells; ++column) {
                const std::string_view text = block.text(row, column);
                if (text.empty())
                    continue;
                // The byte count is a cheap first test, because UTF-8 has at least as many bytes
                // as UTF-16 units. With a limit of 12, a 14-byte text of 10 units still reaches
                // pieceCount, which counts it as one piece.
                const bool overLong = static_cast<qsizetype>(text.size()) > m_limits.cellCharacters &&
                                      pieceCount(text, m_limits.cellCharacters) > 1;
                if (column >= m_limits.columns || overLong)
                    return giveUp();
                lastUsed = column;
            }
            // A row without text writes nothing, but later rows keep their distance from m_top, so
            // the gap stays in the sheet.
            if (lastUsed < 0)
                continue;
            if (m_top < 0)
                m_top = row;
            const qsizetype sheetRow = row - m_top;
            lxw_worksheet* sheet = sheetFor(sheetRow);
            const auto r = static_cast<lxw_row_t>(sheetRow % m_limits.rows);
            // Merges are taken in order of their top row. Only those that start on this row and
            // fit the column limit are written, before the row's cells, and m_merge moves past all
            // the others.
            for (; m_merge < block.merges().size() && block.merges()[m_merge].top <= row; ++m_merge) {
                const CellRect& merge = block.merges()[m_merge];
                if (merge.top == row && merge.left + merge.columns <= m_limits.columns)
                    m_writer->mergeCells(sheet, r, static_cast<lxw_col_t>(merge.left), merge.columns);
            }
            for (qsizetype column = 0; column <= lastUsed; ++column)
                m_writer->writeCell(sheet, r, static_cast<lxw_col_t>(column), block.text(row, column),
                                    block.reading(row, column), 0, m_limits.cellCharacters);
        }
    } catch (const Failure&) {
        giveUp(); // the usual save meets the same trouble and tells it
    }
}

bool XlsxRowStream::holdsTheSameAs(const WorkbookData& book) const {
    if (!m_usable || m_top < 0 || book.sheets.size() != 1)
        return false;
    const SheetData& sheet = *book.sheets.front();
    return sheet.name == m_name && sheet.block.get() == m_block && sheet.anchorRow == 0 &&
           sheet.anchorColumn == 0 && sheet.view.top == m_top && sheet.view.left == 0;
}

QStringList XlsxRowStream::finishAs(const QString& path) {
    if (!m_writer)
        throw saveFailure(path, QStringLiteral("the file was not written."));
    try {
        // The writer is taken out of the member before closing. m_writer is then null even if
        // close() throws, and the XlsxWriter is destroyed after its workbook is closed.
        std::exchange(m_writer, nullptr)->close();
    } catch (const Failure& failure) {
        throw saveFailure(path, failure.description());
    }
    replaceWith(m_file.fileName(), path);
    if (m_continued.isEmpty())
        return {};
    return {continuationNote(m_name, m_limits, m_continued)};
}

} // namespace tabulark::spreadsheet
