// The converter's word boxes judged and mended page by page for OCR.
#include "ocr/pagewordboxes.h"

#include <gtest/gtest.h>

namespace tabulark::ocr {
namespace {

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

TEST(PageWordBoxes, PagesWithoutTextAreJudgedEachOnItsOwn) {
    const struct {
        const char* name;
        QByteArray boxes;
        QList<int> expected;
    } cases[] = {
        {"no pages", kHeading, {}},
        {"a scan alone", kHeading + pageRow(1), {1}},
        {"scan between text pages",
         kHeading + pageRow(1) + line({"Alpha", "line"}) + pageRow(2) + pageRow(3) + line({"Gamma", "line"}),
         {2}},
        // Each page is judged without the words of the pages around it.
        {"five characters with the space",
         kHeading + pageRow(1) + line({"abcdef"}) + pageRow(2) + line({"ab", "cd"}),
         {2}},
        {"six characters with the space", kHeading + pageRow(1) + line({"ab", "cde"}), {}},
        {"no space between lines", kHeading + pageRow(1) + line({"ab"}) + line({"cde"}), {1}},
        {"curly quotes are not printable",
         kHeading + pageRow(1) + line({"\xE2\x80\x9C\xE2\x80\x9D", "ab"}),
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordBoxPagesWithoutText(c.boxes), c.expected);
    }
}

TEST(PageWordBoxes, ReadLinesTakeTheScannedPagesRowsAndEveryOtherByteStays) {
    // A page range's pages keep the PDF's page numbers; the text page's rows, odd
    // spacing and all, stay exactly.
    const QByteArray textPage = pageRow(4) + line({"Kept", " spaced ", "\xFF"});
    const QByteArray blankScan = pageRow(6) + line({});
    const QByteArray boxes = kHeading + textPage + pageRow(5) + blankScan;
    const QList<ReadLine> read = {
        {QRectF(24, 36, 120.5, 12),
         {{"Brass", QRectF(24, 36, 40, 12), 96}, {"lantern", QRectF(70, 36, 74.5, 12), 91}}},
        {QRectF(24, 60, 30, 12.25), {{"38.00", QRectF(24, 60, 30, 12.25), 88}}},
    };
    const QByteArray mended = withWordBoxPagesReplaced(boxes, {{2, read}, {3, {}}});
    EXPECT_EQ(mended, kHeading + textPage + pageRow(5) +
                          "4\t5\t0\t0\t0\t0\t24.00\t36.00\t120.50\t12.00\t-1\t###LINE###\n"
                          "5\t5\t0\t0\t0\t0\t24.00\t36.00\t40.00\t12.00\t96\tBrass\n"
                          "5\t5\t0\t0\t0\t1\t70.00\t36.00\t74.50\t12.00\t91\tlantern\n"
                          "4\t5\t0\t0\t1\t0\t24.00\t60.00\t30.00\t12.25\t-1\t###LINE###\n"
                          "5\t5\t0\t0\t1\t0\t24.00\t60.00\t30.00\t12.25\t88\t38.00\n" +
                          blankScan);
    // The read page now has text; the page nothing was read from is still a scan.
    EXPECT_EQ(wordBoxPagesWithoutText(mended), QList<int>{3});
    EXPECT_EQ(wordBoxPageCount(mended), wordBoxPageCount(boxes));
}

} // namespace
} // namespace tabulark::ocr
