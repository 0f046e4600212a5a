#include "extract/layout/columnfinder.h"

#include <algorithm>
#include <optional>

namespace tabulark::extract::layout {

namespace {

// A line of text: words whose boxes stand at the same height, left to right.
struct Line {
    std::vector<const Word*> words;
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// Stretches of the page that words cover, sorted and without overlaps.
using Coverage = std::vector<Gap>;

// What a page's text measures.
struct Metrics {
    double height = 10; // a typical word's height
    double minGap = 5;  // the narrowest empty stretch that can part two columns
};

// A line further below the one above than this many word heights ends a table.
constexpr double kMostRowSpacing = 1.5;
// A column gap is at least this many word spaces wide.
constexpr double kSpacesInColumnGap = 1.5;
// A continuation line stands at most this much further below its row than
// the table's closest lines.
constexpr double kContinuationPitch = 1.1;

double quantile(std::vector<double> values, double share, double fallback) {
    if (values.empty())
        return fallback;
    const auto at = values.begin() + std::ptrdiff_t(double(values.size() - 1) * share);
    std::ranges::nth_element(values, at);
    return *at;
}

std::vector<Line> linesOf(const PageWords& page) {
    std::vector<const Word*> words;
    for (const Word& word : page.words)
        if (!word.text.trimmed().isEmpty())
            words.push_back(&word);
    std::ranges::stable_sort(words, {}, [](const Word* w) { return w->top + w->bottom; });
    std::vector<Line> lines;
    for (const Word* word : words) {
        if (!lines.empty()) {
            Line& line = lines.back();
            const double overlap = std::min(line.bottom, word->bottom) - std::max(line.top, word->top);
            const double smaller = std::min(line.bottom - line.top, word->bottom - word->top);
            if (overlap > 0.5 * smaller || (smaller <= 0 && overlap >= 0)) {
                line.words.push_back(word);
                line.top = std::min(line.top, word->top);
                line.bottom = std::max(line.bottom, word->bottom);
                continue;
            }
        }
        lines.push_back(Line{{word}, word->top, word->bottom, 0, 0});
    }
    for (Line& line : lines) {
        std::ranges::stable_sort(line.words, {}, &Word::left);
        line.left = line.words.front()->left;
        line.right = std::ranges::max(line.words, {}, &Word::right)->right;
    }
    return lines;
}

// The narrowest column gap follows from the width of a word space: the
// narrower gaps between words on a line. In a monospaced font a space is one
// character wide; in a proportional font gaps of more than half a word's
// height are column gaps, not spaces (a table of one-word cells has no spaces).
Metrics measure(const std::vector<Line>& lines) {
    std::vector<double> heights;
    std::vector<double> characterWidths;
    std::vector<double> gaps;
    for (const Line& line : lines) {
        for (size_t i = 0; i < line.words.size(); ++i) {
            const Word& word = *line.words[i];
            heights.push_back(word.bottom - word.top);
            characterWidths.push_back((word.right - word.left) /
                                      double(std::max<qsizetype>(1, word.text.size())));
            if (i > 0)
                gaps.push_back(word.left - line.words[i - 1]->right);
        }
    }
    Metrics metrics;
    metrics.height = std::max(1.0, quantile(heights, 0.5, 10));
    const double h = metrics.height;
    std::erase_if(gaps, [h](double gap) { return gap <= 0 || gap >= 2 * h; });
    const double character = quantile(characterWidths, 0.5, 0.5 * h);
    double space = quantile(gaps, 0.25, 0.3 * h);
    if (character >= 0.6 * h)
        space = std::min(space, character);
    else if (space > 0.5 * h)
        space = 0.3 * h;
    metrics.minGap = kSpacesInColumnGap * space;
    return metrics;
}

void cover(Coverage& coverage, Gap stretch) {
    auto at = std::ranges::lower_bound(coverage, stretch.left, {}, &Gap::right);
    auto end = at;
    while (end != coverage.end() && end->left <= stretch.right) {
        stretch.left = std::min(stretch.left, end->left);
        stretch.right = std::max(stretch.right, end->right);
        ++end;
    }
    at = coverage.erase(at, end);
    coverage.insert(at, stretch);
}

void coverLine(Coverage& coverage, const Line& line) {
    for (const Word* word : line.words)
        cover(coverage, {word->left, word->right});
}

// The empty stretches between covered ones at least `minWidth` wide.
std::vector<Gap> gapsOf(const Coverage& coverage, double minWidth) {
    std::vector<Gap> gaps;
    for (size_t i = 1; i < coverage.size(); ++i)
        if (coverage[i].left - coverage[i - 1].right >= minWidth)
            gaps.push_back({coverage[i - 1].right, coverage[i].left});
    return gaps;
}

// Whether some part of the gap at least `minWidth` wide is left uncovered.
bool staysOpen(const Coverage& coverage, const Gap& gap, double minWidth) {
    double from = gap.left;
    for (const Gap& covered : coverage) {
        if (covered.right <= from)
            continue;
        if (covered.left >= gap.right)
            break;
        if (covered.left - from >= minWidth)
            return true;
        from = std::max(from, covered.right);
    }
    return gap.right - from >= minWidth;
}

// Lines of [first, end) with text on both sides of the gap.
int support(const std::vector<Line>& lines, size_t first, size_t end, const Gap& gap) {
    return int(
        std::count_if(lines.begin() + std::ptrdiff_t(first), lines.begin() + std::ptrdiff_t(end),
                      [&](const Line& line) { return line.left < gap.left && line.right > gap.right; }));
}

int supportedGaps(const std::vector<Line>& lines, size_t first, size_t end, double minGap) {
    Coverage coverage;
    for (size_t i = first; i < end; ++i)
        coverLine(coverage, lines[i]);
    return int(std::ranges::count_if(gapsOf(coverage, minGap),
                                     [&](const Gap& gap) { return support(lines, first, end, gap) >= 2; }));
}

// Whether a line stands too far below the one above to be in the same table.
bool farBelow(const Line& above, const Line& line, const Metrics& metrics) {
    return line.top - above.bottom > kMostRowSpacing * metrics.height;
}

// The coverage with the line's words added, if every one of the gaps stays open.
std::optional<Coverage> withLine(const Coverage& coverage, const Line& line, const std::vector<Gap>& gaps,
                                 double minGap) {
    Coverage widened = coverage;
    coverLine(widened, line);
    if (!std::ranges::all_of(gaps, [&](const Gap& gap) { return staysOpen(widened, gap, minGap); }))
        return std::nullopt;
    return widened;
}

struct Table {
    size_t first = 0;
    size_t end = 0;
    Coverage coverage;
    std::vector<Gap> gaps; // between its columns
};

// The table that starts at a line, if one does: the following lines join it
// as long as none closes a gap that two of its lines have text on both sides
// of (or, while there is no such gap, any of its gaps).
std::optional<Table> tableAt(const std::vector<Line>& lines, size_t first, const Metrics& metrics) {
    Table table{first, first + 1, {}, {}};
    coverLine(table.coverage, lines[first]);
    if (gapsOf(table.coverage, metrics.minGap).empty())
        return std::nullopt;
    for (; table.end < lines.size(); ++table.end) {
        if (farBelow(lines[table.end - 1], lines[table.end], metrics))
            break;
        const std::vector<Gap> gaps = gapsOf(table.coverage, metrics.minGap);
        std::vector<Gap> kept;
        for (int least : {2, 1}) {
            std::ranges::copy_if(gaps, std::back_inserter(kept), [&](const Gap& gap) {
                return support(lines, table.first, table.end, gap) >= least;
            });
            if (!kept.empty())
                break;
        }
        std::optional<Coverage> widened = withLine(table.coverage, lines[table.end], kept, metrics.minGap);
        if (!widened)
            break;
        table.coverage = std::move(*widened);
    }
    if (table.end - table.first < 2 || supportedGaps(lines, table.first, table.end, metrics.minGap) == 0)
        return std::nullopt;
    // A first line that hides gaps the rest share (a heading above the table)
    // is no row of it.
    if (table.end - table.first >= 3 && supportedGaps(lines, first + 1, table.end, metrics.minGap) >
                                            supportedGaps(lines, first, table.end, metrics.minGap)) {
        table.first = first + 1;
        table.coverage.clear();
        for (size_t i = table.first; i < table.end; ++i)
            coverLine(table.coverage, lines[i]);
    }
    table.gaps = gapsOf(table.coverage, metrics.minGap);
    return table;
}

QString joined(const std::vector<const Word*>& words) {
    QStringList texts;
    for (const Word* word : words)
        texts << word->text;
    return texts.join(QLatin1Char(' '));
}

QStringList cellsOf(const Line& line, const std::vector<Gap>& gaps) {
    std::vector<std::vector<const Word*>> columns(gaps.size() + 1);
    for (const Word* word : line.words) {
        const double middle = (word->left + word->right) / 2;
        columns[size_t(std::ranges::count_if(gaps, [&](const Gap& gap) {
            return (gap.left + gap.right) / 2 < middle;
        }))].push_back(word);
    }
    QStringList cells;
    for (const auto& column : columns)
        cells << joined(column);
    return cells;
}

// The lines from `first` on that leave the columns of the table before open
// and stand close together, as that table's continuation, if one of them has
// text in two of its columns and every gap of their own lies in one of its.
std::optional<Table> continuedTable(const std::vector<Line>& lines, size_t first, const Metrics& metrics,
                                    const std::vector<Gap>& columns) {
    Table table{first, first, {}, columns};
    bool spread = false;
    for (; table.end < lines.size(); ++table.end) {
        const Line& next = lines[table.end];
        if (table.end > first && farBelow(lines[table.end - 1], next, metrics))
            break;
        std::optional<Coverage> widened = withLine(table.coverage, next, columns, metrics.minGap);
        if (!widened)
            break;
        table.coverage = std::move(*widened);
        const QStringList cells = cellsOf(next, columns);
        spread =
            spread || std::ranges::count_if(cells, [](const QString& cell) { return !cell.isEmpty(); }) > 1;
    }
    const bool linesUp = std::ranges::all_of(gapsOf(table.coverage, metrics.minGap), [&](const Gap& gap) {
        return std::ranges::any_of(
            columns, [&](const Gap& column) { return gap.left < column.right && gap.right > column.left; });
    });
    if (!spread || !linesUp)
        return std::nullopt;
    return table;
}

bool continuesRow(const QStringList& row, const QStringList& line) {
    if (!line.front().isEmpty())
        return false;
    bool any = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i].isEmpty())
            continue;
        if (row[i].isEmpty())
            return false;
        any = true;
    }
    return any;
}

} // namespace

