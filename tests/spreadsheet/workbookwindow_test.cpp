#include "spreadsheet/application.h"
#include "spreadsheet/window/workbookwindow.h"
#include "spreadsheet/workbookfile.h"
#include "spreadsheetfixture.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace tabulark::spreadsheet {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing::kMarker;
using testing::ScriptedPrompts;
using testing::unzipped;

class WorkbookWindowTest : public testing::SpreadsheetTest {
protected:
    // A shown workbook of two sheets: "Data" (a text and a number per row)
    // before Sheet1 (one cell).
    // A sheet "Data" with the cells of `dataText` (parted by the marker),
    // in front of "Sheet1", which holds "only".
    WorkbookWindow* showTwoSheets(const QByteArray& dataText = "code" + kMarker + "-1,234.50\r\n007" +
                                                               kMarker + "12%\r\nsay \"hi\", then" + kMarker +
                                                               "x\r\n") {
        const QVariant format6 = QVariant::fromValue<qint16>(6);
        const QString marker = QStringLiteral("\u00B8");
        // The text is read by an instance of its own, as the import does.
        const ApplicationPtr reading = Application::create();
        const auto copyFile = [&](const QString& name, const QByteArray& text) {
            reading->Workbooks().Open(writeFile(name, text), {}, {}, format6, {}, {}, {}, {}, marker);
            reading->ActiveSheet().UsedRange().Copy();
        };
        m_app = Application::create();
        Workbook book = m_app->Workbooks().Add();
        copyFile(QStringLiteral("one.txt"), "only\r\n");
        book.ActiveSheet().Paste();
        copyFile(QStringLiteral("two.txt"), dataText);
        reading->Quit();
        Sheet data = book.Sheets().Add();
        data.name(QStringLiteral("Data"));
        data.Paste();
        data.Range(QStringLiteral("A1")).Select();
        m_book = m_app->workbooks().front();
        m_app->Visible(true);
        for (WorkbookWindow* window : WorkbookWindow::windowsOf(*m_app))
            if (window->workbook() == m_book) {
                window->setPrompts(m_prompts);
                return window;
            }
        return nullptr;
    }

    ApplicationPtr m_app;
    std::shared_ptr<WorkbookData> m_book;
    ScriptedPrompts m_prompts;
};

TEST_F(WorkbookWindowTest, ShowsCaptionTabsAndA1) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Book1"));
    ASSERT_EQ(window->tabs()->count(), 2);
    EXPECT_EQ(window->tabs()->tabText(0), QStringLiteral("Data"));
    EXPECT_EQ(window->tabs()->tabText(1), QStringLiteral("Sheet1"));
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    const QModelIndex current = window->grid()->currentIndex();
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), 0);
    EXPECT_TRUE(window->grid()->selectionModel()->isSelected(current));
    const QAbstractItemModel* model = window->grid()->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("-1,234.50"));

    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(window->grid()->model()->index(0, 0).data().toString(), QStringLiteral("only"));
}

// A heading printed over two columns shows merged over them, on its own
// sheet only.
TEST_F(WorkbookWindowTest, MergedCellsShowAsOne) {
    WorkbookWindow* window = showTwoSheets(kMarker + "Q1 2024" + kMarker + "\x1D\r\nItem" + kMarker +
                                           "Units" + kMarker + "Sales\r\n");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->grid()->columnSpan(0, 1), 2);
    EXPECT_EQ(window->grid()->columnSpan(1, 1), 1);
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(window->grid()->columnSpan(0, 1), 1);
}

