#include "spreadsheet/window/workbookwindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every suite runs inside an application object, so widgets, timers and
// process signals work, and workbooks are shown as the window program shows
// them; settings go to the test location.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tabulark::spreadsheet::WorkbookWindow::registerWithEngine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
