// Opens a staging file of a million lines of eight cells and pastes it into
// a new workbook, then saves that workbook as .xlsx beside a plain
// libxlsxwriter program in constant-memory mode writing the same cells.
// Prints the figures and the goals they are held to.

#include "spreadsheet/application.h"
#include "spreadsheet/window/workbookwindow.h"
#include "spreadsheet/workbookfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <variant>

namespace {

using namespace tabulark::spreadsheet;

// A million rows of eight cells; the staging file, the pasted workbook and the plain writer all
// use these bounds.
constexpr int kRows = 1000000;
constexpr int kColumns = 8;

// Cell (row, column) as the plain writer gets it: a number or a text.
using Cell = std::variant<double, std::string>;

// Row 5, for example, gives 6, 1.85 ((5 * 37) % 100000 / 100), "bravo", "005", 0.05, "2024-12-15"
// (10 + 5 % 3 and 10 + 5 % 19), 5 and "item-5".
Cell cellAt(int row, int column) {
    static const std::array<const char*, 4> words = {"alpha", "bravo", "charlie", "delta"};
    switch (column) {
    case 0:
        return double(row + 1);
    case 1:
        // The cents run from 0 to 99999, so this value lies between 0.00 and 999.99.
        return double((row * 37) % 100000) / 100;
    case 2:
        return std::string(words[row % 4]);
    case 3:
        return std::to_string(row % 10).insert(0, "00"); // a code such as 007 stays text
    case 4:
        return double(row % 100) / 100; // written as a percentage
    case 5:
        return "2024-" + std::to_string(10 + row % 3) + "-" + std::to_string(10 + row % 19);
    case 6:
        return double(row % 50);
    default:
        return "item-" + std::to_string(row % 1000);
    }
}

// The same cell as the staging file holds it.
std::string stagedText(int row, int column) {
    // Adding 100 before taking the last two digits keeps a leading zero: row 5 has 185 cents,
    // giving "1" + "." + "85"; 7 cents would give "0.07".
    if (column == 1) {
        const int cents = (row * 37) % 100000;
        std::string text = std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
        if (text.size() > 6) // thousands grouped, as a report prints them
            text.insert(text.size() - 6, ",");
        return text;
    }
    // Row 5 is staged as "5%", where cellAt gives 0.05.
    if (column == 4)
        return std::to_string(row % 100) + "%";
    const Cell cell = cellAt(row, column);
    // Only columns 0 and 6 are numbers here, and both are whole, so the cast prints them without
    // decimals: row 5, column 0 gives "6".
    if (const auto* number = std::get_if<double>(&cell))
        return std::to_string(static_cast<long long>(*number));
    return std::get<std::string>(cell);
}

// Writes kRows lines of kColumns cells from stagedText, with the two bytes "\xC2\xB8" between
// cells (the same character main passes last to Open as the delimiter) and CRLF after each line.
void writeStagingFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::string chunk;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (column > 0)
                chunk += "\xC2\xB8";
            chunk += stagedText(row, column);
        }
        chunk += "\r\n";
        // The buffer is flushed each time it passes 1 MiB, which keeps it small; the write after
        // the loop sends whatever is left.
        if (chunk.size() > (1 << 20)) {
            file.write(chunk.data(), static_cast<qint64>(chunk.size()));
            chunk.clear();
        }
    }
    file.write(chunk.data(), static_cast<qint64>(chunk.size()));
}

// Times the whole write up to and including workbook_close. In constant-memory mode rows have to
// be written in ascending order, which the row-major loops keep.
double plainLibxlsxwriter(const QString& path, const QString& scratch) {
    QElapsedTimer timer;
    timer.start();
    // options.tmpdir points into this array, which lives until the function returns, after
    // workbook_close.
    QByteArray tmpdir = QFile::encodeName(scratch);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const Cell cell = cellAt(row, column);
            if (const auto* number = std::get_if<double>(&cell))
                worksheet_write_number(sheet, row, column, *number, nullptr);
            else
                worksheet_write_string(sheet, row, column, std::get<std::string>(cell).c_str(), nullptr);
        }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("the plain libxlsxwriter program failed");
    return timer.elapsed() / 1000.0;
}

// On Linux ru_maxrss is in kilobytes. It is the process's peak so far and never falls, so baseline
// already includes writing the staging file.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const char* verdict(bool met) {
    return met ? "goal met" : "GOAL MISSED";
}

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when none was set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tabulark::spreadsheet::WorkbookWindow::registerWithEngine();
    QTemporaryDir folder;
    const QString staging = folder.filePath(QStringLiteral("1.txt"));
    writeStagingFile(staging);
    const double fileMegabytes = QFileInfo(staging).size() / 1048576.0;
    std::printf("staging file: %d lines of %d cells, %.1f MB\n", kRows, kColumns, fileMegabytes);
    const long baseline = peakMegabytes();

    // The time covers opening, copying the used range, pasting into a second application's new
    // workbook and quitting the reading application.
    QElapsedTimer timer;
    timer.start();
    const ApplicationPtr reading = Application::create();
    reading->DisplayAlerts(false);
    reading->Workbooks().Open(staging, {}, {}, QVariant::fromValue<qint16>(6), {}, {}, {}, {},
                              QStringLiteral("\u00B8"));
    reading->ActiveWorkbook().ActiveSheet().UsedRange().Copy();
    const ApplicationPtr target = Application::create();
    target->Workbooks().Add();
    target->ActiveWorkbook().ActiveSheet().Paste();
    target->ActiveWorkbook().ActiveSheet().Range(QStringLiteral("A1")).Select();
    reading->Quit();
    const double openAndPaste = timer.elapsed() / 1000.0;
    // Taken before the reader's memory can be given back, this peak holds both workbooks at once.
    const long peak = peakMegabytes();

    timer.restart();
    // Showing counts one pass of the event loop after Visible(true).
    target->Visible(true);
    QCoreApplication::processEvents();
    const double show = timer.elapsed() / 1000.0;

    const QString ours = folder.filePath(QStringLiteral("ours.xlsx"));
    const QString plain = folder.filePath(QStringLiteral("plain.xlsx"));
    // The plain program runs first and writes into the same temporary folder that saveXlsx is
    // given as scratch.
    const double plainSeconds = plainLibxlsxwriter(plain, folder.path());
    timer.restart();
    saveXlsx(*target->workbooks().front(), ours, folder.path());
    const double saveSeconds = timer.elapsed() / 1000.0;
    target->Quit();

    std::printf("open and paste:      %6.2f s    (goal < 1.5 s: %s)\n", openAndPaste,
                verdict(openAndPaste < 1.5));
    // The goal holds peak memory under three times the staging file's size. A 200 MB file, for
    // example, allows up to 599 MB.
    std::printf("peak memory:         %6ld MB   (%.2f x the file; %ld MB before opening; goal < 3 x: %s)\n",
                peak, peak / fileMegabytes, baseline, verdict(peak < 3 * fileMegabytes));
    std::printf("show the window:     %6.2f s\n", show);
    std::printf("save as .xlsx:       %6.2f s\n", saveSeconds);
    // The save passes when it takes no more than 1.3 times the plain writer; 10 s plain allows 13
    // s.
    std::printf("plain libxlsxwriter: %6.2f s    (ratio %.2f; goal <= 1.3: %s)\n", plainSeconds,
                saveSeconds / plainSeconds, verdict(saveSeconds <= 1.3 * plainSeconds));
    return 0;
}