TEST_F(WorkbookWindowTest, SavedXlsxHoldsEverySheetWithNumbersAsNumbers) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    const QString file = path(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(window->saveAs(file));
    EXPECT_TRUE(m_book->saved);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("out.xlsx"));

    const QString workbook = unzipped(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_LT(workbook.indexOf(QStringLiteral("name=\"Data\"")),
              workbook.indexOf(QStringLiteral("name=\"Sheet1\"")));
    const QString data = unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(data.contains(QStringLiteral("<c r=\"A1\" t=\"inlineStr\"><is><t>code</t></is></c>")))
        << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("<v>-1234.5</v></c>"))); // formats: numberlook_test
    EXPECT_TRUE(data.contains(QStringLiteral("<c r=\"A2\" t=\"inlineStr\"><is><t>007</t></is></c>")));
    EXPECT_TRUE(data.contains(QStringLiteral("<v>0.12</v></c>")));
    EXPECT_TRUE(
        unzipped(file, QStringLiteral("xl/worksheets/sheet2.xml")).contains(QStringLiteral("<t>only</t>")));
}

TEST_F(WorkbookWindowTest, CsvHoldsTheActiveSheet) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    const QString file = path(QStringLiteral("out.csv"));
    m_prompts.answer(Answer::Ok);
    ASSERT_TRUE(window->saveAs(file));
    EXPECT_EQ(testing::readBytes(file),
              QByteArray("code,\"-1,234.50\"\r\n007,12%\r\n\"say \"\"hi\"\", then\",x\r\n"));
    // Sheet1 is not in the file: the user is told, and closing still offers to save.
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("Only the sheet \"Data\"")));
    EXPECT_FALSE(m_book->saved);
}

// Receives what the window hands to the desktop instead of the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Triggers "Open in spreadsheet application" with the desktop answering as
// given; returns what was handed to the desktop to open.
QList<QUrl> openInSpreadsheetApplication(WorkbookWindow& window, const platform::DefaultProgram& answer) {
    QStringList askedFor;
    window.setDefaultProgramLookup([&](const QString& mimeType) {
        askedFor << mimeType;
        return answer;
    });
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text().contains(QStringLiteral("Open in spreadsheet application")))
            action->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(askedFor, QStringList{QStringLiteral(
                            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    return catcher.opened;
}

TEST_F(WorkbookWindowTest, OpensATemporaryXlsxInTheDesktopProgram) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    const QList<QUrl> opened = openInSpreadsheetApplication(*window, {true, QStringLiteral("calc.desktop")});

    ASSERT_EQ(opened.size(), 1);
    const QString copy = opened.front().toLocalFile();
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(
        unzipped(copy, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<t>code</t>")));
    EXPECT_FALSE(m_book->saved);
    EXPECT_TRUE(m_prompts.asked().empty());
    QFile::remove(copy);
}

// Without a program for .xlsx files the desktop's opener would start and do
// nothing; the user is told what to do instead, and no copy is written.
TEST_F(WorkbookWindowTest, MissingSpreadsheetProgramIsToldInsteadOfNothing) {
    const struct {
        const char* name;
        platform::DefaultProgram answer;
        QString told;
    } cases[] = {
        {"none set up",
         {true, QString()},
         QStringLiteral("No program on this desktop is set up to open .xlsx files")},
        {"xdg-mime missing",
         {false, QString()},
         QStringLiteral("the command xdg-mime (package xdg-utils) is missing")},
    };
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    const QString scratch = path(QStringLiteral("scratch"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    window->setScratchFolder(scratch);
    for (const auto& c : cases) {
        m_prompts.clear();
        m_prompts.answer(Answer::Ok);
        EXPECT_TRUE(openInSpreadsheetApplication(*window, c.answer).isEmpty()) << c.name;
        ASSERT_EQ(m_prompts.asked().size(), 1u) << c.name;
        EXPECT_TRUE(m_prompts.asked().front().text.contains(c.told)) << c.name;
        EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("File > Save As"))) << c.name;
        EXPECT_EQ(m_prompts.asked().front().icon, Icon::Warning) << c.name;
        EXPECT_TRUE(QDir(scratch).isEmpty()) << c.name;
    }
}

TEST_F(WorkbookWindowTest, FailedSaveLeavesThePreviousFileIntact) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    const QString file = writeFile(QStringLiteral("keep.xlsx"), "previous contents");
    const QStringList before = QDir(path(QString())).entryList(QDir::Files);
    window->setScratchFolder(path(QStringLiteral("no-such-folder")));
    m_prompts.answer(Answer::Ok);
    EXPECT_FALSE(window->saveAs(file));
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().icon, Icon::Critical);
    EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("keep.xlsx")));
    EXPECT_EQ(testing::readBytes(file), QByteArray("previous contents"));
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), before);
    EXPECT_FALSE(m_book->saved);
}

