#pragma once

#include "extract/textreading.h"
#include "platform/prompts.h"
#include "spreadsheet/cellblock.h"
#include "spreadsheet/textimport.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tabulark::import {

// A one-sheet run's rows read straight from each converter output into cells,
// exactly as appending the output to the staging file and opening that file
// would give them, but without the file. The batch gathers its rows this way,
// so that they can be written out while later files still convert.
class DirectRows {
public:
    // Told after each file of the rows it added: block rows [first, end).
    using RowsRead = std::function<void(const spreadsheet::CellBlock& rows, qsizetype first, qsizetype end)>;

    explicit DirectRows(RowsRead rowsRead = {}) : m_rowsRead(std::move(rowsRead)) {}

    // Reads the converter output as appendSplitText appends it, with the same
    // reports of failures; false when one was reported (the rows read before
    // it stay). The cells read as the reading says, the file's rows being
    // one section.
    bool append(platform::Prompts& prompts, const QString& source, const QString& find,
                const QString& replacement, const std::optional<extract::SourceCells>& cells,
                const spreadsheet::CellReading& reading);
    // Reads the converter's word boxes laid out in columns, as appendLaidOut
    // stages them, with the same reports; false when one was reported.
    bool appendLaidOut(platform::Prompts& prompts, const QString& source,
                       const std::optional<extract::SourceCells>& cells,
                       const spreadsheet::CellReading& reading, bool tablesOnly);
    // Whether a file was appended: the staging file would exist.
    bool anyAppended() const { return m_appended; }
    // Every row read, as one block; nothing more is appended after it.
    std::shared_ptr<const spreadsheet::CellBlock> take() { return m_builder.build(); }

private:
    // Reads the source into rows: `take(line, add)` hands the staging lines of
    // each of its lines to `add`, and `finish(add)` those that come once the
    // file has ended.
    template <typename Take, typename Finish>
    bool read(platform::Prompts& prompts, const QString& source, const spreadsheet::CellReading& reading,
              Take take, Finish finish);

    RowsRead m_rowsRead;
    spreadsheet::CellBlockBuilder m_builder;
    bool m_appended = false;
};

} // namespace tabulark::import
