#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every suite runs inside an application object, so widgets, timers and
// process signals work; settings go to the test location.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