// A workbook of one sheet with the given number of rows, shown in its window.
class LongWorkbookTest : public WorkbookWindowTest {
protected:
    WorkbookWindow* showRows(int rows) {
        QByteArray text;
        for (int row = 1; row <= rows; ++row)
            text += "row " + QByteArray::number(row) + kMarker + QByteArray::number(row) + "\r\n";
        const ApplicationPtr reading = Application::create();
        reading->Workbooks().Open(writeFile(QStringLiteral("long.txt"), text), {}, {},
                                  QVariant::fromValue<qint16>(6), {}, {}, {}, {}, QStringLiteral("\u00B8"));
        reading->ActiveSheet().UsedRange().Copy();
        reading->Quit();
        m_app = Application::create();
        m_app->Workbooks().Add().ActiveSheet().Paste();
        m_book = m_app->workbooks().front();
        m_app->Visible(true);
        WorkbookWindow* window = WorkbookWindow::windowsOf(*m_app).front();
        window->setPrompts(m_prompts);
        window->setScratchFolder(path(QString()));
        return window;
    }
};

// A save stopped through its progress leaves the previous file byte for byte
// and nothing of its own behind; one let run counts every row.
TEST_F(LongWorkbookTest, StoppedSaveLeavesThePreviousFile) {
    showRows(10000);
    for (const QString& name : {QStringLiteral("keep.xlsx"), QStringLiteral("keep.csv")}) {
        const QString file = writeFile(name, "previous contents");
        const QStringList before = QDir(path(QString())).entryList(QDir::Files);
        qsizetype calls = 0;
        EXPECT_THROW(writeWorkbookFile(*m_book, file, path(QString()),
                                       [&](qsizetype) {
                                           ++calls;
                                           return false;
                                       }),
                     SaveCancelled)
            << name.toStdString();
        EXPECT_EQ(calls, 1) << name.toStdString();
        EXPECT_EQ(testing::readBytes(file), QByteArray("previous contents")) << name.toStdString();
        EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files), before) << name.toStdString();

        qsizetype counted = 0;
        writeWorkbookFile(*m_book, file, path(QString()), [&](qsizetype rows) {
            counted = rows;
            return true;
        });
        EXPECT_EQ(counted, 8192) << name.toStdString(); // told every 4096 rows
        EXPECT_EQ(rowsToWrite(*m_book, file), 10000) << name.toStdString();
        EXPECT_NE(testing::readBytes(file), QByteArray("previous contents")) << name.toStdString();
    }
}

