// tabulark-batch against what a Linux user does without it, on a folder of
// real-world PDFs (bench/corpus, gathered by bench/setup.sh):
//  - conversion stage: tabulark-batch to .csv against a shell loop that runs
//    pdftotext on the same files one after another;
//  - whole job: tabulark-batch to .xlsx against that loop followed by
//    LibreOffice Calc importing the concatenated text into .xlsx, columns split
//    at spaces on both sides, as tables in PDF text are;
//  - the layout split against the split at spaces, both by tabulark-batch.
// The two commands of each pair alternate (A B, then B A, ...), and the ratio
// is that of their total times.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

const QString kBatch = QStringLiteral(TABULARK_BATCH_PROGRAM);

// Runs a shell command and returns its wall time in seconds; -1 when it failed.
double timed(const QString& script, const QStringList& allowedStatuses = {QStringLiteral("0")}) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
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

struct Pair {
    double tabulark = 0;
    double other = 0;
};

// Alternates the two commands `rounds` times each; `afterEach` cleans up.
bool alternate(int rounds, const std::function<double()>& tabulark, const std::function<double()>& other,
               Pair& total) {
    for (int round = 0; round < rounds; ++round) {
        const bool tabularkFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isTabulark = (turn == 0) == tabularkFirst;
            const double seconds = isTabulark ? tabulark() : other();
            if (seconds < 0)
                return false;
            (isTabulark ? total.tabulark : total.other) += seconds;
            std::printf("  round %d: %-10s %7.1f s\n", round + 1, isTabulark ? "tabulark" : "other", seconds);
            std::fflush(stdout);
        }
    }
    return true;
}

void report(const char* what, const Pair& pair, double goal) {
    const double ratio = pair.tabulark / pair.other;
    std::printf("%s: tabulark-batch %.1f s, without Tabulark %.1f s, ratio %.2f (goal at most %.2f: %s)\n",
                what, pair.tabulark, pair.other, ratio, goal, ratio <= goal ? "met" : "NOT MET");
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
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("out"));
    const QString profile = QStringLiteral("file://") + work.filePath(QStringLiteral("office-profile"));
    std::printf("%lld PDFs in %s, %d rounds\n", static_cast<long long>(pdfs.size()), qPrintable(corpus),
                rounds);

    // Tabulark leaves the text of unreadable files beside them, as it does for
    // the user; the corpus is put back as it was after every run.
    const QString tidy = QStringLiteral("rm -rf %1; mkdir %1; find %2 -maxdepth 1 -name '*.txt' -delete")
                             .arg(quoted(out), quoted(corpus));
    const QString loop =
        QStringLiteral("for f in %1/*.pdf; do pdftotext \"$f\" %2/\"$(basename \"$f\" .pdf)\".txt "
                       "2>/dev/null; done; true")
            .arg(quoted(corpus), quoted(out));
    // Status 1: some corpus files are scans or protected, which is expected.
    auto batch = [&](const QString& arguments) {
        return timed(tidy) < 0 ? -1
                               : timed(quoted(kBatch) + QStringLiteral(" -q ") + arguments +
                                           QLatin1Char(' ') + quoted(corpus) + QStringLiteral(" 2>/dev/null"),
                                       {QStringLiteral("0"), QStringLiteral("1")});
    };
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

    // The layout split's cost per file: its word boxes against the text split at spaces.
    std::printf("Layout split against by space (.csv; \"tabulark\" is the layout split):\n");
    auto csvSplit = [&](const char* mode) {
        return batch(QStringLiteral("--split %1 -o ").arg(QLatin1String(mode)) +
                     quoted(out + QStringLiteral("/all.csv")));
    };
    Pair layout;
    if (!alternate(
            rounds, [&] { return csvSplit("layout"); }, [&] { return csvSplit("space"); }, layout))
        return 1;
    timed(tidy);

    report("Conversion stage", conversion, 0.60);
    report("Whole job", whole, 0.40);
    std::printf("Layout split: %.1f s, by space %.1f s, ratio %.2f (goal at most 1.50: %s)\n",
                layout.tabulark, layout.other, layout.tabulark / layout.other,
                layout.tabulark <= 1.5 * layout.other ? "met" : "NOT MET");
    return 0;
}
