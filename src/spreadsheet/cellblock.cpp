#include "spreadsheet/cellblock.h"

#include "platform/failure.h"

#include <algorithm>
#include <utility>

namespace tabulark::spreadsheet {

using platform::Failure;
using platform::RegionalFormats;

namespace {

// A reading as the top bits of a cell's word: 0 for text, else one more than
// the date order and the decimal comma.
std::uint32_t readingCode(const std::optional<RegionalFormats>& reading) {
    if (!reading)
        return 0;
    return 1 + static_cast<std::uint32_t>(reading->dateOrder) * 2 + (reading->decimalComma ? 1 : 0);
}

std::optional<RegionalFormats> readingOfCode(std::uint32_t code) {
    if (code == 0)
        return std::nullopt;
    return RegionalFormats{static_cast<platform::DateOrder>((code - 1) / 2), (code - 1) % 2 == 1};
}

} // namespace

std::string_view CellBlock::text(qsizetype row, qsizetype column) const {
    if (row >= rowCount() || column >= cellCount(row))
        return {};
    const std::uint64_t index = m_rowCell[row] + column;
    const std::uint32_t start = column == 0 ? 0 : m_cellEnd[index - 1] & kEndMask;
    const std::uint32_t end = m_cellEnd[index] & kEndMask;
    return std::string_view(m_arena).substr(m_rowText[row] + start, end - start);
}

std::optional<RegionalFormats> CellBlock::reading(qsizetype row, qsizetype column) const {
    if (row >= rowCount() || column >= cellCount(row))
        return std::nullopt;
    return readingOfCode(m_cellEnd[m_rowCell[row] + column] >> kReadingShift);
}

CellBlockBuilder::CellBlockBuilder(std::size_t expectedTextBytes) : m_block(std::make_shared<CellBlock>()) {
    m_block->m_arena.reserve(expectedTextBytes);
}

std::size_t CellBlockBuilder::addCell(std::string_view text, std::optional<RegionalFormats> reading) {
    std::string& arena = m_block->m_arena;
    if (arena.size() - m_rowStart + text.size() > CellBlock::kEndMask)
        throw Failure(
            QStringLiteral("A line of the file is too long to be held in one row (512 MiB at most)."));
    arena.append(text);
    const auto end = static_cast<std::uint32_t>(arena.size() - m_rowStart);
    m_block->m_cellEnd.push_back(end | readingCode(reading) << CellBlock::kReadingShift);
    if (!text.empty()) {
        const qsizetype row = m_block->rowCount();
        if (m_firstUsedRow < 0)
            m_firstUsedRow = row;
        m_lastUsedRow = row;
        m_firstUsedColumn = m_firstUsedColumn < 0 ? m_column : std::min(m_firstUsedColumn, m_column);
        m_lastUsedColumn = std::max(m_lastUsedColumn, m_column);
    }
    ++m_column;
    return m_block->m_cellEnd.size() - 1;
}

void CellBlockBuilder::readAs(std::size_t cell, std::optional<RegionalFormats> reading) {
    std::uint32_t& word = m_block->m_cellEnd[cell];
    word = (word & CellBlock::kEndMask) | readingCode(reading) << CellBlock::kReadingShift;
}

void CellBlockBuilder::addMergedWithLeft() {
    const qsizetype row = m_block->rowCount();
    const qsizetype column = m_column;
    addCell({}, std::nullopt);
    if (column == 0)
        return;
    std::vector<CellRect>& merges = m_block->m_merges;
    if (!merges.empty() && merges.back().top == row && merges.back().left + merges.back().columns == column)
        ++merges.back().columns;
    else
        merges.push_back({row, column - 1, 1, 2});
    m_lastUsedColumn = std::max(m_lastUsedColumn, column);
}

void CellBlockBuilder::endRow() {
    m_block->m_rowText.push_back(m_rowStart);
    m_block->m_rowCell.push_back(m_block->m_cellEnd.size());
    m_rowStart = m_block->m_arena.size();
    m_column = 0;
}

std::shared_ptr<const CellBlock> CellBlockBuilder::build() {
    if (m_firstUsedRow >= 0)
        m_block->m_used = CellRect{m_firstUsedRow, m_firstUsedColumn, m_lastUsedRow - m_firstUsedRow + 1,
                                   m_lastUsedColumn - m_firstUsedColumn + 1};
    return std::exchange(m_block, std::make_shared<CellBlock>());
}

} // namespace tabulark::spreadsheet
