// Scanned pages read by OCR in the import run, on the real converter and engine.
#include "importrunfixture.h"

#include "ocr/scannedpages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

// Three lines printed on a scanned page and expected back from the OCR, one per row.
const QStringList kInvoice{QStringLiteral("INVOICE 4711"), QStringLiteral("Storm lantern 24.50"),
                           QStringLiteral("Total due 62.50")};

class OcrRunTest : public ImportRunTest {
protected:
    void SetUp() override {
        ImportRunTest::SetUp();
        // OCR is on for every test here; tests that need it off clear it themselves.
        m_options.ocrChecked = true;
    }
    // Runs the list, answering the closing message; the last run's workbook goes first.
    void runToDone(const QStringList& files) {
        // Quitting first keeps activeRows from reading the previous run's workbook; the queued Ok
        // answers the closing report.
        quitAllInstances();
        m_prompts.answer(platform::Answer::Ok);
        run(files);
    }
    // Each page is either text lines, for a page with real text, or a ScannedPage, for an image
    // page.
    QString scan(const QString& name, const QList<std::variant<QStringList, ScannedPage>>& pages) {
        return makeMixedPdf(path(name), pages);
    }
    // The sheet's rows as lines, empty rows left out.
    static QStringList sheetLines() {
        // Cells are joined with '|', so {"mixed.pdf", "1", "Alpha one"} becomes "mixed.pdf|1|Alpha
        // one". Since rowsOf trims trailing empties, an empty line with source columns on reads
        // "mixed.pdf|1".
        QStringList lines;
        for (const QStringList& row : activeRows())
            if (!row.isEmpty())
                lines << row.join(QLatin1Char('|'));
        return lines;
    }
};

TEST_F(OcrRunTest, ScannedPageGivesItsWordsOnlyWithTheOptionOn) {
    const QString file = scan(QStringLiteral("invoice.pdf"), {ScannedPage{kInvoice}});
    runToDone({file});
    // With OCR on, the page is read in full and no text file is left beside the PDF.
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(sheetLines(), kInvoice);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("invoice.txt"))));

    // Without OCR the same image page yields no text, so the file is reported unreadable; back()
    // takes this run's report.
    m_options.ocrChecked = false;
    runToDone({file});
    EXPECT_EQ(m_prompts.messages().back(),
              QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                  path(QStringLiteral("invoice")) + kUnreadableReason);
}

