// The converter's word boxes read page by page and laid out in columns: each
// page's staging lines hold every word of the page exactly once. Cells join
// their words with single spaces, or none between words that touch (the
// converter gives a word in pieces where its font changes), and the marker
// joins cells (a cell merged with the one at its left holds only the merge
// mark); so the staging lines hold, spaces, markers and marks aside, exactly
// the characters of the page's words that are not blank (blank words are
// dropped), and no more tokens (split at spaces and markers) than the words.
#include "extract/wordboxfile.h"
#include "fuzzinput.h"
#include "spreadsheet/textimport.h"

#include <QStringList>
#include <algorithm>

using namespace tabulark;

namespace {

// A one-character marker, so that a marker within a word splits it the same
// way on both sides of the comparison.
const QString kMarker = QStringLiteral("|");

// A text's tokens, cut at spaces and markers; a merged cell's mark is none.
QStringList tokensOf(QString text) {
    QStringList tokens =
        text.replace(kMarker, QStringLiteral(" ")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    tokens.removeAll(QString::fromLatin1(spreadsheet::kMergedWithLeft));
    return tokens;
}

// The characters of the texts, spaces and markers left out, sorted.
// The characters of texts, spaces, markers and the mark of a merged cell
// (which stands for no word) aside.
QList<QChar> charactersOf(const QStringList& texts) {
    const QChar merged = QLatin1Char(spreadsheet::kMergedWithLeft.front());
    QList<QChar> characters;
    for (const QString& text : texts)
        for (const QChar c : text)
            if (c != QLatin1Char(' ') && c != kMarker.front() && c != merged)
                characters << c;
    std::sort(characters.begin(), characters.end());
    return characters;
}

void requireEveryWordOnce(const extract::layout::PageWords& page, const QList<QByteArray>& staged) {
    QStringList words;
    qsizetype wordTokens = 0;
    for (const extract::layout::Word& word : page.words)
        if (!word.text.trimmed().isEmpty()) {
            words << word.text;
            wordTokens += tokensOf(word.text).size();
        }
    QStringList lines;
    qsizetype lineTokens = 0;
    for (const QByteArray& line : staged) {
        lines << QString::fromUtf8(line);
        lineTokens += tokensOf(lines.back()).size();
    }
    fuzz::require(charactersOf(words) == charactersOf(lines),
                  "the rows of a page hold each of its words once");
    fuzz::require(lineTokens <= wordTokens, "the rows of a page cut none of its words");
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