// Cancel in the window's progress dialog: the file stays as it was, the
// workbook stays unsaved, and nothing is reported.
TEST_F(LongWorkbookTest, CancelInTheProgressDialogKeepsThePreviousFile) {
    WorkbookWindow* window = showRows(300000);
    const QString file = writeFile(QStringLiteral("keep.xlsx"), "previous contents");
    QTimer::singleShot(0, window, [window] {
        auto* progress = window->findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    EXPECT_FALSE(window->saveAs(file));
    EXPECT_EQ(testing::readBytes(file), QByteArray("previous contents"));
    EXPECT_FALSE(m_book->saved);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Book1"));
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(WorkbookWindowTest, OversizedSheetContinuesOnFurtherSheets) {
    // Limits of two rows, two columns and four characters stand in for the
    // format's own, so the continuation shows on a small sheet.
    WorkbookData book;
    book.name = QStringLiteral("Book1");
    auto sheet = std::make_shared<SheetData>();
    sheet->name = QStringLiteral("S");
    CellBlockBuilder builder;
    for (const char* row : {"a1 b1 c1", "a2 b2 c2", "a3 b3 toolong"}) {
        for (const QByteArray& text : QByteArray(row).split(' '))
            builder.addCell(text.toStdString(), std::nullopt);
        builder.endRow();
    }
    sheet->block = builder.build();
    sheet->view = CellRect{0, 0, 3, 3};
    book.sheets.push_back(sheet);

    const QString file = path(QStringLiteral("big.xlsx"));
    const QStringList notes = saveXlsx(book, file, path(QString()), XlsxLimits{2, 2, 4});
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().contains(QStringLiteral("\"S (2)\", \"S (3)\", \"S (4)\", \"S (5)\"")))
        << notes.front().toStdString();

    // Blocks: rows 1-2 x columns A-B, rows 1-2 x C, rows 3 x A-B, row 3 x C,
    // then the rest of "toolong" at the same address.
    const QStringList expected = {QStringLiteral("<t>b2</t>"), QStringLiteral("<t>c2</t>"),
                                  QStringLiteral("<t>a3</t>"), QStringLiteral("<t>tool</t>"),
                                  QStringLiteral("<c r=\"A1\" t=\"inlineStr\"><is><t>ong</t>")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(
            unzipped(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)).contains(expected[i]))
            << "sheet" << i + 1;
}

TEST_F(WorkbookWindowTest, ClosingUnsavedAsksToSave) {
    struct Case {
        Answer answer;
        QString chosenPath; // the Save As choice after Yes; empty: cancelled
        bool closes;
    };
    const std::vector<Case> cases = {
        {Answer::Cancel, {}, false},
        {Answer::Yes, {}, false},
        {Answer::Yes, QStringLiteral("closing.xlsx"), true},
        {Answer::No, {}, true},
    };
    for (const Case& c : cases) {
        QPointer<WorkbookWindow> window = showTwoSheets();
        ASSERT_TRUE(window);
        window->setSavePathChooser([&](const QString&) -> WorkbookWindow::SaveChoice {
            return {c.chosenPath.isEmpty() ? QString() : path(c.chosenPath)};
        });
        m_prompts.answer(c.answer);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(m_app->hasQuit(), c.closes); // closing its window ends the instance
        EXPECT_EQ(QFile::exists(path(QStringLiteral("closing.xlsx"))), !c.chosenPath.isEmpty());
        ASSERT_EQ(m_prompts.asked().size(), 1u);
        EXPECT_EQ(m_prompts.asked().front().buttons, Buttons::YesNoCancel);
        EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("Book1")));
        m_prompts.clear();
        quitAllInstances();
        QFile::remove(path(QStringLiteral("closing.xlsx")));
    }
}

} // namespace
} // namespace tabulark::spreadsheet

#include "workbookwindow_test.moc"

namespace tabulark::spreadsheet {
namespace {

QAction* actionFor(QWidget* window, const QKeySequence& keys) {
    for (QAction* action : window->findChildren<QAction*>())
        if (!keys.isEmpty() && action->shortcut() == keys)
            return action;
    ADD_FAILURE() << keys.toString().toStdString();
    return nullptr;
}

TEST_F(WorkbookWindowTest, OpensInFrontWithColumnsFittingTheirText) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isActiveWindow());
    EXPECT_FALSE(window->grid()->wordWrap());
    const int text = window->grid()->fontMetrics().horizontalAdvance(QStringLiteral("say \"hi\", then"));
    EXPECT_GE(window->grid()->columnWidth(0), text);
    EXPECT_EQ(window->grid()->columnWidth(2), window->grid()->horizontalHeader()->defaultSectionSize());
}