// The scanned sample that comes with the program is a scan as users have
// them, askew and speckled: unreadable without the option, its words read with it.
TEST_F(OcrRunTest, SampleScanIsReadWithTheOption) {
    const QString sample = path(QStringLiteral("Scanned page.pdf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TABULARK_SAMPLES_DIR "/Scanned page.pdf"), sample));
    runToDone({sample});
    const QStringList lines = sheetLines();
    // Lines are checked by containment, so the sample's OCR output only has to include these four
    // rows.
    for (const char* expected : {"Quillmoor Lantern Works", "L-100 Storm lantern 2 24.50",
                                 "H-020 Wall hook 4 2.10", "Received in good order."})
        EXPECT_TRUE(lines.contains(QLatin1String(expected))) << lines.join(QLatin1Char('\n')).toStdString();

    m_options.ocrChecked = false;
    runToDone({sample});
    EXPECT_EQ(m_prompts.messages().back(),
              QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                  path(QStringLiteral("Scanned page")) + kUnreadableReason);
}

TEST_F(OcrRunTest, MixedFileKeepsItsTextPagesAndPageOrder) {
    // Source columns put the file name and page number before each line's cells.
    m_options.sourceColumnsChecked = true;
    runToDone({scan(QStringLiteral("mixed.pdf"),
                    {QStringList{QStringLiteral("Alpha one"), QStringLiteral("(x) 1.5")},
                     ScannedPage{{QStringLiteral("Brass lantern 38.00")}},
                     QStringList{QStringLiteral("Gamma three")}})});
    // The converter's own empty lines stay, each with its page.
    EXPECT_EQ(sheetLines(),
              (QStringList{QStringLiteral("mixed.pdf|1|Alpha one"), QStringLiteral("mixed.pdf|1|(x) 1.5"),
                           QStringLiteral("mixed.pdf|1"), QStringLiteral("mixed.pdf|2|Brass lantern 38.00"),
                           QStringLiteral("mixed.pdf|3|Gamma three"), QStringLiteral("mixed.pdf|3"),
                           QStringLiteral("mixed.pdf|3")}));
}

// The engine's words keep their places on the upright page, so the layout
// split finds the scanned table's columns; the text pages keep the converter's
// words, and a page range numbers every row with its page in the PDF.
TEST_F(OcrRunTest, ScannedTableKeepsItsColumnsInTheLayoutSplit) {
    m_options.format = FakeOptions::Format::LaidOut;
    m_options.sourceColumnsChecked = true;
    // Pages 2-4 leave out the first page, and the page column still reads 2, 3 and 4, the pages'
    // numbers in the PDF.
    m_options.pages = QStringLiteral("2-4");
    const QStringList table{QStringLiteral("Code     Goods             Price"),
                            QStringLiteral("007      Storm lantern     24.50"),
                            QStringLiteral("L-120    Brass lantern     1,238.00"),
                            QStringLiteral("W-010                      3.20")};
    const auto row = [](int page, const QStringList& cells) {
        return QStringList{QStringLiteral("table.pdf"), QString::number(page)} + cells;
    };
    // Trailing empty cells are trimmed by rowsOf, but W-010's empty Goods cell stays because its
    // price follows.
    const Rows expected{
        row(2, {QStringLiteral("Lantern shop")}),
        row(3, {QStringLiteral("Code"), QStringLiteral("Goods"), QStringLiteral("Price")}),
        row(3, {QStringLiteral("007"), QStringLiteral("Storm lantern"), QStringLiteral("24.50")}),
        row(3, {QStringLiteral("L-120"), QStringLiteral("Brass lantern"), QStringLiteral("1,238.00")}),
        row(3, {QStringLiteral("W-010"), QString(), QStringLiteral("3.20")}),
        row(4, {QStringLiteral("Prices include tax.")})};
    // Rows 1.8 and 2.7 times the letters' size apart (an office program's table
    // cells are padded so), upright and turned, and boxed as a scanner gives a
    // ruled table (its rules whitened before the engine reads the page).
    for (const auto& [turn, lineSpacing, ruled] :
         {std::tuple{0, 50, false}, {0, 75, false}, {90, 50, false}, {0, 39, true}}) {
        SCOPED_TRACE(QStringLiteral("turned %1, lines %2 apart%3")
                         .arg(turn)
                         .arg(lineSpacing)
                         .arg(ruled ? QStringLiteral(", ruled") : QString())
                         .toStdString());
        // Each pass writes table.pdf again with that turn, spacing and ruling, and runToDone quits
        // the previous pass's workbook.
        runToDone({scan(QStringLiteral("table.pdf"),
                        {QStringList{QStringLiteral("Left out")}, QStringList{QStringLiteral("Lantern shop")},
                         ScannedPage{table, turn, lineSpacing, ruled},
                         QStringList{QStringLiteral("Prices include tax.")}})});
        EXPECT_EQ(activeRows(), expected);
    }
}

// The preview's reading: only the first scanned pages are read, the rest
// keep the converter's text.
TEST_F(OcrRunTest, ReadingLimitedToTheFirstScannedPages) {
    // Calls the reader directly instead of through a run: the real converter first writes
    // three.txt, then ScannedPages reads into that file. The test expects the first two scans'
    // words there and not the third's.
    const QString pdf = scan(QStringLiteral("three.pdf"), {ScannedPage{{QStringLiteral("Alpha lantern")}},
                                                           ScannedPage{{QStringLiteral("Brass lantern")}},
                                                           ScannedPage{{QStringLiteral("Copper lantern")}}});
    const QString text = path(QStringLiteral("three.txt"));
    // Exit code 0 means the converter produced the text file the reader then works on.
    ASSERT_EQ(QProcess::execute(realConverter(), {pdf, text}), 0);
    RecordingBar bar;
    ocr::ScannedPages pages(1, QStringLiteral("eng"));
    pages.read(0, {pdf, {}, text, {}, false, 2}, bar);
    QFile read(text);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray contents = read.readAll();
    EXPECT_TRUE(contents.contains("Alpha lantern")) << contents.toStdString();
    EXPECT_TRUE(contents.contains("Brass lantern")) << contents.toStdString();
    EXPECT_FALSE(contents.contains("Copper")) << contents.toStdString();
}

TEST_F(OcrRunTest, TurnedPagesAreReadUpright) {
    // Each turn gets its own file name, so no pass reuses an earlier PDF.
    for (const int turn : {90, 180, 270}) {
        SCOPED_TRACE(turn);
        runToDone({scan(QStringLiteral("turned%1.pdf").arg(turn), {ScannedPage{kInvoice, turn}})});
        EXPECT_EQ(sheetLines(), kInvoice);
    }
}

TEST_F(OcrRunTest, FileIsNamedOnlyWhenNoPageGaveText) {
    // blank holds only an empty scan; partly has a text page before its empty scan.
    const QString blank = scan(QStringLiteral("blank.pdf"), {ScannedPage{}});
    const QString partly =
        scan(QStringLiteral("partly.pdf"), {QStringList{QStringLiteral("Kept text")}, ScannedPage{}});
    // In both the text and word-box formats only blank is reported, while partly still gives its
    // text page.
    for (const auto format : {FakeOptions::Format::None, FakeOptions::Format::LaidOut}) {
        SCOPED_TRACE(format == FakeOptions::Format::None ? "text" : "word boxes");
        m_options.format = format;
        runToDone({blank, partly});
        EXPECT_EQ(m_prompts.messages().back(),
                  QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                      path(QStringLiteral("blank")) + kUnreadableReason);
        EXPECT_EQ(sheetLines(), QStringList{QStringLiteral("Kept text")});
        // The unreadable file's text, left beside the PDF for the user.
        QFile::remove(path(QStringLiteral("blank.txt")));
    }
}

TEST_F(OcrRunTest, ProtectedScanIsReadWithThePasswordGiven) {
    const QString locked = scan(QStringLiteral("locked.pdf"), {ScannedPage{kInvoice}});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    m_options.passwordChecked = true;
    // The typed password answers the password prompt, and the Ok answers the closing report.
    m_prompts.type(QStringLiteral("pw")).answer(platform::Answer::Ok);
    run({locked});
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(sheetLines(), kInvoice);
}

TEST_F(OcrRunTest, CaptionNamesThePageBeingRead) {
    const QString file =
        scan(QStringLiteral("two.pdf"), {QStringList{QStringLiteral("Text page")}, ScannedPage{kInvoice}});
    runToDone({file});
    // captions records every caption shown during the run. The scan is page 2 of the file's 2
    // pages, and the caption ends with the file's path.
    EXPECT_TRUE(m_bar.captions.contains(QStringLiteral("Reading scanned page 2 of 2: ") + file))
        << m_bar.captions.join(QLatin1Char('\n')).toStdString();
    // Once the run ends, the bar is back to its idle caption.
    EXPECT_EQ(m_bar.caption(), core::kIdleCaption);
}

// Later files' scanned pages are read while earlier ones wait, each put back
// in its own file and page, also when a page range has cut the texts by then.
TEST_F(OcrRunTest, ScansOfLaterFilesReadAheadLandInTheirOwnPlaces) {
    m_options.sourceColumnsChecked = true;
    const QStringList files{
        scan(QStringLiteral("a.pdf"), {QStringList{QStringLiteral("Alpha page")}, ScannedPage{kInvoice}}),
        scan(QStringLiteral("b.pdf"), {ScannedPage{{QStringLiteral("Brass lantern 38.00")}}}),
        scan(QStringLiteral("c.pdf"), {ScannedPage{{QStringLiteral("Copper kettle 12.00")}},
                                       QStringList{QStringLiteral("Delta page")}})};
    // Returns the sheet's lines and the last message for the given number of simultaneous
    // conversions.
    const auto sheetWith = [&](int jobs) {
        m_jobs = jobs;
        runToDone(files);
        return std::pair{sheetLines(), m_prompts.messages().back()};
    };
    const auto oneAtATime = sheetWith(1);
    EXPECT_EQ(
        oneAtATime.first,
        (QStringList{QStringLiteral("a.pdf|1|Alpha page"), QStringLiteral("a.pdf|1"),
                     QStringLiteral("a.pdf|2|INVOICE 4711"), QStringLiteral("a.pdf|2|Storm lantern 24.50"),
                     QStringLiteral("a.pdf|2|Total due 62.50"), QStringLiteral("a.pdf|2"),
                     QStringLiteral("b.pdf|1|Brass lantern 38.00"), QStringLiteral("b.pdf|1"),
                     QStringLiteral("c.pdf|1|Copper kettle 12.00"), QStringLiteral("c.pdf|2|Delta page"),
                     QStringLiteral("c.pdf|2"), QStringLiteral("c.pdf|2")}));
    // Two conversions at once must give exactly the one-at-a-time lines and report.
    EXPECT_EQ(sheetWith(2), oneAtATime);

    // With only page 2 chosen, the one-page b.pdf has nothing left and is reported with its own
    // reason, while a's scan and c's text page keep their page numbers.
    m_options.pages = QStringLiteral("2");
    const auto secondPages = sheetWith(2);
    EXPECT_EQ(secondPages.first, (QStringList{QStringLiteral("a.pdf|2|INVOICE 4711"),
                                              QStringLiteral("a.pdf|2|Storm lantern 24.50"),
                                              QStringLiteral("a.pdf|2|Total due 62.50"),
                                              QStringLiteral("a.pdf|2"), QStringLiteral("c.pdf|2|Delta page"),
                                              QStringLiteral("c.pdf|2"), QStringLiteral("c.pdf|2")}));
    EXPECT_EQ(secondPages.second, QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                                      path(QStringLiteral("b")) + kNoChosenPageReason);
}

TEST_F(OcrRunTest, MissingLanguageIsReportedAndTheFileNamed) {
    m_options.languages = QStringLiteral("xx-missing");
    // An extra Ok is queued on top of runToDone's, since this run shows two messages: one about
    // the language, then the closing report.
    m_prompts.answer(platform::Answer::Ok);
    runToDone({scan(QStringLiteral("invoice.pdf"), {ScannedPage{kInvoice}})});
    ASSERT_EQ(m_prompts.messages().size(), 2);
    EXPECT_TRUE(m_prompts.messages()[0].contains(QStringLiteral("\"xx-missing\" is not installed")))
        << m_prompts.messages()[0].toStdString();
    // The file whose page could not be read is named with the unreadable reason.
    EXPECT_TRUE(m_prompts.messages()[1].endsWith(kUnreadableReason));
}

} // namespace
} // namespace tabulark::import
