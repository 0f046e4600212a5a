#pragma once

#include "extract/conversion.h"

#include <QString>
#include <vector>

namespace tabulark::extract {

// Page furniture: the running heads and feet and the page numbers printed at
// the edges of every page, which a user who imports a file's text wants left
// out of the sheet.

// How deep into a page from each edge furniture is looked for: a head or a
// foot of up to three lines (a title, a date, a page number) is common, and
// text further in is the page's own.
inline constexpr int kFurnitureDepth = 3;

// A line near a page's edge: its text and, where the converter tells it, the
// heights of its top and bottom in points from the page's top (negative: not
// known).
struct EdgeLine {
    QString text;
    double top = -1;
    double bottom = -1;
};

// A page's lines nearest its edges, outermost first: `top` from its first
// line down, `bottom` from its last line up, at most kFurnitureDepth each
// (they share lines on a page of few lines).
struct PageEdges {
    int number = 1; // the page's number in its PDF
    int lineCount = 0;
    std::vector<EdgeLine> top;
    std::vector<EdgeLine> bottom;
};

// How many of a page's lines at each edge are furniture.
struct FurnitureCut {
    int top = 0;
    int bottom = 0;
    bool operator==(const FurnitureCut&) const = default;
};

// The furniture of each page of a file. From each edge inward, lines are
// furniture while each is
// - a line that stands at the same edge of more than half of the file's pages
//   (of two or more), or of its left or of its right pages (a book sets each
//   side's head its own way), and, where heights are known, at the same
//   height: a running head or foot. Its page number may change: a number as
//   far from its page's number as numbers at other pages' edges are, a roman
//   numeral at its end, with the page count after it ("3 / 22"). Its other
//   numbers must stay, so a label beside another amount on every page stays.
//   A table's heading repeated at the top of every page stands lower on the
//   page the table begins, below its title, and stays there;
// - or a page number alone on its line, one an edge: "- 3 -", "Page 3 of 12",
//   "3 of 12", "4 / 55", "iv", or a bare number that is its page's number or
//   stands at the same distance from the page's number on another page too
//   (pages numbered from a cover on). A second number alone is a column of
//   figures, a table of contents' page numbers, and stays.
// Text that merely looks alike stays when it is not at a page's edge.
std::vector<FurnitureCut> furnitureOf(const std::vector<PageEdges>& pages);

// Leaves the furniture out of a converted file's text or word boxes, in
// place. False when the file could not be read or written; it is then as it
// was.
bool leaveOutPageFurniture(const OutputLocation& location);

} // namespace tabulark::extract
