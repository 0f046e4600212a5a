// Which way a page range costs less: one conversion over the range's whole
// span, cut at its page breaks afterwards, or one conversion for each range of
// the list. Both are timed side by side, alternating, on statement-like
// documents of 4, 12 and 300 pages, and the medians compared.
#include "pdfwriter.h"
#include "systemconverter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Span {
    int first, last;
};

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Milliseconds for the converter runs of the spans, one after another.
double convert(const QString& converter, const QString& pdf, const QString& output,
               const std::vector<Span>& spans) {
    QElapsedTimer timer;
    timer.start();
    for (const Span& span : spans) {
        QProcess process;
        process.start(converter, {QStringLiteral("-f"), QString::number(span.first), QStringLiteral("-l"),
                                  QString::number(span.last), pdf, output});
        process.waitForFinished(-1);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString converter = tabulark::bench::systemConverter();
    if (converter.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    constexpr int kRuns = 15;
    std::printf("%-8s %-16s %12s %12s %8s\n", "pages", "range", "span ms", "per range ms", "ratio");
    for (const int pageCount : {4, 12, 300}) {
        std::vector<tabulark::pdfgen::Page> pages;
        for (int p = 1; p <= pageCount; ++p) {
            tabulark::pdfgen::Page& page = pages.emplace_back();
            for (int line = 1; line <= 50; ++line)
                page.push_back("2024-03-" + std::to_string(line % 28 + 1) + "  Transfer " +
                               std::to_string(p) + "/" + std::to_string(line) + "  1,234.56  98,765.43");
        }
        const QString pdf = dir.filePath(QStringLiteral("doc%1.pdf").arg(pageCount));
        tabulark::pdfgen::writeTextPdf(QFile::encodeName(pdf).toStdString(), pages);
        const int n = pageCount;
        const struct {
            const char* text;
            std::vector<Span> ranges;
        } cases[] = {
            {"1-3, 5, last", {{1, 3}, {5, 5}, {n, n}}},
            {"1, last", {{1, 1}, {n, n}}},
            {"1-2, 4", {{1, 2}, {4, 4}}},
        };
        for (const auto& c : cases) {
            const Span whole{c.ranges.front().first, c.ranges.back().last};
            std::vector<double> span, perRange;
            for (int i = 0; i < kRuns; ++i) {
                span.push_back(convert(converter, pdf, output, {whole}));
                perRange.push_back(convert(converter, pdf, output, c.ranges));
            }
            const double a = median(span), b = median(perRange);
            std::printf("%-8d %-16s %12.1f %12.1f %8.2f\n", pageCount, c.text, a, b, b / a);
        }
    }
    std::printf("ratio: per range / span; above 1 the span is cheaper\n");
    return 0;
}
