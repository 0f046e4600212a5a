#include "spreadsheet/window/workbookwindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// A suite that tests widgets runs inside a widget application, and workbooks
// are shown as the window program shows them; settings go to the test
// location.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tabulark::spreadsheet::WorkbookWindow::registerWithEngine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
