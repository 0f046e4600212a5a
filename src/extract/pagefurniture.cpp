#include "extract/pagefurniture.h"

#include "extract/convertedpages.h"
#include "extract/converterrun.h"
#include "extract/wordboxfile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>

namespace tabulark::extract {

namespace {

// A front matter's page number in lower-case roman numerals, from i to cccxcix.
const QString kRomanNumeral = QStringLiteral("(?=[ivxlc])c{0,3}(?:xc|xl|l?x{0,3})(?:ix|iv|v?i{0,3})");

// Calls `each` with the numbers of a line and where they stand, at most four:
// a line of more is no head or foot, and is matched as it stands.
template <typename Each> void forEachNumber(const QString& text, const Each& each) {
    static const QRegularExpression number(QStringLiteral("\\d{1,5}"));
    constexpr int kMostNumbers = 4;
    int seen = 0;
    for (QRegularExpressionMatchIterator it = number.globalMatch(text); it.hasNext() && seen < kMostNumbers;
         ++seen)
        each(it.next());
}

// How many pages have a number at their edges that stands at each distance
// from the page's number.
using Distances = QHash<int, int>;

// The ways a line may read on every page it repeats on, its spacing made
// plain and its height added where it is known: as it stands, and with its
// page number put as "#": a number that stands as far from its page's number
// as numbers at the edges of other pages do (a running head's page number,
// counted from any page on), or a roman numeral at its end. Other numbers
// must stay: the same label beside another amount on every page is a row of
// the page's own.
QStringList repeatKeys(const EdgeLine& line, int pageNumber, const Distances& distances) {
    static const QRegularExpression roman(QStringLiteral("\\b") + kRomanNumeral + QStringLiteral("$"));
    const QString text = line.text.simplified();
    const QString at = line.top >= 0 ? QLatin1Char('@') + QString::number(qRound(line.top)) : QString();
    QString numbered = text;
    qsizetype shift = 0; // how much shorter the numbered text has grown so far
    forEachNumber(text, [&](const QRegularExpressionMatch& match) {
        if (distances.value(match.captured().toInt() - pageNumber) < 2)
            return;
        numbered.replace(match.capturedStart() - shift, match.capturedLength(), QStringLiteral("#"));
        shift += match.capturedLength() - 1;
    });
    if (const QRegularExpressionMatch match = roman.match(numbered); match.hasMatch())
        numbered = numbered.first(match.capturedStart()) + QLatin1Char('#');
    // The page count after the page number goes with it: "3 / 22" as "iv" does.
    static const QRegularExpression count(QStringLiteral("#\\s*(?:/|of)\\s*\\d{1,5}\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    numbered.replace(count, QStringLiteral("#"));
    QStringList keys{text + at};
    // A number alone is a page number by the rules for those, or the page's own.
    if (numbered != text && numbered != QStringLiteral("#"))
        keys << numbered + at;
    return keys;
}

// The page numbers a line may be, whole: "- 3 -", "Page 3 of 12", "3 of 12",
// "4 / 55" (a number and the count it cannot pass), "iv", or a bare number,
// which counts only by its distance from its page's number (see furnitureOf).
struct PageNumberLine {
    bool marked = false; // a form only page numbers take
    std::optional<int> bare;
};

PageNumberLine pageNumberLine(const QString& text) {
    static const QRegularExpression dashed(
        QStringLiteral("^[-\u2013\u2014]\\s*\\d{1,5}\\s*[-\u2013\u2014]$"));
    static const QRegularExpression ofCount(
        QStringLiteral("^(?:(?:page|p\\.|pg\\.?)\\s*)?(\\d{1,5})\\s*(?:of|/)\\s*(\\d{1,5})$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral("^(?:page|p\\.|pg\\.?)\\s*\\d{1,5}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("^\\d{1,5}$"));
    static const QRegularExpression roman(QLatin1Char('^') + kRomanNumeral + QLatin1Char('$'));
    const QString line = text.simplified();
    if (dashed.match(line).hasMatch() || named.match(line).hasMatch() || roman.match(line).hasMatch())
        return {true, std::nullopt};
    if (const QRegularExpressionMatch match = ofCount.match(line); match.hasMatch())
        return {match.captured(1).toInt() <= match.captured(2).toInt(), std::nullopt};
    if (bare.match(line).hasMatch())
        return {false, line.toInt()};
    return {};
}

// The lines of a text page, cut at its line ends, blank ones too; its form
// feed is left aside in `end`.
std::vector<QByteArrayView> textLinesOf(QByteArrayView page, QByteArrayView& end) {
    end = page.endsWith('\f') ? page.last(1) : QByteArrayView();
    page.chop(end.size());
    std::vector<QByteArrayView> lines;
    qsizetype from = 0;
    while (from < page.size()) {
        qsizetype newline = page.indexOf('\n', from);
        if (newline < 0)
            newline = page.size();
        lines.push_back(page.sliced(from, newline - from));
        from = newline + 1;
    }
    return lines;
}

bool blank(QByteArrayView line) {
    return line.trimmed().isEmpty();
}

template <typename Line, typename ToEdge>
PageEdges edgesOf(int number, const std::vector<Line>& lines, const ToEdge& toEdge) {
    PageEdges edges{number, int(lines.size()), {}, {}};
    const size_t depth = std::min(lines.size(), size_t(kFurnitureDepth));
    for (size_t i = 0; i < depth; ++i) {
        edges.top.push_back(toEdge(lines[i]));
        edges.bottom.push_back(toEdge(lines[lines.size() - 1 - i]));
    }
    return edges;
}

// The words of a word box page in rows as they stand across the page, top
// to bottom, each row's words left to right: words that share more than half
// of the lower one's height stand in one row.
struct WordRow {
    double top = 0;
    double bottom = 0;
    std::vector<layout::Word> words;
};

std::vector<WordRow> wordRowsOf(const layout::PageWords& page) {
    std::vector<layout::Word> words = page.words;
    std::ranges::sort(words, {}, &layout::Word::top);
    std::vector<WordRow> rows;
    for (const layout::Word& word : words) {
        const double height = word.bottom - word.top;
        if (!rows.empty()) {
            WordRow& row = rows.back();
            const double shared = std::min(row.bottom, word.bottom) - std::max(row.top, word.top);
            if (shared > 0.5 * std::min(height, row.bottom - row.top)) {
                row.words.push_back(word);
                row.bottom = std::max(row.bottom, word.bottom);
                continue;
            }
        }
        rows.push_back({word.top, word.bottom, {word}});
    }
    for (WordRow& row : rows)
        std::ranges::sort(row.words, {}, &layout::Word::left);
    return rows;
}

EdgeLine edgeLineOf(const WordRow& row) {
    QStringList texts;
    for (const layout::Word& word : row.words)
        texts << word.text;
    return {texts.join(QLatin1Char(' ')), row.top, row.bottom};
}

std::optional<layout::PageWords> wordsOf(QByteArrayView page) {
    WordBoxPages pages;
    for (const QByteArray& line : page.toByteArray().split('\n'))
        pages.take(line);
    return pages.finish();
}

// The page without the rows of its furniture: the rows of its words and
// lines that stand within the height of a furniture line go, every other row
// stays as the converter wrote it.
QByteArray wordBoxPageWithout(QByteArrayView page, const PageEdges& edges, FurnitureCut cut) {
    std::vector<EdgeLine> furniture(edges.top.begin(), edges.top.begin() + cut.top);
    furniture.insert(furniture.end(), edges.bottom.begin(), edges.bottom.begin() + cut.bottom);
    const auto standsInFurniture = [&](QByteArrayView line) {
        const std::optional<BoxRow> row = boxRow(line);
        if (!row || (row->level != kLineRow && row->level != kWordRow))
            return false;
        const double middle = row->top + row->height / 2;
        return std::ranges::any_of(
            furniture, [&](const EdgeLine& edge) { return edge.top <= middle && middle <= edge.bottom; });
    };
    QByteArray kept;
    qsizetype from = 0;
    while (from < page.size()) {
        qsizetype end = page.indexOf('\n', from);
        end = end < 0 ? page.size() : end + 1;
        const QByteArrayView line = page.sliced(from, end - from);
        if (!standsInFurniture(line))
            kept += line.toByteArray();
        from = end;
    }
    return kept;
}

QByteArray textPageWithout(QByteArrayView page, FurnitureCut cut) {
    QByteArrayView end;
    const std::vector<QByteArrayView> lines = textLinesOf(page, end);
    std::vector<size_t> texts; // the lines that are not blank
    for (size_t i = 0; i < lines.size(); ++i)
        if (!blank(lines[i]))
            texts.push_back(i);
    QByteArray kept;
    // The blank lines that stood between the furniture and the text go with it.
    if (size_t(cut.top) + size_t(cut.bottom) < texts.size())
        for (size_t i = texts[size_t(cut.top)]; i <= texts[texts.size() - 1 - size_t(cut.bottom)]; ++i)
            kept += lines[i].toByteArray() + '\n';
    return kept + end.toByteArray();
}

} // namespace

std::vector<FurnitureCut> furnitureOf(const std::vector<PageEdges>& pages) {
    const auto parity = [](int number) { return size_t(number & 1); };
    Distances distances;
    for (const PageEdges& page : pages) {
        QSet<int> distance;
        for (const auto* edge : {&page.top, &page.bottom})
            for (const EdgeLine& line : *edge)
                forEachNumber(line.text.simplified(), [&](const QRegularExpressionMatch& match) {
                    distance.insert(match.captured().toInt() - page.number);
                });
        for (const int d : distance)
            ++distances[d];
    }
    // Pages counted for each repeating line at each edge, apart for even and
    // odd pages (a book sets its left and right pages' heads each its own
    // way).
    using Counts = std::array<QHash<QString, int>, 2>;
    Counts topRepeats;
    Counts bottomRepeats;
    std::array<size_t, 2> pagesOf{};
    for (const PageEdges& page : pages) {
        const size_t side = parity(page.number);
        ++pagesOf[side];
        for (const auto& [edge, counts] :
             {std::pair{&page.top, &topRepeats}, std::pair{&page.bottom, &bottomRepeats}}) {
            QSet<QString> keys;
            for (const EdgeLine& line : *edge)
                for (const QString& key : repeatKeys(line, page.number, distances))
                    keys.insert(key);
            for (const QString& key : keys)
                ++(*counts)[side][key];
        }
    }
    // More than half of two pages or more: of the file's, or of its pages on
    // the line's side.
    const auto most = [](size_t count, size_t of) { return of >= 2 && 2 * count > of; };
    const auto repeats = [&](const Counts& counts, const EdgeLine& line, int pageNumber) {
        const size_t side = parity(pageNumber);
        return std::ranges::any_of(repeatKeys(line, pageNumber, distances), [&](const QString& key) {
            const size_t own = size_t(counts[side].value(key));
            return most(own + size_t(counts[1 - side].value(key)), pages.size()) || most(own, pagesOf[side]);
        });
    };
    std::vector<FurnitureCut> cuts;
    for (const PageEdges& page : pages) {
        // Lines from an edge inward while each is furniture. An edge holds one
        // page number: a second number alone on its line is a column of
        // figures (a table of contents' page numbers), which is the page's own.
        const auto cutAt = [&](const std::vector<EdgeLine>& edge, const Counts& counts, int most) {
            int cut = 0;
            bool numbered = false;
            for (; cut < most && size_t(cut) < edge.size(); ++cut) {
                const EdgeLine& line = edge[size_t(cut)];
                const PageNumberLine number = pageNumberLine(line.text);
                const bool ownNumber = number.bare && (*number.bare == page.number ||
                                                       distances.value(*number.bare - page.number) >= 2);
                if (!numbered && (number.marked || ownNumber))
                    numbered = true;
                else if (!repeats(counts, line, page.number))
                    break;
            }
            return cut;
        };
        FurnitureCut cut;
        cut.top = cutAt(page.top, topRepeats, page.lineCount);
        cut.bottom = cutAt(page.bottom, bottomRepeats, page.lineCount - cut.top);
        cuts.push_back(cut);
    }
    return cuts;
}

bool leaveOutPageFurniture(const OutputLocation& location) {
    const QString& path = location.outputFile;
    const bool wordBoxes = location.wordBoxes;
    std::vector<PageEdges> pages;
    const bool read = forEachPage(path, wordBoxes, [&](QByteArrayView page) {
        const int ordinal = int(pages.size()) + 1;
        const int number =
            ordinal <= location.pageNumbers.size() ? location.pageNumbers[ordinal - 1] : ordinal;
        if (wordBoxes) {
            const std::optional<layout::PageWords> words = wordsOf(page);
            pages.push_back(edgesOf(number, words ? wordRowsOf(*words) : std::vector<WordRow>{}, edgeLineOf));
            return;
        }
        QByteArrayView end;
        std::vector<QByteArrayView> lines = textLinesOf(page, end);
        std::erase_if(lines, blank);
        pages.push_back(
            edgesOf(number, lines, [](QByteArrayView line) { return EdgeLine{QString::fromUtf8(line)}; }));
    });
    if (!read)
        return false;
    const std::vector<FurnitureCut> cuts = furnitureOf(pages);
    if (std::ranges::all_of(cuts, [](const FurnitureCut& cut) { return cut == FurnitureCut{}; }))
        return true;
    const bool written = rewritePages(path, wordBoxes, [&](int ordinal, QByteArrayView page) {
        const FurnitureCut cut = cuts[size_t(ordinal - 1)];
        if (cut == FurnitureCut{})
            return PageEdit{};
        if (!wordBoxes)
            return PageEdit{PageEdit::Action::Replace, textPageWithout(page, cut)};
        return PageEdit{PageEdit::Action::Replace, wordBoxPageWithout(page, pages[size_t(ordinal - 1)], cut)};
    });
    if (!written)
        qCWarning(converterLog).noquote()
            << QStringLiteral("The page headers and footers of %1 could not be left out of %2; "
                              "its text keeps them.")
                   .arg(location.outputPath, location.outputFile);
    return written;
}

} // namespace tabulark::extract
