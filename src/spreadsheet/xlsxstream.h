#pragma once

#include "spreadsheet/cellblock.h"
#include "spreadsheet/sheetname.h"
#include "spreadsheet/workbookdata.h"
#include "spreadsheet/workbookfile.h"

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <vector>

struct lxw_worksheet;

namespace tabulark::spreadsheet {

class XlsxWriter;

// A one-sheet .xlsx file written row by row while its rows are still being
// read into a growing cell block: from the block's first row that holds a
// cell on, from column A, exactly as saveXlsx writes a workbook whose one
// sheet shows the block's used cells from A1, continuation sheets for rows
// beyond the limit included. A row saveXlsx would write otherwise (a cell
// beyond the column or character limit) makes the stream give up: it writes
// nothing more, and the workbook is to be saved the usual way.
class XlsxRowStream {
public:
    // The sheet's name is fixed before its first row. Throws Failure when the
    // file cannot be started.
    XlsxRowStream(const QString& scratchFolder, QString sheetName, const XlsxLimits& limits = {});
    ~XlsxRowStream();
    XlsxRowStream(const XlsxRowStream&) = delete;
    XlsxRowStream& operator=(const XlsxRowStream&) = delete;

    // Writes the block's rows [first, end), which follow those written before,
    // from the same block.
    void write(const CellBlock& block, qsizetype first, qsizetype end);

    // Whether saving the workbook would write what the stream wrote: its one
    // sheet, under the stream's name, shows the block written from, from the
    // first row that holds a cell and from column A, placed at A1.
    bool holdsTheSameAs(const WorkbookData& book) const;

    // Finishes the file and puts it at the path in one step; returns the notes
    // saveXlsx returns. Throws Failure, leaving the path as it was.
    QStringList finishAs(const QString& path);

private:
    void giveUp();
    lxw_worksheet* sheetFor(qsizetype row);

    XlsxLimits m_limits;
    QString m_name;
    UniqueSheetNames m_names; // for the continuation sheets
    QTemporaryFile m_file;
    std::unique_ptr<XlsxWriter> m_writer;
    std::vector<lxw_worksheet*> m_sheets; // the sheet and its continuations
    QStringList m_continued;
    const CellBlock* m_block = nullptr;
    qsizetype m_top = -1;    // the block's first row that holds a cell
    std::size_t m_merge = 0; // the block's first merge not yet written
    bool m_usable = true;
};

} // namespace tabulark::spreadsheet
