#include "ocr/pagelayout.h"

#include "ocr/pix.h"

#include <algorithm>
#include <iterator>
#include <leptonica/allheaders.h>
#include <limits>

namespace tabulark::ocr {

namespace {

// A column of prose has a few lines of several words, most of them running
// across their blocks (the engine makes a block of each paragraph or two). A
// table's column holds a word or two a line, its lines as long as their
// cells; a column of figures all alike runs across but holds one word a line.
constexpr int kLeastProseLines = 3;
constexpr double kLeastProseWordsPerLine = 4;
constexpr double kLeastFullLinesShare = 0.5;

// Whether the blocks, taken together, are prose.
bool isProse(const std::vector<const LaidOutBlock*>& blocks) {
    int lines = 0, words = 0, fullLines = 0;
    for (const LaidOutBlock* block : blocks) {
        lines += block->lines;
        words += block->words;
        fullLines += block->fullLines;
    }
    return lines >= kLeastProseLines && words >= kLeastProseWordsPerLine * lines &&
           fullLines >= kLeastFullLinesShare * lines;
}

bool shareRows(const QRect& a, const QRect& b) {
    return std::max(a.top(), b.top()) <= std::min(a.bottom(), b.bottom());
}

// Whether any two of the blocks share rows of the page.
bool anyShareRows(const std::vector<LaidOutBlock>& blocks) {
    for (auto a = blocks.begin(); a != blocks.end(); ++a)
        for (auto b = std::next(a); b != blocks.end(); ++b)
            if (shareRows(a->box, b->box))
                return true;
    return false;
}

// Whether a gutter just right of column `gutter` parts the page into two
// columns of prose: every two blocks that share rows stand one on each side
// of it, and the blocks wholly on each side are prose. A block across the
// gutter that shares no rows (a title over both columns) may stand above or
// below them.
bool columnsOfProseAt(const std::vector<LaidOutBlock>& blocks, int gutter) {
    const auto left = [&](const LaidOutBlock& block) { return block.box.right() <= gutter; };
    const auto right = [&](const LaidOutBlock& block) { return block.box.left() > gutter; };
    std::vector<const LaidOutBlock*> leftColumn, rightColumn;
    for (auto a = blocks.begin(); a != blocks.end(); ++a) {
        if (left(*a))
            leftColumn.push_back(&*a);
        else if (right(*a))
            rightColumn.push_back(&*a);
        for (auto b = std::next(a); b != blocks.end(); ++b)
            if (shareRows(a->box, b->box) && !(left(*a) && right(*b)) && !(right(*a) && left(*b)))
                return false;
    }
    return isProse(leftColumn) && isProse(rightColumn);
}

// The gutter that parts the page into two columns of prose, if one does: it
// runs just right of some block's right edge.
std::optional<int> gutterOf(const std::vector<LaidOutBlock>& blocks) {
    for (const LaidOutBlock& block : blocks)
        if (columnsOfProseAt(blocks, block.box.right()))
            return block.box.right();
    return std::nullopt;
}

// Leptonica's column count, with the settings its documentation gives as
// typical: an extremum of the white space down the page counts when it stands
// out by 0.3 of the range, a gutter when it reaches half of it, with a tenth
// of the page left out at each edge.
constexpr float kExtremumShare = 0.3F;
constexpr float kGutterShare = 0.5F;
constexpr float kEdgeShare = 0.1F;
// A page sets a few columns of text (a table of contents with its dot leaders
// and page numbers counts 5). A count above this is the lines of a page on its
// side, each a column, which the engine finds on its side only after reading
// it, or the narrow columns of a table, which reads as one column anyway.
constexpr int kMostTextColumns = 8;

} // namespace

bool mayStandInColumns(const GreyImage& image) {
    const OwnedPix ink = inkOf(image);
    if (!ink)
        return false;
    // Leptonica tells on standard error of each step of the count.
    static const bool quiet = [] {
        setMsgSeverity(L_SEVERITY_WARNING);
        return true;
    }();
    (void)quiet;
    pixSetResolution(ink.get(), image.dotsPerInch, image.dotsPerInch);
    l_int32 columns = 0;
    return pixCountTextColumns(ink.get(), kExtremumShare, kGutterShare, kEdgeShare, &columns, nullptr) == 0 &&
           columns > 1 && columns <= kMostTextColumns;
}

PageMode pageModeFor(const std::vector<LaidOutBlock>& blocks) {
    if (std::ranges::any_of(blocks, &LaidOutBlock::table))
        return PageMode::OneColumn;
    if (!anyShareRows(blocks))
        return PageMode::Blocks;
    return gutterOf(blocks) ? PageMode::Blocks : PageMode::OneColumn;
}

std::optional<ColumnsCut> columnsCutOf(const std::vector<LaidOutBlock>& blocks) {
    // Only side by side are they columns; a table reads as one column.
    if (std::ranges::any_of(blocks, &LaidOutBlock::table) || !anyShareRows(blocks))
        return std::nullopt;
    const std::optional<int> columnsGutter = gutterOf(blocks);
    if (!columnsGutter)
        return std::nullopt;
    const int gutter = *columnsGutter;
    int rightColumnLeft = std::numeric_limits<int>::max();
    int columnsTop = std::numeric_limits<int>::max();
    int acrossBottom = -1;
    for (const LaidOutBlock& block : blocks) {
        if (block.box.left() > gutter)
            rightColumnLeft = std::min(rightColumnLeft, block.box.left());
        if (block.box.left() > gutter || block.box.right() <= gutter)
            columnsTop = std::min(columnsTop, block.box.top());
        else
            acrossBottom = std::max(acrossBottom, block.box.bottom());
    }
    // What runs across the gutter below the columns' top would be cut in two.
    if (acrossBottom >= columnsTop)
        return std::nullopt;
    return ColumnsCut{(gutter + 1 + rightColumnLeft) / 2,
                      acrossBottom < 0 ? 0 : (acrossBottom + 1 + columnsTop) / 2};
}

} // namespace tabulark::ocr
