#include "extract/converterrun.h"
#include "extract/converterworkers.h"
#include "support/fixtures.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tabulark;
using extract::ConverterExit;
using extract::ConverterRun;
using extract::ConverterVerdict;
using extract::ConverterWorkers;
using extract::WorkerRequest;

namespace {

// Waits until none of the runs is running.
void waitForAll(const std::vector<std::unique_ptr<ConverterRun>>& runs) {
    QEventLoop loop;
    const auto anyRunning = [&] {
        return std::any_of(runs.begin(), runs.end(), [](const auto& run) { return run->running(); });
    };
    for (const auto& run : runs)
        QObject::connect(run.get(), &ConverterRun::ended, &loop, [&] {
            if (!anyRunning())
                loop.quit();
        });
    if (anyRunning())
        loop.exec();
}

class ConverterWorkersTest : public ::testing::Test {
protected:
    WorkerRequest request(const QString& name) const {
        WorkerRequest request;
        request.sourcePath = m_folder.filePath(name + QStringLiteral(".pdf")).toLocal8Bit();
        request.outputPath = m_folder.filePath(name + QStringLiteral(".txt")).toLocal8Bit();
        return request;
    }
    std::unique_ptr<ConverterRun> run(const QString& name) {
        return std::make_unique<ConverterRun>(extract::ConverterCommand{name, {}},
                                              m_workers.start(request(name)));
    }

    QTemporaryDir m_folder;
    ConverterWorkers m_workers{QStringLiteral(TABULARK_FAKE_WORKER)};
};

} // namespace

// Files converted at once each get a worker and their own end; a file that
// crashes its worker ends as a crashed converter does (nothing said of the
// file), and costs no other file: the next one gets a new worker.
TEST_F(ConverterWorkersTest, EachFileGetsItsOwnEndAndACrashCostsOnlyItsFile) {
    struct Case {
        const char* name;
        ConverterExit exit;
        ConverterVerdict verdict;
        bool textWritten;
    };
    const std::vector<Case> cases{
        {"first", ConverterExit::Done, ConverterVerdict::Done, true},
        {"crash", ConverterExit::NotRun, ConverterVerdict::Failed, false},
        {"damaged", ConverterExit::PdfNotOpened, ConverterVerdict::Damaged, false},
    };
    std::vector<std::unique_ptr<ConverterRun>> runs;
    for (const Case& c : cases)
        runs.push_back(run(QLatin1String(c.name)));
    waitForAll(runs);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(runs[i]->end().exit, cases[i].exit);
        EXPECT_EQ(runs[i]->end().verdict, cases[i].verdict);
        EXPECT_EQ(QFile::exists(QString::fromLocal8Bit(request(QLatin1String(cases[i].name)).outputPath)),
                  cases[i].textWritten);
    }
    EXPECT_EQ(runs[2]->end().errorTail, QStringLiteral("Syntax Error: Couldn't find trailer dictionary"));
    EXPECT_EQ(m_workers.running(), 2) << "the crashed worker is gone";

    // File after file on the same workers, a new one in the crashed one's place.
    runs.clear();
    for (const char* name : {"second", "third", "fourth"})
        runs.push_back(run(QLatin1String(name)));
    waitForAll(runs);
    for (const auto& ended : runs)
        EXPECT_EQ(ended->end().verdict, ConverterVerdict::Done);
    EXPECT_EQ(
        tabulark::testing::readBytes(QString::fromLocal8Bit(request(QStringLiteral("fourth")).outputPath)),
        request(QStringLiteral("fourth")).sourcePath + '\f');
    EXPECT_EQ(m_workers.running(), 3);
    m_workers.endIdle();
    EXPECT_EQ(m_workers.running(), 0);
}

// A file that hangs its worker holds only that worker: the others go on, and
// ending its conversion (the user stops, or the run lets it go) ends the
// worker; the next file gets a new one.
TEST_F(ConverterWorkersTest, AHangingFileHoldsOnlyItsWorkerUntilItIsStopped) {
    std::unique_ptr<ConverterRun> hanging = run(QStringLiteral("hang"));
    std::vector<std::unique_ptr<ConverterRun>> others;
    others.push_back(run(QStringLiteral("beside")));
    waitForAll(others);
    EXPECT_EQ(others.front()->end().verdict, ConverterVerdict::Done);
    EXPECT_TRUE(hanging->running());

    hanging->stop();
    EXPECT_FALSE(hanging->running());
    EXPECT_EQ(m_workers.running(), 1);
    others.push_back(run(QStringLiteral("after")));
    others.push_back(run(QStringLiteral("alongside")));
    waitForAll(others);
    EXPECT_EQ(others[1]->end().verdict, ConverterVerdict::Done);
    EXPECT_EQ(others[2]->end().verdict, ConverterVerdict::Done);

    // A conversion that goes away while its worker hangs takes the worker with it.
    hanging = run(QStringLiteral("hang again"));
    EXPECT_EQ(m_workers.running(), 2);
    hanging.reset();
    EXPECT_EQ(m_workers.running(), 1);
}

// A worker program that cannot be started fails its file as a converter that
// could not start does.
TEST(ConverterWorkers, AWorkerThatCannotStartFailsItsFile) {
    ConverterWorkers workers(QStringLiteral("/nonexistent/tabulark-converter"));
    const ConverterRun run(extract::ConverterCommand{QStringLiteral("pdftotext"), {}}, workers.start({}));
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.end().exit, ConverterExit::NotRun);
    EXPECT_EQ(run.end().verdict, ConverterVerdict::Failed);
}