std::vector<QStringList> ColumnFinder::rows(const PageWords& page) {
    const std::vector<Line> lines = linesOf(page);
    const Metrics metrics = measure(lines);
    std::vector<QStringList> rows;
    std::vector<Gap> lastGaps;
    bool firstTable = true;
    for (size_t i = 0; i < lines.size();) {
        std::optional<Table> table;
        if (firstTable && !m_lastTableGaps.empty())
            table = continuedTable(lines, i, metrics, m_lastTableGaps);
        if (!table)
            table = tableAt(lines, i, metrics);
        if (!table) {
            rows.push_back({joined(lines[i].words)});
            ++i;
            continue;
        }
        for (; i < table->first; ++i)
            rows.push_back({joined(lines[i].words)});
        const std::vector<Gap>& gaps = table->gaps;
        firstTable = false;

        double closest = lines[table->end - 1].top - lines[table->first].top;
        for (size_t j = table->first + 1; j < table->end; ++j)
            closest = std::min(closest, lines[j].top - lines[j - 1].top);
        const size_t tableRows = rows.size();
        for (; i < table->end; ++i) {
            QStringList cells = cellsOf(lines[i], gaps);
            if (rows.size() > tableRows && lines[i].top - lines[i - 1].top <= kContinuationPitch * closest &&
                continuesRow(rows.back(), cells)) {
                for (qsizetype c = 0; c < cells.size(); ++c)
                    if (!cells[c].isEmpty())
                        rows.back()[c] += QLatin1Char(' ') + cells[c];
                continue;
            }
            rows.push_back(std::move(cells));
        }
        lastGaps = gaps;
    }
    m_lastTableGaps = std::move(lastGaps);
    return rows;
}

} // namespace tabulark::extract::layout
