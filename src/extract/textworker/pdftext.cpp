#include "extract/textworker/pdftext.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace tabulark::extract {

namespace {

// The converter program's exit statuses.
constexpr int kDone = 0;
constexpr int kPdfNotOpened = 1;
constexpr int kOutputNotOpened = 2;
constexpr int kOtherError = 99;

// The converter program's page size in its text layout: 72 dots per inch,
// the PDF's own unit.
constexpr double kResolution = 72.0;

// A damaged file can give a message for each of its objects; the reader of
// the reply keeps only the last ones.
constexpr qsizetype kMostMessageBytes = 4096;

// The library's names for its message categories, in the order of ErrorCategory,
// as it prints them when no one takes its messages.
constexpr std::array<const char*, 8> kCategoryNames{
    "Syntax Warning", "Syntax Error",     "Config Error",          "Command Line Error",
    "I/O Error",      "Permission Error", "Unimplemented Feature", "Internal Error"};

// The messages of the file being converted (the worker converts one at a time).
QByteArray& messages() {
    static QByteArray kept;
    return kept;
}

void keepMessage(ErrorCategory category, Goffset position, const char* text) {
    const auto index = std::size_t(category);
    const char* name = index < kCategoryNames.size() ? kCategoryNames[index] : "Error";
    QByteArray line = name;
    if (position >= 0)
        line.append(" (").append(QByteArray::number(qlonglong(position))).append(')');
    line.append(": ").append(text).append('\n');
    QByteArray& kept = messages();
    kept += line;
    if (kept.size() > kMostMessageBytes)
        kept.remove(0, kept.size() - kMostMessageBytes);
}

std::optional<GooString> gooPassword(const std::optional<QByteArray>& password) {
    if (!password)
        return std::nullopt;
    return GooString(password->constData(), int(password->size()));
}

// A FILE that closes itself.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<FILE, FileCloser>;

// The word boxes of the pages, in the converter's tab-separated rows: for
// each page a page row, then for each block of text a block row, and for
// each of its lines a line row followed by a row for each word. The rows'
// numbers and boxes are written exactly as the converter writes them (its
// page rows even carry the last box of the page before as their left and
// top), so that the file is the same byte for byte.
void writeWordBoxes(FILE* file, PDFDoc& doc, int first, int last) {
    constexpr int kPageLevel = 1;
    constexpr int kBlockLevel = 3;
    constexpr int kLineLevel = 4;
    constexpr int kWordLevel = 5;
    constexpr int kNoConfidence = -1;
    constexpr int kWordConfidence = 100;
    TextOutputDev output(nullptr, false, 0, false, false, false);
    std::fputs(
        "level\tpage_num\tpar_num\tblock_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n",
        file);
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    for (int page = first; page <= last; ++page) {
        std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%f\t%f\t%f\t%f\t%d\t###PAGE###\n", kPageLevel, page, 0, 0,
                     0, 0, xMin, yMin, doc.getPageMediaWidth(page), doc.getPageMediaHeight(page),
                     kNoConfidence);
        doc.displayPage(&output, page, kResolution, kResolution, 0, true, false, false);
        int flowNumber = 0;
        for (const TextFlow* flow = output.getFlows(); flow; flow = flow->getNext(), ++flowNumber) {
            int blockNumber = 0;
            for (const TextBlock* block = flow->getBlocks(); block; block = block->getNext(), ++blockNumber) {
                block->getBBox(&xMin, &yMin, &xMax, &yMax);
                std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%f\t%f\t%f\t%f\t%d\t###FLOW###\n", kBlockLevel,
                             page, flowNumber, blockNumber, 0, 0, xMin, yMin, xMax - xMin, yMax - yMin,
                             kNoConfidence);
                int lineNumber = 0;
                for (const TextLine* line = block->getLines(); line; line = line->getNext(), ++lineNumber) {
                    double lineLeft = 1E+37;
                    double lineTop = 1E+37;
                    double lineRight = 0;
                    double lineBottom = 0;
                    std::string words;
                    int wordNumber = 0;
                    for (const TextWord* word = line->getWords(); word;
                         word = word->getNext(), ++wordNumber) {
                        word->getBBox(&xMin, &yMin, &xMax, &yMax);
                        lineLeft = std::min(lineLeft, xMin);
                        lineTop = std::min(lineTop, yMin);
                        lineRight = std::max(lineRight, xMax);
                        lineBottom = std::max(lineBottom, yMax);
                        const std::unique_ptr<GooString> text(word->getText());
                        // The row as the converter writes it, its box in the library's
                        // own number format.
                        for (const int number :
                             {kWordLevel, page, flowNumber, blockNumber, lineNumber, wordNumber})
                            words.append(std::to_string(number)).append(1, '\t');
                        for (const double number : {xMin, yMin, xMax - xMin, yMax - yMin})
                            words.append(boxNumberText(number)).append(1, '\t');
                        words.append(std::to_string(kWordConfidence)).append(1, '\t');
                        words.append(text->c_str(), std::size_t(text->getLength())).append(1, '\n');
                    }
                    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%f\t%f\t%f\t%f\t%d\t###LINE###\n", kLineLevel,
                                 page, flowNumber, blockNumber, lineNumber, 0, lineLeft, lineTop,
                                 lineRight - lineLeft, lineBottom - lineTop, kNoConfidence);
                    std::fwrite(words.data(), 1, words.size(), file);
                }
            }
        }
    }
}

