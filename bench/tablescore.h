#pragma once

#include "tabledocs.h"

namespace tabulark::bench {

// Counts for the cell adjacency relations of the ICDAR 2013 table competition
// (each non-empty cell and the next non-empty cell to its right and below it,
// texts with their spaces normalised), for cells found exactly, and for
// tables that arrive exactly: every row of the table, one after the other,
// each cell in its column with its text, and nothing else in those rows but
// the cells of a table beside it (a heading a table repeats on every page
// may stand between its rows, as printed).
struct Score {
    long correct = 0;  // relations found that the tables hold
    long found = 0;    // relations found
    long expected = 0; // relations the tables hold
    long exactCells = 0;
    long cells = 0; // non-empty cells of the tables
    long exactTables = 0;
    long tables = 0;

    double precision() const { return found ? double(correct) / double(found) : 0; }
    double recall() const { return expected ? double(correct) / double(expected) : 0; }
    double f1() const {
        const double p = precision();
        const double r = recall();
        return p + r > 0 ? 2 * p * r / (p + r) : 0;
    }
    double exactShare() const { return cells ? double(exactCells) / double(cells) : 0; }
    double exactTableShare() const { return tables ? double(exactTables) / double(tables) : 0; }
    void add(const Score& other);
};

// Scores the rows one method made of a document against the document's
// tables. Relations between two cells of paragraph text alone are not
// counted: paragraphs are no part of any table.
Score score(const std::vector<Grid>& tables, const Grid& rows);

} // namespace tabulark::bench
