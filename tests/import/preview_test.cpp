/*
 * Tests that Preview turns a clicked PDF into rows in a recording pane. Each test sets flags on
 * m_options, and sometimes a converter script or m_scanReader, then calls click(), which lists one
 * file and calls showSelected(). Assertions read m_pane.rows, m_bar's captions, m_busy's counters
 * and m_prompts, and check that the converter's .txt output beside the PDF is gone afterwards.
 * Preview and the test share m_exclusive, so a Claim held by a test keeps Preview from doing
 * anything.
 */
#include "core/pagerange.h"
#include "import/preview.h"
#include "platform/failure.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

using namespace testing;
using extract::Conversion;
using extract::OutputLocation;

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and marks the test skipped, so no test body runs without a
        // ready converter.
        if (!m_converter.ready())
            GTEST_SKIP() << "pdftotext is not installed";
    }
    // Lists the file and clicks it.
    void click(const QString& pdf) {
        m_list.rows = {pdf};
        m_list.current = 1;
        // showSelected works from m_list's rows and current, so both are set before it runs;
        // m_pane.rows is left alone when nothing is listed.
        m_preview.showSelected();
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QStringList numbered(int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        return lines;
    }

    // Its folder() is read through a lambda on each conversion, and SetUp checks ready() before
    // any test runs.
    ConverterInTemp m_converter;
    // Every PDF is written here, so the .txt output the converter makes beside a PDF is looked for
    // in this folder.
    QTemporaryDir m_dir;
    RowsList m_list;
    RecordingPane m_pane;
    RecordingBar m_bar;
    FakeBusy m_busy;
    ScriptedPrompts m_prompts;
    FakeOptions m_options;
    // Held both by Preview and by ClickDuringAnotherOperationIsIgnored, which claims it to block a
    // click.
    core::ExclusiveOperation m_exclusive;
    ScannedPagesReading m_scanReader; // what reading scanned pages does; none: nothing
    // Declared last so every member it refers to is built first; its lambdas capture this, so
    // m_converter.folder() and m_scanReader are looked up at call time and a test may set
    // m_scanReader after construction.
    Preview m_preview{
        {m_list, m_pane, m_bar, m_busy, m_prompts, m_options, [this] { return m_converter.folder(); },
         [this](const Conversion& conversion, const OutputLocation& location, core::ProgressBar& bar) {
             // A test that never sets m_scanReader gets no reading at all, which leaves the OCR
             // output file unwritten.
             if (m_scanReader)
                 m_scanReader(conversion, location, bar);
         }},
        m_exclusive};
};

TEST_F(PreviewTest, ShowsTheFirstHundredLinesAndRemovesTheOutput) {
    click(makeTextPdf(path(QStringLiteral("long.pdf")), numbered(250)));
    EXPECT_EQ(m_pane.rows, numbered(100));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("long.txt"))));
    // The bar's last caption is checked, so the caption shown during the conversion must be put
    // back when it ends.
    EXPECT_EQ(m_bar.captions.back(), QStringLiteral("Progress Bar"));
    EXPECT_GT(m_busy.entered, 0);
    // entered above zero together with isBusy() false shows the busy state was both taken and
    // released.
    EXPECT_FALSE(m_busy.isBusy());
}

TEST_F(PreviewTest, RowsAreTheLinesAsRead) {
    // A converter that writes three lines, one of them empty, beside the PDF.
    m_converter.useScript("for a; do last=\"$a\"; done\nprintf 'one\\n\\nthree\\n' > \"${last%.*}.txt\"\n");
    // The script keeps the last argument in `last` and strips its extension, so for short.pdf it
    // writes short.txt; the PDF only has to exist, so four bytes are enough.
    const QString pdf = path(QStringLiteral("short.pdf"));
    writeBytes(pdf, "%PDF");
    click(pdf);
    // The empty middle line stays an empty row rather than being dropped.
    EXPECT_EQ(m_pane.rows, (QStringList{QStringLiteral("one"), QString(), QStringLiteral("three")}));
}

