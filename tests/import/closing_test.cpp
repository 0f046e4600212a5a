// Closing the program marks it as ending for the whole process, so this test
// has a program of its own.
#include "importrunfixture.h"
#include "platform/shutdown.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

namespace tabulark::import {
namespace {

// Whether any process runs the given script.
bool scriptRuns(const QString& script) {
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray commandLine = readBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (commandLine.contains(script.toUtf8()))
            return true;
    }
    return false;
}

// Whether the script still runs a while after its process was ended. A child
// the script had just forked (for its `sleep`) carries the script's command
// line until it executes, so one look could see it; a script left running
// is still there when the look is repeated.
bool scriptStillRuns(const QString& script) {
    QElapsedTimer waited;
    waited.start();
    while (scriptRuns(script)) {
        if (waited.elapsed() > 5000)
            return true;
        QThread::msleep(10);
    }
    return false;
}

TEST_F(ImportRunTest, ClosingDuringARunWithConversionsAheadLeavesNothingBehind) {
    // The second file's conversion writes part of its text and never ends by itself;
    // the others finish at once, so the first file's text is staged when the program closes.
    const QString started = path(QStringLiteral("second-started"));
    m_converter.useScript("for a; do last=\"$a\"; done\n"
                          "case \"$last\" in *second*) echo partial > \"${last%.*}.txt\"; touch '" +
                          started.toUtf8() +
                          "'; while :; do sleep 0.05; done ;; esac\n"
                          "printf 'text\\n' > \"${last%.*}.txt\"\n");
    QStringList list;
    for (const char* name : {"first.pdf", "second.pdf", "third.pdf", "fourth.pdf"}) {
        list << path(QLatin1String(name));
        writeBytes(list.back(), "%PDF");
    }
    m_jobs = 4;
    const QStringList workBefore = QDir(m_converter.folder()).entryList(QDir::Files);
    // Close once the later files have converted ahead while the second still runs.
    QTimer closing;
    closing.setInterval(10);
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (QFile::exists(started) && QFile::exists(path(QStringLiteral("fourth.txt"))) &&
            QFile::exists(m_converter.folder() + QStringLiteral("/1.txt")))
            platform::beginShutdown();
    });
    closing.start();
    EXPECT_THROW(run(list), platform::Abandoned);

    const QStringList left = QDir(path(QString())).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QDir(m_converter.folder()).entryList(QDir::Files), workBefore) << "the staging file goes too";
    EXPECT_FALSE(scriptStillRuns(m_converter.folder() + QStringLiteral("/pdftotext")));
}

} // namespace
} // namespace tabulark::import