TEST_F(WorkbookWindowTest, StandardShortcuts) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    QStringList chosen;
    window->setSavePathChooser([&](const QString& suggested) -> WorkbookWindow::SaveChoice {
        chosen << suggested;
        return {path(QStringLiteral("saved.xlsx"))};
    });
    auto press = [&](const QKeySequence& keys) {
        if (QAction* action = actionFor(window, keys))
            action->trigger();
    };
    auto current = [&] {
        return std::pair(window->grid()->currentIndex().row(), window->grid()->currentIndex().column());
    };

    struct Case {
        QKeySequence keys;
        std::function<void()> before;
        std::pair<int, int> cell; // the current cell after the keys
    };
    const Case moves[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_End), [] {}, {2, 1}},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), [] {}, {0, 0}},
        {QKeySequence(Qt::CTRL | Qt::Key_F), [&] { m_prompts.type(QStringLiteral("THEN")); }, {2, 0}},
        {QKeySequence(Qt::CTRL | Qt::Key_F), [&] { m_prompts.type(QStringLiteral("7")); }, {1, 0}},
        {QKeySequence(Qt::CTRL | Qt::Key_F),
         [&] { m_prompts.type(QStringLiteral("absent")).answer(Answer::Ok); },
         {1, 0}},
    };
    for (const Case& c : moves) {
        c.before();
        press(c.keys);
        EXPECT_EQ(current(), c.cell) << c.keys.toString().toStdString();
    }
    EXPECT_EQ(m_prompts.messages().back(), QStringLiteral("\"absent\" was not found."));

    window->grid()->selectionModel()->select(
        QItemSelection(window->grid()->model()->index(0, 0), window->grid()->model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    press(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("code\t-1,234.50\n007\t12%\n"));

    press(QKeySequence(Qt::CTRL | Qt::Key_S)); // never saved: asks where
    press(QKeySequence(Qt::CTRL | Qt::Key_S)); // then saves to the same file without asking
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Book1")});
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("saved.xlsx"))));
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("saved.xlsx"))));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(chosen.size(), 2);

    press(QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(window->isVisible());
}

// Saved as .csv, a workbook that holds several sheets by now asks before Save
// writes one of them over the file; only Yes replaces it.
TEST_F(WorkbookWindowTest, SaveOfOneSheetOfSeveralToACsvAsksFirst) {
    const QByteArray dataSheet = "code,\"-1,234.50\"\r\n007,12%\r\n\"say \"\"hi\"\", then\",x\r\n";
    const QByteArray earlier = "what the file held before\r\n";
    const struct {
        Answer answer;
        QByteArray csvAfter;
        bool xlsxWritten; // No saves the workbook as .xlsx through Save As
    } cases[] = {
        {Answer::Cancel, earlier, false},
        {Answer::Yes, dataSheet, false},
        {Answer::No, earlier, true},
    };
    const QString csv = path(QStringLiteral("kept.csv"));
    const QString xlsx = path(QStringLiteral("whole.xlsx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        WorkbookWindow* window = showTwoSheets();
        ASSERT_TRUE(window);
        m_prompts.answer(Answer::Ok);
        ASSERT_TRUE(window->saveAs(csv));
        testing::writeBytes(csv, earlier);
        window->setSavePathChooser([&](const QString&) -> WorkbookWindow::SaveChoice { return {xlsx}; });
        m_prompts.clear();
        m_prompts.answer(c.answer);
        if (QAction* save = actionFor(window, QKeySequence(Qt::CTRL | Qt::Key_S)))
            save->trigger();
        ASSERT_EQ(m_prompts.asked().size(), 1u); // nothing more is said after Yes
        EXPECT_EQ(m_prompts.asked().front().buttons, Buttons::YesNoCancel);
        EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("\"kept.csv\" is a .csv file")));
        EXPECT_TRUE(m_prompts.asked().front().text.contains(QStringLiteral("only the sheet \"Data\"")));
        EXPECT_EQ(testing::readBytes(csv), c.csvAfter);
        EXPECT_EQ(QFile::exists(xlsx), c.xlsxWritten);
        m_prompts.clear();
        quitAllInstances();
        QFile::remove(xlsx);
    }
}

