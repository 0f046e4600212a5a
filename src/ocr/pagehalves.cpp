#include "ocr/pagehalves.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tabulark::ocr {

namespace {

// The dark pixels (darker than kInk) of each row of a page, and which of its
// rows are blank paper (see kPaperInkPerSpecks). On clean paper the tenth of
// the rows with least ink, its margins, hold none, so only white rows are.
struct RowInk {
    explicit RowInk(const GreyImage& image) : ink(std::size_t(image.height)) {
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.bytesPerLine);
            ink[std::size_t(y)] =
                int(std::count_if(row, row + image.width, [](std::uint8_t pixel) { return pixel < kInk; }));
        }
        if (ink.empty())
            return;
        std::vector<int> sorted = ink;
        const auto tenth = sorted.begin() + std::ptrdiff_t(sorted.size() / 10);
        std::nth_element(sorted.begin(), tenth, sorted.end());
        paperInk = kPaperInkPerSpecks * *tenth;
    }
    bool blank(int y) const { return ink[std::size_t(y)] <= paperInk; }

    std::vector<int> ink;
    int paperInk = 0;
};

} // namespace

std::optional<int> halvingRow(const GreyImage& image) {
    if (image.isNull())
        return std::nullopt;
    // The ink of each row, and of all the rows above each row.
    const RowInk rows(image);
    std::vector<std::int64_t> inkAbove(std::size_t(image.height) + 1);
    for (int y = 0; y < image.height; ++y)
        inkAbove[std::size_t(y) + 1] = inkAbove[std::size_t(y)] + rows.ink[std::size_t(y)];
    const std::int64_t ink = inkAbove.back();
    if (ink == 0)
        return std::nullopt;
    const int leastBand = std::max(1, int(kLeastBandInches * image.dotsPerInch));
    // The engine's work grows with the ink it reads: the band that parts the
    // ink most evenly, within a quarter of the middle.
    std::optional<int> best;
    std::int64_t bestImbalance = 0;
    for (int y = 0; y < image.height;) {
        if (!rows.blank(y)) {
            ++y;
            continue;
        }
        const int start = y;
        while (y < image.height && rows.blank(y))
            ++y;
        const std::int64_t imbalance = std::abs(2 * inkAbove[std::size_t(start)] - ink);
        if (y - start >= leastBand && 2 * imbalance <= ink && (!best || imbalance < bestImbalance)) {
            best = start + (y - start) / 2;
            bestImbalance = imbalance;
        }
    }
    return best;
}

bool partsParagraphs(const GreyImage& image, int row) {
    const RowInk rows(image);
    // The heights of the bands of blank rows between rows with ink; the one at `row` apart.
    const int leastGap = std::max(1, int(kLeastGapInches * image.dotsPerInch));
    std::vector<int> bands;
    int band = 0;
    int atRow = 0;
    bool inkAbove = false;
    for (int y = 0; y < image.height; ++y) {
        if (rows.blank(y)) {
            ++band;
            continue;
        }
        if (inkAbove && band > 0) {
            if (y - band <= row && row < y)
                atRow = band;
            else if (band >= leastGap)
                bands.push_back(band);
        }
        band = 0;
        inkAbove = true;
    }
    if (atRow == 0 || bands.empty())
        return false;
    const auto quartile = bands.begin() + std::ptrdiff_t(bands.size() / 4);
    std::nth_element(bands.begin(), quartile, bands.end());
    return atRow >= kParagraphGapPerLineGap * *quartile;
}

GreyImage rowsOf(const GreyImage& image, int top, int bottom) {
    return areaOf(image, 0, top, image.width, bottom);
}

GreyImage areaOf(const GreyImage& image, int left, int top, int right, int bottom) {
    GreyImage area{right - left, bottom - top, right - left, {}, image.dotsPerInch};
    area.pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = top; y < bottom; ++y) {
        const auto row = image.pixels.begin() + std::ptrdiff_t(y) * image.bytesPerLine;
        area.pixels.insert(area.pixels.end(), row + left, row + right);
    }
    return area;
}

} // namespace tabulark::ocr
