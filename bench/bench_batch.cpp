// tabulark-batch against what a Linux user does without it, on a folder of
// real-world PDFs (bench/corpus, gathered by bench/setup.sh):
//  - conversion stage: tabulark-batch to .csv against a shell loop that runs
//    pdftotext on the same files one after another;
//  - whole job: tabulark-batch to .xlsx against that loop followed by
//    LibreOffice Calc importing the concatenated text into .xlsx, columns split
//    at spaces on both sides, as tables in PDF text are;
//  - the layout split's whole job against that of the split at spaces;
//  - the whole job reading values (numbers, money, dates) against keeping
//    every cell as text (--as-text), both by tabulark-batch;
//  - on a folder of 1,000 small invoices and statements (bench/small-corpus,
//    made once): tabulark-batch to .csv against the pdftotext loop, and its
//    time to .xlsx;
//  - first of all, the text of every file of both corpora as the converter
//    workers give it against what the pdftotext program gives, byte for byte.
// The two commands of each pair alternate (A B, then B A, ...), and the ratio
// is that of their total times. Each tabulark-batch run also tells where its
// time went (TABULARK_PHASE_TIMES), and the CPU time of every command is
// measured beside its wall time, so that the busy cores and Tabulark's own
// CPU beside the converter's can be weighed.
#include "extract/converterrun.h"
#include "extract/converterworkers.h"
#include "smalldocs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

const QString kBatch = QStringLiteral(TABULARK_BATCH_PROGRAM);

// The CPU time of every ended child process and their own ended children.
double childrenCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// The CPU time of the last command `timed` ran, with its children's.
double g_lastCpu = 0;

