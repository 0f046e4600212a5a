#include "extract/textworker/pdftext.h"

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <memory>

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

} // namespace tabulark::extract
