#include "filelist/listoperations.h"

#include "core/errorreport.h"

namespace tabulark::filelist {

void removeCurrentRow(EditableFileList& list, const core::BusyState& busy) {
    if (busy.isBusy() || list.rowCount() == 0)
        return;
    if (const auto current = list.currentRow())
        list.removeRow(*current);
}

namespace {

// The moves differ only in where the copy goes, which row is removed and
// which row ends up selected, all relative to the current row i.
struct Move {
    int insertAt;
    int removeAt;
    int selectAt;
};

void moveCurrentRow(EditableFileList& list, const core::BusyState& busy, core::Procedure& procedure,
                    bool atEdge(int row, int count), Move move(int row)) {
    if (procedure.test(100, [&] { return busy.isBusy(); }))
        return;
    if (procedure.test(102, [&] { return list.rowCount() == 0; }))
        return;
    int row = 0;
    if (procedure.test(104, [&] {
            const auto current = list.currentRow();
            row = current.value_or(0);
            return !current;
        }))
        return;
    if (procedure.test(106, [&] { return atEdge(row, list.rowCount()); })) {
        procedure.step(118, [&] { list.takeFocus(); });
        return;
    }
    const Move rows = move(row);
    procedure.step(108, [&] { list.insertRow(rows.insertAt, list.rowText(row)); });
    procedure.step(110, [&] { list.removeRow(rows.removeAt); });
    procedure.step(112, [&] { list.selectRow(rows.selectAt); });
    procedure.step(114, [&] { list.scrollToRow(rows.selectAt); });
    procedure.step(116, [&] { list.takeFocus(); });
}

} // namespace

void moveCurrentRowUp(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts) {
    core::Procedure procedure(prompts, core::location::moveUp);
    moveCurrentRow(
        list, busy, procedure, [](int row, int) { return row < 2; },
        // The copy goes above the row before; the original, now one further
        // down, is removed.
        [](int row) { return Move{.insertAt = row - 1, .removeAt = row + 1, .selectAt = row - 1}; });
}

void moveCurrentRowDown(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts) {
    core::Procedure procedure(prompts, core::location::moveDown);
    moveCurrentRow(
        list, busy, procedure, [](int row, int count) { return row >= count; },
        // The copy goes below the next row; removing the original moves it
        // up to i + 1.
        [](int row) { return Move{.insertAt = row + 2, .removeAt = row, .selectAt = row + 1}; });
}

void clearList(EditableFileList& list, const core::BusyState& busy, platform::Prompts& prompts) {
    core::Procedure procedure(prompts, core::location::clearList);
    procedure.step(100, [&] {
        if (!busy.isBusy())
            list.removeAllRows();
    });
}

} // namespace tabulark::filelist
