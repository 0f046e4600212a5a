#pragma once

#include "spreadsheet/application.h"
#include "support/fixtures.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::testing {

// Each test starts and ends with no running spreadsheet instance, so that
// attaching never finds one a previous test left, and files go to a fresh
// folder.
class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override { quitAllInstances(); }
    void TearDown() override { quitAllInstances(); }

    static void quitAllInstances() {
        for (;;) {
            try {
                spreadsheet::Application::attach()->Quit();
            } catch (...) {
                return;
            }
        }
    }

    // Writes the bytes to a file of the folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = m_folder.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

// The column marker as the staging file holds it.
inline const QByteArray kMarker = QByteArrayLiteral("\xC2\xB8");

} // namespace tabulark::testing
