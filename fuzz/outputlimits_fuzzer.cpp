// The converter's output measured against the limits of what is read: the
// measure names a limit only when the output passes it, and names one
// whenever it does, however the output is cut into pieces on its way in.
// The first bytes choose small limits, whether the output is word boxes, and
// the size of the pieces.
#include "extract/outputlimits.h"
#include "fuzzinput.h"

#include <algorithm>

using namespace tabulark;

namespace {

struct Largest {
    qint64 line = 0, page = 0, words = 0;
};

// The largest line, page and word count of a page, worked out by the plain
// rules from the whole output: lines end at CR or LF; a text page ends after
// its form feed; a word box page begins at a line starting "1\t", and its
// words are its lines starting "5\t".
Largest largestOf(const QByteArray& output, bool wordBoxes) {
    Largest largest;
    qint64 page = 0, words = 0;
    qsizetype start = 0;
    while (start <= output.size()) {
        qsizetype end = start;
        while (end < output.size() && output[end] != '\n' && output[end] != '\r')
            ++end;
        const QByteArray line = output.mid(start, end - start);
        const bool ended = end < output.size();
        largest.line = std::max(largest.line, qint64(line.size()));
        if (wordBoxes) {
            if (line.startsWith("1\t"))
                page = words = 0;
            words += line.startsWith("5\t") ? 1 : 0;
            page += line.size() + (ended ? 1 : 0);
            largest.page = std::max(largest.page, page);
            largest.words = std::max(largest.words, words);
        } else {
            for (const char c : QByteArray(line + (ended ? "\n" : ""))) {
                largest.page = std::max(largest.page, ++page);
                if (c == '\f')
                    page = 0;
            }
        }
        start = end + 1;
    }
    return largest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const extract::OutputLimits limits{
        .mostLineBytes = 1 + data[0] % 64, .mostPageBytes = 1 + data[1], .mostPageWords = data[2] % 8};
    const bool wordBoxes = data[3] & 1;
    const qsizetype piece = 1 + (data[3] >> 1);
    const QByteArray output = fuzz::bytesOf(data + 4, size - 4);

    const std::optional<extract::OutputExcess> whole =
        extract::outputExcess(fuzz::writeScratchFile(output), wordBoxes, limits);
    extract::OutputMeasure inPieces(wordBoxes, limits);
    for (qsizetype at = 0; at < output.size() && inPieces.take(output.mid(at, piece)); at += piece) {
    }
    fuzz::require(inPieces.finish() == whole, "the pieces read do not change the measure");

    const Largest largest = largestOf(output, wordBoxes);
    const bool beyond = largest.line > limits.mostLineBytes || largest.page > limits.mostPageBytes ||
                        largest.words > limits.mostPageWords;
    fuzz::require(whole.has_value() == beyond, "a limit is named exactly when one is passed");
    if (whole == extract::OutputExcess::Line)
        fuzz::require(largest.line > limits.mostLineBytes, "a line passed its limit");
    if (whole == extract::OutputExcess::Page)
        fuzz::require(largest.page > limits.mostPageBytes, "a page passed its limit");
    if (whole == extract::OutputExcess::Words)
        fuzz::require(largest.words > limits.mostPageWords, "a page's words passed their limit");
    return 0;
}
