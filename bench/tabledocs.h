#pragma once

#include <string>
#include <vector>

namespace tabulark::bench {

using Grid = std::vector<std::vector<std::string>>; // rows of cells; "" is an empty cell

struct TableSpec {
    Grid cells;                     // the first row is the header
    std::vector<bool> rightAligned; // per column
    int wrappedColumn = -1;         // a column narrow enough for its text to wrap
    bool ruled = false;
    bool repeatHeader = false; // the header again on every page
    bool narrow = false;       // little space between columns
    int widthPercent = 100;    // of the page, in HTML; 0 takes what its cells need
    int spacerColumn = -1;     // an empty column that keeps two tables apart
    // How many columns each cell of the first row spans (the cells it covers
    // are ""); empty when every cell takes one column.
    std::vector<int> headerSpans;
    int wrappedHeader = -1; // a column whose heading wraps onto two lines
    bool middle = false;    // cells centred from top to bottom in their row
};

// A document: paragraphs and tables, top to bottom.
struct Block {
    std::string paragraph; // when not empty, a paragraph; otherwise the table
    TableSpec table;
    TableSpec beside; // a second table to the right of the first, when it has cells
};

struct TableDocument {
    std::string name;
    std::string font; // "sans", "serif" or "mono"
    std::vector<Block> blocks;
};

// The corpus: price lists, statements, sparse tables, wrapped cells, a
// three-page table with and without a repeated header, narrow gaps, ruled
// and unruled, paragraphs above and below, two tables on a page (one below
// the other, and side by side), three fonts; and the tables users meet that
// are hardest to read: two tables with a heading between them, an invoice's
// totals under its lines, an income statement with an empty corner and
// section rows, a dense quarterly matrix, a catalogue whose descriptions
// wrap in rows centred top to bottom, headings that span columns and a
// heading that wraps.
std::vector<TableDocument> tableDocuments();

// The words paragraphs are made of; table cells use none of them alone.
bool isParagraphWord(const std::string& word);

// The document as HTML for LibreOffice Writer, and as groff input with tbl
// tables and -ms paragraphs.
std::string asHtml(const TableDocument& document);
std::string asGroff(const TableDocument& document);

} // namespace tabulark::bench
