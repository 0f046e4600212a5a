#include "tablescore.h"

#include <set>
#include <sstream>
#include <tuple>

namespace tabulark::bench {

namespace {

using Relation = std::tuple<std::string, std::string, char>;

std::string normalised(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

Grid normalisedGrid(const Grid& grid) {
    Grid out = grid;
    for (auto& row : out)
        for (auto& cell : row)
            cell = normalised(cell);
    return out;
}

// The relations of a grid: each non-empty cell with the next non-empty one
// to its right ('h') and below it ('v').
std::set<Relation> relations(const Grid& grid) {
    std::set<Relation> found;
    size_t columns = 0;
    for (const auto& row : grid) {
        columns = std::max(columns, row.size());
        const std::string* last = nullptr;
        for (const auto& cell : row) {
            if (cell.empty())
                continue;
            if (last)
                found.insert({*last, cell, 'h'});
            last = &cell;
        }
    }
    for (size_t c = 0; c < columns; ++c) {
        const std::string* last = nullptr;
        for (const auto& row : grid) {
            if (c >= row.size() || row[c].empty())
                continue;
            if (last)
                found.insert({*last, row[c], 'v'});
            last = &row[c];
        }
    }
    return found;
}

bool paragraphText(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        if (!isParagraphWord(word))
            return false;
    return true;
}

} // namespace

void Score::add(const Score& other) {
    correct += other.correct;
    found += other.found;
    expected += other.expected;
    exactCells += other.exactCells;
    cells += other.cells;
}

Score score(const std::vector<Grid>& tables, const Grid& rows) {
    Score result;
    std::set<Relation> truth;
    std::multiset<std::string> truthCells;
    for (const Grid& table : tables) {
        const Grid cells = normalisedGrid(table);
        truth.merge(relations(cells));
        for (const auto& row : cells)
            for (const auto& cell : row)
                if (!cell.empty())
                    truthCells.insert(cell);
    }
    const Grid output = normalisedGrid(rows);
    for (const Relation& relation : relations(output)) {
        const auto& [from, to, direction] = relation;
        if (!truthCells.contains(from) && !truthCells.contains(to) && paragraphText(from) &&
            paragraphText(to))
            continue;
        ++result.found;
        result.correct += truth.contains(relation) ? 1 : 0;
    }
    result.expected = long(truth.size());

    std::multiset<std::string> outputCells;
    for (const auto& row : output)
        for (const auto& cell : row)
            if (!cell.empty())
                outputCells.insert(cell);
    result.cells = long(truthCells.size());
    for (const std::string& cell : truthCells) {
        const auto at = outputCells.find(cell);
        if (at != outputCells.end()) {
            ++result.exactCells;
            outputCells.erase(at);
        }
    }
    return result;
}

} // namespace tabulark::bench
