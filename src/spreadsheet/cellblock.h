#pragma once

#include <QtGlobal>
#include <cstdint>
#include <memory>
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
    bool isNumber(qsizetype row, qsizetype column) const;
    // The smallest rectangle holding every non-empty cell.
    const CellRect& usedRect() const { return m_used; }

private:
    friend class CellBlockBuilder;
    static constexpr std::uint32_t kNumberBit = 0x80000000u;

    std::string m_arena;
    std::vector<std::uint64_t> m_rowText{};  // where each row's text starts in the arena
    std::vector<std::uint64_t> m_rowCell{0}; // each row's first cell, plus one past the last
    std::vector<std::uint32_t> m_cellEnd;    // a cell's end, relative to its row; top bit: number
    CellRect m_used;
};

// Fills a block row by row.
class CellBlockBuilder {
public:
    // Room for this many bytes of text, so the arena is not copied as it grows.
    explicit CellBlockBuilder(std::size_t expectedTextBytes = 0);
    // Throws Failure when a row's text exceeds what a row can hold (2 GiB).
    void addCell(std::string_view text, bool isNumber);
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
