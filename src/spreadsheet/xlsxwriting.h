#pragma once

#include "platform/failure.h"
#include "platform/regionalformats.h"
#include "spreadsheet/workbookfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <xlsxwriter.h>

namespace tabulark::spreadsheet {

// What a whole-workbook save and a sheet written row by row share: the
// libxlsxwriter workbook, cells written alike, and the finished file put in
// place in one step.

platform::Failure saveFailure(const QString& path, const QString& why);

// How many slices of a cell's text that fit the character limit it takes.
int pieceCount(std::string_view text, qsizetype limit);

// The note for a sheet that continues on further sheets.
QString continuationNote(const QString& sheetName, const XlsxLimits& limits, const QStringList& continued);

// A libxlsxwriter workbook in constant-memory mode: each sheet's rows go to
// a temporary file in the scratch folder as they are written, so memory does
// not grow with the rows.
class XlsxWriter {
public:
    XlsxWriter(const QString& file, const QString& scratchFolder);

    lxw_worksheet* addSheet(const QString& name);
    void check(lxw_error error) const;
    void close();

    // Writes one cell of a piece of a sheet (see saveXlsx): piece 0 writes a
    // value, read from its text as the reading says, as a number with the
    // format that shows it as its text, and a text as the first slice that
    // fits the limit; a later piece writes that slice of a text, if the text
    // has one. Empty cells are not written.
    void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
                   const std::optional<platform::RegionalFormats>& reading, int piece,
                   qsizetype characterLimit);

    // Merges `columns` cells of a row from `column` on into one. Comes before
    // the first cell's own value is written: in constant-memory mode a row is
    // written whole, and the merge writes an empty first cell.
    void mergeCells(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, qsizetype columns) const;

private:
    // The cell format for a number format text, made once per text; none for
    // the general format.
    lxw_format* formatFor(const std::string& format);

    struct Discard {
        void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
    };
    QByteArray m_scratch;
    std::unique_ptr<lxw_workbook, Discard> m_book;
    std::map<std::string, lxw_format*> m_numberFormats; // owned by the workbook
    std::string m_text;                                 // the cell being written, NUL-terminated
};

// Copies a finished file into place through QSaveFile, which writes beside
// the target and renames only once everything is written.
void replaceWith(const QString& finished, const QString& path);

} // namespace tabulark::spreadsheet
