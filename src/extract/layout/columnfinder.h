#pragma once

#include "extract/layout/pagewords.h"

#include <QStringList>
#include <vector>

namespace tabulark::extract::layout {

// An empty stretch of the page, from left to right, that runs down every line
// of a table: the space between two of its columns.
struct Gap {
    double left = 0;
    double right = 0;
};

// Splits pages into rows of cells as the words are laid out. Words are grouped
// into lines by their height on the page; a run of lines whose empty
// stretches line up down the page (gaps wider than a word space that no line
// of the run crosses, with text of two lines lined up at an edge) is a table,
// and those gaps divide it into columns. Each
// word goes to the column its middle stands in, and the words of one cell are
// joined with single spaces. Every other line is a row of one cell.
//
// Text set flush at both edges (justified, as a typesetter sets a cell's
// text block) has its word spaces stretched, in a monospaced font up to
// several characters, and some line up by chance on a few lines: they are
// no gaps. Evenly spaced runs of three words or more in a monospaced font
// that start and end at the same places on three lines or more, whose words
// leave no column gap open between those edges down the block, are read as
// one text each; so are three words or more evenly spaced across such a
// block on any other line, though their spacing goes on into a column beside
// it (a column gap as wide as the stretched spaces).
//
// A line of a table continues the row above (each of its cells added to the
// cell above after a space) when it has no text in the first column while
// that row has, has text only in columns where the row above has text, and
// stands no further below the line before it than the table's closest two
// lines do; lines that fit the row below instead, standing close above it and
// apart from the row above, open it (a cell centred in a taller row). A line
// that overlaps the one above by more than a third of its height is part of
// that line's row (a cell centred beside one of two lines stands half a line
// off both).
//
// A page whose text runs down or up the page is read in its text's
// direction (see turnedUpright).
//
// Lines set off below a table by one empty line at most (an invoice's
// totals under its items) are rows of that table when their own gaps lie in
// its gaps, none of their words crosses them, one of them has text in two of
// its columns, and each has no text in the first column and ends in a figure
// under a figure of the table's last row: their figures stay in the columns
// of the figures above.
//
// Pages go through one finder in order: a table at the top of a page keeps
// the columns of the last table of the page before when its own gaps lie in
// that table's gaps and none of its words crosses them.
class ColumnFinder {
public:
    // tablesOnly: only the rows of tables, headings and paragraphs left
    // out; an empty row parts two tables, never a table from its
    // continuation on the next page.
    explicit ColumnFinder(bool tablesOnly = false) : m_tablesOnly(tablesOnly) {}

    // The page's rows, top to bottom. A table row has one cell per column,
    // empty cells included.
    std::vector<QStringList> rows(const PageWords& page);
    // How many lines the search for tables has looked at on every page so
    // far: its work, which grows with a page's lines, never with their
    // square, so a hostile page of countless words cannot hold the run.
    std::size_t linesLookedAt() const { return m_linesLookedAt; }

private:
    std::vector<Gap> m_lastTableGaps; // of the last table of the page before; empty when none
    std::size_t m_linesLookedAt = 0;
    bool m_tablesOnly = false;
    bool m_wroteTable = false; // a table's rows were given out, on this page or before
};

} // namespace tabulark::extract::layout
