#pragma once

#include "spreadsheet/cellblock.h"

#include <memory>
#include <optional>

namespace tabulark::spreadsheet {

// Cells as Copy left them: a rectangle of a shared block.
struct CopiedCells {
    std::shared_ptr<const CellBlock> block;
    CellRect rect;
};

// Puts the cells on the engine's clipboard and offers them to the system
// clipboard as tab-separated text, produced only when a program asks for it.
// The clipboard outlives the instance that copied.
void copyToClipboard(const CopiedCells& cells);

// What the last Copy left, if anything.
std::optional<CopiedCells> clipboardCells();

} // namespace tabulark::spreadsheet
