#pragma once

#include "ocr/greyimage.h"

#include <QRect>
#include <optional>
#include <vector>

namespace tabulark::ocr {

// A block of the page as the engine's own layout analysis finds it, before
// anything is read: where it stands, and how its lines of words run.
struct LaidOutBlock {
    QRect box;          // in pixels of the picture analysed
    bool table = false; // the engine took it for a table
    int lines = 0;
    int words = 0;
    int fullLines = 0; // lines that run across at least kFullLineShare of the block's width
};

// How the engine is to read a page.
enum class PageMode {
    // Block after block as its own layout analysis orders them: a page whose
    // blocks stand one under the other, or columns of prose side by side,
    // which it reads one column after the other, as a person does.
    Blocks,
    // The page as one column of lines: the cells of a table's row, which the
    // engine's analysis makes blocks of their own, are read across, row by row.
    OneColumn,
};

// Whether a line runs across its block, as a line of prose does, that is not
// the last of its paragraph.
inline constexpr double kFullLineShare = 0.8;

// The mode for a page laid out in `blocks`. Blocks that share rows of the
// page, or a block the engine took for a table, ask for one column: side by
// side they are a table's cells, a running head beside its page number, or a
// note beside its text, and read block after block each would come out apart
// from the row it stands in. Two columns of prose are the exception: blocks
// that share rows all stand one on each side of a gutter, and the blocks on
// each side are prose.
PageMode pageModeFor(const std::vector<LaidOutBlock>& blocks);

// Where a page of two columns of prose can be cut into pictures each column
// reads alone from: the column of pixels that starts the right column, in the
// middle of the gutter, and the row that starts both columns, in the middle
// between them and what runs across the gutter above them (a title; 0 when
// nothing does).
struct ColumnsCut {
    int right = 0;
    int top = 0;

    bool operator==(const ColumnsCut&) const = default;
};

// The cut of a page whose blocks are two columns of prose (see pageModeFor);
// nothing for any other page, or when something runs across the gutter below
// the columns' top, which a cut would part.
std::optional<ColumnsCut> columnsCutOf(const std::vector<LaidOutBlock>& blocks);

// Whether the page may hold columns side by side: Leptonica's count of text
// columns, from the white space that runs down the page's middle, is more
// than one and no more than a page of text sets. It is cheap (it works at
// 37.5 dpi) and finds tables and tables of contents too; the engine's layout
// analysis tells those apart.
bool mayStandInColumns(const GreyImage& image);

} // namespace tabulark::ocr
