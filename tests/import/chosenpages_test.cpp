/*
 * Runs imports through the ImportRunTest fixture with a page range set. Only the chosen pages
 * reach the workbook, each row carrying the file name and the page's PDF number. One and two jobs
 * must give the same rows. Files with no chosen page, or whose chosen pages are unreadable, are
 * named in the closing message with their own reason. A malformed range is refused with a warning
 * before any work starts.
 */
#include "core/pagerange.h"
#include "importrunfixture.h"

#include <QDir>

namespace tabulark::import {
namespace {

// One page holding a single line of text.
QStringList page(const char* text) {
    return {QString::fromUtf8(text)};
}

// A page range takes only its pages, numbered as in the PDF, whether the file
// converts at its turn or ahead of it.
TEST_F(ImportRunTest, ChosenPagesOfAThreePageFileArriveWithTheirNumbers) {
    const QString source = makePagedPdf(path(QStringLiteral("a.pdf")),
                                        {page("first page"), page("second page"), page("third page")});
    // "2-last" takes pages 2 and 3 of the three.
    m_options.pages = QStringLiteral("2-last");
    m_options.sourceColumnsChecked = true;
    // With two jobs the second copy may convert ahead of its turn; the rows must not change.
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        m_jobs = jobs;
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        // The same file is listed twice, so the expected rows are one pass repeated.
        run({source, source});
        const QString name = QStringLiteral("a.pdf");
        // Rows are compared as produced: each page's text row is followed by rows holding only the
        // name and number, and page 3 gives one more of these than page 2.
        const Rows onePass = {{name, QStringLiteral("2"), QStringLiteral("second page")},
                              {name, QStringLiteral("2")},
                              {name, QStringLiteral("3"), QStringLiteral("third page")},
                              {name, QStringLiteral("3")},
                              {name, QStringLiteral("3")}};
        EXPECT_EQ(activeRows(), onePass + onePass);
        EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
        // Only the PDF is left in the folder; no text file remains.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{name});
        quitAllInstances();
    }
}

// The layout split takes the chosen pages too: the word boxes are cut at
// their page rows, and each row keeps its page's number.
TEST_F(ImportRunTest, LayoutSplitTakesOnlyTheChosenPages) {
    // Each page is a small two-column table under the same header.
    const auto table = [](const char* first, const char* second) {
        return QStringList{QStringLiteral("Item      Price"), QString::fromUtf8(first),
                           QString::fromUtf8(second)};
    };
    const QString source =
        makeLaidOutPdf(path(QStringLiteral("a.pdf")), {table("Lamp      24.50", "Wick       3.20"),
                                                       table("Oil       12.00", "Hook       2.10"),
                                                       table("Pane      40.00", "Tray       5.60")});
    m_options.format = FakeOptions::Format::LaidOut;
    // Page 1 and the last page, 3, skipping 2.
    m_options.pages = QStringLiteral("1, last");
    m_options.sourceColumnsChecked = true;
    m_prompts.answer(platform::Answer::Ok);
    run({source});
    const QString name = QStringLiteral("a.pdf");
    const auto row = [&](const char* page, const char* item, const char* price) {
        return QStringList{name, QString::fromUtf8(page), QString::fromUtf8(item), QString::fromUtf8(price)};
    };
    // The header row is repeated for each chosen page, and every row keeps its page number.
    EXPECT_EQ(activeRows(),
              (Rows{row("1", "Item", "Price"), row("1", "Lamp", "24.50"), row("1", "Wick", "3.20"),
                    row("3", "Item", "Price"), row("3", "Pane", "40.00"), row("3", "Tray", "5.60")}));
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
}

// Files without any chosen page get their own reason, whether the converter
// refuses the first page asked for or the pages are counted from the last;
// readability is judged on the chosen pages only.
TEST_F(ImportRunTest, FilesWithoutTheChosenPagesOrWithUnreadableOnesAreNamed) {
    const QString three = makePagedPdf(path(QStringLiteral("three.pdf")),
                                       {page("page one"), page("page two"), page("page three")});
    // The empty list leaves page two with no text.
    const QString blankSecond =
        makePagedPdf(path(QStringLiteral("blank.pdf")), {page("text on page one"), QStringList()});
    const struct {
        const char* range;
        QString report;
        Rows rows;
    } cases[] = {
        {"5-9",
         QStringLiteral("\r\n") + path(QStringLiteral("three")) + kNoChosenPageReason +
             QStringLiteral("\r\n") + path(QStringLiteral("blank")) + kNoChosenPageReason,
         {}},
        {"last-4",
         QStringLiteral("\r\n") + path(QStringLiteral("three")) + kNoChosenPageReason +
             QStringLiteral("\r\n") + path(QStringLiteral("blank")) + kNoChosenPageReason,
         {}},
        {"3",
         QStringLiteral("\r\n") + path(QStringLiteral("blank")) + kNoChosenPageReason,
         {page("page three")}},
        {"2", QStringLiteral("\r\n") + path(QStringLiteral("blank")) + kUnreadableReason, {page("page two")}},
        {"1", QString(), {page("page one"), {}, {}, page("text on page one")}},
    };
    // "5-9" and "last-4" fall outside both files, so both get kNoChosenPageReason. With "3", only
    // the two-page file lacks the page. With "2", that file's page is empty and is judged
    // unreadable. "1" reads both files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        m_options.pages = QString::fromUtf8(c.range);
        m_prompts.clear();
        m_prompts.answer(platform::Answer::Ok);
        run({three, blankSecond});
        const QString done = QStringLiteral("Done.");
        // The report lines follow the "Done." line, each being "\r\n", the path without its
        // extension, then the reason.
        EXPECT_EQ(m_prompts.messages(),
                  QStringList{c.report.isEmpty()
                                  ? done
                                  : done + QStringLiteral("\r\nThe following files could not be read:") +
                                        c.report});
        // Only the leading rows are compared.
        EXPECT_EQ(activeRows().mid(0, c.rows.size()), c.rows);
        QFile::remove(path(QStringLiteral("blank.txt"))); // the unreadable text stays for the user
        quitAllInstances();
    }
}

// A range that cannot be read is refused before anything is converted.
TEST_F(ImportRunTest, UnreadableRangeIsRefusedAndNothingIsImported) {
    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    // The whole range is refused for its bad part, even though "1" alone would be valid.
    m_options.pages = QStringLiteral("1, 3-1");
    m_prompts.answer(platform::Answer::Ok);
    run({source});
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().icon, platform::Icon::Warning);
    EXPECT_EQ(m_prompts.messages().front(),
              core::refusedPageRange(QStringLiteral("\"3-1\": the range ends before it starts.")));
    // Nothing starts: no busy state, no progress captions, no result and no text file written.
    EXPECT_EQ(m_busy.entered, 0);
    EXPECT_TRUE(m_bar.captions.isEmpty());
    EXPECT_FALSE(result());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("a.pdf")});
}

} // namespace
} // namespace tabulark::import
