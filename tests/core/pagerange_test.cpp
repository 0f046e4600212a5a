/*
 * Checks PageRange::parse, which reads a page list typed by the user. An accepted text gives a
 * range that, for a given page count, picks the pages it names. It also tells the converter the
 * first page to produce and, when that is known without the count, the last. A refused text gives
 * no range, only a problem message quoting the bad part. Parts are separated by commas and are
 * numbers, spans a-b, last or last-n, with case and the spaces around tokens ignored.
 */
#include "core/pagerange.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace tabulark::core {
namespace {

using Pages = QList<int>;

// Each accepted text with the pages it chooses in files of 1, 3 and 10 pages,
// and the span the converter is asked for.
TEST(PageRange, AcceptedTextsChooseExistingPagesInOrderOnce) {
    // clang-format off
    const struct {
        const char* text;
        // Pages chosen in files of 1, 3 and 10 pages: sorted, each once, and only pages that
        // exist. So 9, 3, 3-4, 9 gives 3, 4, 9, and 2-5 in a three-page file gives 2, 3.
        Pages of1, of3, of10;
        // The lowest fixed page any part starts from, or 1 when a part starts at last or last-n,
        // since where that part begins depends on the count: 2-last gives 2, while last-1 gives 1.
        int firstToConvert;
        // Absent whenever any part uses last, even last-0. Otherwise it is the highest fixed page,
        // so 9, 3, 3-4, 9 gives 9.
        std::optional<int> lastToConvert; // nothing: to the end
    } cases[] = {
        {"1",               {1}, {1},       {1},                    1, 1},
        {"1-3, 5, last",    {1}, {1, 2, 3}, {1, 2, 3, 5, 10},       1, std::nullopt},
        {"2-last",          {},  {2, 3},    {2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, std::nullopt},
        {"last",            {1}, {3},       {10},                   1, std::nullopt},
        {"last-1",          {},  {2},       {9},                    1, std::nullopt},
        {"last-2-last",     {1}, {1, 2, 3}, {8, 9, 10},             1, std::nullopt},
        {"last-9-last-5",   {},  {},        {1, 2, 3, 4, 5},        1, std::nullopt},
        {"4-8",             {},  {},        {4, 5, 6, 7, 8},        4, 8},
        {"2-5",             {},  {2, 3},    {2, 3, 4, 5},           2, 5},
        {"9, 3, 3-4, 9",    {},  {3},       {3, 4, 9},              3, 9},
        {" 1 - 2 ,LAST ",   {1}, {1, 2, 3}, {1, 2, 10},             1, std::nullopt},
        {"7-7",             {},  {},        {7},                    7, 7},
        {"last-0",          {1}, {3},       {10},                   1, std::nullopt},
        {"1-last-1",        {},  {1, 2},    {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, std::nullopt},
        {"007",             {},  {},        {7},                    7, 7},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PageRange::Parsed parsed = PageRange::parse(QString::fromUtf8(c.text));
        // The problem text is streamed on failure, so an accepted case that gets refused shows
        // why.
        ASSERT_TRUE(parsed.range) << parsed.problem.toStdString();
        // A last-based part that falls before page 1 chooses nothing rather than failing.
        // last-9-last-5 covers -6 to -2 in a three-page file, so no page, and 1 to 5 in ten pages.
        // last-2-last in one page keeps just page 1.
        EXPECT_EQ(parsed.range->pagesOf(1), c.of1);
        EXPECT_EQ(parsed.range->pagesOf(3), c.of3);
        EXPECT_EQ(parsed.range->pagesOf(10), c.of10);
        EXPECT_EQ(parsed.range->firstPageToConvert(), c.firstToConvert);
        EXPECT_EQ(parsed.range->lastPageToConvert(), c.lastToConvert);
    }
}

// A refused text says which part is wrong.
TEST(PageRange, RefusedTextsNameTheBadPart) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"3-1", "\"3-1\": the range ends before it starts."},
        {"1, 3 - 1", "\"3-1\": the range ends before it starts."},
        {"last-last-1", "\"last-last-1\": the range ends before it starts."},
        // Backwards in files longer than four pages.
        {"last-1-3", "\"last-1-3\": the range ends before it starts."},
        {"0", "\"0\": pages are numbered from 1."},
        {"2-0", "\"2-0\": pages are numbered from 1."},
        {"abc", "\"abc\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"1, 2x", "\"2x\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"1-2-3", "\"1-2-3\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"-3", "\"-3\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"5-", "\"5-\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"last-", "\"last-\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"99999999999", "\"99999999999\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."},
        {"1,,2", "there is no page between two commas (\",,\")."},
        {",1", "there is no page before the first comma."},
        {"1,", "there is no page after the last comma."},
        {"", "no pages are given."},
        {"  ", "no pages are given."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PageRange::Parsed parsed = PageRange::parse(QString::fromUtf8(c.text));
        // The message quotes the first bad part with its inner spaces removed, so 1, 3 - 1 reports
        // "3-1". A number too large for a page, such as 99999999999, is refused like any text that
        // is no page number. Leading zeros are accepted: 007 is page 7.
        EXPECT_FALSE(parsed.range);
        // Comma mistakes are told apart by where the empty part lies: before the first comma,
        // between two commas, or after the last. A text of nothing but spaces counts as giving no
        // pages.
        EXPECT_EQ(parsed.problem, QString::fromUtf8(c.problem));
    }
}

} // namespace
} // namespace tabulark::core
