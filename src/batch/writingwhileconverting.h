#pragma once

#include "import/directrows.h"
#include "spreadsheet/application.h"
#include "spreadsheet/workbookfile.h"
#include "spreadsheet/xlsxstream.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tabulark::batch {

// How the batch writes its workbook. The defaults are the program's; tests
// run both ways on the same files and lower the limits.
struct WritingPlan {
    // A one-sheet run's rows go into the workbook, and into the .xlsx file,
    // as soon as their file and every file before it are converted, instead
    // of through the staging file after the last conversion.
    bool whileConverting = true;
    spreadsheet::XlsxLimits limits;
};

// The rows of the batch's one-sheet run, read straight from each converter
// output (see DirectRows) and, for an .xlsx output, written on at once (see
// XlsxRowStream), so that the rest of the job runs beside the conversions
// instead of after the last one. A .csv file, whose column count is known
// only at the end, is written from the finished workbook.
class WritingWhileConverting {
public:
    WritingWhileConverting(const QString& output, const QString& workFolder,
                           const spreadsheet::XlsxLimits& limits);

    tabulark::import::DirectRows& rows() { return m_rows; }

    // Puts the file written so far at the path when it holds what saving the
    // delivered workbook would write, and returns the save's notes; nothing
    // when the workbook has to be saved the usual way. Throws Failure.
    std::optional<QStringList> finish(spreadsheet::Application& instance, const QString& path);

private:
    std::unique_ptr<spreadsheet::XlsxRowStream> m_stream; // none for .csv
    tabulark::import::DirectRows m_rows;
};

} // namespace tabulark::batch