TEST_F(PreviewTest, SourceColumnsShowTheFileNameAndPageOfEachLine) {
    // With source columns on, each row gets the PDF's file name and the page number of its line
    // before the text.
    m_options.sourceColumnsChecked = true;
    click(makePagedPdf(path(QStringLiteral("2024.pdf")),
                       {{QStringLiteral("first")}, {QStringLiteral("second")}}));
    // The recording pane joins a source row's cells with " | ".
    // The converter ends each page with an empty line and a page break.
    EXPECT_EQ(m_pane.rows,
              (QStringList{QStringLiteral("2024.pdf | 1 | first"), QStringLiteral("2024.pdf | 1 | "),
                           QStringLiteral("2024.pdf | 2 | \fsecond"), QStringLiteral("2024.pdf | 2 | "),
                           QStringLiteral("2024.pdf | 2 | \f")}));
}

// The preview shows the pages the import would take, numbered as in the
// PDF; no chosen page, or a range it cannot read, gives one row saying so.
TEST_F(PreviewTest, PageRangeShowsTheChosenPagesOnly) {
    m_options.sourceColumnsChecked = true;
    const QString pdf =
        makePagedPdf(path(QStringLiteral("r.pdf")),
                     {{QStringLiteral("first")}, {QStringLiteral("second")}, {QStringLiteral("third")}});
    // Each case sets the range text and the rows expected for it.
    const struct {
        const char* range;
        QStringList rows;
    } cases[] = {
        {"last, 1",
         {QStringLiteral("r.pdf | 1 | first"), QStringLiteral("r.pdf | 1 | "),
          QStringLiteral("r.pdf | 3 | \fthird"), QStringLiteral("r.pdf | 3 | "),
          QStringLiteral("r.pdf | 3 | \f")}},
        {"7",
         {QStringLiteral("The file r can not be read by this software - none of the chosen pages exists.")}},
        {"x",
         {core::refusedPageRange(
             QStringLiteral("\"x\" is not a page number, a range such as 2-5, \"last\" or \"last-1\"."))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        m_options.pages = QString::fromUtf8(c.range);
        // The pane is seeded on each pass, so every case shows that its rows replace what was
        // there instead of adding to it.
        m_pane.rows = {QStringLiteral("shown before")};
        click(pdf);
        // "last, 1" gives page 1's rows before page 3's, so rows follow page order, not the order
        // the range names them.
        EXPECT_EQ(m_pane.rows, c.rows);
        // The output is removed on the error rows too.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("r.txt"))));
        EXPECT_FALSE(m_busy.isBusy());
    }
}

TEST_F(PreviewTest, LayoutSplitShowsTheCellsItWillMake) {
    // The laid-out format splits each line at its runs of spaces into cells, which the pane joins
    // with " │ ".
    m_options.format = FakeOptions::Format::LaidOut;
    const QString pdf = makeLaidOutPdf(
        path(QStringLiteral("prices.pdf")),
        {{QStringLiteral("Prices"), QString(), QStringLiteral("Code     Item                  Price"),
          QStringLiteral("L-100    Storm lantern         24.50"),
          QStringLiteral("W-010                           3.20")}});
    click(pdf);
    // The blank second line is not shown, and W-010's missing item keeps an empty cell between its
    // neighbours.
    EXPECT_EQ(m_pane.rows,
              (QStringList{QStringLiteral("Prices"), QStringLiteral("Code \u2502 Item \u2502 Price"),
                           QStringLiteral("L-100 \u2502 Storm lantern \u2502 24.50"),
                           QStringLiteral("W-010 \u2502  \u2502 3.20")}));
    // Only the PDF is left in the folder, so no output file of any name survives the preview.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prices.pdf")});

    m_options.sourceColumnsChecked = true;
    click(pdf);
    // Source columns are put before the split cells as they are before plain lines.
    EXPECT_EQ(m_pane.rows.front(), QStringLiteral("prices.pdf | 1 | Prices"));
}

// The row a file named "scan" gets when its text is unreadable.
const QString kScanUnreadable =
    QStringLiteral("The file scan can not be read by this software - text unreadable. Please view the file "
                   "yourself to see if it is really a scanned image of text and not proper PDF text.");

TEST_F(PreviewTest, ScannedFileGivesTheUnreadableRow) {
    // An image-only PDF gives the single unreadable row and nothing else.
    click(makeImagePdf(path(QStringLiteral("scan.pdf"))));
    EXPECT_EQ(m_pane.rows, QStringList{kScanUnreadable});
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("scan.txt"))));
    EXPECT_EQ(m_bar.captions.back(), QStringLiteral("Progress Bar"));
}

