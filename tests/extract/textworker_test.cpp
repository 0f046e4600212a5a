/*
 * Checks that the in-process converter worker gives what the installed pdftotext program gives,
 * byte for byte. ConverterWorkers starts a worker for a WorkerRequest, and a ConverterRun wraps it
 * and emits ended. waitForEnd spins an event loop until that signal. The fixture runs each request
 * through the program, with the matching command-line flags, and through a worker, then compares
 * exit, text and messages. boxNumberText, the word-box number formatter, is checked alone against
 * fixed strings.
 */
#include "extract/converterrun.h"
#include "extract/converterworkers.h"
#include "extract/textworker/pdftext.h"
#include "support/fixtures.h"

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tabulark;
using extract::ConverterRun;
using extract::ConverterWorkers;
using extract::WorkerRequest;

namespace {

// What a conversion left: how it ended, its text, and its messages.
struct Result {
    // 0 means success on both sides; a failed worker run is -1, so only success or failure is
    // compared with the program's code.
    int exitStatus = 0;
    QByteArray text;
    QString messages;
};

// Waits for the run to end.
void waitForEnd(ConverterRun& run) {
    // A run that already ended has no ended signal left to wait for, so waiting is skipped.
    if (!run.running())
        return;
    QEventLoop loop;
    // The connection is made before exec, so the quit is in place when ended arrives.
    QObject::connect(&run, &ConverterRun::ended, &loop, &QEventLoop::quit);
    loop.exec();
}

// The converter worker gives what the converter program gives for the same
// file and pages, byte for byte: each case is converted by both, side by side.
class TextWorkerTest : public ::testing::Test {
protected:
    // Without the installed program there is nothing to compare with, so every test of the fixture
    // is skipped.
    void SetUp() override {
        m_converter = tabulark::testing::realConverter();
        if (m_converter.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Builds the program's arguments from the request. It adds -tsv for word boxes, -f and -l only
    // for pages above 0, and -upw for a password, then the source and output paths. It waits up to
    // 60 seconds.
    Result byProgram(const WorkerRequest& request, const QString& output) const {
        QStringList arguments;
        if (request.wordBoxes)
            arguments << QStringLiteral("-tsv");
        if (request.firstPage > 0)
            arguments << QStringLiteral("-f") << QString::number(request.firstPage);
        if (request.lastPage > 0)
            arguments << QStringLiteral("-l") << QString::number(request.lastPage);
        if (request.password)
            arguments << QStringLiteral("-upw") << QString::fromUtf8(*request.password);
        QProcess converter;
        converter.start(m_converter, arguments << QString::fromLocal8Bit(request.sourcePath) << output);
        converter.waitForFinished(60000);
        // Error output is trimmed so it compares directly with the worker's errorTail.
        return {converter.exitCode(), tabulark::testing::readBytes(output),
                QString::fromUtf8(converter.readAllStandardError()).trimmed()};
    }

    // The request is taken by value, so the output path can be filled in without changing the
    // caller's copy.
    Result byWorker(WorkerRequest request, const QString& output) {
        request.outputPath = output.toLocal8Bit();
        ConverterRun run(extract::ConverterCommand{QStringLiteral("pdftotext"), {}},
                         m_workers.start(request));
        waitForEnd(run);
        return {run.end().exit == extract::ConverterExit::Done ? 0 : -1, tabulark::testing::readBytes(output),
                run.end().errorTail};
    }

    QString m_converter;
    QTemporaryDir m_folder;
    // The worker program's path comes from the TABULARK_CONVERTER_WORKER definition at build time.
    ConverterWorkers m_workers{QStringLiteral(TABULARK_CONVERTER_WORKER)};
};

} // namespace

// A word box's numbers are written as the library writes them, which is not
// printf's rounding: the hundredths of the double's product rounded half up,
// a minus kept on what rounds to zero; numbers too large for whole
// hundredths are the library's own text, digits lost and all.
TEST(BoxNumberText, IsTheLibrarysTwoDecimals) {
    // E.g. 2.675 is stored as a double a little below 2.675, yet gives 2.68, unlike printf's 2.67.
    // 99.995 carries into 100.00, and -0.001 keeps its minus as -0.00.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {0.005, "0.01"},
        {0.125, "0.13"},
        {2.675, "2.68"},
        {-0.001, "-0.00"},
        {-3.14159, "-3.14"},
        {612, "612.00"},
        {99.995, "100.00"},
        {1e13 + 0.505, "10000000000000.51"},
        {1e14 + 0.125, "100000000000000.12"},
        {-1e20, "-100000000000000000000.00"},
        {1e300, "0000000000000000000000000000000000000000000000000000000000000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extract::boxNumberText(c.value), c.text) << c.value;
}

TEST_F(TextWorkerTest, GivesTheConvertersTextExitAndMessages) {
    // The paged file is made from three page lists, so the ranges below reach both inside and past
    // its end. locked gets a user and an owner password, and damaged begins like a PDF but holds
    // no valid body.
    const QString paged = tabulark::testing::makePagedPdf(
        path(QStringLiteral("paged.pdf")),
        {{QStringLiteral("Invoice 1234"), QStringLiteral("Apples   3   1.20")},
         {QStringLiteral("Page two"), QStringLiteral("Pears    2   0.80")},
         {QStringLiteral("Total    5   2.00")}});
    const QString locked =
        tabulark::testing::makeTextPdf(path(QStringLiteral("locked.pdf")), {QStringLiteral("Secret")});
    tabulark::testing::encryptPdf(locked, QStringLiteral("open sesame"), QStringLiteral("owner"));
    const QString damaged = path(QStringLiteral("damaged.pdf"));
    tabulark::testing::writeBytes(damaged, "%PDF-1.4\n1 0 obj << /Type /Catalog >>\nnot a pdf at all\n");

    // exitStatus is what the program must return; the worker is held only to succeeding or failing
    // along with it.
    struct Case {
        const char* name;
        QString source;
        int first = 0;
        int last = 0;
        std::optional<QByteArray> password = std::nullopt;
        int exitStatus = 0; // the converter program's
        bool wordBoxes = false;
    };
    // By this table, a first page past the end gives the program's exit 99. A missing or wrong
    // password, a missing file and a damaged file each give 1.
    const std::vector<Case> cases{
        {"every page", paged},
        {"a page range", paged, 2, 3},
        {"the last page past the end", paged, 2, 100},
        {"the first page past the end", paged, 5, 0, std::nullopt, 99},
        {"damaged", damaged, 0, 0, std::nullopt, 1},
        {"protected, no password", locked, 0, 0, std::nullopt, 1},
        {"protected, the wrong password", locked, 0, 0, QByteArray("open says me"), 1},
        {"protected, its password", locked, 0, 0, QByteArray("open sesame")},
        {"no such file", path(QStringLiteral("missing.pdf")), 0, 0, std::nullopt, 1},
        // Word boxes, whose page rows carry the last box of the page before.
        {"word boxes of every page", paged, 0, 0, std::nullopt, 0, true},
        {"word boxes of a page range", paged, 2, 3, std::nullopt, 0, true},
        {"word boxes, the first page past the end", paged, 5, 0, std::nullopt, 99, true},
        {"word boxes, protected, its password", locked, 0, 0, QByteArray("open sesame"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerRequest request;
        request.sourcePath = c.source.toLocal8Bit();
        request.firstPage = c.first;
        request.lastPage = c.last;
        request.password = c.password;
        request.wordBoxes = c.wordBoxes;
        // Both sides write to fixed names that are removed after each case, so a file left from an
        // earlier case cannot pass as output.
        const Result program = byProgram(request, path(QStringLiteral("program.txt")));
        const Result worker = byWorker(request, path(QStringLiteral("worker.txt")));
        EXPECT_EQ(program.exitStatus, c.exitStatus) << program.messages.toStdString();
        EXPECT_EQ(worker.exitStatus == 0, program.exitStatus == 0);
        EXPECT_EQ(worker.text, program.text);
        EXPECT_EQ(worker.messages, program.messages);
        QFile::remove(path(QStringLiteral("program.txt")));
        QFile::remove(path(QStringLiteral("worker.txt")));
    }
}

// An output file that cannot be written is the converter's exit status 2.
TEST_F(TextWorkerTest, OutputThatCannotBeWrittenIsTold) {
    // The output folder does not exist, so the worker cannot open its file. It ends as
    // OutputNotOpened, with the program's I/O error wording at the head of errorTail.
    WorkerRequest request;
    request.sourcePath =
        tabulark::testing::makeTextPdf(path(QStringLiteral("a.pdf")), {QStringLiteral("text")}).toLocal8Bit();
    request.outputPath = path(QStringLiteral("no such folder/a.txt")).toLocal8Bit();
    ConverterRun run(extract::ConverterCommand{QStringLiteral("pdftotext"), {}}, m_workers.start(request));
    waitForEnd(run);
    EXPECT_EQ(run.end().exit, extract::ConverterExit::OutputNotOpened);
    EXPECT_TRUE(run.end().errorTail.startsWith(QStringLiteral("I/O Error: Couldn't open text file")))
        << run.end().errorTail.toStdString();
}
