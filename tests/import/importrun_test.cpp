#include "importrunfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tabulark::import {
namespace {

TEST_F(ImportRunTest, ThreeReadableFilesFollowOneAnotherOnOneSheet) {
    m_prompts.answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("first of a"), QStringLiteral("second of a")}),
         pdf(QStringLiteral("b.pdf"), {QStringLiteral("only line of b")}),
         pdf(QStringLiteral("c.pdf"), {QStringLiteral("only line of c")})});

    // The converter ends every page with an empty line and a form feed.
    const QStringList end, page{QStringLiteral("\f")};
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("first of a")},
                                  {QStringLiteral("second of a")},
                                  end,
                                  page,
                                  {QStringLiteral("only line of b")},
                                  end,
                                  page,
                                  {QStringLiteral("only line of c")},
                                  end,
                                  page}));
    const auto app = result();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->Visible());
    EXPECT_EQ(app->workbooks().size(), 1u);

    QStringList processing;
    for (const QString& caption : m_bar.captions)
        if (caption.startsWith(QStringLiteral("Processing: ")) && !processing.contains(caption))
            processing << caption;
    EXPECT_EQ(processing,
              (QStringList{QStringLiteral("Processing: a.pdf"), QStringLiteral("Processing: b.pdf"),
                           QStringLiteral("Processing: c.pdf")}));
    ASSERT_EQ(m_bar.positions.size(), 4u);
    EXPECT_DOUBLE_EQ(m_bar.positions[0], 100.0 / 3);
    EXPECT_DOUBLE_EQ(m_bar.positions[1], 200.0 / 3);
    EXPECT_DOUBLE_EQ(m_bar.positions[2], 100.0);
    EXPECT_EQ(m_bar.positions[3], 0.0);
    EXPECT_EQ(m_bar.captions.back(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(m_busy.entered, 1);
    EXPECT_FALSE(m_busy.isBusy());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_FALSE(QFile::exists(path(QLatin1String(name)))) << name;
}

TEST_F(ImportRunTest, EmptyListOnlySaysSo) {
    m_prompts.answer(platform::Answer::Ok);
    run({});
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("No files added.")});
    EXPECT_EQ(m_busy.entered, 0);
    EXPECT_TRUE(m_bar.captions.isEmpty());
    EXPECT_FALSE(result());
}

TEST_F(ImportRunTest, UnreadableFilesAreListedAndNoSpreadsheetStarts) {
    const QString scan = makeImagePdf(path(QStringLiteral("scan.pdf")));
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    m_prompts.answer(platform::Answer::Ok);
    run({scan, locked});
    EXPECT_FALSE(result());
    EXPECT_EQ(m_prompts.messages(),
              QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                          path(QStringLiteral("scan")) + kUnreadableReason + QStringLiteral("\r\n") +
                          path(QStringLiteral("locked")) + kProtectedReason});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("scan.txt")))); // the unreadable text stays
}

TEST_F(ImportRunTest, SheetPerFileNamesReportLinesAfterTheTextFile) {
    m_options.oneSheetSelected = false;
    m_prompts.answer(platform::Answer::Ok);
    run({makeImagePdf(path(QStringLiteral("scan.pdf")))});
    EXPECT_EQ(m_prompts.messages(),
              QStringList{QStringLiteral("Done.\r\nThe following files could not be read:\r\n") +
                          path(QStringLiteral("scan.txt")) + kUnreadableReason});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("scan.txt"))));
}

TEST_F(ImportRunTest, SheetPerFileShowsTheWorkbookOnlyAfterTheLastFile) {
    m_options.oneSheetSelected = false;
    m_options.passwordChecked = true;
    bool shownBeforeLast = true;
    m_prompts.type(QString())
        .during([&] {
            const auto app = result();
            shownBeforeLast = app && app->Visible();
        })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("from a")}),
         pdf(QStringLiteral("b.pdf"), {QStringLiteral("from b")})});
    EXPECT_FALSE(shownBeforeLast);
    const auto app = result();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->Visible());
    const auto& sheets = app->workbooks().back()->sheets;
    QStringList names;
    for (const auto& sheet : sheets)
        names << sheet->name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("b.txt"), QStringLiteral("a.txt"), QStringLiteral("Sheet1")}));
    EXPECT_EQ(rowsOf(*sheets[1]).front(), QStringList{QStringLiteral("from a")});
}

