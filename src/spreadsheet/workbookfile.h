#pragma once

#include "spreadsheet/workbookdata.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tabulark::spreadsheet {

// What one .xlsx sheet holds at most.
struct XlsxLimits {
    qsizetype rows = 1048576;
    qsizetype columns = 16384;
    qsizetype cellCharacters = 32767; // in UTF-16 units, as the format counts
};

// Told how many rows a save has written so far, now and then; answering
// false stops the save.
using SaveProgress = std::function<bool(qsizetype rowsWritten)>;

// Thrown when a save was stopped through its progress; the file at the path
// is as it was.
struct SaveCancelled {};

// Writes every sheet of the workbook as an .xlsx file, numbers as numbers.
// A sheet beyond the limits continues on further sheets ("Name (2)", ...):
// rows and columns beyond them in row and column blocks, the rest of an
// over-long cell at the same address on a following sheet. Returns one line
// for each sheet that was continued, for the user; nothing is dropped.
// The file is first written in the scratch folder and then replaces `path`
// in one step, so a failed save leaves whatever was there intact.
// Throws Failure on any failure.
QStringList saveXlsx(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                     const XlsxLimits& limits = {}, const SaveProgress& progress = {});

// True for a path that saves as .csv (its suffix in any letter case).
bool isCsvPath(const QString& path);

// How a .csv file's UTF-8 text begins: as it is, or with the byte-order mark
// that some spreadsheet programs need before they read the file as UTF-8
// rather than as a legacy code page.
enum class CsvEncoding { Utf8, Utf8WithByteOrderMark };

// Writes the sheet as comma-separated UTF-8 text, lines ending in CR LF, a
// cell quoted when it holds a comma, a quote or a line break. Like saveXlsx,
// it replaces `path` only once the whole file is written.
void saveCsv(const SheetData& sheet, const QString& path, const SaveProgress& progress = {},
             CsvEncoding encoding = CsvEncoding::Utf8);

// Saves as the path's type: .csv the active sheet, any other the whole
// workbook as .xlsx. Reads the workbook only, so it may run on another thread
// while nothing changes the workbook. Returns saveXlsx's notes.
QStringList writeWorkbookFile(const WorkbookData& book, const QString& path, const QString& scratchFolder,
                              const SaveProgress& progress = {}, CsvEncoding csvEncoding = CsvEncoding::Utf8,
                              const XlsxLimits& limits = {});

// The rows writeWorkbookFile writes for the path: what its progress counts to.
qsizetype rowsToWrite(const WorkbookData& book, const QString& path);

// What saving as the path does to the workbook: it takes the file's name, and
// counts as saved when every sheet was (a .csv file holds one).
void markSavedAs(WorkbookData& book, const QString& path);

} // namespace tabulark::spreadsheet
