#include "batch/writingwhileconverting.h"

#include "core/phasetimes.h"
#include "platform/failure.h"

namespace tabulark::batch {

namespace {

// The sheet a one-sheet run's rows land on: the first sheet of a new workbook.
const QString kFirstSheet = QStringLiteral("Sheet1");

std::unique_ptr<spreadsheet::XlsxRowStream> streamFor(const QString& output, const QString& workFolder,
                                                      const spreadsheet::XlsxLimits& limits) {
    if (spreadsheet::isCsvPath(output))
        return nullptr;
    try {
        return std::make_unique<spreadsheet::XlsxRowStream>(workFolder, kFirstSheet, limits);
    } catch (const platform::Failure&) {
        return nullptr; // the usual save comes to the same trouble and tells it
    }
}

} // namespace

WritingWhileConverting::WritingWhileConverting(const QString& output, const QString& workFolder,
                                               const spreadsheet::XlsxLimits& limits)
    : m_stream(streamFor(output, workFolder, limits)),
      m_rows([this](const spreadsheet::CellBlock& rows, qsizetype first, qsizetype end) {
          if (!m_stream)
              return;
          const core::PhaseScope phase(core::Phase::Writing);
          m_stream->write(rows, first, end);
      }) {}

std::optional<QStringList> WritingWhileConverting::finish(spreadsheet::Application& instance,
                                                          const QString& path) {
    const auto& books = instance.workbooks();
    if (!m_stream || books.size() != 1 || !m_stream->holdsTheSameAs(*books.front()))
        return std::nullopt;
    // Mostly the compression of the sheets, which the library does only now.
    const core::PhaseScope phase(core::Phase::Closing);
    return m_stream->finishAs(path);
}

} // namespace tabulark::batch