TEST_F(ImportRunTest, PasswordPromptComesForEveryFileAndOpensProtectedOnes) {
    const QString locked = pdf(QStringLiteral("locked.pdf"), {QStringLiteral("secret text")});
    encryptPdf(locked, QStringLiteral("pw"), QStringLiteral("owner"));
    const QString open = pdf(QStringLiteral("open.pdf"), {QStringLiteral("open text")});
    m_options.passwordChecked = true;
    m_prompts.type(QStringLiteral("pw")).type(QString()).answer(platform::Answer::Ok);
    run({locked, open});
    ASSERT_EQ(m_prompts.asked().size(), 3u);
    EXPECT_TRUE(m_prompts.asked()[0].text.contains(locked));
    EXPECT_TRUE(m_prompts.asked()[1].text.contains(open));
    EXPECT_EQ(m_prompts.messages(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(activeRows().front(), QStringList{QStringLiteral("secret text")});
}

TEST_F(ImportRunTest, BlankPasswordRunsTheLineWithoutPassword) {
    const QString log = path(QStringLiteral("args.log"));
    m_converter.useScript("printf '%s|' \"$@\" >> '" + log.toUtf8() + "'\necho >> '" + log.toUtf8() +
                          "'\nexec '" + realConverter().toUtf8() + "' \"$@\"\n");
    m_options.passwordChecked = true;
    m_prompts.type(QString()).answer(platform::Answer::Ok);
    const QString source = pdf(QStringLiteral("a.pdf"), {QStringLiteral("text")});
    run({source});
    EXPECT_EQ(QString::fromUtf8(readBytes(log)),
              source + QStringLiteral("|\n")); // no "-opw" before the source
}

TEST_F(ImportRunTest, SplitOptions) {
    const struct {
        const char* name;
        FakeOptions::Format format;
        const char* characters;
        QStringList cells;
    } cases[] = {
        {"do not format", FakeOptions::Format::None, "", {QStringLiteral("a b,c\td; e")}},
        {"space",
         FakeOptions::Format::Space,
         "",
         {QStringLiteral("a"), QStringLiteral("b,c\td;"), QStringLiteral("e")}},
        {"comma", FakeOptions::Format::Comma, "", {QStringLiteral("a b"), QStringLiteral("c\td; e")}},
        {"tab", FakeOptions::Format::Tab, "", {QStringLiteral("a b,c"), QStringLiteral("d; e")}},
        {"these characters",
         FakeOptions::Format::Characters,
         "; ",
         {QStringLiteral("a b,c\td"), QStringLiteral("e")}},
        {"these characters, none typed",
         FakeOptions::Format::Characters,
         "",
         {QStringLiteral("a b,c\td; e")}},
    };
    converterWrites("a b,c\td; e\n");
    for (const auto& c : cases) {
        quitAllInstances();
        m_options.format = c.format;
        m_options.characters = QString::fromUtf8(c.characters);
        m_prompts.answer(platform::Answer::Ok);
        run({pdf(QStringLiteral("split.pdf"), {})});
        EXPECT_EQ(activeRows(), Rows{c.cells}) << c.name;
    }
}

TEST_F(ImportRunTest, TextHoldingTheMarkerIsSplitThereWhateverTheOption) {
    converterWrites("left\xC2\xB8right\n");
    m_prompts.answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("m.pdf"), {})});
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("left"), QStringLiteral("right")}}));
}

TEST_F(ImportRunTest, OptionChangedDuringTheRunAppliesToTheFilesNotYetAppended) {
    converterWrites("x,y\n");
    m_options.passwordChecked = true;
    m_prompts.type(QString())
        .during([&] { m_options.format = FakeOptions::Format::Comma; })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("first.pdf"), {}), pdf(QStringLiteral("second.pdf"), {})});
    EXPECT_EQ(activeRows(), (Rows{{QStringLiteral("x,y")}, {QStringLiteral("x"), QStringLiteral("y")}}));
}

TEST_F(ImportRunTest, NoSplitOptionKeepsThePreviousSplitString) {
    converterWrites("x,y\n");
    m_options.format = FakeOptions::Format::Comma;
    m_options.passwordChecked = true;
    m_prompts.type(QString())
        .during([&] { m_options.format = FakeOptions::Format::NoneSelected; })
        .type(QString())
        .answer(platform::Answer::Ok);
    run({pdf(QStringLiteral("first.pdf"), {}), pdf(QStringLiteral("second.pdf"), {})});
    EXPECT_EQ(activeRows(),
              (Rows{{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("x"), QStringLiteral("y")}}));
}

TEST_F(ImportRunTest, SecondStartWhileRunningIsIgnored) {
    const shell::ExclusiveOperation::Claim running(m_exclusive);
    run({pdf(QStringLiteral("a.pdf"), {QStringLiteral("x")})});
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_EQ(m_busy.entered, 0);
}

} // namespace
} // namespace tabulark::import
