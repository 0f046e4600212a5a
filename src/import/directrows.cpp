#include "import/directrows.h"

#include "core/errorreport.h"
#include "core/phasetimes.h"
#include "extract/wordboxfile.h"
#include "import/importrun.h"
#include "platform/textfile.h"
#include "spreadsheet/textimport.h"

#include <string_view>

namespace tabulark::import {

namespace {

// The rows a staging line reads back as: one, unless it holds line breaks (a
// file name in the source cells can), which the staging file's reader cuts at
// as everywhere (LF, CR LF or a lone CR).
void addStagedLine(spreadsheet::DelimitedRows& rows, std::string_view line) {
    for (;;) {
        const std::size_t cut = line.find_first_of("\r\n");
        rows.addLine(line.substr(0, cut));
        if (cut == std::string_view::npos)
            return;
        const bool crlf = line[cut] == '\r' && cut + 1 < line.size() && line[cut + 1] == '\n';
        line.remove_prefix(cut + (crlf ? 2 : 1));
    }
}

} // namespace

template <typename Take, typename Finish>
bool DirectRows::read(platform::Prompts& prompts, const QString& source,
                      const spreadsheet::CellReading& reading, Take take, Finish finish) {
    const qsizetype first = m_builder.rowsSoFar().rowCount();
    bool read = false;
    {
        const core::PhaseScope phase(core::Phase::Reading);
        // The step numbers of appendSplitText, so that a failure is reported alike.
        core::Procedure procedure(prompts, core::location::appendText);
        m_appended = true;
        std::unique_ptr<platform::LineReader> in;
        procedure.step(104, [&] { in = std::make_unique<platform::LineReader>(source); });
        if (!in)
            return false;
        spreadsheet::DelimitedRows rows(m_builder, kColumnMarker.toUtf8(), reading);
        const auto add = [&](QByteArrayView line) {
            addStagedLine(rows, std::string_view(line.data(), std::size_t(line.size())));
        };
        read = procedure.step(136, [&] {
            while (!in->atEnd())
                take(in->nextLine(), add);
            finish(add);
        });
        rows.endSection();
    }
    if (m_rowsRead)
        m_rowsRead(m_builder.rowsSoFar(), first, m_builder.rowsSoFar().rowCount());
    return read;
}

bool DirectRows::append(platform::Prompts& prompts, const QString& source, const QString& find,
                        const QString& replacement, const std::optional<extract::SourceCells>& cells,
                        const spreadsheet::CellReading& reading) {
    extract::StagingLine staged(find, replacement, cells);
    return read(
        prompts, source, reading, [&](QByteArrayView line, const auto& add) { add(staged.of(line)); },
        [](const auto&) {});
}

bool DirectRows::appendLaidOut(platform::Prompts& prompts, const QString& source,
                               const std::optional<extract::SourceCells>& cells,
                               const spreadsheet::CellReading& reading, bool tablesOnly) {
    extract::LaidOutStaging staged(kColumnMarker, cells, tablesOnly);
    return read(
        prompts, source, reading, [&](QByteArrayView line, const auto& add) { staged.take(line, add); },
        [&](const auto& add) { staged.finish(add); });
}

} // namespace tabulark::import
