// How long the converter wait adds beyond the converter's own run: a one-page
// PDF converted 200 times, each time once by a plain blocking wait and once
// through runConverter, alternating, and the medians compared.
#include "core/progressbar.h"
#include "extract/conversion.h"
#include "extract/runandwait.h"
#include "pdfwriter.h"
#include "platform/files.h"
#include "systemconverter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class NullBar : public tabulark::core::ProgressBar {
public:
    void setPosition(double) override {}
    double position() const override { return 0; }
    void setCaption(const QString&) override {}
    QString caption() const override { return {}; }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString converter = tabulark::bench::systemConverter();
    if (converter.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("one.pdf"));
    tabulark::pdfgen::writeTextPdf(QFile::encodeName(pdf).toStdString(),
                                   {{"One page of text", "for the wait"}});
    const QString output = dir.filePath(QStringLiteral("one.txt"));
    const tabulark::extract::ConverterCommand command = tabulark::extract::commandFor(
        {.converterPath = converter, .workFolder = dir.path(), .sourcePath = pdf, .password = {}},
        {output, output});

    constexpr int kRuns = 200;
    std::vector<double> plain, waited;
    NullBar bar;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(command.argv.front(), command.argv.mid(1));
        process.waitForFinished(-1);
        plain.push_back(timer.nsecsElapsed() / 1e6);
        tabulark::platform::forceDelete(output);

        timer.restart();
        tabulark::extract::runConverter(command, bar, QString());
        waited.push_back(timer.nsecsElapsed() / 1e6);
        tabulark::platform::forceDelete(output);
    }
    const double added = median(waited) - median(plain);
    std::printf("converter wait, %d one-page conversions each way\n", kRuns);
    std::printf("  converter alone (blocking wait): median %.2f ms\n", median(plain));
    std::printf("  runConverter:                      median %.2f ms\n", median(waited));
    std::printf("  added by the wait:               %.2f ms (goal: under 5 ms)\n", added);
    return 0;
}