// The grid is a view: the status line says so, and says it again when the
// user types into a cell, presses F2 or double-clicks one; moving about does not.
TEST_F(WorkbookWindowTest, StatusLineSaysTheViewIsReadOnlyWhenEditingIsTried) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->statusBar()->currentMessage(), WorkbookWindow::readOnlyNote());
    QWidget* grid = window->grid();
    const struct {
        const char* what;
        std::function<void()> act;
        bool told;
    } cases[] = {
        {"a letter", [&] { QTest::keyClick(grid, Qt::Key_A); }, true},
        {"a digit", [&] { QTest::keyClick(grid, Qt::Key_5); }, true},
        {"F2", [&] { QTest::keyClick(grid, Qt::Key_F2); }, true},
        {"a double-click", [&] { QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton); }, true},
        {"an arrow", [&] { QTest::keyClick(grid, Qt::Key_Down); }, false},
        {"Ctrl+C", [&] { QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->statusBar()->clearMessage();
        c.act();
        EXPECT_EQ(window->statusBar()->currentMessage(), c.told ? WorkbookWindow::readOnlyNote() : QString());
    }
}

// Each new workbook window comes up large, with room for many rows and
// columns, and whole on the screen, however many are open, the later ones
// stepped away from the earlier so that none hides another.
TEST_F(WorkbookWindowTest, NewWindowsComeUpLargeAndWholeOnTheScreen) {
    std::vector<QPoint> placed;
    for (int i = 0; i < 12; ++i) {
        WorkbookWindow* window = showTwoSheets();
        ASSERT_TRUE(window);
        const QRect free = window->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window->geometry())) << i;
        EXPECT_GT(window->width(), free.width() / 2) << i;
        EXPECT_GT(window->height(), free.height() / 2) << i;
        placed.push_back(window->pos());
    }
    EXPECT_NE(placed[0], placed[1]);
    EXPECT_NE(placed[1], placed[2]);
}

TEST_F(WorkbookWindowTest, SaveAsOpensInTheFolderLastSavedTo) {
    WorkbookWindow* window = showTwoSheets();
    ASSERT_TRUE(window);
    QDir(path(QString())).mkdir(QStringLiteral("kept"));
    ASSERT_TRUE(window->saveAs(path(QStringLiteral("kept/first.xlsx"))));
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    if (QAction* action = actionFor(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)))
        action->trigger();
    EXPECT_EQ(shownFolder, QDir(path(QStringLiteral("kept"))).absolutePath());
}

// A .csv with the byte-order mark differs from the plain one only in its
// first three bytes; Save writes the type last chosen again.
TEST_F(WorkbookWindowTest, CsvTypesDifferOnlyInTheByteOrderMark) {
    const ApplicationPtr reading = Application::create();
    reading->Workbooks().Open(
        writeFile(QStringLiteral("names.txt"), "M\xC3\xBCller" + kMarker + "\xE2\x82\xAC 5\r\n"), {}, {},
        QVariant::fromValue<qint16>(6), {}, {}, {}, {}, QStringLiteral("\u00B8"));
    m_app = reading;
    m_book = m_app->workbooks().front();
    m_app->Visible(true);
    ASSERT_EQ(WorkbookWindow::windowsOf(*m_app).size(), 1u);
    WorkbookWindow* window = WorkbookWindow::windowsOf(*m_app).front();
    window->setPrompts(m_prompts);
    const QByteArray text = "M\xC3\xBCller,\xE2\x82\xAC 5\r\n";

    struct Case {
        CsvEncoding encoding;
        QByteArray start;
    };
    for (const Case& c :
         {Case{CsvEncoding::Utf8, {}}, Case{CsvEncoding::Utf8WithByteOrderMark, "\xEF\xBB\xBF"}}) {
        const QString file = path(QStringLiteral("names.csv"));
        ASSERT_TRUE(window->saveAs(file, c.encoding));
        EXPECT_EQ(testing::readBytes(file), c.start + text);
        // Save writes the same type again, over a file changed meanwhile.
        testing::writeBytes(file, "changed");
        actionFor(window, QKeySequence(Qt::CTRL | Qt::Key_S))->trigger();
        EXPECT_EQ(testing::readBytes(file), c.start + text);
    }
    EXPECT_TRUE(m_prompts.asked().empty());
}

} // namespace
} // namespace tabulark::spreadsheet
