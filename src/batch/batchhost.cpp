#include "batch/batchhost.h"

#include <QThread>
#include <algorithm>

#include "extract/pathtext.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "spreadsheet/workbookfile.h"
#include "platform/tempfolder.h"

#include <QFileInfo>
#include <algorithm>

namespace tabulark::batch {


namespace {

const spreadsheet::WorkbookData& activeBook(spreadsheet::Application& instance) {
    // Workbook names are unique within an instance (Book1, Book2, ...).
    const QString name = instance.ActiveWorkbook().name();
    const auto& books = instance.workbooks();
    const auto found = std::ranges::find_if(books, [&](const auto& book) { return book->name == name; });
    if (found == books.end())
        throw platform::Failure(QStringLiteral("The active workbook %1 was not found.").arg(name));
    return **found;
}

} // namespace

BatchHost::BatchHost(const BatchSettings& settings, TerminalPrompts& prompts, ProgressDisplay& progress)
    : m_settings(settings), m_prompts(prompts), m_progress(progress), m_options(settings) {}

void BatchHost::letEventsRun() {
    platform::letEventsRun();
    m_progress.refresh();
}

void BatchHost::fileStarting(int row, int rowCount) {
    m_progress.fileStarting(row, rowCount, extract::FileNameOfPath(m_files.rowText(row)));
}

void BatchHost::deliverWorkbook(spreadsheet::Application& instance) {
    // A failure here is the batch's own to tell (exit status 2), not a step of the run.
    try {
        const spreadsheet::WorkbookData& book = activeBook(instance);
        const QString& output = m_settings.output;
        if (QFileInfo(output).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
            spreadsheet::saveCsv(book.activeSheet(), output);
        } else {
            const QStringList notes = spreadsheet::saveXlsx(book, output, platform::temporaryFolder());
            for (const QString& note : notes)
                m_prompts.writeLines(note);
        }
        m_saved = true;
    } catch (const platform::Failure& failure) {
        m_saveFailure = failure.description();
    }
}

} // namespace tabulark::batch

namespace tabulark::batch {

int BatchHost::conversionsAtOnce() const {
    return m_settings.jobs > 0 ? m_settings.jobs : std::max(1, QThread::idealThreadCount());
}

} // namespace tabulark::batch
