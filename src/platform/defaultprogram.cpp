#include "platform/defaultprogram.h"

#include <QProcess>
#include <QStandardPaths>
#include <chrono>

namespace tabulark::platform {

namespace {
// xdg-mime is a shell script that reads a few small files; a desktop that
// takes longer than this is not answering.
constexpr std::chrono::milliseconds kMostWait{10000};
} // namespace

DefaultProgram defaultProgramFor(const QString& mimeType) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(int(kMostWait.count()))) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return {true, QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed()};
}

} // namespace tabulark::platform
