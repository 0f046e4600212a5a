#include "platform/failure.h"
#include "spreadsheet/application.h"
#include "spreadsheetfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tabulark::spreadsheet {
namespace {

using platform::Failure;

class EngineTest : public testing::SpreadsheetTest {};

TEST_F(EngineTest, AttachFindsTheNewestLivingInstanceOnly) {
    EXPECT_THROW(Application::attach(), Failure);

    ApplicationPtr first = Application::create();
    ApplicationPtr second = Application::create();
    EXPECT_EQ(Application::attach(), second);

    second->Quit();
    EXPECT_EQ(Application::attach(), first);

    // A hidden instance ends with its last reference.
    first.reset();
    EXPECT_THROW(Application::attach(), Failure);

    // A shown one lives on in its window.
    ApplicationPtr shown = Application::create();
    shown->Workbooks().Add();
    shown->Visible(true);
    const Application* raw = shown.get();
    shown.reset();
    EXPECT_EQ(Application::attach().get(), raw);
}

TEST_F(EngineTest, QuitInstanceFailsEverythingButDisplayAlerts) {
    ApplicationPtr app = Application::create();
    Sheet sheet = app->Workbooks().Add().ActiveSheet();
    app->Quit();
    EXPECT_NO_THROW(app->DisplayAlerts(true));
    const std::vector<std::function<void()>> operations = {
        [&] { app->Workbooks(); },
        [&] { app->ActiveWorkbook(); },
        [&] { app->Visible(true); },
        [&] { app->Quit(); },
        [&] { sheet.name(QStringLiteral("x")); },
        [&] { sheet.Paste(); },
        [&] { sheet.UsedRange().Copy(); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        try {
            operations[i]();
            ADD_FAILURE() << "operation " << i << " succeeded";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.description().contains(QStringLiteral("has quit"))) << i;
        }
    }
}

TEST_F(EngineTest, FailuresSayWhatWentWrong) {
    ApplicationPtr app = Application::create();
    const QVariant format6 = QVariant::fromValue<qint16>(6);
    const QString marker = QStringLiteral("\u00B8");
    const QString staging = writeFile(QStringLiteral("1.txt"), "a\r\n");
    struct Case {
        const char* what;
        std::function<void()> operation;
        QString phrase;
    };
    const std::vector<Case> cases = {
        {"no workbook", [&] { app->ActiveSheet(); }, QStringLiteral("no workbook")},
        {"missing file",
         [&] {
             app->Workbooks().Open(path(QStringLiteral("gone.txt")), {}, {}, format6, {}, {}, {}, {}, marker);
         },
         QStringLiteral("gone.txt")},
        {"format not 6",
         [&] {
             app->Workbooks().Open(staging, {}, {}, QVariant::fromValue<qint16>(1), {}, {}, {}, {}, marker);
         },
         QStringLiteral("format 6")},
        {"bad address", [&] { app->Workbooks().Add().ActiveSheet().Range(QStringLiteral("1A")); },
         QStringLiteral("\"1A\" is not a cell address")},
        {"paste over cells",
         [&] {
             app->Workbooks().Open(staging, {}, {}, format6, {}, {}, {}, {}, marker);
             app->ActiveSheet().UsedRange().Copy();
             app->ActiveSheet().Paste();
         },
         QStringLiteral("already holds cells")},
    };
    for (const Case& c : cases) {
        try {
            c.operation();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.description().contains(c.phrase)) << c.what << ": " << failure.what();
        }
    }
}

TEST_F(EngineTest, BooksAndSheetsAreNamedInTurn) {
    ApplicationPtr app = Application::create();
    EXPECT_EQ(app->Workbooks().Add().name(), QStringLiteral("Book1"));
    Workbook book = app->Workbooks().Add();
    EXPECT_EQ(book.name(), QStringLiteral("Book2"));
    EXPECT_EQ(app->ActiveWorkbook().name(), QStringLiteral("Book2"));
    EXPECT_EQ(book.ActiveSheet().name(), QStringLiteral("Sheet1"));

    // A renamed Sheet1 frees its name for the next new sheet.
    book.ActiveSheet().name(QStringLiteral("Data"));
    EXPECT_EQ(book.Sheets().Add().name(), QStringLiteral("Sheet1"));
    EXPECT_EQ(book.Sheets().Add().name(), QStringLiteral("Sheet2"));
    QStringList tabs;
    for (const auto& sheet : app->workbooks().back()->sheets)
        tabs << sheet->name;
    EXPECT_EQ(tabs,
              (QStringList{QStringLiteral("Sheet2"), QStringLiteral("Sheet1"), QStringLiteral("Data")}));
    EXPECT_EQ(book.ActiveSheet().name(), QStringLiteral("Sheet2"));
}

} // namespace
} // namespace tabulark::spreadsheet
