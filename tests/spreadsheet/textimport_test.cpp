#include "platform/failure.h"
#include "spreadsheet/numbers.h"
#include "spreadsheet/textimport.h"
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

TEST_F(DelimitedTextTest, MissingFileFailsNamingIt) {
    try {
        readDelimitedText(path(QStringLiteral("absent.txt")), testing::kMarker);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("absent.txt")));
    }
}

TEST(NumberRecognition, PlainDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"1234", 1234},          {"-1,234.50", -1234.5}, {"1,234,567", 1234567}, {"+7", 7},
        {"1e3", 1000},           {"2.5E-2", 0.025},      {"12%", 0.12},          {"0", 0},
        {"0.5", 0.5},            {".5", 0.5},            {"  42 ", 42},          {"3.", 3},
        {"007", std::nullopt},   {"00.5", std::nullopt}, {"1,23", std::nullopt}, {"1234,567", std::nullopt},
        {",123", std::nullopt},  {"12 345", std::nullopt}, {"2024-01-05", std::nullopt},
        {"01/02/2024", std::nullopt}, {"12:30", std::nullopt}, {"1e", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt},     {"%", std::nullopt},    {"1%%", std::nullopt},  {"$5", std::nullopt},
        {"inf", std::nullopt},   {"", std::nullopt},     {"1e999", std::nullopt},
        // More significant digits than a spreadsheet keeps stay text.
        {"123456789012345", 123456789012345}, {"1234567890123456", std::nullopt},
        {"0.000123456789012345", 0.000123456789012345}, {"0.0001234567890123456", std::nullopt},
        {"100000000000000000", std::nullopt}, {"1.234567890123456e5", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(recogniseNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace tabulark::spreadsheet
