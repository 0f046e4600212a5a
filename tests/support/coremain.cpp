#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// A suite below the window runs inside a core application, as tabulark-batch
// does, so timers, events and process signals work; settings go to the test
// location.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
