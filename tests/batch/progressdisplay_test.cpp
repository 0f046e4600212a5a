/*
 * Checks the progress shown while a batch runs. progressLine builds one status line from a
 * ProgressState and a terminal width. ProgressDisplay writes such lines to an error device, each
 * drawn over the one before, and clears the line on finish. The clock is passed in as a function,
 * so elapsed times are exact.
 */
#include "batch/progressdisplay.h"
#include "support/qtprinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace tabulark::batch {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ProgressLine, CountsFilesAndEstimatesFromTheFilesDone) {
    const struct {
        ProgressState state;
        int columns;
        QString line;
    } cases[] = {
        {{1, 3, QStringLiteral("a.pdf"), seconds(0)}, 80, QStringLiteral("[1/3]   0%  a.pdf  0:00 elapsed")},
        {{2, 3, QStringLiteral("b.pdf"), seconds(30)},
         80,
         QStringLiteral("[2/3]  33%  b.pdf  0:30 elapsed, 1:00 left")},
        {{3, 120, QStringLiteral("c.pdf"), seconds(3700)},
         80,
         QStringLiteral("[  3/120]   1%  c.pdf  1:01:40 elapsed, 60:38:20 left")},
        // A long name gives way from its start.
        {{2, 3, QStringLiteral("a-rather-long-file-name.pdf"), seconds(30)},
         50,
         QStringLiteral("[2/3]  33%  …le-name.pdf  0:30 elapsed, 1:00 left")},
        // While OCR reads a scanned page, the page follows the name.
        {{2, 3, QStringLiteral("scan.pdf"), seconds(30), 4, 12},
         80,
         QStringLiteral("[2/3]  33%  scan.pdf  page 4/12  0:30 elapsed, 1:00 left")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Only files before the current one count as done. File 2 of 3 at 30 s is 1 of 3 done,
        // 33%, and at 30 s a file the two files left take 1:00. File 3 of 120 at 3700 s: 1850 s
        // per done file times 118 files left gives 218,300 s, shown as 60:38:20.
        EXPECT_EQ(progressLine(c.state, c.columns), c.line);
        EXPECT_LT(progressLine(c.state, c.columns).size(), c.columns);
    }
}

TEST(ProgressDisplay, DrawsInPlaceOnlyWhenEnabledAndClearsAtTheEnd) {
    for (const bool enabled : {true, false}) {
        QBuffer errors;
        errors.open(QIODevice::WriteOnly);
        milliseconds now{0};
        ProgressDisplay display(errors, enabled, 80, [&] { return now; });
        display.fileStarting(1, 2, QStringLiteral("a.pdf"));
        now = seconds(4);
        display.setCaption(QStringLiteral("Processing: a.pdf"));
        display.finish();
        EXPECT_EQ(display.caption(), QStringLiteral("Processing: a.pdf")); // the conversion reads it back
        // Enabled output starts each draw with CR and ends it with ESC [K, so a shorter line
        // leaves nothing of a longer one behind. Disabled output is empty, yet the caption still
        // reads back.
        EXPECT_EQ(errors.data(), enabled ? QByteArray("\r[1/2]   0%  a.pdf  0:00 elapsed\x1b[K"
                                                      "\r[1/2]   0%  a.pdf  0:04 elapsed\x1b[K\r\x1b[K")
                                         : QByteArray());
    }
}

} // namespace
} // namespace tabulark::batch
