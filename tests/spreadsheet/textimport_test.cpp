#include "platform/failure.h"
#include "spreadsheet/textimport.h"
#include "spreadsheet/values.h"
#include "spreadsheetfixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tabulark::spreadsheet {
namespace {

using platform::Failure;

using Rows = std::vector<std::vector<std::string>>;

// A long cell is shown by its length, so a failure stays readable.
std::string shown(std::string_view cell) {
    if (cell.size() <= 64)
        return std::string(cell);
    return std::string(1, '<').append(std::to_string(cell.size())).append(" bytes>");
}

Rows rowsOf(const CellBlock& block) {
    Rows rows(static_cast<std::size_t>(block.rowCount()));
    for (qsizetype row = 0; row < block.rowCount(); ++row)
        for (qsizetype column = 0; column < block.cellCount(row); ++column)
            rows[static_cast<std::size_t>(row)].push_back(shown(block.text(row, column)));
    return rows;
}

class DelimitedTextTest : public testing::SpreadsheetTest {};

TEST_F(DelimitedTextTest, LinesAndMarkersGiveRowsAndCells) {
    const QByteArray m = testing::kMarker;
    const std::string longLine((1 << 20) - 1, 'x'); // puts a CR LF across the 1 MiB read boundary
    struct Case {
        const char* what;
        QByteArray file;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"no marker gives one cell", "one line, with commas\r\n", {{"one line, with commas"}}},
        {"k markers give k + 1 cells", "a" + m + "b" + m + m + "d\r\n", {{"a", "b", "", "d"}}},
        {"marker alone gives two empty cells", m + "\r\n", {{"", ""}}},
        {"quotes are literal", "\"x" + m + "y\"" + m + "\"\"\r\n", {{"\"x", "y\"", "\"\""}}},
        {"LF, CR LF, lone CR and no final end", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"empty lines stay rows", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"CR LF across a read boundary is one line end",
         QByteArray::fromStdString(longLine) + "\r\nz",
         {{shown(longLine)}, {"z"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        const auto block = readDelimitedText(writeFile(QStringLiteral("1.txt"), c.file), m);
        EXPECT_EQ(rowsOf(*block), c.rows) << c.what;
    }
}

TEST_F(DelimitedTextTest, UsedRectSkipsEmptyEdges) {
    const QByteArray m = testing::kMarker;
    const auto block = readDelimitedText(
        writeFile(QStringLiteral("1.txt"), "\r\n" + m + "a" + m + "\r\n" + m + m + "b\r\n\r\n"), m);
    EXPECT_EQ(block->usedRect(), (CellRect{1, 1, 2, 2}));
}

// A cell of the merge mark alone is an empty cell merged with the one at its
// left; marks in a row make one merge, and a mark in the first column none.
TEST_F(DelimitedTextTest, MergeMarksMergeWithTheCellAtTheirLeft) {
    const QByteArray m = testing::kMarker;
    const QByteArray merged = QByteArray(kMergedWithLeft.data(), qsizetype(kMergedWithLeft.size()));
    const QByteArray file = m + "Q1" + m + merged + m + "Q2" + m + merged + m + merged + "\r\n" + // a heading
                            merged + m + "a\r\n" +      // nothing to merge with
                            "x" + merged + m + "b\r\n"; // a mark in a text
    const auto block = readDelimitedText(writeFile(QStringLiteral("1.txt"), file), m);
    EXPECT_EQ(rowsOf(*block),
              (Rows{{"", "Q1", "", "Q2", "", ""}, {"", "a"}, {"x" + merged.toStdString(), "b"}}));
    EXPECT_EQ(block->merges(), (std::vector<CellRect>{{0, 1, 1, 2}, {0, 3, 1, 3}}));
    EXPECT_EQ(block->usedRect(), (CellRect{0, 0, 3, 6}));
}

TEST_F(DelimitedTextTest, MissingFileFailsNamingIt) {
    try {
        readDelimitedText(path(QStringLiteral("absent.txt")), testing::kMarker);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("absent.txt")));
    }
}

// A date in numbers reads in the order its column of the section proves, and
// stays text where the column proves no order it fits.
TEST(ColumnDateOrders, TheColumnDecidesHowADateReads) {
    using platform::DateOrder;
    using enum DateOrder;
    constexpr double k3Feb = 45325, k2Mar = 45353, k13Feb = 45335, k4May = 45416, k5Apr = 45387;
    constexpr double k2Jan03 = 37623, k25Dec03 = 37980;
    const struct {
        const char* what;
        DateOrder setting;
        std::vector<std::string> lines;            // "--" ends a section; ',' parts cells
        std::vector<std::optional<double>> values; // each cell's, row by row; nothing: text
    } cases[] = {
        {"no evidence: the setting's order", MonthDayYear, {"03/02/2024", "04/05/2024"}, {k2Mar, k5Apr}},
        {"a day above 12 proves day-first", MonthDayYear, {"03/02/2024", "13/02/2024"}, {k3Feb, k13Feb}},
        {"the setting stands where it fits", DayMonthYear, {"03/02/2024", "04/05/2024"}, {k3Feb, k4May}},
        {"no order fits: only one-way dates read",
         DayMonthYear,
         {"03/02/2024", "13/02/2024", "02/13/2024"},
         {std::nullopt, k13Feb, k13Feb}},
        {"year-first setting, two orders left: text", YearMonthDay, {"03/02/2024"}, {std::nullopt}},
        {"a date every order reads follows its column",
         DayMonthYear,
         {"12/25/03", "01/02/03"},
         {k25Dec03, k2Jan03}},
        // 25/12/03 is 25 December 2003 or 3 December 2025: no order is proved.
        {"and stays text where its column rules the setting out and proves none",
         MonthDayYear,
         {"25/12/03", "01/02/03"},
         {std::nullopt, std::nullopt}},
        {"each section proves its own",
         DayMonthYear,
         {"13/02/2024", "03/02/2024", "--", "02/13/2024", "03/02/2024"},
         {k13Feb, k3Feb, k13Feb, k2Mar}},
        {"each column proves its own",
         DayMonthYear,
         {"13/02/2024,02/13/2024", "03/02/2024,03/02/2024"},
         {k13Feb, k13Feb, k3Feb, k2Mar}},
        {"other values prove nothing",
         MonthDayYear,
         {"2024-02-13,x", "03/02/2024,1"},
         {k13Feb, std::nullopt, k2Mar, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CellBlockBuilder builder;
        DelimitedRows rows(
            builder, ",",
            {.values = platform::RegionalFormats{c.setting, false}, .textColumns = {}, .sectionEnds = {}});
        for (const std::string& line : c.lines) {
            if (line == "--")
                rows.endSection();
            else
                rows.addLine(line);
        }
        rows.endSection();
        const auto block = builder.build();
        std::vector<std::optional<double>> values;
        for (qsizetype row = 0; row < block->rowCount(); ++row)
            for (qsizetype column = 0; column < block->cellCount(row); ++column) {
                const auto reading = block->reading(row, column);
                values.push_back(reading ? std::optional(readValue(block->text(row, column), *reading)->value)
                                         : std::nullopt);
            }
        EXPECT_EQ(values, c.values);
    }
}

// Sections end at the byte offsets given, and columns flagged stay text, as
// does every cell when no formats are given.
TEST_F(DelimitedTextTest, SectionsTextColumnsAndTextOnly) {
    const QByteArray text = "13/02/2024,13/02/2024\r\n03/02/2024,5\r\n02/13/2024,6\r\n03/02/2024,7\r\n";
    const QString file = writeFile(QStringLiteral("1.txt"), text);
    const qint64 firstSection = text.indexOf("02/13");
    const auto block =
        readDelimitedText(file, ",", {.textColumns = {false, true}, .sectionEnds = {firstSection}});
    EXPECT_EQ(block->reading(1, 0)->dateOrder, platform::DateOrder::DayMonthYear);
    EXPECT_EQ(block->reading(3, 0)->dateOrder, platform::DateOrder::MonthDayYear);
    EXPECT_FALSE(block->isValue(0, 1));
    EXPECT_FALSE(block->isValue(1, 1));
    const auto textOnly =
        readDelimitedText(file, ",", {.values = std::nullopt, .textColumns = {}, .sectionEnds = {}});
    for (qsizetype row = 0; row < textOnly->rowCount(); ++row)
        for (qsizetype column = 0; column < textOnly->cellCount(row); ++column)
            EXPECT_FALSE(textOnly->isValue(row, column));
}

} // namespace
} // namespace tabulark::spreadsheet
