#include "spreadsheet/application.h"
#include "spreadsheet/window/workbookwindow.h"
#include "spreadsheetfixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace tabulark::spreadsheet {
namespace {

QStringList& modelFaults() {
    static QStringList faults;
    return faults;
}

void recordModelFault(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg &&
        QLatin1String(context.category) == QLatin1String("qt.modeltest"))
        modelFaults() << message;
}

// Gathers what QAbstractItemModelTester finds wrong, so each step of a test
// can report its own faults.
class ModelFaults {
public:
    ModelFaults() : m_previous(qInstallMessageHandler(recordModelFault)) {}
    ~ModelFaults() {
        qInstallMessageHandler(m_previous);
        modelFaults().clear();
    }
    QStringList take() { return std::exchange(modelFaults(), {}); }

private:
    QtMessageHandler m_previous;
};

// A grid of text as the staging file holds it: cell "r<row>c<column>", counting from 1.
QByteArray cells(int rows, int columns) {
    QByteArray text;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                text += testing::kMarker;
            text += "r" + QByteArray::number(r) + "c" + QByteArray::number(c);
        }
        text += "\r\n";
    }
    return text;
}

class SheetModelTest : public testing::SpreadsheetTest {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        m_reading = Application::create();
    }
    // Puts a grid of cells on the clipboard, read by an instance of its own as the import does.
    void copyCells(int rows, int columns) {
        const QString file =
            writeFile(QStringLiteral("cells%1x%2.txt").arg(rows).arg(columns), cells(rows, columns));
        m_reading->Workbooks().Open(file, {}, {}, QVariant::fromValue<qint16>(6), {}, {}, {}, {},
                                    QStringLiteral("\u00B8"));
        m_reading->ActiveSheet().UsedRange().Copy();
    }

    ApplicationPtr m_reading;
};

// The grid's model through every change a shown workbook meets: the model
// keeps Qt's rules, and the grid hears of each change (its headers count what
// the model holds).
TEST_F(SheetModelTest, KeepsTheRulesAndTheGridInStepThroughAWorkbooksChanges) {
    const ApplicationPtr app = Application::create();
    Workbook book = app->Workbooks().Add();
    app->Visible(true);
    const std::vector<WorkbookWindow*> windows = WorkbookWindow::windowsOf(*app);
    ASSERT_EQ(windows.size(), 1u);
    WorkbookWindow* window = windows.front();
    QTableView* grid = window->grid();
    QAbstractItemModel* model = grid->model();
    ModelFaults faults;
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);

    const struct {
        const char* name;
        std::function<void()> change;
        int rows, columns; // the grid reaches at least 100 rows and 26 columns
        int probeRow, probeColumn;
        const char* probeText;
    } steps[] = {
        {"a new workbook's empty sheet", [] {}, 100, 26, 0, 0, ""},
        {"cells pasted into the shown sheet, more than the grid's least",
         [&] {
             copyCells(150, 30);
             book.ActiveSheet().Paste();
         },
         150, 30, 149, 29, "r150c30"},
        {"a sheet added, which is shown", [&] { book.Sheets().Add(); }, 100, 26, 0, 0, ""},
        {"the tab of the sheet with cells", [&] { window->tabs()->setCurrentIndex(1); }, 150, 30, 149, 29,
         "r150c30"},
        {"a cell selected", [&] { book.ActiveSheet().Range(QStringLiteral("B3")).Select(); }, 150, 30, 2, 1,
         "r3c2"},
        {"the sheet renamed", [&] { book.ActiveSheet().name(QStringLiteral("Data")); }, 150, 30, 0, 0,
         "r1c1"},
        {"the tab of the empty sheet", [&] { window->tabs()->setCurrentIndex(0); }, 100, 26, 0, 0, ""},
        {"a few cells pasted into the shown sheet, within the grid's least",
         [&] {
             copyCells(3, 2);
             book.ActiveSheet().Paste();
         },
         100, 26, 2, 1, "r3c2"},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(faults.take(), QStringList()) << step.name;
        EXPECT_EQ(model->rowCount(), step.rows) << step.name;
        EXPECT_EQ(model->columnCount(), step.columns) << step.name;
        EXPECT_EQ(grid->verticalHeader()->count(), step.rows) << step.name;
        EXPECT_EQ(grid->horizontalHeader()->count(), step.columns) << step.name;
        EXPECT_EQ(model->index(step.probeRow, step.probeColumn).data().toString(),
                  QString::fromUtf8(step.probeText))
            << step.name;
    }
}

} // namespace
} // namespace tabulark::spreadsheet
