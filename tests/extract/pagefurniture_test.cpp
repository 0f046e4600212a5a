#include "extract/pagefurniture.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

// A page of lines, top to bottom, numbered as its place in the file; `tops`
// gives each line's height on the page where the converter tells it.
struct Page {
    std::vector<const char*> lines;
    std::vector<double> tops = {};
    int number = 0; // 0: its place in the file
};

std::vector<PageEdges> edgesOf(const std::vector<Page>& pages) {
    std::vector<PageEdges> edges;
    for (const Page& page : pages) {
        auto line = [&](size_t i) {
            return EdgeLine{QString::fromUtf8(page.lines[i]), i < page.tops.size() ? page.tops[i] : -1};
        };
        const size_t n = page.lines.size();
        PageEdges each{page.number ? page.number : int(edges.size()) + 1, int(n), {}, {}};
        for (size_t i = 0; i < std::min(n, size_t(kFurnitureDepth)); ++i) {
            each.top.push_back(line(i));
            each.bottom.push_back(line(n - 1 - i));
        }
        edges.push_back(each);
    }
    return edges;
}

using Cuts = std::vector<FurnitureCut>;

TEST(PageFurniture, FoundAtThePagesEdges) {
    const struct {
        const char* name;
        std::vector<Page> pages;
        Cuts cuts; // {top, bottom} of each page
    } cases[] = {
        {"a running head with its page number, a foot counting pages",
         {{{"Quarterly report   1", "Sales rose.", "Page 1 of 3"}},
          {{"Quarterly report   2", "Costs fell.", "Page 2 of 3"}},
          {{"Quarterly report   3", "Profit grew.", "Page 3 of 3"}}},
         {{1, 1}, {1, 1}, {1, 1}}},
        {"a head of two lines, then a dashed page number",
         {{{"ACME Bank", "Statement of 2024-03-01", "Opening balance 10.00", "- 1 -"}},
          {{"ACME Bank", "Statement of 2024-04-01", "Closing balance 12.00", "- 2 -"}}},
         {{2, 1}, {2, 1}}},
        {"a line at the top of one page of three is the page's own",
         {{{"Introduction", "Text one."}}, {{"Text two.", "More."}}, {{"Text three.", "End."}}},
         {{0, 0}, {0, 0}, {0, 0}}},
        {"a page number behind the page's own text stays",
         {{{"Terms", "Clause one", "Clause two", "See page 3 of 12", "Page 3 of 12", "Clause five",
            "Signed."}}},
         {{0, 0}}},
        {"bare numbers: the page's own number goes, a total of one page stays",
         {{{"Invoice", "Total", "250"}}, {{"Notes", "Thank you.", "7"}, {}, 7}},
         {{0, 0}, {0, 1}}},
        {"bare numbers counted from a cover: the same distance on two pages",
         {{{"Cover"}}, {{"Preface text", "i"}}, {{"Chapter text", "1"}}, {{"More text", "2"}}},
         {{0, 0}, {0, 1}, {0, 1}, {0, 1}}},
        {"front matter numbered in roman numerals, then in counted pages",
         {{{"Story iii", "Preface 1"}},
          {{"Story iv", "History 2"}},
          {{"Text one.", "v"}},
          {{"Story 1 / 22", "Text two."}, {}, 6},
          {{"Story 2 / 22", "Text three."}, {}, 7}},
         {{1, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 0}}},
        {"a table of contents' page numbers below the page's own number stay",
         {{{"Contents", "Setup", "Use", "3", "4", "i"}}, {{"Contents", "Index", "5", "9", "ii"}}},
         {{1, 1}, {1, 1}}},
        {"a page of nothing but its number is cut once", {{{"4 / 55"}, {}, 4}}, {{1, 0}}},
        {"a count above its total is no page number", {{{"Ratio", "9 of 4"}}}, {{0, 0}}},
        {"left and right pages each with a foot of their own",
         {{{"Text one.", "1 | Guide"}},
          {{"Text two.", "Guide | 2"}},
          {{"Text three.", "3 | Guide"}},
          {{"Text four.", "Guide | 4"}}},
         {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        {"a table's heading repeated on every page stands lower where the table begins",
         {{{"Price list", "Code Item Price", "A-1 Lamp 3.00"}, {40, 80, 94}},
          {{"Code Item Price", "A-2 Hook 1.00"}, {40, 54}},
          {{"Code Item Price", "A-3 Nail 0.10"}, {40, 54}}},
         {{0, 0}, {1, 0}, {1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(furnitureOf(edgesOf(c.pages)), c.cuts) << c.name;
}

// The converter's text of three pages, each with its head and foot; a page
// ends with its form feed.
TEST(PageFurniture, LeftOutOfTheConvertersText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    testing::writeBytes(path, "Report 2024\n\nSales  10\nCosts  4\n\nPage 1 of 2\n\f"
                              "Report 2024\n\nProfit  6\n\nPage 2 of 2\n\f");
    ASSERT_TRUE(leaveOutPageFurniture({path, path}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Sales  10\nCosts  4\n\fProfit  6\n\f"));
}

// Word boxes: the head's words go whatever their order in the file, the
// page's other rows stay as they were.
TEST(PageFurniture, LeftOutOfTheWordBoxes) {
    const QByteArray heading =
        "level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";
    auto page = [](int number, const QByteArray& value) -> QByteArray {
        const QByteArray n = QByteArray::number(number);
        return "1\t" + n + "\t0\t0\t0\t0\t0\t0\t612\t792\t-1\t###PAGE###\n" +       //
               "4\t" + n + "\t0\t0\t0\t0\t72\t300\t100\t10\t-1\t###LINE###\n" +     //
               "5\t" + n + "\t0\t0\t0\t0\t72\t300\t30\t10\t100\tTotal\n" +          //
               "5\t" + n + "\t0\t0\t0\t1\t200\t300\t30\t10\t100\t" + value + "\n" + //
               "4\t" + n + "\t0\t0\t1\t0\t72\t30\t100\t10\t-1\t###LINE###\n" +      //
               "5\t" + n + "\t0\t0\t1\t0\t72\t30\t40\t10\t100\tHandbook\n" +        //
               "5\t" + n + "\t0\t0\t1\t1\t500\t30\t10\t10\t100\t" + n + "\n";
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boxes.tsv"));
    testing::writeBytes(path, heading + page(1, "10") + page(2, "20"));
    OutputLocation location{path, path};
    location.wordBoxes = true;
    ASSERT_TRUE(leaveOutPageFurniture(location));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    EXPECT_TRUE(kept.startsWith(heading));
    EXPECT_FALSE(kept.contains("Handbook"));
    EXPECT_EQ(kept.count("\tTotal\n"), 2);
    // The rows kept stay as the converter wrote them; the head's line rows go.
    EXPECT_TRUE(kept.contains("5\t2\t0\t0\t0\t1\t200\t300\t30\t10\t100\t20\n")) << kept.constData();
    EXPECT_EQ(kept.count("###PAGE###"), 2);
    EXPECT_EQ(kept.count("###LINE###"), 2);
}

} // namespace
} // namespace tabulark::extract
