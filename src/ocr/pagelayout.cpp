#include "ocr/pagelayout.h"

#include "ocr/pix.h"

#include <algorithm>
#include <iterator>
#include <leptonica/allheaders.h>

namespace tabulark::ocr {

namespace {

// A column of prose has a few lines of several words, most of them running
// across the column. A table's column holds a word or two a line, its lines
// as long as their cells; a column of figures all alike runs across but holds
// one word a line.
constexpr int kLeastProseLines = 3;
constexpr double kLeastProseWordsPerLine = 4;
constexpr double kLeastFullLinesShare = 0.5;

bool isProse(const LaidOutBlock& block) {
    return !block.table && block.lines >= kLeastProseLines &&
           block.words >= kLeastProseWordsPerLine * block.lines &&
           block.fullLines >= kLeastFullLinesShare * block.lines;
}

bool shareRows(const QRect& a, const QRect& b) {
    return std::max(a.top(), b.top()) <= std::min(a.bottom(), b.bottom());
}

bool sideBySide(const QRect& a, const QRect& b) {
    return a.right() < b.left() || b.right() < a.left();
}

// Leptonica's column count, with the settings its documentation gives as
// typical: an extremum of the white space down the page counts when it stands
// out by 0.3 of the range, a gutter when it reaches half of it, with a tenth
// of the page left out at each edge.
constexpr float kExtremumShare = 0.3F;
constexpr float kGutterShare = 0.5F;
constexpr float kEdgeShare = 0.1F;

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
           columns > 1;
}

PageMode pageModeFor(const std::vector<LaidOutBlock>& blocks) {
    if (std::ranges::any_of(blocks, &LaidOutBlock::table))
        return PageMode::OneColumn;
    for (auto a = blocks.begin(); a != blocks.end(); ++a)
        for (auto b = std::next(a); b != blocks.end(); ++b)
            if (shareRows(a->box, b->box) && !(isProse(*a) && isProse(*b) && sideBySide(a->box, b->box)))
                return PageMode::OneColumn;
    return PageMode::Blocks;
}

} // namespace tabulark::ocr
