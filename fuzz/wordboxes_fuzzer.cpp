// The converter's word boxes read page by page and laid out in columns: each
// page's staging lines hold every word of the page exactly once. Cells join
// their words with single spaces and the marker joins cells, so the tokens of
// the staging lines (split at spaces and markers) are, as a multiset, the
// tokens of the page's words that are not blank (blank words are dropped).
#include "extract/wordboxfile.h"
#include "fuzzinput.h"

#include <QStringList>
#include <algorithm>

using namespace tabulark;

namespace {

// A one-character marker, so that a marker within a word splits it the same
// way on both sides of the comparison.
const QString kMarker = QStringLiteral("|");

QStringList tokensOf(QString text) {
    return text.replace(kMarker, QStringLiteral(" ")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void requireEveryWordOnce(const extract::layout::PageWords& page, const QList<QByteArray>& staged) {
    QStringList expected;
    for (const extract::layout::Word& word : page.words)
        if (!word.text.trimmed().isEmpty())
            expected << tokensOf(word.text);
    QStringList found;
    for (const QByteArray& line : staged)
        found << tokensOf(QString::fromUtf8(line));
    std::ranges::sort(expected);
    std::ranges::sort(found);
    fuzz::require(expected == found, "the rows of a page hold each of its words once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    extract::WordBoxPages pages;
    extract::LaidOutStaging staging(kMarker, std::nullopt);
    QList<QByteArray> staged;
    const auto collect = [&](QByteArrayView line) { staged.append(line.toByteArray()); };
    // Staging writes a page's lines when the reader hands out that page.
    for (const QByteArray& line : fuzz::splitLines(fuzz::bytesOf(data, size))) {
        staging.take(line, collect);
        const auto page = pages.take(line);
        fuzz::require(page || staged.isEmpty(), "rows come only for a page that ended");
        if (page)
            requireEveryWordOnce(*page, std::exchange(staged, {}));
    }
    staging.finish(collect);
    if (const auto page = pages.finish())
        requireEveryWordOnce(*page, staged);
    else
        fuzz::require(staged.isEmpty(), "rows come only for a page that ended");
    return 0;
}
