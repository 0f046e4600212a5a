#include "windowfixture.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace tabulark::testing {
namespace {

enum class Action { MoveUp, MoveDown, Delete, ShiftDelete, CtrlAltDelete, OtherKey, DoubleClick, Clear };

class FileListOperations : public WindowTest {
protected:
    void fill(const QStringList& rows, std::optional<int> current) {
        for (const QString& row : rows)
            window.fileList().appendRow(row);
        list()->clearSelection();
        if (current)
            list()->setCurrentItem(list()->topLevelItem(*current - 1));
        // Focus elsewhere, so that giving it to the list shows.
        control("Text1")->setFocus();
    }
    QTreeWidget* list() { return control<QTreeWidget>("ListView1"); }
    QStringList rows() {
        QStringList texts;
        for (int row = 1; row <= window.fileList().rowCount(); ++row)
            texts << window.fileList().rowText(row);
        return texts;
    }
    void press(int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(list(), &event);
    }
    void perform(Action action) {
        switch (action) {
        case Action::MoveUp:
            return control<QAbstractButton>("PushButton3")->click();
        case Action::MoveDown:
            return control<QAbstractButton>("PushButton5")->click();
        case Action::Delete:
            return press(Qt::Key_Delete, Qt::NoModifier);
        case Action::ShiftDelete:
            return press(Qt::Key_Delete, Qt::ShiftModifier);
        case Action::CtrlAltDelete:
            return press(Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier);
        case Action::OtherKey:
            return press(Qt::Key_Backspace, Qt::NoModifier);
        case Action::DoubleClick: {
            QWidget* viewport = list()->viewport();
            const QPoint below(5, viewport->height() - 5); // not on a row: the position does not matter
            QMouseEvent event(QEvent::MouseButtonDblClick, below, viewport->mapToGlobal(below),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
            return;
        }
        case Action::Clear:
            return control<QAbstractButton>("PushButton7")->click();
        }
    }
};

struct ListCase {
    const char* name;
    QStringList before;
    std::optional<int> current;
    Action action;
    QStringList after;
    std::optional<int> currentAfter;
    bool listGetsFocus;
};

TEST_F(FileListOperations, EditingTheCurrentRow) {
    const QStringList abcd = {"A", "B", "C", "D"};
    const QStringList abc = {"A", "B", "C"};
    // clang-format off
    const ListCase cases[] = {
        {"up from row 3",            abcd, 3, Action::MoveUp,   {"A", "C", "B", "D"}, 2, true},
        {"down from row 2",          abcd, 2, Action::MoveDown, {"A", "C", "B", "D"}, 3, true},
        {"down onto the last row",   abc,  2, Action::MoveDown, {"A", "C", "B"},      3, true},
        {"up from the first row",    abc,  1, Action::MoveUp,   abc,                  1, true},
        {"down from the last row",   abc,  3, Action::MoveDown, abc,                  3, true},
        {"up in a one-row list",     {"A"}, 1, Action::MoveUp,   {"A"},               1, true},
        {"down in a one-row list",   {"A"}, 1, Action::MoveDown, {"A"},               1, true},
        {"up with no current row",   abc,  std::nullopt, Action::MoveUp,   abc, std::nullopt, false},
        {"down with no current row", abc,  std::nullopt, Action::MoveDown, abc, std::nullopt, false},
        {"Delete",                   abc,  2, Action::Delete,        {"A", "C"}, std::nullopt, false},
        {"Shift+Delete",             abc,  2, Action::ShiftDelete,   {"A", "C"}, std::nullopt, false},
        {"Ctrl+Alt+Delete",          abc,  2, Action::CtrlAltDelete, {"A", "C"}, std::nullopt, false},
        {"another key",              abc,  2, Action::OtherKey,      abc,        2,            false},
        {"double-click off the rows", abc, 3, Action::DoubleClick,   {"A", "B"}, std::nullopt, false},
        {"Delete with no current row", abc, std::nullopt, Action::Delete, abc,   std::nullopt, false},
        {"one of two equal rows",    {"A", "B", "A"}, 3, Action::Delete, {"A", "B"}, std::nullopt, false},
        {"Clear List",               abc,  2, Action::Clear,         {},         std::nullopt, false},
    };
    // clang-format on
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        list()->clear();
        fill(c.before, c.current);
        perform(c.action);
        EXPECT_EQ(rows(), c.after);
        if (c.currentAfter) {
            EXPECT_EQ(window.fileList().currentRow(), c.currentAfter);
        }
        EXPECT_EQ(window.focusWidget() == list(), c.listGetsFocus);
    }
}

TEST_F(FileListOperations, EmptyListChangesNothingAndShowsNothing) {
    for (Action action :
         {Action::MoveUp, Action::MoveDown, Action::Delete, Action::DoubleClick, Action::Clear}) {
        fill({}, std::nullopt);
        perform(action);
        EXPECT_EQ(window.fileList().rowCount(), 0);
        EXPECT_NE(window.focusWidget(), list());
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(FileListOperations, BusyWindowRefusesEditsButTakesNewRows) {
    fill({"A", "B", "C"}, 2);
    window.enterBusy();
    for (Action action :
         {Action::MoveUp, Action::MoveDown, Action::Delete, Action::DoubleClick, Action::Clear})
        perform(action);
    EXPECT_EQ(rows(), (QStringList{"A", "B", "C"}));
    window.fileList().appendRow(QStringLiteral("A"));
    EXPECT_EQ(rows(), (QStringList{"A", "B", "C", "A"}));
    window.leaveBusy();

    perform(Action::Delete);
    EXPECT_EQ(rows(), (QStringList{"A", "C", "A"}));
}

TEST_F(FileListOperations, ClickAnywhereOnTheListIsOffered) {
    int clicks = 0;
    QObject::connect(&window, &shell::MainWindow::fileListClicked, [&] { ++clicks; });
    fill({"A"}, std::nullopt);
    QWidget* viewport = list()->viewport();
    const QPoint below(5, viewport->height() - 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, below, viewport->mapToGlobal(below), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    EXPECT_EQ(clicks, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(list(), &down);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace tabulark::testing