// Runs a shell command and returns its wall time in seconds; -1 when it failed.
double timed(const QString& script, const QStringList& allowedStatuses = {QStringLiteral("0")}) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    g_lastCpu = childrenCpuSeconds() - cpuBefore;
    if (shell.exitStatus() != QProcess::NormalExit ||
        !allowedStatuses.contains(QString::number(shell.exitCode()))) {
        std::fprintf(stderr, "failed (status %d): %s\n%s\n", shell.exitCode(), qPrintable(script),
                     shell.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

QString quoted(const QString& path) {
    QString text = path;
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The machine's load average over the last minute, as uptime shows it.
QString load() {
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(loadavg.readAll()).section(QLatin1Char(' '), 0, 0);
}

struct Pair {
    double tabulark = 0, other = 0;       // wall times, all rounds
    double tabularkCpu = 0, otherCpu = 0; // CPU times, all rounds
    double worstRatio = 0;                // of the round that went worst for Tabulark
    double peakMegabytes = 0;             // tabulark-batch's largest peak memory
    int rounds = 0;
};

// Alternates the two commands `rounds` times each.
bool alternate(int rounds, const std::function<double()>& tabulark, const std::function<double()>& other,
               Pair& total) {
    for (int round = 0; round < rounds; ++round) {
        const bool tabularkFirst = round % 2 == 0;
        double seconds[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool isTabulark = (turn == 0) == tabularkFirst;
            const QString loadBefore = load();
            const double wall = isTabulark ? tabulark() : other();
            if (wall < 0)
                return false;
            seconds[isTabulark ? 0 : 1] = wall;
            (isTabulark ? total.tabulark : total.other) += wall;
            (isTabulark ? total.tabularkCpu : total.otherCpu) += g_lastCpu;
            std::printf("  round %d: %-10s %7.1f s, CPU %6.1f s, %.2f busy cores (load before %s)\n",
                        round + 1, isTabulark ? "tabulark" : "other", wall, g_lastCpu, g_lastCpu / wall,
                        qPrintable(loadBefore));
            std::fflush(stdout);
        }
        total.worstRatio = std::max(total.worstRatio, seconds[0] / seconds[1]);
        ++total.rounds;
    }
    return true;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT MET";
}

void report(const char* what, const Pair& pair, double goal) {
    const double ratio = pair.tabulark / pair.other;
    std::printf("%s: tabulark-batch %.1f s, without Tabulark %.1f s, ratio %.2f, worst round %.2f (goal at "
                "most %.2f in every round: %s)\n",
                what, pair.tabulark, pair.other, ratio, pair.worstRatio, goal,
                verdict(pair.worstRatio <= goal));
}

// What a tabulark-batch run's phase line tells beside its time.
struct Phases {
    double peakMegabytes = 0;
    double closing = 0; // the .xlsx written while converting closed, after the last conversion
};

// The phase line a tabulark-batch run wrote into its error output, printed and read.
Phases showPhases(const QString& errorsFile) {
    QFile errors(errorsFile);
    if (!errors.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(
        QStringLiteral("^tabulark-batch phases: (.*closing the file ([\\d.]+) s.*peak memory (\\d+) MB)$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(errors.readAll()));
    if (!match.hasMatch())
        return {};
    std::printf("            phases: %s\n", qPrintable(match.captured(1)));
    return {match.captured(3).toDouble(), match.captured(2).toDouble()};
}

// The files of a corpus whose text (or word boxes) the converter workers give
// otherwise than the pdftotext program (text, exit status or messages), each
// file converted by both into `scratch`.
QStringList textDifferences(const QString& corpus, const QStringList& pdfs, const QString& scratch,
                            bool wordBoxes) {
    using namespace tabulark::extract;
    ConverterWorkers workers{QStringLiteral(TABULARK_CONVERTER_WORKER)};
    const QString byProgram = scratch + QStringLiteral("/program.txt");
    const QString byWorker = scratch + QStringLiteral("/worker.txt");
    QStringList differing;
    for (const QString& name : pdfs) {
        QFile::remove(byProgram);
        QFile::remove(byWorker);
        const QString source = corpus + QLatin1Char('/') + name;
        QProcess program;
        program.start(QStringLiteral("pdftotext"),
                      (wordBoxes ? QStringList{QStringLiteral("-tsv")} : QStringList()) +
                          QStringList{source, byProgram});
        program.waitForFinished(-1);
        WorkerRequest request;
        request.sourcePath = QFile::encodeName(source);
        request.outputPath = QFile::encodeName(byWorker);
        request.wordBoxes = wordBoxes;
        ConverterRun run(ConverterCommand{name, {}}, workers.start(request));
        if (run.running()) {
            QEventLoop loop;
            QObject::connect(&run, &ConverterRun::ended, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QFile a(byProgram);
        QFile b(byWorker);
        const bool sameText = a.exists() == b.exists() &&
                              (!a.exists() || (a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) &&
                                               a.readAll() == b.readAll()));
        const ConverterEnd programEnd =
            converterEnd(program.exitStatus(), program.exitCode(),
                         QString::fromUtf8(program.readAllStandardError()).trimmed());
        if (!sameText || programEnd.exit != run.end().exit ||
            programEnd.errorTail.right(500) != run.end().errorTail)
            differing << name;
    }
    return differing;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString corpus = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TABULARK_BENCH_CORPUS);
    const int rounds = qEnvironmentVariableIntValue("TABULARK_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("TABULARK_BENCH_ROUNDS")
                           : 2;
    const QStringList pdfs = QDir(corpus).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (pdfs.size() < 200) {
        std::fprintf(stderr, "The corpus %s holds %lld PDFs; run bench/setup.sh %s first.\n",
                     qPrintable(corpus), static_cast<long long>(pdfs.size()), qPrintable(corpus));
        return 1;
    }
    const QString smallCorpus = QStringLiteral(TABULARK_BENCH_SMALL_CORPUS);
    constexpr int kSmallFiles = 1000;
    if (!tabulark::bench::makeSmallFileCorpus(smallCorpus.toStdString(), kSmallFiles)) {
        std::fprintf(stderr, "Cannot write the small-file corpus into %s.\n", qPrintable(smallCorpus));
        return 1;
    }
    const QStringList smallPdfs = QDir(smallCorpus).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("out"));
    const QString profile = QStringLiteral("file://") + work.filePath(QStringLiteral("office-profile"));
    std::printf("%lld PDFs in %s, %lld in %s, %d rounds\n", static_cast<long long>(pdfs.size()),
                qPrintable(corpus), static_cast<long long>(smallPdfs.size()), qPrintable(smallCorpus),
                rounds);

    std::printf("Text and word boxes of every file, converter workers against the pdftotext program:\n");
    for (const auto& [folder, names] : {std::pair{corpus, pdfs}, std::pair{smallCorpus, smallPdfs}})
        for (const bool wordBoxes : {false, true}) {
            const QStringList differing = textDifferences(folder, names, work.path(), wordBoxes);
            std::printf(
                "  %s, %s: %lld of %lld files the same%s%s\n", qPrintable(folder),
                wordBoxes ? "word boxes" : "text", static_cast<long long>(names.size() - differing.size()),
                static_cast<long long>(names.size()),
                differing.isEmpty() ? "" : "; differing: ", qPrintable(differing.join(QStringLiteral(", "))));
        }

    // Tabulark leaves the text of unreadable files beside them, as it does for
    // the user; the corpus is put back as it was after every run.
    const QString tidy = QStringLiteral("rm -rf %1; mkdir %1; find %2 %3 -maxdepth 1 -name '*.txt' -delete")
                             .arg(quoted(out), quoted(corpus), quoted(smallCorpus));
    const auto loopOver = [&](const QString& folder) {
        return QStringLiteral("for f in %1/*.pdf; do pdftotext \"$f\" %2/\"$(basename \"$f\" .pdf)\".txt "
                              "2>/dev/null; done; true")
            .arg(quoted(folder), quoted(out));
    };
    const QString loop = loopOver(corpus);
    // Status 1: some corpus files are scans or protected, which is expected.
    const QString errors = work.filePath(QStringLiteral("errors.txt"));
    Phases worst;
    auto batchOver = [&](const QString& folder, const QString& arguments) {
        if (timed(tidy) < 0)
            return -1.0;
        const double seconds =
            timed(QStringLiteral("TABULARK_PHASE_TIMES=1 ") + quoted(kBatch) + QStringLiteral(" -q ") +
                      arguments + QLatin1Char(' ') + quoted(folder) + QStringLiteral(" 2>") + quoted(errors),
                  {QStringLiteral("0"), QStringLiteral("1")});
        const Phases phases = showPhases(errors);
        worst.peakMegabytes = std::max(worst.peakMegabytes, phases.peakMegabytes);
        worst.closing = std::max(worst.closing, phases.closing);
        return seconds;
    };
    auto batch = [&](const QString& arguments) { return batchOver(corpus, arguments); };
    auto shellLoop = [&](const QString& then) { return timed(tidy) < 0 ? -1 : timed(loop + then); };

    // The first start of LibreOffice builds its profile; that is not the import.
    timed(tidy +
          QStringLiteral("; printf 'a\\tb\\n' > %1/warm.txt; soffice -env:UserInstallation=%2 --headless "
                         "--convert-to xlsx --outdir %1 %1/warm.txt >/dev/null 2>&1")
              .arg(quoted(out), profile));
    timed(QStringLiteral("cat %1/*.pdf > /dev/null").arg(quoted(corpus)));

    std::printf("Conversion stage (.csv):\n");
    Pair conversion;
    if (!alternate(
            rounds, [&] { return batch(QStringLiteral("-o ") + quoted(out + QStringLiteral("/all.csv"))); },
            [&] { return shellLoop(QString()); }, conversion))
        return 1;

    std::printf("Whole job (.xlsx, columns split at spaces):\n");
    const QString office =
        QStringLiteral("; cat %1/*.txt > %1/all.txt && soffice -env:UserInstallation=%2 --headless "
                       "--infilter='Text - txt - csv (StarCalc):32,34,76,1' --convert-to xlsx --outdir %1 "
                       "%1/all.txt >/dev/null 2>&1 && test -s %1/all.xlsx")
            .arg(quoted(out), profile);
    Pair whole;
    if (!alternate(
            rounds,
            [&] {
                return batch(QStringLiteral("--split space -o ") + quoted(out + QStringLiteral("/all.xlsx")));
            },
            [&] { return shellLoop(office); }, whole))
        return 1;

    // The layout split's whole job: its word boxes laid out against the text split at spaces.
    std::printf("Layout split against by space (.xlsx; \"tabulark\" is the layout split):\n");
    auto xlsxSplit = [&](const char* mode) {
        return batch(QStringLiteral("--split %1 -o ").arg(QLatin1String(mode)) +
                     quoted(out + QStringLiteral("/all.xlsx")));
    };
    Pair layout;
    if (!alternate(
            rounds, [&] { return xlsxSplit("layout"); }, [&] { return xlsxSplit("space"); }, layout))
        return 1;
    // What reading values costs the whole job.
    std::printf("Values against every cell as text (.xlsx; \"tabulark\" reads values):\n");
    auto wholeJob = [&](const char* extra) {
        return batch(QStringLiteral("--split space %1 -o ").arg(QLatin1String(extra)) +
                     quoted(out + QStringLiteral("/all.xlsx")));
    };
    Pair values;
    if (!alternate(
            rounds, [&] { return wholeJob(""); }, [&] { return wholeJob("--as-text"); }, values))
        return 1;

    std::printf("Small files (.csv):\n");
    Pair small;
    if (!alternate(
            rounds,
            [&] {
                return batchOver(smallCorpus,
                                 QStringLiteral("-o ") + quoted(out + QStringLiteral("/all.csv")));
            },
            [&] { return timed(tidy) < 0 ? -1 : timed(loopOver(smallCorpus)); }, small))
        return 1;
    std::printf("Small files (.xlsx):\n");
    double slowestSmallXlsx = 0;
    for (int round = 0; round < rounds; ++round) {
        const double seconds =
            batchOver(smallCorpus, QStringLiteral("-o ") + quoted(out + QStringLiteral("/all.xlsx")));
        if (seconds < 0)
            return 1;
        std::printf("  round %d: %.2f s, CPU %.1f s\n", round + 1, seconds, g_lastCpu);
        slowestSmallXlsx = std::max(slowestSmallXlsx, seconds);
    }
    timed(tidy);

    report("Small files to .csv", small, 0.10);
    std::printf("Small files to .xlsx: %.2f s in the slowest round (goal under 2 s: %s)\n", slowestSmallXlsx,
                verdict(slowestSmallXlsx < 2));
    report("Conversion stage", conversion, 0.45);
    report("Whole job", whole, 0.30);
    // The loop of the conversion stage runs the converter alone on the same files.
    const double ownCpu = (whole.tabularkCpu - conversion.otherCpu) / whole.rounds;
    std::printf(
        "Tabulark's own CPU beside the converter's (whole job's CPU minus the loop's): %.1f s a round "
        "(goal at most 12 s: %s)\n",
        ownCpu, verdict(ownCpu <= 12));
    const double busy = whole.tabularkCpu / whole.tabulark;
    std::printf("Busy cores during the whole job: %.2f on average (goal at least 1.9: %s)\n", busy,
                verdict(busy >= 1.9));
    std::printf("Peak memory of tabulark-batch: %.0f MB (goal under 200 MB: %s)\n", worst.peakMegabytes,
                verdict(worst.peakMegabytes > 0 && worst.peakMegabytes < 200));
    // None at all would mean that no .xlsx was written while converting.
    std::printf("Closing the .xlsx after the last conversion: at most %.1f s (goal at most 3 s: %s)\n",
                worst.closing, verdict(worst.closing > 0 && worst.closing <= 3));
    std::printf("Layout split: %.1f s, by space %.1f s, ratio %.2f (goal at most 1.15: %s)\n",
                layout.tabulark, layout.other, layout.tabulark / layout.other,
                verdict(layout.tabulark <= 1.15 * layout.other));
    std::printf("Values read: %.1f s, every cell as text %.1f s, ratio %.2f (goal at most 1.03: %s)\n",
                values.tabulark, values.other, values.tabulark / values.other,
                verdict(values.tabulark <= 1.03 * values.other));
    return 0;
}
