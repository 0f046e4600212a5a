/*
 * Checks the laid-out import format, which splits lines into cells by where their words sit on the
 * page. One test imports a two-page price list in both one-sheet and sheet-per-file modes and
 * expects the same cells and no leftover files. The other runs one list of broken and borderline
 * PDFs through the space and laid-out formats and expects identical failure reports.
 */
#include "importrunfixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

// A price list over two pages, a heading above it and a note below; the
// second page leaves the "Note" column empty.
const QList<QStringList> kPriceList = {
    {
        QStringLiteral("Lantern shop price list"),
        QString(),
        QStringLiteral("Code     Item                   Note        Price"),
        QStringLiteral("007      Storm lantern, large   new         24.50"),
        QStringLiteral("L-120    Brass lantern          old      1,238.00"),
    },
    {
        QStringLiteral("W-010    Cotton wick                         3.20"),
        QString(),
        QString(),
        QStringLiteral("Prices include tax."),
    },
};

// Blank lines and the page break leave no rows. The heading and the note each stay a single cell
// once rowsOf trims them, and the Cotton wick row keeps an empty Note cell because Price follows
// it.
const Rows kPriceRows = {
    {QStringLiteral("Lantern shop price list")},
    {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Note"), QStringLiteral("Price")},
    {QStringLiteral("007"), QStringLiteral("Storm lantern, large"), QStringLiteral("new"),
     QStringLiteral("24.50")},
    {QStringLiteral("L-120"), QStringLiteral("Brass lantern"), QStringLiteral("old"),
     QStringLiteral("1,238.00")},
    {QStringLiteral("W-010"), QStringLiteral("Cotton wick"), QString(), QStringLiteral("3.20")},
    {QStringLiteral("Prices include tax.")},
};

TEST_F(ImportRunTest, LayoutSplitGivesTheTableCellsInBothSheetModes) {
    m_options.format = FakeOptions::Format::LaidOut;
    // Both modes share one fixture, so each pass queues its own Ok for the closing message and
    // quits the instances at its end, leaving activeRows to read only that pass's workbook.
    for (const bool oneSheet : {true, false}) {
        SCOPED_TRACE(oneSheet ? "one sheet" : "sheet per file");
        m_options.oneSheetSelected = oneSheet;
        m_prompts.answer(platform::Answer::Ok);
        run({makeLaidOutPdf(path(QStringLiteral("prices.pdf")), kPriceList)});
        EXPECT_EQ(m_prompts.messages().back(), QStringLiteral("Done."));
        EXPECT_EQ(activeRows(), kPriceRows);
        // Neither text nor word boxes stay beside the PDF.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("prices.pdf")});
        quitAllInstances();
    }
}

TEST_F(ImportRunTest, LayoutSplitReportsUnreadableProtectedAndDamagedFilesAsTheTextDoes) {
    const QString scan = makeImagePdf(path(QStringLiteral("scan.pdf")));
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    const QString damaged = path(QStringLiteral("damaged.pdf"));
    writeBytes(damaged, "Meeting notes, not a PDF at all.\n");
    // Five characters and a page break are unreadable; six are not.
    const QString five = pdf(QStringLiteral("five.pdf"), {QStringLiteral("ab cd")});
    const QString six = pdf(QStringLiteral("six.pdf"), {QStringLiteral("ab cde")});
    QStringList reports;
    // Both formats get the same five files. Between passes the text left beside the unreadable
    // scan.pdf and five.pdf is removed, so the second pass meets the folder as the first one did.
    for (const auto format : {FakeOptions::Format::Space, FakeOptions::Format::LaidOut}) {
        m_options.format = format;
        m_prompts.answer(platform::Answer::Ok);
        run({scan, locked, damaged, five, six});
        reports << m_prompts.messages().back();
        for (const char* text : {"scan.txt", "five.txt"})
            QFile::remove(path(QLatin1String(text)));
        quitAllInstances(); // the readable file's workbook
    }
    EXPECT_EQ(reports[1], reports[0]);
    // Failures are listed in input order, with \r\n between entries and none after the last;
    // six.pdf is absent because it was read.
    EXPECT_EQ(reports[0], QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                              path(QStringLiteral("scan")) + kUnreadableReason + QStringLiteral("\r\n") +
                              path(QStringLiteral("locked")) + kProtectedReason + QStringLiteral("\r\n") +
                              path(QStringLiteral("damaged")) + kDamagedReason + QStringLiteral("\r\n") +
                              path(QStringLiteral("five")) + kUnreadableReason);
}

} // namespace
} // namespace tabulark::import
