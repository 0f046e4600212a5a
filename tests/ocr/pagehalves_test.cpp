/*
 * Tests halvingRow, rowsOf and partsParagraphs on small pages drawn from rows of characters, then
 * checks that a page read in two halves gives what it gives read whole. drawn() maps each
 * character to a grey level at 100 dpi, and the first test compares the row chosen to cut at, or
 * none. The partsParagraphs test builds lines of ink with chosen gaps and sets 300 dpi. The last
 * test reads a real page with Engine, both ways.
 */
#include "ocr/engine.h"
#include "ocr/pagehalves.h"
#include "paragraphscan.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace tabulark::ocr;
using namespace tabulark::ocr::testing;

namespace {

// A page drawn a row of pixels to a line, at 100 dpi, so that a band of blank
// rows counts from 4 rows: '#' ink, '-' a light grey that is paper, '.' white.
GreyImage drawn(const std::vector<std::string>& rows) {
    // Width comes from the first row and bytesPerLine equals it, one byte a pixel with no padding,
    // so every row must be as long as the first.
    GreyImage page{int(rows.front().size()), int(rows.size()), int(rows.front().size()), {}, 100};
    for (const std::string& row : rows)
        for (const char c : row)
            page.pixels.push_back(c == '#' ? 0 : c == '-' ? 220 : 255);
    return page;
}

} // namespace

// In "two blocks" the blank band is rows 3 to 7 and the cut is its middle, 5; in the third case
// the band of rows 10 to 13 leaves 4 rows of ink on each side, against 2 and 6 for the taller band
// at rows 2 to 7.
TEST(PageHalves, CutInTheMiddleOfTheBlankBandThatPartsTheInkMostEvenly) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::optional<int> cut;
    } cases[] = {
        {"two blocks",
         {"......", "######", "######", "......", "......", "......", "......", "......", "######", "######"},
         5},
        {"paper a little grey",
         {"######", "######", "------", "......", "--..--", "......", "-.....", "######", "######"},
         4},
        {"the band that parts the ink evenly, not the tallest",
         {"######", "######", "......", "......", "......", "......", "......", "......", "######", "######",
          "......", "......", "......", "......", "######", "######", "######", "######"},
         12},
        {"a band too thin to be sure of",
         {"######", "######", "######", "......", "......", "......", "######", "######", "######"},
         std::nullopt},
        {"a speck in the band",
         {"######", "######", "......", "......", "...#..", "......", "......", "######", "######"},
         std::nullopt},
        {"a band with most of the ink on one side",
         {"######", "......", "......", "......", "......", "######", "######", "######", "######", "######",
          "######", "######", "######", "######", "######", "######", "######", "######", "######"},
         std::nullopt},
        {"blank paper above and below does not count",
         {"......", "......", "......", "......", "......", "######", "######", "######", "......", "......",
          "......", "......", "......"},
         std::nullopt},
        {"a blank page", {"......", "......", "......", "......", "......"}, std::nullopt},
        {"paper speckled in every row",
         {"#########.", "#########.", ".#........", "....#.....", "........#.", "..#.......", "......#...",
          "#########.", "#########."},
         4},
        {"speckled paper, and the sparse tops of a line's letters in the band",
         {"#########.", "#########.", ".#........", "....#.....", "#.#.#.#...", "..#.......", "......#...",
          "#########.", "#########."},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // nullopt means the page has no row to cut at, which the thin, speckled, lopsided and
        // marginal cases all expect.
        EXPECT_EQ(halvingRow(drawn(c.rows)), c.cut);
    }
}

TEST(PageHalves, RowsOfAPageAreCopiedWithTheirResolution) {
    const GreyImage page = drawn({"#.", ".#", "##"});
    // Rows 1 and 2 are copied, row 3 excluded, so ".#" and "##" give 255, 0, 0, 0.
    const GreyImage rows = rowsOf(page, 1, 3);
    EXPECT_EQ(rows.height, 2);
    // The copy keeps the page's 100 dpi.
    EXPECT_EQ(rows.dotsPerInch, 100);
    EXPECT_EQ(rows.pixels, std::vector<std::uint8_t>({255, 0, 0, 0}));
}

TEST(PageHalves, TheCutPartsParagraphsWhereItsGapIsTwiceTheLinesGap) {
    // Lines of ink a row high with the given gaps of blank rows between them,
    // at 300 dpi, where a gap counts from 3 rows; the cut falls in gap `cutIn`.
    const struct {
        const char* what;
        std::vector<int> gaps;
        std::size_t cutIn;
        bool partsParagraphs;
    } cases[] = {
        {"a paragraph's gap", {3, 3, 3, 6, 3, 3}, 3, true},
        {"a line's gap", {3, 3, 3, 6, 3, 3}, 1, false},
        {"rows of a table evenly spaced", {4, 4, 4, 4, 4, 4}, 3, false},
        {"specks on grey paper part no lines", {1, 1, 1, 1, 3, 3, 5, 3, 3}, 6, false},
        {"no other gap to measure by", {8}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = {"####"};
        int cut = 0;
        for (std::size_t gap = 0; gap < c.gaps.size(); ++gap) {
            if (gap == c.cutIn)
                cut = int(rows.size()) + c.gaps[gap] / 2;
            rows.insert(rows.end(), std::size_t(c.gaps[gap]), "....");
            rows.emplace_back("####");
        }
        GreyImage page = drawn(rows);
        // drawn() gives 100 dpi; the gaps here are measured at 300.
        page.dotsPerInch = 300;
        EXPECT_EQ(partsParagraphs(page, cut), c.partsParagraphs);
    }
}

// Read in two halves at once, a page of two paragraphs gives the lines it
// gives read whole, in the same order, each word's box where it is on the
// page, and the blank line between the paragraphs where the cut falls.
TEST(PageHalves, HalvesReadAsTheWholePage) {
    const GreyImage page = paragraphScan(0, 2);
    // The check below means something only if this page has a row to cut at.
    ASSERT_TRUE(halvingRow(page));

    Engine engine(QStringLiteral("eng"));
    const std::atomic<bool> reading{false};
    const PageReading whole = engine.read(page, reading, true);
    // The two readings differ only in the fourth argument.
    const PageReading halves = engine.read(page, reading, true, true);
    // The blank line between the paragraphs must be in the whole reading, so the halves have to
    // put it back where the cut falls.
    ASSERT_TRUE(whole.text.contains(QStringLiteral("mode.\n\nThe")));
    EXPECT_EQ(halves.text, whole.text);
    ASSERT_EQ(halves.lines.size(), whole.lines.size());
    // One line entry for each line of the two paragraphs; the blank line between them has none.
    ASSERT_EQ(whole.lines.size(), 2 * kParagraph.size());
    for (qsizetype line = 0; line < whole.lines.size(); ++line) {
        SCOPED_TRACE(line);
        // Within half a pixel, so each half's boxes come back in the page's coordinates, not the
        // half's.
        EXPECT_NEAR(halves.lines[line].box.top(), whole.lines[line].box.top(), 0.5);
        ASSERT_EQ(halves.lines[line].words.size(), whole.lines[line].words.size());
        for (qsizetype word = 0; word < whole.lines[line].words.size(); ++word) {
            EXPECT_EQ(halves.lines[line].words[word].text, whole.lines[line].words[word].text);
            EXPECT_NEAR(halves.lines[line].words[word].box.top(), whole.lines[line].words[word].box.top(),
                        0.5);
            EXPECT_NEAR(halves.lines[line].words[word].box.left(), whole.lines[line].words[word].box.left(),
                        0.5);
        }
    }
}