int convert(const WorkerRequest& request) {
    // Opened as a local file by its name: no "file://" or "fd://" name reads anything else.
    PDFDoc doc(std::make_unique<GooString>(request.sourcePath.constData(), int(request.sourcePath.size())),
               std::nullopt, gooPassword(request.password));
    if (!doc.isOk())
        return kPdfNotOpened;
    const int pageCount = doc.getNumPages();
    const int first = std::max(request.firstPage, 1);
    const int last = request.lastPage < 1 || request.lastPage > pageCount ? pageCount : request.lastPage;
    if (last < first) {
        error(errCommandLine, -1,
              "Wrong page range given: the first page ({0:d}) can not be after the last page ({1:d}).", first,
              last);
        return kOtherError;
    }
    if (request.wordBoxes) {
        const OutputFile file(std::fopen(request.outputPath.constData(), "wb"));
        if (!file) {
            error(errIO, -1, "Couldn't open text file '{0:s}'", request.outputPath.constData());
            return kOutputNotOpened;
        }
        writeWordBoxes(file.get(), doc, first, last);
        return kDone;
    }
    TextOutputDev output(request.outputPath.constData(), false, 0, false, false, false);
    if (!output.isOk())
        return kOutputNotOpened;
    output.setTextEOL(TextOutputDev::defaultEndOfLine());
    output.setMinColSpacing1(TextOutputDev::minColSpacing1_default);
    doc.displayPages(&output, first, last, kResolution, kResolution, 0, true, false, false);
    return kDone;
}

} // namespace

void prepareTextConversion() {
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(keepMessage);
}

WorkerReply convertToText(const WorkerRequest& request) {
    messages().clear();
    const int status = convert(request);
    return {status, std::exchange(messages(), QByteArray())};
}

std::string boxNumberText(double value) {
    // Beyond this many hundredths a double no longer holds every whole number.
    constexpr double kMostExactHundredths = 1e15;
    const double hundredths = std::floor(std::abs(value) * 100 + 0.5);
    if (!(hundredths < kMostExactHundredths)) {
        const std::unique_ptr<GooString> text(GooString::format("{0:.2f}", value));
        return {text->c_str(), std::size_t(text->getLength())};
    }
    const auto whole = std::int64_t(hundredths);
    const auto cents = int(whole % 100);
    std::string text = value < 0 ? "-" : "";
    text.append(std::to_string(whole / 100)).append(1, '.');
    text.append(1, char('0' + cents / 10)).append(1, char('0' + cents % 10));
    return text;
}

} // namespace tabulark::extract
