#include "extract/runandwait.h"

#include "platform/shutdown.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cfenv>
#include <cmath>

namespace tabulark::extract {

namespace {
constexpr int kQuietPolls = 50;  // about five seconds before the caption starts counting
constexpr int kCreepEvery = 150; // about fifteen seconds between creep steps
} // namespace

int roundHalfEven(double value) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return int(rounded);
}

std::optional<int> creepPosition(const Creep& creep, int pollCounter) {
    const int sinceQuiet = pollCounter - kQuietPolls;
    if (sinceQuiet < 0 || sinceQuiet % kCreepEvery != 0 || creep.fileCount <= 0)
        return std::nullopt;
    const double share = 100.0 / creep.fileCount;
    const int step = roundHalfEven(share / 10);
    const int limit = roundHalfEven(share + creep.startValue - step);
    const int k = sinceQuiet / kCreepEvery;
    const int position = creep.startValue + k * step;
    return position >= limit ? limit : position;
}

std::optional<QString> waitCaption(const QString& caption, int pollCounter) {
    if (pollCounter < kQuietPolls)
        return std::nullopt;
    QString text = caption;
    if (!caption.isEmpty())
        text += QStringLiteral(", ");
    return text + QStringLiteral("Please wait.. ") + QString::number(pollCounter - kQuietPolls);
}

ConverterEnd runConverter(const ConverterCommand& command, core::ProgressBar& bar, const QString& caption,
                          std::optional<Creep> creep, std::chrono::milliseconds pollInterval) {
    ConverterRun run(command);
    return waitForConverter(run, bar, caption, creep, pollInterval);
}

ConverterEnd waitForConverter(ConverterRun& run, core::ProgressBar& bar, const QString& caption,
                              std::optional<Creep> creep, std::chrono::milliseconds pollInterval) {
    if (!run.started())
        return run.end();
    QEventLoop loop;
    QObject::connect(&run, &ConverterRun::ended, &loop, &QEventLoop::quit);
    int counter = 0;
    QTimer poll;
    poll.setInterval(pollInterval);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++counter;
        if (const auto text = waitCaption(caption, counter))
            bar.setCaption(*text);
        if (creep)
            if (const auto position = creepPosition(*creep, counter))
                bar.setPosition(*position);
    });
    if (run.running()) {
        poll.start();
        loop.exec();
        poll.stop();
    }
    platform::throwIfShuttingDown();
    bar.setCaption(caption.isEmpty() ? core::kIdleCaption : caption);
    return run.end();
}

} // namespace tabulark::extract
