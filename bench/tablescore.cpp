#include "tablescore.h"

#include <algorithm>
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

// Whether a table's rows stand in `output` from row `first` on, each with its
// cells from column `column`, with nothing else in them but cells of the
// other tables beside it (`besides`); rows that repeat the heading may come
// between.
bool arrivesAt(const Grid& table, const Grid& output, size_t first, size_t column,
               const std::multiset<std::string>& besides) {
    auto holds = [&](const std::vector<std::string>& row, const std::vector<std::string>& cells) {
        for (size_t c = 0; c < std::max(row.size(), column + cells.size()); ++c) {
            const std::string found = c < row.size() ? row[c] : std::string();
            if (c >= column && c < column + cells.size()) {
                if (found != cells[c - column])
                    return false;
            } else if (!found.empty() && !besides.contains(found)) {
                return false;
            }
        }
        return true;
    };
    size_t at = first;
    for (size_t r = 0; r < table.size(); ++r, ++at) {
        while (r > 0 && at < output.size() && !holds(output[at], table[r]) && holds(output[at], table[0]))
            ++at;
        if (at >= output.size() || !holds(output[at], table[r]))
            return false;
    }
    return true;
}

bool arrivesExactly(const Grid& table, const Grid& output, const std::multiset<std::string>& besides) {
    for (size_t first = 0; first < output.size(); ++first)
        for (size_t column = 0; column < output[first].size(); ++column)
            if (arrivesAt(table, output, first, column, besides))
                return true;
    return false;
}

} // namespace

void Score::add(const Score& other) {
    correct += other.correct;
    exactTables += other.exactTables;
    tables += other.tables;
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
    for (size_t t = 0; t < tables.size(); ++t) {
        std::multiset<std::string> besides;
        for (size_t other = 0; other < tables.size(); ++other)
            if (other != t)
                for (const auto& row : normalisedGrid(tables[other]))
                    besides.insert(row.begin(), row.end());
        ++result.tables;
        result.exactTables += arrivesExactly(normalisedGrid(tables[t]), output, besides) ? 1 : 0;
    }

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
