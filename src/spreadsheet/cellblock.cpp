#include "spreadsheet/cellblock.h"

#include "platform/failure.h"

#include <algorithm>
#include <utility>

namespace tabulark::spreadsheet {

using platform::Failure;

std::string_view CellBlock::text(qsizetype row, qsizetype column) const {
    if (row >= rowCount() || column >= cellCount(row))
        return {};
    const std::uint64_t index = m_rowCell[row] + column;
    const std::uint32_t start = column == 0 ? 0 : m_cellEnd[index - 1] & ~kNumberBit;
    const std::uint32_t end = m_cellEnd[index] & ~kNumberBit;
    return std::string_view(m_arena).substr(m_rowText[row] + start, end - start);
}

bool CellBlock::isNumber(qsizetype row, qsizetype column) const {
    if (row >= rowCount() || column >= cellCount(row))
        return false;
    return (m_cellEnd[m_rowCell[row] + column] & kNumberBit) != 0;
}

CellBlockBuilder::CellBlockBuilder(std::size_t expectedTextBytes) : m_block(std::make_shared<CellBlock>()) {
    m_block->m_arena.reserve(expectedTextBytes);
}

void CellBlockBuilder::addCell(std::string_view text, bool isNumber) {
    std::string& arena = m_block->m_arena;
    if (arena.size() - m_rowStart + text.size() >= CellBlock::kNumberBit)
        throw Failure(
            QStringLiteral("A line of the file is too long to be held in one row (2 GiB at most)."));
    arena.append(text);
    const auto end = static_cast<std::uint32_t>(arena.size() - m_rowStart);
    m_block->m_cellEnd.push_back(isNumber ? end | CellBlock::kNumberBit : end);
    if (!text.empty()) {
        const qsizetype row = m_block->rowCount();
        if (m_firstUsedRow < 0)
            m_firstUsedRow = row;
        m_lastUsedRow = row;
        m_firstUsedColumn = m_firstUsedColumn < 0 ? m_column : std::min(m_firstUsedColumn, m_column);
        m_lastUsedColumn = std::max(m_lastUsedColumn, m_column);
    }
    ++m_column;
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
