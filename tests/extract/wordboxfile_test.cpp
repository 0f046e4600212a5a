#include "extract/wordboxfile.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

const QByteArray kHeading =
    "level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";

QByteArray pageRow(int page) {
    return "1\t" + QByteArray::number(page) + "\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n";
}
QByteArray lineRow() {
    return "4\t1\t0\t0\t0\t0\t72\t64\t100\t10\t-1\t###LINE###\n";
}
QByteArray wordRow(const QByteArray& text, double left = 72) {
    return "5\t1\t0\t0\t0\t0\t" + QByteArray::number(left) + "\t64.5\t20\t10\t100\t" + text + "\n";
}

// The word boxes are judged as the text the converter would have written for
// them: the words, a space between words of a line, a form feed a page.
TEST(WordBoxes, JudgedAsTheConvertersText) {
    const struct {
        const char* name;
        QByteArray boxes;
        bool unreadable;
    } cases[] = {
        {"no pages", kHeading, false},
        {"a page without words", kHeading + pageRow(1), true},
        {"five characters with the space", kHeading + pageRow(1) + lineRow() + wordRow("ab") + wordRow("cd"),
         true},
        {"six characters with the space", kHeading + pageRow(1) + lineRow() + wordRow("ab") + wordRow("cde"),
         false},
        {"six characters over two lines",
         kHeading + pageRow(1) + lineRow() + wordRow("abc") + lineRow() + wordRow("def"), false},
        {"five over two lines: no space between lines",
         kHeading + pageRow(1) + lineRow() + wordRow("ab") + lineRow() + wordRow("cde"), true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("boxes.tsv"));
        testing::writeBytes(path, c.boxes);
        testing::ScriptedPrompts prompts;
        EXPECT_EQ(wordBoxesUnreadable(prompts, path), c.unreadable) << c.name;
    }
}

TEST(WordBoxes, PagesComeOneAtATimeWithTheirNumbers) {
    WordBoxPages pages;
    std::vector<layout::PageWords> read;
    for (const QByteArray& row : {kHeading, pageRow(3), lineRow(), wordRow("one", 72), wordRow("two", 100),
                                  QByteArray("not a row\n"), pageRow(4), lineRow(), wordRow("three")})
        if (auto page = pages.take(row.chopped(1)))
            read.push_back(*page);
    ASSERT_EQ(read.size(), 1U); // the last page waits for the end
    if (auto page = pages.finish())
        read.push_back(*page);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].number, 3);
    ASSERT_EQ(read[0].words.size(), 2U);
    EXPECT_EQ(read[0].words[1], (layout::Word{QStringLiteral("two"), 100, 64.5, 120, 74.5}));
    EXPECT_EQ(read[1].number, 4);
    EXPECT_EQ(read[1].words.size(), 1U);
}

// The level and page fields are whole numbers and the box's are numbers: a
// row whose level or page is not one, or is too large for one, or whose box
// is not numbers through and through, is no row (no word lost from the page).
TEST(WordBoxes, RowsWithoutTheirNumbersAreSkipped) {
    const struct {
        const char* name;
        QByteArray row;
    } cases[] = {
        {"a huge level", "1e308\t1\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n"},
        {"a huge page", "1\t1e308\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n"},
        {"a page beyond an int", "1\t4294967296\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n"},
        {"a level not a number", "nan\t1\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n"},
        {"a left not a number", "1\t3\t0\t0\t0\t0\tleft\t0\t612\t792\t-1\t###PAGE###\n"},
        {"a width with more after it", "1\t3\t0\t0\t0\t0\t0\t0\t612pt\t792\t-1\t###PAGE###\n"},
        {"an empty height", "1\t3\t0\t0\t0\t0\t0\t0\t612\t\t-1\t###PAGE###\n"},
        {"too few fields", "1\t3\t0\t0\t0\t0\t0\t0\t612\n"},
    };
    for (const auto& c : cases) {
        WordBoxPages pages;
        EXPECT_FALSE(pages.take(pageRow(2).chopped(1))) << c.name;
        EXPECT_FALSE(pages.take(wordRow("kept").chopped(1))) << c.name;
        EXPECT_FALSE(pages.take(c.row.chopped(1))) << c.name;
        EXPECT_EQ(wordBoxPageNumber(c.row.chopped(1)), 0) << c.name;
        const auto page = pages.finish();
        ASSERT_TRUE(page) << c.name;
        EXPECT_EQ(page->number, 2) << c.name;
        ASSERT_EQ(page->words.size(), 1U) << c.name;
        EXPECT_EQ(page->words[0].text, QStringLiteral("kept")) << c.name;
    }
}

} // namespace
} // namespace tabulark::extract
