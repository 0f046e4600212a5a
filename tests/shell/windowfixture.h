#pragma once

#include "shell/mainwindow.h"
#include "support/memorysettings.h"
#include "support/scriptedprompts.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace tabulark::testing {

// A main window on scripted prompts and a settings store in memory.
class WindowTest : public ::testing::Test {
protected:
    template <typename T = QWidget> T* control(const char* name) {
        auto* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A mouse movement with no button held, at a point of the widget.
    static void moveOver(QWidget* widget, QPoint at = QPoint(2, 2)) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    ScriptedPrompts prompts;
    MemorySettings settings;
    shell::MainWindow window{prompts, settings};
};

} // namespace tabulark::testing
