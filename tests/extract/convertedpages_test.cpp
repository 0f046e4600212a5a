// The converter's text and word boxes judged and mended page by page.
#include "extract/convertedpages.h"
#include "platform/failure.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

using testing::readBytes;
using testing::writeBytes;

const QByteArray kHeading =
    "level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";

QByteArray pageRow(int page) {
    return "1\t" + QByteArray::number(page) +
           "\t0\t0\t0\t0\t0.000000\t0.000000\t612.000000\t792.000000\t-1\t###PAGE###\n";
}
// A line of the converter's own: its flow and line rows, then a word row for each word.
QByteArray line(const QList<QByteArray>& words) {
    QByteArray rows = "3\t1\t0\t0\t0\t0\t72.000000\t64.000000\t100.000000\t10.000000\t-1\t###FLOW###\n"
                      "4\t1\t0\t0\t0\t0\t72.000000\t64.000000\t100.000000\t10.000000\t-1\t###LINE###\n";
    for (const QByteArray& word : words)
        rows += "5\t1\t0\t0\t0\t0\t72.00\t64.00\t20.00\t10.00\t100\t" + word + "\n";
    return rows;
}

class ConvertedPagesTest : public ::testing::Test {
protected:
    // The output with these bytes, in a file of its own.
    QString output(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("out-%1.txt").arg(++m_files));
        writeBytes(path, bytes);
        return path;
    }
    // Replaces the pages read (by ordinal) as the OCR does: text pages by their
    // text, word box pages by their lines.
    static PageEditor replacing(bool wordBoxes, const std::map<int, QString>& texts,
                                const std::map<int, QList<BoxedLine>>& lines) {
        return [=](int ordinal, QByteArrayView page) {
            std::optional<QByteArray> read;
            if (wordBoxes && lines.contains(ordinal))
                read = wordBoxPage(page, lines.at(ordinal));
            else if (!wordBoxes && texts.contains(ordinal))
                read = textPage(texts.at(ordinal));
            return read ? PageEdit{PageEdit::Action::Replace, *read} : PageEdit{};
        };
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(ConvertedPagesTest, PagesWithoutTextAreJudgedEachOnItsOwn) {
    const struct {
        const char* name;
        bool wordBoxes;
        QByteArray converted;
        QList<int> expected;
        int pageCount;
    } cases[] = {
        {"text: no page breaks", false, "plain text without breaks\n", {}, 1},
        {"text: a scan alone", false, "\f", {1}, 1},
        {"text: scan between text pages", false, "Alpha line\n\f\fGamma line\n\f", {2}, 3},
        // Five printable characters and the page's form feed: unreadable, as a file of that page is.
        {"text: five printable", false, "abcde\n\fabcdef\f", {1}, 2},
        {"text: line ends are not judged", false, "abcdef\r\n\f", {}, 1},
        {"text: text of any script counts",
         false,
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n\f",
         {},
         1},
        {"text: curly quotes do not", false, "\xE2\x80\x9C\xE2\x80\x9D ab\n\f", {1}, 1},
        {"boxes: no pages", true, kHeading, {}, 0},
        {"boxes: a scan alone", true, kHeading + pageRow(1), {1}, 1},
        {"boxes: scan between text pages",
         true,
         kHeading + pageRow(1) + line({"Alpha", "line"}) + pageRow(2) + pageRow(3) + line({"Gamma", "line"}),
         {2},
         3},
        // Each page is judged without the words of the pages around it.
        {"boxes: five characters with the space",
         true,
         kHeading + pageRow(1) + line({"abcdef"}) + pageRow(2) + line({"ab", "cd"}),
         {2},
         2},
        {"boxes: six characters with the space", true, kHeading + pageRow(1) + line({"ab", "cde"}), {}, 1},
        {"boxes: no space between lines", true, kHeading + pageRow(1) + line({"ab"}) + line({"cde"}), {1}, 1},
        {"boxes: curly quotes are not printable",
         true,
         kHeading + pageRow(1) + line({"\xE2\x80\x9C\xE2\x80\x9D", "ab"}),
         {1},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageSurvey survey = surveyPages(output(c.converted), c.wordBoxes);
        EXPECT_EQ(survey.withoutText, c.expected);
        EXPECT_EQ(survey.pageCount, c.pageCount);
    }
    EXPECT_THROW(surveyPages(m_dir.filePath(QStringLiteral("missing.txt")), false), platform::Failure);
}

TEST_F(ConvertedPagesTest, ReadTextTakesTheScannedPagesPlaceAndEveryOtherByteStays) {
    // Text pages with CR LF, bytes that are no UTF-8 and trailing blanks stay exactly.
    const QByteArray converted = "First \xFF page\r\n\n\f\f  \f\fLast page\n\ftail";
    const QString path = output(converted);
    ASSERT_TRUE(rewritePages(
        path, false,
        replacing(false,
                  {{2, QStringLiteral("Read line one\nRead line two\n\n")}, {3, QStringLiteral(" \n")}},
                  {})));
    const QByteArray mended = readBytes(path);
    EXPECT_EQ(mended,
              QByteArray("First \xFF page\r\n\n\fRead line one\nRead line two\n\f  \f\fLast page\n\ftail"));
    EXPECT_EQ(surveyPages(path, false).pageCount, surveyPages(output(converted), false).pageCount);
}

TEST_F(ConvertedPagesTest, ReadLinesTakeTheScannedPagesRowsAndEveryOtherByteStays) {
    // A page range's pages keep the PDF's page numbers; the text page's rows, odd
    // spacing and all, stay exactly.
    const QByteArray textPage = pageRow(4) + line({"Kept", " spaced ", "\xFF"});
    const QByteArray blankScan = pageRow(6) + line({});
    const QByteArray boxes = kHeading + textPage + pageRow(5) + blankScan;
    const QList<BoxedLine> read = {
        {QRectF(24, 36, 120.5, 12),
         {{"Brass", QRectF(24, 36, 40, 12), 96}, {"lantern", QRectF(70, 36, 74.5, 12), 91}}},
        {QRectF(24, 60, 30, 12.25), {{"38.00", QRectF(24, 60, 30, 12.25), 88}}},
    };
    const QString path = output(boxes);
    ASSERT_TRUE(rewritePages(path, true, replacing(true, {}, {{2, read}, {3, {}}})));
    const QByteArray mended = readBytes(path);
    EXPECT_EQ(mended, kHeading + textPage + pageRow(5) +
                          "4\t5\t0\t0\t0\t0\t24.00\t36.00\t120.50\t12.00\t-1\t###LINE###\n"
                          "5\t5\t0\t0\t0\t0\t24.00\t36.00\t40.00\t12.00\t96\tBrass\n"
                          "5\t5\t0\t0\t0\t1\t70.00\t36.00\t74.50\t12.00\t91\tlantern\n"
                          "4\t5\t0\t0\t1\t0\t24.00\t60.00\t30.00\t12.25\t-1\t###LINE###\n"
                          "5\t5\t0\t0\t1\t0\t24.00\t60.00\t30.00\t12.25\t88\t38.00\n" +
                          blankScan);
    // The read page now has text; the page nothing was read from is still a scan.
    const PageSurvey after = surveyPages(path, true);
    EXPECT_EQ(after.withoutText, QList<int>{3});
    EXPECT_EQ(after.pageCount, 3);
}

TEST_F(ConvertedPagesTest, PagesLeftOutKeepTheHeadingAndTheRestInOrder) {
    const struct {
        const char* name;
        bool wordBoxes;
        QByteArray converted;
        QByteArray kept; // pages 1 and 3 of three
    } cases[] = {
        {"text", false, "one\n\ftwo\n\fthree\n\f", "one\n\fthree\n\f"},
        {"word boxes", true, kHeading + pageRow(1) + line({"one"}) + pageRow(2) + line({"two"}) + pageRow(3),
         kHeading + pageRow(1) + line({"one"}) + pageRow(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = output(c.converted);
        ASSERT_TRUE(rewritePages(path, c.wordBoxes, [](int ordinal, QByteArrayView) {
            return PageEdit{ordinal == 2 ? PageEdit::Action::Drop : PageEdit::Action::Keep};
        }));
        EXPECT_EQ(readBytes(path), c.kept);
    }
    // What cannot be read is not written.
    EXPECT_FALSE(rewritePages(m_dir.filePath(QStringLiteral("missing.txt")), false, {}));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("missing.txt"))));
}

} // namespace
} // namespace tabulark::extract