// With the OCR option the preview's text gets its scanned pages read (here by
// a stand-in that writes what a reading gives); without it, or when the
// reading fails, the scan is named as unreadable as before.
TEST_F(PreviewTest, ScannedPagesAreReadOnlyWithTheOcrOption) {
    const QString missingLanguage = QStringLiteral("The OCR language data \"xx\" is not installed.");
    const struct {
        const char* what;
        bool ocr;
        bool fails;
        QStringList rows;
        int readings;
    } cases[] = {
        {"option off", false, false, {kScanUnreadable}, 0},
        {"option on", true, false, {QStringLiteral("Read from the scan")}, 1},
        {"reading fails", true, true, {missingLanguage, kScanUnreadable}, 1},
    };
    const QString pdf = makeImagePdf(path(QStringLiteral("scan.pdf")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_options.ocrChecked = c.ocr;
        int readings = 0;
        // Replaced on each pass; it captures `c` and `readings` by reference, and the fixture's
        // Preview lambda calls it when it is set.
        m_scanReader = [&](const Conversion& conversion, const OutputLocation& location, core::ProgressBar&) {
            ++readings;
            EXPECT_EQ(conversion.sourcePath, pdf);
            if (c.fails)
                throw platform::Failure(missingLanguage);
            // Whatever is written to location.outputFile becomes the preview's text, so one line
            // here gives the single expected row.
            QFile out(location.outputFile);
            // A failing ASSERT returns from this lambda only, so the test goes on to compare the
            // rows.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write("Read from the scan\n");
        };
        click(pdf);
        // When the reading fails, its message comes first, followed by the unreadable row that OCR
        // would otherwise have replaced.
        EXPECT_EQ(m_pane.rows, c.rows);
        EXPECT_EQ(readings, c.readings);
        // The reading's output is removed as the converter's is.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("scan.txt"))));
        EXPECT_FALSE(m_busy.isBusy());
    }
}

TEST_F(PreviewTest, ProtectedFileGivesThePasswordRowAndAskedPasswordOpensIt) {
    const QString pdf = makeTextPdf(path(QStringLiteral("locked.pdf")), numbered(3));
    encryptPdf(pdf, QStringLiteral("pw"), QStringLiteral("owner"));
    click(pdf);
    // Without the password option the file is not opened; only the protected row is shown.
    EXPECT_EQ(m_pane.rows, QStringList{QStringLiteral(
                               "The file locked can not be read by this software - password protected.")});

    m_options.passwordChecked = true;
    // Two answers are queued because, as the next lines check, each of the two clicks asks once.
    m_prompts.type(QStringLiteral("pw")).type(QStringLiteral("pw"));
    click(pdf);
    click(pdf); // every click asks again
    EXPECT_EQ(m_prompts.asked().size(), 2u);
    // Only the first three rows are compared, so rows that follow the text do not matter.
    EXPECT_EQ(m_pane.rows.mid(0, 3), numbered(3));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("locked.txt"))));
}

// Only when needed: a file that opens without a password asks nothing, and
// the answers the preview was given are tried on the next protected file.
TEST_F(PreviewTest, PasswordAskedOnlyWhenNeededAndEarlierAnswersTriedFirst) {
    const QString open = makeTextPdf(path(QStringLiteral("open.pdf")), {QStringLiteral("open text")});
    const QString a1 = makeTextPdf(path(QStringLiteral("a1.pdf")), {QStringLiteral("first under A")});
    encryptPdf(a1, QStringLiteral("pass-A"), QStringLiteral("owner"));
    const QString a2 = makeTextPdf(path(QStringLiteral("a2.pdf")), {QStringLiteral("second under A")});
    encryptPdf(a2, QStringLiteral("pass-A"), QStringLiteral("owner"));
    const QString b1 = makeTextPdf(path(QStringLiteral("b1.pdf")), {QStringLiteral("under B")});
    encryptPdf(b1, QStringLiteral("pass-B"), QStringLiteral("owner"));
    m_options.passwordChecked = true;
    m_options.onlyWhenNeededChecked = true;
    const struct {
        QString file;
        int prompts; // asked for this click
        QString firstRow;
    } clicks[] = {
        {open, 0, QStringLiteral("open text")},
        {a1, 1, QStringLiteral("first under A")},
        {a2, 0, QStringLiteral("second under A")},
        {b1, 1, QStringLiteral("The file b1 can not be read by this software - password protected.")},
    };
    // Only one typed answer and one cancel are queued: a1 takes pass-A, a2 opens with that earlier
    // answer without asking, and b1 gets the cancel and so the protected row.
    m_prompts.type(QStringLiteral("pass-A")).cancel();
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.file.toStdString());
        // asked() grows over the whole test, so each click's prompts are the difference from this
        // count.
        const std::size_t before = m_prompts.asked().size();
        click(c.file);
        EXPECT_EQ(m_prompts.asked().size() - before, std::size_t(c.prompts));
        ASSERT_FALSE(m_pane.rows.isEmpty());
        EXPECT_EQ(m_pane.rows.front(), c.firstRow);
    }
    // exhausted() shows both queued answers were used, no more and no fewer.
    EXPECT_TRUE(m_prompts.exhausted());
}

