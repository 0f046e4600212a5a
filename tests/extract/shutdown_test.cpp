#include "extract/runandwait.h"
#include "platform/shutdown.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>
#include <signal.h>

namespace tabulark::extract {
namespace {

// Closing marks the whole program as closing for good, so this test has a
// test program of its own.
TEST(Shutdown, NeverEndingConverterLeavesTheWindowUsableAndEndsWhenItCloses) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QString converter =
        testing::makeScript(dir.filePath(QStringLiteral("conv")),
                            "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 100000\n");
    // Stands for the window: its events keep being handled during the wait,
    // and one of them closes the program once the converter is running.
    int handled = 0;
    QTimer window;
    window.setInterval(1);
    QObject::connect(&window, &QTimer::timeout, [&] {
        ++handled;
        if (testing::readBytes(pidFile).endsWith('\n') && !platform::shuttingDown())
            platform::beginShutdown();
    });
    window.start();
    testing::RecordingBar bar;
    EXPECT_THROW(RunAndWait({QString(), {converter}}, bar, QStringLiteral("Processing: a.pdf")),
                 platform::Abandoned);
    EXPECT_GT(handled, 0);
    const pid_t pid = testing::readBytes(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
} // namespace tabulark::extract
