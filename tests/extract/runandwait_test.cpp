/*
 * Checks the waiting side of a conversion. creepPosition, roundHalfEven and waitCaption are pure
 * rules tested by value; runConverter runs real shell scripts. WaitingConverter is a script that
 * loops until a release file appears, then exits with 3. ReleasingBar records every caption and
 * writes that file when a chosen caption appears, so each test decides how many polls pass before
 * the converter ends. Polls come every millisecond, so the waits stay short.
 */
#include "extract/runandwait.h"
#include "support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabulark::extract {
namespace {

using namespace std::chrono_literals;

// Read from the cases: there is no position before poll 50, and one only on polls 50 + 150k, at
// start plus k steps, held at a limit. Per the case names, the step is ten over the file count
// rounded half to even: 10/4 = 2.5 gives 2, and 10/20 = 0.5 gives 0. E.g. {75, 4} would reach 99
// at k = 12 and is held at 98.
TEST(Creep, StepLimitAndPositions) {
    const struct {
        const char* name;
        Creep creep;
        int poll;
        std::optional<int> position;
    } cases[] = {
        {"too early", {75, 4}, 49, std::nullopt},
        {"4 files, first creep leaves the start", {75, 4}, 50, 75},
        {"between creeps", {75, 4}, 51, std::nullopt},
        {"4 files, step 2 (2.5 to even)", {75, 4}, 200, 77},
        {"4 files, k = 2", {75, 4}, 350, 79},
        {"4 files, reaches limit 98 at k = 12", {75, 4}, 50 + 12 * 150, 98},
        {"4 files, stays at limit", {75, 4}, 50 + 20 * 150, 98},
        {"1 file, step 10", {100, 1}, 200, 110},
        {"1 file, k = 2", {100, 1}, 350, 120},
        {"1 file, limit 190", {100, 1}, 50 + 30 * 150, 190},
        {"20 files, step 0 (0.5 to even)", {5, 20}, 50 + 5 * 150, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(creepPosition(c.creep, c.poll), c.position) << c.name;
}

// Exact halves go to the even neighbour, so 2.5 and 0.5 round down and 3.5 rounds up; other values
// round to the nearest whole number.
TEST(Creep, RoundHalfToEven) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(3.34), 3);
}

// There is no caption before poll 50; from then on the count is the poll minus 50, added after a
// comma when the base caption is not empty.
TEST(WaitCaption, CountsFromTheFiftiethPoll) {
    EXPECT_EQ(waitCaption(QString(), 49), std::nullopt);
    EXPECT_EQ(waitCaption(QString(), 50), QStringLiteral("Please wait.. 0"));
    EXPECT_EQ(waitCaption(QStringLiteral("Processing: a.pdf"), 62),
              QStringLiteral("Processing: a.pdf, Please wait.. 12"));
}

// A converter that runs until the test lets it go; polls come every
// millisecond, so 50 polls pass in moments.
class WaitingConverter {
public:
    // The release path is quoted into the script's loop, which checks every 5 ms and exits with 3
    // once the file exists.
    WaitingConverter()
        : m_release(m_dir.filePath(QStringLiteral("release"))),
          m_script(testing::makeScript(m_dir.filePath(QStringLiteral("conv")),
                                       "while [ ! -e '" + m_release.toUtf8() +
                                           "' ]; do sleep 0.005; done\nexit 3\n")) {}
    ConverterCommand command() const { return {QStringLiteral("conv"), {m_script}}; }
    void release() { testing::writeBytes(m_release, "go"); }

private:
    QTemporaryDir m_dir;
    QString m_release;
    QString m_script;
};

class ReleasingBar : public testing::RecordingBar {
public:
    ReleasingBar(WaitingConverter& converter, QString releaseAt)
        : m_converter(converter), m_at(std::move(releaseAt)) {}
    // The caption is recorded before the release, so the caption that triggers the release is
    // itself in the list.
    void setCaption(const QString& caption) override {
        RecordingBar::setCaption(caption);
        if (caption == m_at)
            m_converter.release();
    }

private:
    WaitingConverter& m_converter;
    QString m_at;
};

// With no base caption and no creep, each poll from 50 shows a bare count. The release at count 5
// ends the wait, and exit 3 reads as NotPermitted. The last caption goes back to Progress Bar.
TEST(RunConverter, LongPreviewCountsThenShowsProgressBar) {
    WaitingConverter converter;
    ReleasingBar bar(converter, QStringLiteral("Please wait.. 5"));
    EXPECT_EQ(runConverter(converter.command(), bar, QString(), std::nullopt, 1ms).exit,
              ConverterExit::NotPermitted);
    ASSERT_GE(bar.captions.size(), 7);
    for (int i = 0; i < bar.captions.size() - 1; ++i)
        EXPECT_EQ(bar.captions[i], QStringLiteral("Please wait.. %1").arg(i));
    EXPECT_EQ(bar.captions.back(), QStringLiteral("Progress Bar"));
    EXPECT_TRUE(bar.positions.empty()); // the preview never moves the bar
}

// With a base caption and Creep{100, 1}, the counts ride on the caption and the first creep puts
// the bar at the start, 100. The base caption alone is restored at the end.
TEST(RunConverter, LongImportKeepsItsCaptionAndCreeps) {
    WaitingConverter converter;
    ReleasingBar bar(converter, QStringLiteral("Processing: a.pdf, Please wait.. 2"));
    runConverter(converter.command(), bar, QStringLiteral("Processing: a.pdf"), Creep{100, 1}, 1ms);
    EXPECT_EQ(bar.captions.front(), QStringLiteral("Processing: a.pdf, Please wait.. 0"));
    EXPECT_EQ(bar.captions.back(), QStringLiteral("Processing: a.pdf"));
    ASSERT_FALSE(bar.positions.empty());
    EXPECT_EQ(bar.positions.front(), 100);
}

// A script that exits at once finishes before poll 50, so only the closing caption is set and the
// bar never moves.
TEST(RunConverter, ShortConversionSetsTheCaptionOnceAtTheEnd) {
    QTemporaryDir dir;
    const QString script = testing::makeScript(dir.filePath(QStringLiteral("conv")), "exit 0\n");
    testing::RecordingBar bar;
    runConverter({QString(), {script}}, bar, QStringLiteral("Processing: a.pdf"), Creep{50, 2});
    EXPECT_EQ(bar.captions, QStringList{QStringLiteral("Processing: a.pdf")});
    EXPECT_TRUE(bar.positions.empty());
}

// A program path that does not exist gives NotRun before any poll, so no caption is ever set.
TEST(RunConverter, ConverterThatCannotStartReturnsAtOnceWithoutTouchingTheBar) {
    testing::RecordingBar bar;
    EXPECT_EQ(runConverter({QString(), {QStringLiteral("/nonexistent/pdftotext")}}, bar, QString()).exit,
              ConverterExit::NotRun);
    EXPECT_TRUE(bar.captions.isEmpty());
}

} // namespace
} // namespace tabulark::extract