TEST_F(PreviewTest, DamagedFilesGiveTheirOwnRowAndLockedOnesThePasswordRow) {
    const QString whole = makeTextPdf(path(QStringLiteral("whole.pdf")), numbered(3));
    const QByteArray wholeBytes = readBytes(whole);
    const QString locked = makeTextPdf(path(QStringLiteral("locked.pdf")), numbered(3));
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    // The row is "The file " plus the case's name plus this text, as built in the check below.
    const QString damaged = QStringLiteral(" can not be read by this software - damaged or not a PDF file.");
    const QString protectedRow = QStringLiteral(" can not be read by this software - password protected.");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* password; // nullptr: not asked
        QString row;
    } cases[] = {
        {"empty", "", nullptr, damaged},
        {"not a pdf", "Meeting notes, not a PDF at all.\n", nullptr, damaged},
        {"truncated", wholeBytes.left(wholeBytes.size() / 2), nullptr, damaged},
        {"truncated with a password", wholeBytes.left(wholeBytes.size() / 2), "pw", damaged},
        {"locked", readBytes(locked), nullptr, protectedRow},
        {"locked with a wrong password", readBytes(locked), "wrong", protectedRow},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const QString pdf = path(name + QStringLiteral(".pdf"));
        // Each case writes its own file named after the case, so its name is the one the row
        // carries.
        writeBytes(pdf, c.bytes);
        // The option is on only when the case queues an answer, so a truncated file given a
        // password is still named damaged, not protected.
        m_options.passwordChecked = c.password != nullptr;
        if (c.password)
            m_prompts.type(QString::fromUtf8(c.password));
        click(pdf);
        EXPECT_EQ(m_pane.rows, QStringList{QStringLiteral("The file ") + name + c.row}) << c.name;
    }
}

// A text bomb, one line of a gigabyte (a sparse file that takes no room on
// the disk), is named with the limit it passed instead of being read.
TEST_F(PreviewTest, TextBombGivesTheLimitItPassed) {
    // truncate makes a 1 GiB output beside the PDF with no line break in it.
    m_converter.useScript("for a; do last=\"$a\"; done\ntruncate -s 1G \"${last%.*}.txt\"\n");
    const QString pdf = path(QStringLiteral("bomb.pdf"));
    writeBytes(pdf, "%PDF");
    click(pdf);
    EXPECT_EQ(m_pane.rows,
              QStringList{QStringLiteral("The file bomb can not be read by this software - a line "
                                         "of its text is longer than 16 MB.")});
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bomb.txt"))));
    // No prompt is asked on the way to the limit row.
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(PreviewTest, EmptyListChangesNothing) {
    m_pane.rows = {QStringLiteral("kept")};
    // With no rows listed, showSelected leaves the pane as it was and never enters the busy state.
    m_preview.showSelected();
    EXPECT_EQ(m_pane.rows, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(m_busy.entered, 0);
}

TEST_F(PreviewTest, ClickDuringAnotherOperationIsIgnored) {
    // The claim lasts to the end of the test, so the click comes while another operation holds
    // m_exclusive.
    const core::ExclusiveOperation::Claim running(m_exclusive);
    click(makeTextPdf(path(QStringLiteral("a.pdf")), numbered(2)));
    // The pane stays empty and busy is never entered, so the click did no work at all.
    EXPECT_TRUE(m_pane.rows.isEmpty());
    EXPECT_EQ(m_busy.entered, 0);
}

} // namespace
} // namespace tabulark::import
