#include "spreadsheet/application.h"
#include "spreadsheet/textimport.h"
#include "spreadsheet/xlsxstream.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::spreadsheet {
namespace {

using testing::unzipped;

// Every part of an .xlsx file that holds sheets or cells.
QStringList sheetParts(const QString& file) {
    QStringList parts{unzipped(file, QStringLiteral("xl/workbook.xml"))};
    for (int sheet = 1;; ++sheet) {
        const QString part = unzipped(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        if (part.isEmpty())
            return parts;
        parts << part;
    }
}

// Rows streamed file by file as they are read write the very file that saving
// the finished workbook writes; where they cannot, the stream says so and the
// workbook is saved the usual way.
TEST(XlsxRowStream, WritesWhatSavingTheWorkbookWritesOrDeclines) {
    const std::string longCell(20, 'w');
    const struct {
        const char* what;
        std::vector<std::vector<std::string>> files; // each file's lines, cells cut at ';'
        XlsxLimits limits;
        bool streamed;
    } cases[] = {
        {"text and numbers", {{"a;1.50;x", "b;2"}, {"c;3e2;;", "d"}}, {}, true},
        {"empty rows before, between and after", {{"", ";", "a;1"}, {"", "b"}, {"", ""}}, {}, true},
        {"rows over the limit continue",
         {{"1", "2", "3"}, {"4", "", "6", "7"}},
         XlsxLimits{3, 16384, 32767},
         true},
        {"an empty file between others", {{"a"}, {}, {"b"}}, {}, true},
        {"headings merged over their columns",
         {{";Q1;\x1D;Q2;\x1D", "Item;Units;Sales;Units;Sales"}, {"Lamp;1;2;3;4", ";2024;\x1D"}},
         XlsxLimits{3, 16384, 32767},
         true},
        {"column A empty throughout", {{";a", ";b"}}, {}, false},
        {"a row beyond the column limit", {{"a;b;c"}}, XlsxLimits{1048576, 2, 32767}, false},
        {"a cell beyond the character limit", {{"a", longCell}}, XlsxLimits{1048576, 16384, 10}, false},
        {"no cell at all", {{"", ";"}}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        CellBlockBuilder builder;
        DelimitedRows rows(builder, ";");
        XlsxRowStream stream(folder.path(), QStringLiteral("Sheet1"), c.limits);
        for (const auto& file : c.files) {
            const qsizetype first = builder.rowsSoFar().rowCount();
            for (const std::string& line : file)
                rows.addLine(line);
            stream.write(builder.rowsSoFar(), first, builder.rowsSoFar().rowCount());
        }

        // The one-sheet hand-over: the cells opened, their used range pasted into a new workbook.
        const ApplicationPtr reading = Application::create(), target = Application::create();
        reading->Workbooks().OpenRead(builder.build(), QStringLiteral("1.txt"));
        reading->ActiveWorkbook().ActiveSheet().UsedRange().Copy();
        target->Workbooks().Add();
        target->ActiveWorkbook().ActiveSheet().Paste();
        const WorkbookData& book = *target->workbooks().front();

        ASSERT_EQ(stream.holdsTheSameAs(book), c.streamed);
        if (!c.streamed)
            continue;
        const QString streamed = folder.filePath(QStringLiteral("streamed.xlsx"));
        const QString saved = folder.filePath(QStringLiteral("saved.xlsx"));
        const QStringList notes = stream.finishAs(streamed);
        EXPECT_EQ(notes, saveXlsx(book, saved, folder.path(), c.limits));
        EXPECT_EQ(sheetParts(streamed), sheetParts(saved));
        EXPECT_GT(sheetParts(saved).size(), 1);
        if (QString(c.what).startsWith(QLatin1String("headings"))) {
            // The third row goes on to a second sheet, its merge with it.
            EXPECT_TRUE(sheetParts(saved)[1].contains(
                QLatin1String("<mergeCells count=\"2\"><mergeCell ref=\"B1:C1\"/>"
                              "<mergeCell ref=\"D1:E1\"/></mergeCells>")));
            EXPECT_TRUE(sheetParts(saved)[2].contains(QLatin1String("<mergeCell ref=\"B1:C1\"/>")));
        }
    }
}

} // namespace
} // namespace tabulark::spreadsheet
