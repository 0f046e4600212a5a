#pragma once

#include "platform/regionalformats.h"

#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulark::spreadsheet {

// A rectangle of cells, rows and columns counted from 0.
struct CellRect {
    qsizetype top = 0;
    qsizetype left = 0;
    qsizetype rows = 0;
    qsizetype columns = 0;
    bool isEmpty() const { return rows == 0 || columns == 0; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Rows of cells kept compactly: the cell texts of all rows lie end to end in
// one arena (UTF-8, as read), and each cell costs four bytes beside its text.
// A cell is text, or a value together with the regional formats its text is
// read in (see readValue): the text is what the cell shows.
// A million-line import therefore costs little more memory than its text.
// Blocks are immutable once built, so sheets and the clipboard share them.
class CellBlock {
public:
    qsizetype rowCount() const { return static_cast<qsizetype>(m_rowText.size()); }
    qsizetype cellCount(qsizetype row) const {
        return static_cast<qsizetype>(m_rowCell[row + 1] - m_rowCell[row]);
    }
    // Empty for a cell beyond the end of its row or below the last row.
    std::string_view text(qsizetype row, qsizetype column) const;
    // How a value's text reads; nothing for text.
    std::optional<platform::RegionalFormats> reading(qsizetype row, qsizetype column) const;
    bool isValue(qsizetype row, qsizetype column) const { return reading(row, column).has_value(); }
    // The smallest rectangle holding every non-empty cell and every merge.
    const CellRect& usedRect() const { return m_used; }
    // Cells merged into one, each a row's run of columns (a heading printed
    // over several columns), in row order.
    const std::vector<CellRect>& merges() const { return m_merges; }

private:
    friend class CellBlockBuilder;
    // A cell's end takes the low bits of its word, how it reads the top ones.
    static constexpr int kReadingShift = 29;
    static constexpr std::uint32_t kEndMask = (1u << kReadingShift) - 1;

    std::string m_arena;
    std::vector<std::uint64_t> m_rowText{};  // where each row's text starts in the arena
    std::vector<std::uint64_t> m_rowCell{0}; // each row's first cell, plus one past the last
    std::vector<std::uint32_t> m_cellEnd;    // a cell's end, relative to its row, and its reading
    std::vector<CellRect> m_merges;
    CellRect m_used;
};

// Fills a block row by row.
class CellBlockBuilder {
public:
    // Room for this many bytes of text, so the arena is not copied as it grows.
    explicit CellBlockBuilder(std::size_t expectedTextBytes = 0);
    // Adds a cell, a value when it has a reading; returns its index for
    // readAs. Throws Failure when a row's text exceeds what a row can hold
    // (512 MiB).
    std::size_t addCell(std::string_view text, std::optional<platform::RegionalFormats> reading);
    // Changes how a cell added before reads.
    void readAs(std::size_t cell, std::optional<platform::RegionalFormats> reading);
    // Adds an empty cell merged with the cell at its left (and whatever that
    // one is merged with). Nothing at a row's first column.
    void addMergedWithLeft();
    void endRow();
    // The rows ended so far, readable while more are added; build() hands
    // out this same block.
    const CellBlock& rowsSoFar() const { return *m_block; }
    std::shared_ptr<const CellBlock> build();

private:
    std::shared_ptr<CellBlock> m_block;
    std::uint64_t m_rowStart = 0;
    qsizetype m_column = 0;
    qsizetype m_firstUsedRow = -1, m_lastUsedRow = -1, m_firstUsedColumn = -1, m_lastUsedColumn = -1;
};

} // namespace tabulark::spreadsheet
