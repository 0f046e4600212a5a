/*
 * Runs the built batch program end to end from a temporary folder, on PDFs made by the fixture
 * helpers, and checks its exit status, its standard error and the file it writes. .xlsx output is
 * read straight from the archive's XML by sheetRows and sheetNames; .csv output is compared as raw
 * bytes. Expected rows are either literals or the converter's own output, obtained through
 * convertedRows. Every test is skipped when the converter cannot be found. One test calls runBatch
 * in this process, once writing while converting and once after, and requires identical results.
 */
#include "batch/batchrun.h"
#include "import/importrun.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <variant>

namespace tabulark::batch {
namespace {

using namespace testing;
using Rows = QList<QStringList>;

// Holds one run's exit status and its standard error, decoded in the local 8-bit encoding.
struct Result {
    int status = -1;
    QString errors;
};

// Characters XML cannot hold are written as _xHHHH_.
QString decodeCellText(const QString& text) {
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    // Text between matches is copied as it is, and each match becomes the one UTF-16 unit its four
    // hex digits give: "a_x0041_b" reads "aAb".
    for (auto it = escaped.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        decoded += text.mid(from, match.capturedStart() - from);
        decoded += QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    return decoded + text.mid(from);
}

int columnIndex(const QString& cellAddress) {
    int column = 0;
    for (const QChar c : cellAddress) {
        if (!c.isLetter())
            break;
        // Letters count in base 26 with A as 1, so "AB7" gives 1 × 26 + 2 = 28 and the function
        // returns 27. The row digits end the loop, and only upper-case letters give these values.
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// The rows of one sheet of an .xlsx file read straight from its XML, without
// Tabulark's own code; trailing empty cells are left out. Typed, each cell
// reads "text:n" for a number and "text:s" for text.
Rows sheetRows(const QString& file, int sheetNumber, bool typed = false) {
    // sheetNumber counts from 1, the way the worksheet parts are named.
    QXmlStreamReader xml(unzipped(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    std::map<int, std::map<int, QString>> cells;
    // row, column and kind are set by the most recent row and c elements, and the next t or v text
    // element inside them takes them.
    int row = 0, column = 0;
    QString kind;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("row"))
            row = xml.attributes().value(QLatin1String("r")).toInt() - 1;
        else if (xml.name() == QLatin1String("c")) {
            column = columnIndex(xml.attributes().value(QLatin1String("r")).toString());
            const auto type = xml.attributes().value(QLatin1String("t"));
            // A cell without a t attribute, or with t="n", is a number; any other type, strings
            // included, counts as text.
            kind = type.isEmpty() || type == QLatin1String("n") ? QStringLiteral(":n") : QStringLiteral(":s");
        } else if (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v"))
            cells[row][column] = decodeCellText(xml.readElementText()) + (typed ? kind : QString());
    }
    // The list is as long as the last row that has a cell. Rows without cells stay empty lists,
    // and each row is padded with empty strings only up to its last cell.
    Rows rows(cells.empty() ? 0 : cells.rbegin()->first + 1);
    for (const auto& [r, line] : cells)
        for (const auto& [c, text] : line) {
            while (rows[r].size() <= c)
                rows[r].append(QString());
            rows[r][c] = text;
        }
    return rows;
}

QStringList sheetNames(const QString& file) {
    // Names come in the order workbook.xml lists the sheets.
    QXmlStreamReader xml(unzipped(file, QStringLiteral("xl/workbook.xml")));
    QStringList names;
    while (!xml.atEnd())
        if (xml.readNextStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    return names;
}

// The converter's own lines for a PDF, each split at the split text.
Rows convertedRows(const QString& pdf, const QString& split) {
    QProcess converter;
    // "-" sends the converter's text to standard output. waitForFinished waits at most its default
    // 30 seconds.
    converter.start(realConverter(), {pdf, QStringLiteral("-")});
    converter.waitForFinished();
    QStringList lines = QString::fromUtf8(converter.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Splitting at '\n' leaves an empty string after the final line end, and that string is not a
    // line.
    if (lines.back().isEmpty())
        lines.removeLast();
    Rows rows;
    for (QString line : lines) {
        line.remove(QLatin1Char('\f')); // page breaks never reach a cell
        // An empty split text keeps the line whole. Otherwise every occurrence splits, empty parts
        // included, and trailing empty cells are dropped afterwards to match sheetRows.
        QStringList cells = split.isEmpty() ? QStringList{line} : line.split(split);
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells;
    }
    return rows;
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (realConverter().isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Parent folders are made first, so names such as in/sub/c.pdf work.
    QString pdf(const QString& name, const QStringList& lines) {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        return makeTextPdf(path(name), lines);
    }

    // Runs the program in the test's folder, as a script would.
    Result run(const QStringList& arguments, const QStringList& wrapper = {},
               const QByteArray& input = {}) const {
        // The process works in the test's folder, so relative names in the arguments and the
        // outputs resolve there.
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        const QString program = QStringLiteral(TABULARK_BATCH_PROGRAM);
        // A wrapper gets the program and its arguments after its own, for example env to set
        // variables or setpriv to change the user.
        if (wrapper.isEmpty())
            process.start(program, arguments);
        else
            process.start(wrapper.front(), wrapper.mid(1) + QStringList{program} + arguments);
        // The input goes to standard input, which is then closed so a program reading a file list
        // from it meets the end.
        process.write(input);
        process.closeWriteChannel();
        // Waits at most 120000 ms, two minutes.
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
};

TEST_F(BatchTest, FolderOfReadableScannedProtectedAndDamagedFiles) {
    // One file is given first, then a folder that holds two readable PDFs (one in a sub-folder),
    // an image-only page, a password-protected file and a file that is not a PDF.
    const QString first =
        pdf(QStringLiteral("first.pdf"), {QStringLiteral("given first, before the folder")});
    const QString a = pdf(QStringLiteral("in/a.pdf"),
                          {QStringLiteral("alpha beta gamma"), QStringLiteral("delta  epsilon")});
    const QString c = pdf(QStringLiteral("in/sub/c.pdf"), {QStringLiteral("from the sub folder")});
    makeImagePdf(path(QStringLiteral("in/scan.pdf")));
    const QString locked = pdf(QStringLiteral("in/locked.pdf"), {QStringLiteral("secret")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    writeBytes(path(QStringLiteral("in/broken.pdf")), "Meeting notes, not a PDF at all.\n");

    const Result result = run({QStringLiteral("--split"), QStringLiteral("space"), QStringLiteral("-o"),
                               QStringLiteral("out.xlsx"), first, path(QStringLiteral("in"))});

    // Three of the files cannot be read, so the status is 1 rather than 0.
    EXPECT_EQ(result.status, 1) << result.errors.toStdString();
    // The given file first, then the folder's own files, then its sub-folder's.
    const QString space = QStringLiteral(" ");
    // The unreadable files add no rows. Because convertedRows splits at every single space, a run
    // of two spaces gives an empty cell between its neighbours.
    Rows expected = convertedRows(first, space) + convertedRows(a, space) + convertedRows(c, space);
    while (!expected.isEmpty() && expected.back().isEmpty())
        expected.removeLast(); // the sheet's cells end with the last text
    EXPECT_EQ(sheetRows(path(QStringLiteral("out.xlsx")), 1), expected);
    const QString in = path(QStringLiteral("in")) + QLatin1Char('/');
    // The report ends with the unread files, one a line, in the order broken, locked, scan. Each
    // line starts with the folder path and the file's stem and goes on with the reason constant
    // from import.
    EXPECT_TRUE(result.errors.endsWith(
        QStringLiteral("Done.\nThe following files could not be read:\n") + in + QStringLiteral("broken") +
        import::kDamagedReason + QStringLiteral("\n") + in + QStringLiteral("locked") +
        import::kProtectedReason + QStringLiteral("\n") + in + QStringLiteral("scan") +
        import::kUnreadableReason + QStringLiteral("\n")))
        << result.errors.toStdString();
}

TEST_F(BatchTest, EveryFileReadGivesStatusZero) {
    // chars=;- splits only where the two characters stand together: "one;-two;three" gives "one"
    // and "two;three", and the lone ';' stays in the cell.
    const QString a = pdf(QStringLiteral("a.pdf"), {QStringLiteral("one;-two;three")});
    const Result result = run({QStringLiteral("--split=chars=;-"), QStringLiteral("-o"),
                               QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")});
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    // With every file read and no -q, the whole report is "Done." and a line end.
    EXPECT_EQ(result.errors, QStringLiteral("Done.\n"));
    EXPECT_EQ(sheetRows(path(QStringLiteral("out.xlsx")), 1).front(),
              (QStringList{QStringLiteral("one"), QStringLiteral("two;three")}));
}

// Quiet, a run tells only what went wrong: not even "Done.".
TEST_F(BatchTest, QuietTellsOnlyWhatWentWrong) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("a line of text")});
    writeBytes(path(QStringLiteral("broken.pdf")), "Meeting notes, not a PDF at all.\n");
    // a.pdf alone gives status 0 and no report at all. Adding broken.pdf gives status 1 and only
    // the list of unread files.
    const struct {
        QStringList files;
        int status;
        QString errors;
    } cases[] = {
        {{QStringLiteral("a.pdf")}, 0, QString()},
        {{QStringLiteral("a.pdf"), QStringLiteral("broken.pdf")},
         1,
         QStringLiteral("The following files could not be read:\nbroken") + import::kDamagedReason +
             QStringLiteral("\n")},
    };
    for (const auto& c : cases) {
        const Result result =
            run(QStringList{QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("out.csv")} + c.files);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.errors, c.errors);
    }
}

TEST_F(BatchTest, SheetPerFileNamesEachSheetAfterItsTextFileInListOrder) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("from a")});
    pdf(QStringLiteral("b.pdf"), {QStringLiteral("from b")});
    const Result result = run({QStringLiteral("--sheet-per-file"), QStringLiteral("-o"),
                               QStringLiteral("out.xlsx"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")});
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    // The sheets come in the order the files were given, without the empty
    // sheet the workbook was made with (the window shows the newest first).
    const QString out = path(QStringLiteral("out.xlsx"));
    // Each sheet takes the file's stem with .txt, not .pdf, as its name.
    EXPECT_EQ(sheetNames(out), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(sheetRows(out, 1).front(), QStringList{QStringLiteral("from a")});
    EXPECT_EQ(sheetRows(out, 2).front(), QStringList{QStringLiteral("from b")});
}

// Every split on a sheet or a sheet per file: the file name (text, even when
// it reads as a number) and the page number (a number) lead every row.
TEST_F(BatchTest, SourceColumnsLeadEveryRow) {
    // Files named on the command line are imported whatever their extension.
    const QStringList names = {QStringLiteral("2024.pdf"), QStringLiteral("12.50")};
    // Both files get the same two pages. 12.50 has no .pdf extension and its name reads as a
    // number.
    for (const QString& name : names)
        makePagedPdf(path(name), {{QStringLiteral("alpha beta,gamma")}, {QStringLiteral("7 x;y")}});
    // Only the space split makes the leading 7 of page 2 a number of its own; the comma and
    // character splits leave it inside a text cell.
    const struct {
        const char* split;
        QStringList page1, page2; // the text's own typed cells
    } splits[] = {
        {"none", {QStringLiteral("alpha beta,gamma:s")}, {QStringLiteral("7 x;y:s")}},
        {"space",
         {QStringLiteral("alpha:s"), QStringLiteral("beta,gamma:s")},
         {QStringLiteral("7:n"), QStringLiteral("x;y:s")}},
        {"comma", {QStringLiteral("alpha beta:s"), QStringLiteral("gamma:s")}, {QStringLiteral("7 x;y:s")}},
        {"chars=;", {QStringLiteral("alpha beta,gamma:s")}, {QStringLiteral("7 x:s"), QStringLiteral("y:s")}},
    };
    // A file gives five rows, two for page 1 and three for page 2. Each row is led by the file
    // name as text and the page number as a number, even the rows that come from the converter's
    // empty lines.
    auto rowsOf = [](const QString& name, const auto& split) {
        const QString cell = name + QStringLiteral(":s");
        const QStringList page1 = {cell, QStringLiteral("1:n")};
        const QStringList page2 = {cell, QStringLiteral("2:n")};
        // The converter ends each page's text with an empty line and a page
        // break, the last page's too: that break is an empty line of page 2.
        return Rows{page1 + split.page1, page1, page2 + split.page2, page2, page2};
    };
    // Four splits, each written on one sheet and on a sheet per file, make eight runs.
    for (const auto& split : splits) {
        for (const bool sheetPerFile : {false, true}) {
            SCOPED_TRACE(std::string(split.split) + (sheetPerFile ? " sheet per file" : " one sheet"));
            QStringList arguments = {
                QStringLiteral("--source-columns"), QStringLiteral("-q"), QStringLiteral("--split"),
                QLatin1String(split.split),         QStringLiteral("-o"), QStringLiteral("out.xlsx")};
            if (sheetPerFile)
                arguments << QStringLiteral("--sheet-per-file");
            const Result result = run(arguments + names);
            ASSERT_EQ(result.status, 0) << result.errors.toStdString();
            const QString out = path(QStringLiteral("out.xlsx"));
            if (sheetPerFile) {
                // The sheets come in the order the files were given.
                EXPECT_EQ(sheetRows(out, 1, true), rowsOf(names[0], split));
                EXPECT_EQ(sheetRows(out, 2, true), rowsOf(names[1], split));
            } else {
                // On one sheet, the second file's rows follow the first file's rows.
                EXPECT_EQ(sheetRows(out, 1, true), rowsOf(names[0], split) + rowsOf(names[1], split));
            }
        }
    }
}

TEST_F(BatchTest, CsvHoldsTheOneSheetWithOrWithoutByteOrderMark) {
    // The second line holds a non-ASCII letter, which the expected bytes check in UTF-8.
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("name,count"), QStringLiteral("M\u00FCller,12")});
    const struct {
        QStringList extra;
        QByteArray start;
    } cases[] = {{{}, {}}, {{QStringLiteral("--csv-bom")}, "\xEF\xBB\xBF"}};
    for (const auto& c : cases) {
        // The comma split cuts each line into cells and the .csv joins them with commas again, so
        // neither line needs quotes.
        const Result result = run(c.extra + QStringList{QStringLiteral("--split"), QStringLiteral("comma"),
                                                        QStringLiteral("-q"), QStringLiteral("--output"),
                                                        QStringLiteral("out.csv"), QStringLiteral("a.pdf")});
        EXPECT_EQ(result.status, 0) << result.errors.toStdString();
        EXPECT_TRUE(readBytes(path(QStringLiteral("out.csv")))
                        .startsWith(QByteArray(c.start + "name,count\r\nM\xC3\xBCller,12\r\n")));
    }
}

// A statement's dates, amounts, percentages and times arrive as values whose
// formats show them as printed: dates in the order the options say unless
// their column proves another; --as-text keeps every cell text, and a .csv
// keeps the printed text.
TEST_F(BatchTest, StatementValuesArriveAsValuesThatLookAsPrinted) {
    // Each line is split at ';'. The lines hold dates in two styles, amounts with brackets, a
    // currency sign and a trailing minus, percentages, and one time.
    pdf(QStringLiteral("statement.pdf"), {QStringLiteral("Date;Description;Amount;Change"),
                                          QStringLiteral("03/02/2024;Rent;(1,234.56);-6.2 %"),
                                          QStringLiteral("13/02/2024;Salary;$2,648.45;+3.7 %"),
                                          QStringLiteral("15 Mar 2024;Fee 00412;12.00-;05:06")});
    struct Cell {
        const char* address;
        std::variant<double, const char*> value; // a text as "text:..."
        const char* format = "General";
    };
    // 05:06 is 5 × 60 + 6 = 306 minutes of a 1440-minute day. "-6.2 %" becomes -0.062,
    // "(1,234.56)" becomes -1234.56 and "12.00-" becomes -12. "Fee 00412" stays text despite its
    // digits.
    const std::vector<Cell> asValues = {
        {"A1", "text:Date"},
        {"A2", 45325.0, "dd\"/\"mm\"/\"yyyy"},
        {"A3", 45335.0, "dd\"/\"mm\"/\"yyyy"},
        {"A4", 45366.0, "[$-409]dd\" \"mmm\" \"yyyy"},
        {"B4", "text:Fee 00412"},
        {"C2", -1234.56, "#,##0.00;\"(\"#,##0.00\")\""},
        {"C3", 2648.45, "\"$\"#,##0.00"},
        {"C4", -12.0, "0.00;0.00\"-\""},
        {"D2", -0.062, "0.0\" \"%"},
        {"D3", 0.037, "\"+\"0.0\" \"%"},
        {"D4", 306 / 1440.0, "hh:mm"},
    };
    // Under --decimal-comma the date is still a value, while both amounts written with a point
    // stay text. Under --as-text, even the date and the time are text.
    const struct {
        const char* what;
        QStringList options;
        std::vector<Cell> cells;
    } cases[] = {
        {"as the locale reads them", {}, asValues},
        // The column's 13/02/2024 proves day-first.
        {"month-first, the column proving day-first",
         {QStringLiteral("--date-order"), QStringLiteral("mdy")},
         asValues},
        {"decimal comma: the amounts written with a point stay text",
         {QStringLiteral("--decimal-comma")},
         {{"A2", 45325.0, "dd\"/\"mm\"/\"yyyy"}, {"C2", "text:(1,234.56)"}, {"D2", "text:-6.2 %"}}},
        {"as text",
         {QStringLiteral("--as-text")},
         {{"A2", "text:03/02/2024"}, {"C2", "text:(1,234.56)"}, {"D4", "text:05:06"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result =
            run(c.options + QStringList{QStringLiteral("--split"), QStringLiteral("chars=;"),
                                        QStringLiteral("-q"), QStringLiteral("-o"),
                                        QStringLiteral("out.xlsx"), QStringLiteral("statement.pdf")});
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        const QMap<QString, SavedCell> saved = savedCells(path(QStringLiteral("out.xlsx")));
        for (const Cell& cell : c.cells) {
            SCOPED_TRACE(cell.address);
            const SavedCell got = saved.value(QLatin1String(cell.address));
            // A number is compared within 1e-9 and a text exactly; the format is checked in both
            // cases.
            if (const auto* number = std::get_if<double>(&cell.value))
                EXPECT_NEAR(got.value.toDouble(), *number, 1e-9) << got.value.toStdString();
            else
                EXPECT_EQ(got.value, QString::fromUtf8(std::get<const char*>(cell.value)));
            EXPECT_EQ(got.format, QString::fromUtf8(cell.format));
        }
    }
    // In the .csv the cells keep their printed text, and the cells that hold a comma are quoted.
    const Result csv =
        run({QStringLiteral("--split"), QStringLiteral("chars=;"), QStringLiteral("-q"), QStringLiteral("-o"),
             QStringLiteral("out.csv"), QStringLiteral("statement.pdf")});
    ASSERT_EQ(csv.status, 0) << csv.errors.toStdString();
    EXPECT_TRUE(
        readBytes(path(QStringLiteral("out.csv")))
            .contains("03/02/2024,Rent,\"(1,234.56)\",-6.2 %\r\n13/02/2024,Salary,\"$2,648.45\",+3.7 %"));
}

TEST_F(BatchTest, PagesTakesOnlyTheChosenPages) {
    makePagedPdf(path(QStringLiteral("a.pdf")),
                 {{QStringLiteral("cover page")}, {QStringLiteral("table of sums")}});
    // "last" picks the second of the two pages.
    const Result result = run({QStringLiteral("--pages"), QStringLiteral("last"), QStringLiteral("-q"),
                               QStringLiteral("-o"), QStringLiteral("out.csv"), QStringLiteral("a.pdf")});
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    EXPECT_TRUE(readBytes(path(QStringLiteral("out.csv"))).startsWith("table of sums\r\n"));
    EXPECT_FALSE(readBytes(path(QStringLiteral("out.csv"))).contains("cover"));
}

// The list's files come after the command line's, in the list's order, from
// a file or standard input, by lines or NUL-separated; a missing list stops
// the run before anything is written.
TEST_F(BatchTest, FilesFromAListInItsOrder) {
    pdf(QStringLiteral("given.pdf"), {QStringLiteral("given first")});
    pdf(QStringLiteral("a b.pdf"), {QStringLiteral("a spaced name")});
    pdf(QStringLiteral("z.pdf"), {QStringLiteral("the last file")});
    // The list names z.pdf before "a b.pdf", with an empty line between them that names nothing;
    // the space inside a name is kept.
    writeBytes(path(QStringLiteral("list.txt")), "z.pdf\n\na b.pdf\n");
    const Rows listed = {{QStringLiteral("given first")},
                         {QStringLiteral("the last file")},
                         {QStringLiteral("a spaced name")}};
    // The cases are: the list from a file after a given name; the same list on standard input
    // without a final line end; NUL-separated names with --null; and a list that does not exist.
    // The NUL input is built with its length, 5 + 1 + 7 + 1 = 14 bytes, because a plain literal
    // would end at its first NUL.
    const struct {
        QStringList arguments;
        QByteArray input;
        int status;
        Rows rows;
    } cases[] = {
        {{QStringLiteral("--files-from"), QStringLiteral("list.txt"), QStringLiteral("given.pdf")},
         {},
         0,
         listed},
        {{QStringLiteral("--files-from"), QStringLiteral("-"), QStringLiteral("given.pdf")},
         "z.pdf\na b.pdf",
         0,
         listed},
        {{QStringLiteral("--files-from=-"), QStringLiteral("--null")},
         QByteArray("z.pdf\0a b.pdf\0", 14),
         0,
         {{QStringLiteral("the last file")}, {QStringLiteral("a spaced name")}}},
        {{QStringLiteral("--files-from"), QStringLiteral("missing.txt")}, {}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Removed before each case, so the missing list's check cannot see an earlier case's
        // output.
        QFile::remove(path(QStringLiteral("out.xlsx")));
        const Result result = run(
            QStringList{QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("out.xlsx")} + c.arguments,
            {}, c.input);
        EXPECT_EQ(result.status, c.status) << result.errors.toStdString();
        // A list that cannot be read stops the run with status 2 before anything is written.
        if (c.status == 2) {
            EXPECT_TRUE(result.errors.startsWith(
                QStringLiteral("tabulark-batch: cannot read the file list missing.txt")))
                << result.errors.toStdString();
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xlsx"))));
            continue;
        }
        Rows rows = sheetRows(path(QStringLiteral("out.xlsx")), 1);
        rows.removeAll(QStringList()); // the converter's page ends
        EXPECT_EQ(rows, c.rows);
    }
}

// A name that does not exist, given or listed, is told among the files not
// read, as it was given, and the run goes on with the rest in their order.
TEST_F(BatchTest, NameThatDoesNotExistIsToldAndTheRestImported) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("from a")});
    pdf(QStringLiteral("b.pdf"), {QStringLiteral("from b")});
    // The list uses CR LF line ends and names the missing file first.
    writeBytes(path(QStringLiteral("list.txt")), "gone.pdf\r\nb.pdf\r\n");
    const QString told = QStringLiteral("The following files could not be read:\ngone.pdf") +
                         import::kNoSuchFileReason + QStringLiteral("\n");
    // The missing name sits between two files, comes from a list, leads a sheet-per-file run, or
    // is all there is. In the sheet-per-file case the first sheet holds b.pdf's text, since
    // gone.pdf gives no sheet.
    const struct {
        QStringList arguments;
        Rows rows; // of the first sheet
        QString errors;
    } cases[] = {
        {{QStringLiteral("a.pdf"), QStringLiteral("gone.pdf"), QStringLiteral("b.pdf")},
         {{QStringLiteral("from a")}, {QStringLiteral("from b")}},
         told},
        {{QStringLiteral("a.pdf"), QStringLiteral("--files-from"), QStringLiteral("list.txt")},
         {{QStringLiteral("from a")}, {QStringLiteral("from b")}},
         told},
        {{QStringLiteral("--sheet-per-file"), QStringLiteral("gone.pdf"), QStringLiteral("b.pdf")},
         {{QStringLiteral("from b")}},
         told},
        {{QStringLiteral("gone.pdf"), QStringLiteral("gone folder")},
         {},
         QStringLiteral("The following files could not be read:\ngone.pdf") + import::kNoSuchFileReason +
             QStringLiteral("\ngone folder") + import::kNoSuchFileReason +
             QStringLiteral("\ntabulark-batch: no file could be imported; out.xlsx was not written.\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QFile::remove(path(QStringLiteral("out.xlsx")));
        const Result result =
            run(QStringList{QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("out.xlsx")} +
                c.arguments);
        // Every case leaves some name unread, so every status is 1.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, c.errors);
        // The cases without rows are those where nothing was imported, and there the output must
        // not exist.
        if (c.rows.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xlsx"))));
            continue;
        }
        Rows rows = sheetRows(path(QStringLiteral("out.xlsx")), 1);
        rows.removeAll(QStringList()); // the converter's page ends
        EXPECT_EQ(rows, c.rows);
    }
}

// Every sheet of a workbook file, by name, with its typed cells.
std::vector<std::pair<QString, Rows>> typedSheets(const QString& file) {
    // Sheet i of the names is read from the worksheet part numbered i + 1.
    std::vector<std::pair<QString, Rows>> sheets;
    const QStringList names = sheetNames(file);
    for (int i = 0; i < names.size(); ++i)
        sheets.emplace_back(names[i], sheetRows(file, i + 1, true));
    return sheets;
}

// The one-sheet batch writes its rows while files still convert, reading each
// converter output (text or word boxes) straight into cells; written after the last conversion
// through the staging file instead, the same inputs give the same sheets and
// continuation sheets, the same cells of the same types, the same report and
// the same exit status. Low limits bring continuation sheets and the cases
// the rows written early cannot serve (those are saved the usual way).
TEST_F(BatchTest, WritingWhileConvertingGivesWhatTheStagingFileGives) {
    const QString priced = path(QStringLiteral("priced.pdf"));
    // priced.pdf has two pages with several number styles, including a twenty-digit number.
    // longer.pdf has twelve lines, leading.pdf's lines start with x, and the scan, the locked file
    // and the non-PDF cannot be read.
    makePagedPdf(priced, {{QStringLiteral("Item  Price  Qty"), QStringLiteral("lamp 12.50 3"),
                           QStringLiteral("chair 1,200 4% x;y")},
                          {QStringLiteral("total \u00B8 1e5 -7"), QStringLiteral("12345678901234567890")}});
    QStringList longLines;
    for (int i = 1; i <= 12; ++i)
        longLines << QStringLiteral("row %1 of a long file,%2").arg(i).arg(i * 1.5);
    const QString longer = pdf(QStringLiteral("longer.pdf"), longLines);
    const QString leading =
        pdf(QStringLiteral("leading.pdf"), {QStringLiteral("x1 y"), QStringLiteral("xab")});
    const QString scan = makeImagePdf(path(QStringLiteral("scan.pdf")));
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    const QString broken = path(QStringLiteral("broken.pdf"));
    writeBytes(broken, "Meeting notes, not a PDF at all.\n");
    const QStringList all = {priced, scan, longer, locked, broken};
    const QString table = path(QStringLiteral("table.pdf"));
    makeLaidOutPdf(table, {{QStringLiteral("Date         Description            Amount"),
                            QStringLiteral("2024-03-01   Opening balance     12,400.00"),
                            QStringLiteral("2024-03-04   Lamp oil, 20 litres    -98.50")}});

    // low allows five rows a sheet, so longer.pdf's twelve lines need continuation sheets. narrow
    // also allows only three columns and twelve characters a cell. The space split of "row 1 of a
    // long file,1.5" into six cells, and the twenty-digit number, exceed those limits.
    spreadsheet::XlsxLimits low;
    low.rows = 5;
    spreadsheet::XlsxLimits narrow = low;
    narrow.columns = 3;
    narrow.cellCharacters = 12;
    const struct {
        const char* what;
        QStringList options;
        QStringList files;
        spreadsheet::XlsxLimits limits;
        // The output is out.xlsx unless a case names a .csv.
        QString output = QStringLiteral("out.xlsx");
    } cases[] = {
        {"split at spaces, continuation sheets", {QStringLiteral("--split=space")}, all, low},
        {"whole lines with source columns", {QStringLiteral("--source-columns")}, all, low},
        {"commas, a sheet per file",
         {QStringLiteral("--split=comma"), QStringLiteral("--sheet-per-file")},
         all,
         low},
        {"characters, with source columns, usual limits",
         {QStringLiteral("--split=chars=;"), QStringLiteral("--source-columns")},
         all,
         {}},
        {"column A empty on every row", {QStringLiteral("--split=chars=x")}, {leading}, low},
        {"columns and cells beyond the limits", {QStringLiteral("--split=space")}, all, narrow},
        {"to .csv", {QStringLiteral("--split=comma")}, all, low, QStringLiteral("out.csv")},
        {"nothing readable", {QStringLiteral("--split=space")}, {scan, locked}, low},
        {"the last page, with source columns",
         {QStringLiteral("--pages=last"), QStringLiteral("--source-columns"),
          QStringLiteral("--split=space")},
         all,
         low},
        {"laid out, with source columns",
         {QStringLiteral("--split=layout"), QStringLiteral("--source-columns")},
         QStringList{table} + all,
         low},
        {"laid out, to .csv",
         {QStringLiteral("--split=layout")},
         {table, priced},
         {},
         QStringLiteral("out.csv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = path(c.output);
        struct Way {
            int status;
            QByteArray report;
            QByteArray file;
            std::vector<std::pair<QString, Rows>> sheets;
        } ways[2];
        // ways[0] writes while converting and ways[1] only after the last conversion; both use the
        // case's limits.
        for (const bool whileConverting : {true, false}) {
            // Removed so that an earlier run's file cannot be read as this run's file.
            QFile::remove(output);
            QBuffer standardOutput, errors;
            standardOutput.open(QIODevice::WriteOnly);
            errors.open(QIODevice::WriteOnly);
            // Terminal takes the buffers in place of the program's standard output and standard
            // error.
            Terminal terminal{standardOutput, errors};
            Way& way = ways[whileConverting ? 0 : 1];
            way.status = runBatch(QStringList{QStringLiteral("-q"), QStringLiteral("-o"), output} +
                                      c.options + c.files,
                                  QFileInfo(QStringLiteral(TABULARK_BATCH_PROGRAM)).absolutePath(), terminal,
                                  WritingPlan{whileConverting, c.limits});
            way.report = errors.data();
            // A .csv is compared byte for byte, and an .xlsx by its sheets' names and typed cells.
            // With no output file, the sheet list stays empty on both sides.
            if (c.output.endsWith(QLatin1String(".csv")))
                way.file = readBytes(output);
            else if (QFile::exists(output))
                way.sheets = typedSheets(output);
        }
        EXPECT_EQ(ways[0].status, ways[1].status);
        EXPECT_EQ(ways[0].report, ways[1].report);
        EXPECT_EQ(ways[0].file, ways[1].file);
        EXPECT_EQ(ways[0].sheets, ways[1].sheets);
        // Quiet, a run that reads everything says nothing; what it says ends its line.
        EXPECT_TRUE(ways[0].report.isEmpty() || ways[0].report.endsWith("\n"))
            << ways[0].report.toStdString();
    }
}

TEST_F(BatchTest, LayoutSplitWritesTheTableCells) {
    makeLaidOutPdf(path(QStringLiteral("statement.pdf")),
                   {{QStringLiteral("Date         Description            Amount"),
                     QStringLiteral("2024-03-01   Opening balance     12,400.00"),
                     QStringLiteral("2024-03-04   Lamp oil, 20 litres    -98.50"),
                     QStringLiteral("2024-03-09   Order 007                 45%")}});
    // Apart from the dates, the amounts are numbers, 45% reads as 0.45, and "Order 007" stays text
    // despite its digits.
    const Rows typed = {
        {QStringLiteral("Date:s"), QStringLiteral("Description:s"), QStringLiteral("Amount:s")},
        // Dates are day serials.
        {QStringLiteral("45352:n"), QStringLiteral("Opening balance:s"), QStringLiteral("12400:n")},
        {QStringLiteral("45355:n"), QStringLiteral("Lamp oil, 20 litres:s"), QStringLiteral("-98.5:n")},
        {QStringLiteral("45360:n"), QStringLiteral("Order 007:s"), QStringLiteral("0.45:n")},
    };
    // The first sheet must be the same whether it is written as one sheet or as a sheet per file.
    for (const bool sheetPerFile : {false, true}) {
        SCOPED_TRACE(sheetPerFile ? "sheet per file" : "one sheet");
        QStringList arguments = {QStringLiteral("-q"),       QStringLiteral("--split"),
                                 QStringLiteral("layout"),   QStringLiteral("-o"),
                                 QStringLiteral("out.xlsx"), QStringLiteral("statement.pdf")};
        if (sheetPerFile)
            arguments << QStringLiteral("--sheet-per-file");
        const Result result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        EXPECT_EQ(sheetRows(path(QStringLiteral("out.xlsx")), 1, true), typed);
    }
}

// A price list over two pages, each with its running head and page number:
// left out on request, and with only tables, the table alone goes on from
// one page to the next. A letter's head and foot go from its text too.
TEST_F(BatchTest, PageFurnitureAndAllButTablesAreLeftOutOnRequest) {
    // Both pages start with the same head and end with "Page n of 2", and blank lines separate the
    // parts.
    makeLaidOutPdf(
        path(QStringLiteral("prices.pdf")),
        {{QStringLiteral("Lantern Co. price list"), QString(), QStringLiteral("Our prices for the spring."),
          QString(), QStringLiteral("Code   Item      Price"), QStringLiteral("A-1    Lamp      12.00"),
          QStringLiteral("A-2    Wick       3.20"), QString(), QStringLiteral("Page 1 of 2")},
         {QStringLiteral("Lantern Co. price list"), QString(), QStringLiteral("A-3    Hook       2.10"),
          QString(), QStringLiteral("Prices include tax."), QString(), QStringLiteral("Page 2 of 2")}});
    // With --no-page-furniture alone, the prose lines stay, each padded with two empty cells to
    // the table's three columns. With --tables-only as well, only the table's rows stay, and page
    // 2's A-3 follows A-2.
    const struct {
        QStringList options;
        QByteArray csv;
    } cases[] = {
        {{QStringLiteral("--no-page-furniture"), QStringLiteral("--split"), QStringLiteral("layout")},
         "Our prices for the spring.,,\r\nCode,Item,Price\r\nA-1,Lamp,12.00\r\nA-2,Wick,3.20\r\n"
         "A-3,Hook,2.10\r\nPrices include tax.,,\r\n"},
        {{QStringLiteral("--no-page-furniture"), QStringLiteral("--tables-only"), QStringLiteral("--split"),
          QStringLiteral("layout")},
         "Code,Item,Price\r\nA-1,Lamp,12.00\r\nA-2,Wick,3.20\r\nA-3,Hook,2.10\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const Result result =
            run(c.options + QStringList{QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("out.csv"),
                                        QStringLiteral("prices.pdf")});
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        EXPECT_EQ(readBytes(path(QStringLiteral("out.csv"))), c.csv);
    }
    // Both pages of the letter repeat the same head, and each ends with its own page number.
    makePagedPdf(path(QStringLiteral("letter.pdf")),
                 {{QStringLiteral("Lantern Co. - letter of 3 May"), QStringLiteral("Dear customer"),
                   QStringLiteral("- 1 -")},
                  {QStringLiteral("Lantern Co. - letter of 3 May"), QStringLiteral("Yours truly"),
                   QStringLiteral("- 2 -")}});
    const Result letter =
        run({QStringLiteral("-q"), QStringLiteral("--no-page-furniture"), QStringLiteral("-o"),
             QStringLiteral("out.csv"), QStringLiteral("letter.pdf")});
    ASSERT_EQ(letter.status, 0) << letter.errors.toStdString();
    // With the default split, only the two body lines are left.
    EXPECT_EQ(readBytes(path(QStringLiteral("out.csv"))), QByteArray("Dear customer\r\nYours truly\r\n"));
    // Only tables asks for the layout split.
    const Result plain = run({QStringLiteral("--tables-only"), QStringLiteral("-o"),
                              QStringLiteral("out.csv"), QStringLiteral("prices.pdf")});
    EXPECT_EQ(plain.status, 2);
    EXPECT_TRUE(plain.errors.contains(QStringLiteral("--tables-only needs --split layout")));
}

// A heading printed over two columns each: merged over them in the saved
// workbook, on one sheet (written while converting) and on a sheet per file.
TEST_F(BatchTest, HeadingsOverSeveralColumnsAreMergedCells) {
    // Q1 2024 and Q2 2024 each stand over a Units and a Sales column.
    makeLaidOutPdf(path(QStringLiteral("quarters.pdf")),
                   {{QStringLiteral("              Q1 2024         Q2 2024"),
                     QStringLiteral("Item       Units   Sales   Units   Sales"),
                     QStringLiteral("Lamp          12  120.00      14  140.00"),
                     QStringLiteral("Wick           5    3.20       7    4.48")}});
    for (const bool sheetPerFile : {false, true}) {
        SCOPED_TRACE(sheetPerFile ? "sheet per file" : "one sheet");
        QStringList arguments = {QStringLiteral("-q"),       QStringLiteral("--split"),
                                 QStringLiteral("layout"),   QStringLiteral("-o"),
                                 QStringLiteral("out.xlsx"), QStringLiteral("quarters.pdf")};
        if (sheetPerFile)
            arguments << QStringLiteral("--sheet-per-file");
        const Result result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.errors.toStdString();
        // There are exactly two merges, covering B–C and then D–E of row 1.
        EXPECT_TRUE(unzipped(path(QStringLiteral("out.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml"))
                        .contains(QStringLiteral("<mergeCells count=\"2\"><mergeCell ref=\"B1:C1\"/>"
                                                 "<mergeCell ref=\"D1:E1\"/></mergeCells>")));
    }
    // The .csv has the heading in the first column it stands over.
    ASSERT_EQ(run({QStringLiteral("-q"), QStringLiteral("--split"), QStringLiteral("layout"),
                   QStringLiteral("-o"), QStringLiteral("out.csv"), QStringLiteral("quarters.pdf")})
                  .status,
              0);
    // Each heading sits in the first column of its pair, followed by an empty cell.
    EXPECT_TRUE(readBytes(path(QStringLiteral("out.csv"))).startsWith(",Q1 2024,,Q2 2024,\r\n"));
}

TEST_F(BatchTest, OcrReadsTheScannedPageOnlyWhenAskedTo) {
    makeMixedPdf(path(QStringLiteral("scan.pdf")), {ScannedPage{{QStringLiteral("INVOICE 4711")}}});
    const QStringList arguments = {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("out.csv"),
                                   QStringLiteral("scan.pdf")};
    // Without --ocr the scanned page cannot be read, which gives status 1 and a report that says
    // so.
    Result result = run(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("text unreadable."))) << result.errors.toStdString();

    // With --ocr, the recognized line is the whole file.
    result = run(QStringList{QStringLiteral("--ocr")} + arguments);
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    EXPECT_EQ(readBytes(path(QStringLiteral("out.csv"))), QByteArray("INVOICE 4711\r\n"));
}

TEST_F(BatchTest, OcrGivesTheLayoutSplitTheScannedColumns) {
    makeMixedPdf(path(QStringLiteral("scan.pdf")), {ScannedPage{{QStringLiteral("Goods            Price"),
                                                                 QStringLiteral("Brass lantern    38.00")}}});
    // With OCR, the layout split turns each of the two scanned lines into two cells.
    const Result result = run({QStringLiteral("-q"), QStringLiteral("--split"), QStringLiteral("layout"),
                               QStringLiteral("--ocr"), QStringLiteral("-o"), QStringLiteral("out.csv"),
                               QStringLiteral("scan.pdf")});
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    EXPECT_EQ(readBytes(path(QStringLiteral("out.csv"))),
              QByteArray("Goods,Price\r\nBrass lantern,38.00\r\n"));
}

// Candidates from a file, one a line, tried on the files that need a password
// and never asked for; a file none of them opens is reported. The converter
// workers take them over their pipes; no password reaches standard error,
// even with the converter log on.
TEST_F(BatchTest, PasswordFileOpensWhatItCanAndNeverAsks) {
    // open.pdf needs no password; a1, b1 and c1 each have their own.
    const QString open = pdf(QStringLiteral("open.pdf"), {QStringLiteral("open text")});
    const QString a1 = pdf(QStringLiteral("a1.pdf"), {QStringLiteral("under A")});
    encryptPdf(a1, QStringLiteral("pass-A"), QStringLiteral("owner-A"));
    const QString b1 = pdf(QStringLiteral("b1.pdf"), {QStringLiteral("under B")});
    encryptPdf(b1, QStringLiteral("pass-B"), QStringLiteral("owner-B"));
    const QString c1 = pdf(QStringLiteral("c1.pdf"), {QStringLiteral("under C")});
    encryptPdf(c1, QStringLiteral("pass-C"), QStringLiteral("owner-C"));
    // Any line end; an empty line is no candidate.
    writeBytes(path(QStringLiteral("passwords")), "pass-B\r\n\npass-A\n");

    // env turns on the converter's debug log for this run only, so standard error carries the
    // workers' log lines, and these must still hold no password.
    const Result result = run(
        {QStringLiteral("--password-file"), QStringLiteral("passwords"), QStringLiteral("-o"),
         QStringLiteral("out.xlsx"), open, a1, b1, c1},
        {QStringLiteral("env"), QStringLiteral("QT_LOGGING_RULES=tabulark.extract.converter.debug=true")});

    // c1's password is not among the candidates, so c1 is reported as protected and the status is
    // 1.
    EXPECT_EQ(result.status, 1) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.endsWith(QStringLiteral("Done.\nThe following files could not be read:\n") +
                                       path(QStringLiteral("c1")) + import::kProtectedReason +
                                       QStringLiteral("\n")))
        << result.errors.toStdString();
    // Only the first cell of each non-empty row is kept. They come in the order the files were
    // given, although the password file lists pass-B before pass-A.
    QStringList firstCells;
    for (const QStringList& row : sheetRows(path(QStringLiteral("out.xlsx")), 1))
        if (!row.isEmpty())
            firstCells << row.front();
    EXPECT_EQ(firstCells, (QStringList{QStringLiteral("open text"), QStringLiteral("under A"),
                                       QStringLiteral("under B")}));
    EXPECT_TRUE(result.errors.contains(QStringLiteral("a1.pdf\" (by a converter worker) -> exit status 0")))
        << "the converter log is on";
    // Neither any candidate nor the text of a password prompt may reach standard error.
    EXPECT_FALSE(result.errors.contains(QStringLiteral("pass-")));
    EXPECT_FALSE(result.errors.contains(QStringLiteral("Input Password")));

    // A password file that cannot be opened stops the run with status 2 before any output is
    // written.
    const Result missing = run({QStringLiteral("--password-file"), QStringLiteral("no such file"),
                                QStringLiteral("-o"), QStringLiteral("out2.xlsx"), open});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.errors.startsWith(QStringLiteral("tabulark-batch: Cannot open \"no such file\"")))
        << missing.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out2.xlsx"))));
}

// While protected files convert, no process shows a password in its command
// line or environment: the converter and qpdf are stand-ins that look through
// every process's /proc/PID/cmdline and /proc/PID/environ, then run the real
// program. The same look finds the password where a process does show it.
TEST_F(BatchTest, NoProcessShowsThePasswordWhileProtectedFilesConvert) {
    // qpdf must be installed for this test.
    const QString realDecrypter = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    ASSERT_FALSE(realDecrypter.isEmpty());
    // The process id makes both passwords belong to this run alone, so a match can only come from
    // it.
    const QString password = QStringLiteral("tk-%1-lantern").arg(QCoreApplication::applicationPid());
    const QString other = QStringLiteral("tk-%1-harbour").arg(QCoreApplication::applicationPid());
    const QString first = pdf(QStringLiteral("first.pdf"), {QStringLiteral("first text")});
    encryptPdf(first, password, QStringLiteral("owner"));
    const QString second = pdf(QStringLiteral("second.pdf"), {QStringLiteral("second text")});
    encryptPdf(second, other, QStringLiteral("owner"));
    // The passwords file offers the other password first; the needles file lists both passwords
    // for grep.
    writeBytes(path(QStringLiteral("passwords")),
               (other + QLatin1Char('\n') + password + QLatin1Char('\n')).toUtf8());
    writeBytes(path(QStringLiteral("needles")),
               (password + QLatin1Char('\n') + other + QLatin1Char('\n')).toUtf8());

    const QByteArray record = path(QStringLiteral("record")).toUtf8();
    // One grep reads them all: the needles come from a file, never from its own command line.
    const QString look = makeScript(
        path(QStringLiteral("look")),
        "echo \"$1 looked\" >> '" + record +
            "'\n"
            "grep -laF -f '" +
            path(QStringLiteral("needles")).toUtf8() +
            "' /proc/[0-9]*/cmdline /proc/[0-9]*/environ 2>/dev/null | sed \"s|^|$1 found |\" >> '" + record +
            "'\n");
    QDir(m_folder.path()).mkdir(QStringLiteral("bin"));
    // For pdftotext and qpdf, bin/<name> runs look first and then execs the real program with the
    // same arguments.
    for (const auto& [name, real] : {std::pair{QStringLiteral("pdftotext"), realConverter()},
                                     std::pair{QStringLiteral("qpdf"), realDecrypter}})
        makeScript(path(QStringLiteral("bin/") + name),
                   "'" + look.toUtf8() + "' " + name.toUtf8() + "\nexec '" + real.toUtf8() + "' \"$@\"\n");

    // bin comes first in PATH, so the program runs those scripts instead of the installed
    // programs.
    const Result result = run({QStringLiteral("--password-file"), QStringLiteral("passwords"),
                               QStringLiteral("-o"), QStringLiteral("out.csv"), first, second},
                              {QStringLiteral("env"), QStringLiteral("PATH=") + path(QStringLiteral("bin")) +
                                                          QLatin1Char(':') + qEnvironmentVariable("PATH")});
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    const QByteArray text = readBytes(path(QStringLiteral("out.csv")));
    EXPECT_TRUE(text.startsWith("first text\r\n") && text.contains("second text\r\n")) << text.data();
    const QByteArray looked = readBytes(path(QStringLiteral("record")));
    // No " found " line means no look saw either password; the "looked" lines show that both
    // scripts ran.
    EXPECT_FALSE(looked.contains(" found ")) << looked.data();
    EXPECT_TRUE(looked.contains("pdftotext looked") && looked.contains("qpdf looked")) << looked.data();

    // This checks the look itself. Run with one password as an argument and the other in its
    // environment, it must find both in its own process.
    QProcess showing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SHOWN"), other);
    showing.setProcessEnvironment(environment);
    showing.start(look, {QStringLiteral("showing"), password});
    ASSERT_TRUE(showing.waitForStarted(30000));
    // The process id is read while the process runs, because processId() returns 0 once it is no
    // longer running.
    const QByteArray process = "showing found /proc/" + QByteArray::number(showing.processId());
    ASSERT_TRUE(showing.waitForFinished(30000));
    const QByteArray shown = readBytes(path(QStringLiteral("record")));
    EXPECT_TRUE(shown.contains(QByteArray(process + "/cmdline")) &&
                shown.contains(QByteArray(process + "/environ")))
        << shown.data();
}

// A usage error is told in one line, followed by where the usage is.
TEST_F(BatchTest, UsageErrorsGiveStatusTwoAndOneLine) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    // Each case makes exactly one usage error.
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{QStringLiteral("--frobnicate"), QStringLiteral("-o"), QStringLiteral("out.xlsx"),
          QStringLiteral("a.pdf")},
         QStringLiteral("Unknown option 'frobnicate'")},
        {{QStringLiteral("a.pdf")}, QStringLiteral("no output file given")},
        {{QStringLiteral("-o"), QStringLiteral("out.xlsx")}, QStringLiteral("no PDF files or folders given")},
        {{QStringLiteral("-o"), QStringLiteral("out.ods"), QStringLiteral("a.pdf")},
         QStringLiteral("the output file must end in .xlsx or .csv")},
        {{QStringLiteral("--sheet-per-file"), QStringLiteral("-o"), QStringLiteral("out.csv"),
          QStringLiteral("a.pdf")},
         QStringLiteral("a .csv file holds one sheet")},
        {{QStringLiteral("--split"), QStringLiteral("semicolon"), QStringLiteral("-o"),
          QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")},
         QStringLiteral("unknown split mode \"semicolon\"")},
        {{QStringLiteral("--pages"), QStringLiteral("1,,2"), QStringLiteral("-o"), QStringLiteral("out.xlsx"),
          QStringLiteral("a.pdf")},
         QStringLiteral("--pages: there is no page between two commas (\",,\").")},
        {{QStringLiteral("--csv-bom"), QStringLiteral("-o"), QStringLiteral("out.xlsx"),
          QStringLiteral("a.pdf")},
         QStringLiteral("--csv-bom needs a .csv output file")},
        {{QStringLiteral("--ocr-lang"), QStringLiteral("eng+xx-missing"), QStringLiteral("-o"),
          QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")},
         QStringLiteral("OCR language not installed: xx-missing (installed: ")},
        {{QStringLiteral("--null"), QStringLiteral("-o"), QStringLiteral("out.xlsx"),
          QStringLiteral("a.pdf")},
         QStringLiteral("--null needs --files-from LIST")},
        {{QStringLiteral("--date-order"), QStringLiteral("dym"), QStringLiteral("-o"),
          QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")},
         QStringLiteral("--date-order needs dmy, mdy or ymd: dym")},
        {{QStringLiteral("--decimal-comma"), QStringLiteral("--decimal-point"), QStringLiteral("-o"),
          QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")},
         QStringLiteral("--decimal-comma and --decimal-point exclude each other")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Result result = run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.errors.startsWith(QStringLiteral("tabulark-batch: ") + c.says))
            << result.errors.toStdString();
        // There must be exactly two non-empty lines: the message and the hint about --help.
        const QStringList lines = result.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << result.errors.toStdString();
        EXPECT_EQ(lines.back(), QStringLiteral("Try 'tabulark-batch --help'."));
    }
    // No case may have written out.xlsx.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xlsx"))));
}

TEST_F(BatchTest, UnwritableOutputGivesStatusTwoAndLeavesTheOldFile) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    // locked is left readable and enterable only, so nothing in it can be written or replaced.
    QDir().mkdir(path(QStringLiteral("locked")));
    const QString old = path(QStringLiteral("locked/out.xlsx"));
    writeBytes(old, "yesterday's workbook");
    QFile::setPermissions(path(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Permissions do not hold back the superuser: run as nobody then.
    QStringList wrapper;
    // Under the superuser, the test folder is opened to others so that the unprivileged user can
    // still reach a.pdf.
    if (::geteuid() == 0) {
        QFile::setPermissions(m_folder.path(),
                              QFile::permissions(m_folder.path()) | QFile::ReadOther | QFile::ExeOther);
        wrapper = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                              QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    }
    // This path lies inside a folder that does not exist.
    const QString missing = path(QStringLiteral("no such folder/out.xlsx"));
    for (const QString& output : {old, missing}) {
        SCOPED_TRACE(output.toStdString());
        const Result result = run({QStringLiteral("-o"), output, path(QStringLiteral("a.pdf"))}, wrapper);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.errors.startsWith(QStringLiteral("tabulark-batch: cannot write ") + output))
            << result.errors.toStdString();
    }
    // The old file keeps its contents, and no file appears at the missing path.
    EXPECT_EQ(readBytes(old), "yesterday's workbook");
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(BatchTest, InterruptionEndsTheConverterAndWritesNothing) {
    pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    // A converter that tells it has started and then never ends by itself.
    QDir().mkdir(path(QStringLiteral("bin")));
    const QString started = path(QStringLiteral("started"));
    // The script makes the started file and then replaces itself with sleep, so the converter
    // never ends on its own.
    makeScript(path(QStringLiteral("bin/pdftotext")),
               "touch '" + QFile::encodeName(started) + "'\nexec sleep 600\n");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path(QStringLiteral("bin")) + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    // TEMP points at the test folder, so the run's work folder can be looked for there afterwards.
    environment.insert(QStringLiteral("TEMP"), m_folder.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_folder.path());
    process.start(QStringLiteral(TABULARK_BATCH_PROGRAM),
                  {QStringLiteral("-o"), QStringLiteral("out.xlsx"), QStringLiteral("a.pdf")});
    ASSERT_TRUE(process.waitForStarted());
    const QDeadlineTimer giveUp(60000);
    // Polls every 20 ms, for at most 60 s, until the script has started or the program has ended.
    while (!QFile::exists(started) && process.state() == QProcess::Running && !giveUp.hasExpired())
        process.waitForFinished(20);
    ASSERT_TRUE(QFile::exists(started)) << process.readAllStandardError().toStdString();
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));

    // The interrupted run exits with status 2, reports exactly one line and leaves no output file.
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
              QStringLiteral("tabulark-batch: interrupted; out.xlsx was not written.\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xlsx"))));
    // The run's work folder, with the converter copy, is gone from TEMP.
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("batch-*")}, QDir::Dirs).isEmpty());
}

} // namespace
} // namespace tabulark::batch
