#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// A suite that paints pictures with text (scanned pages) runs inside a GUI
// application, which fonts need; it has no widgets. Settings go to the test
// location.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
