#include "extract/layout/columnfinder.h"

#include "extract/layout/turnedpage.h"
#include "spreadsheet/textimport.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tabulark::extract::layout {

namespace {

// A line of text: words whose boxes stand at the same height, left to right.
struct Line {
    std::vector<const Word*> words;
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
    // Runs of words a space apart: no column gap runs through one.
    std::vector<Gap> phrases;
    // Words set flush at both edges of a block of text (justified), however
    // far apart: one phrase.
    std::optional<Gap> justified;
    bool mostlyFigures = false; // more than half its words are figures
    // The top of its lowest word, where the line below is measured from: a
    // line may take in words half a line lower (a cell's line centred beside
    // it).
    double lowestTop = 0;
};

// Stretches of the page that words cover, sorted and without overlaps.
using Coverage = std::vector<Gap>;

// What a page's text measures.
struct Metrics {
    double height = 10; // a typical word's height
    double space = 3;   // a word space
    double minGap = 5;  // the narrowest empty stretch that can part two columns
};

// The spaces of one justified line differ by at most this share of a word
// space: the renderer shares the line's room out evenly, up to its rounding.
constexpr double kEvenSpacing = 0.25;
// A block of text set flush at both edges has at least this many lines of
// three words or more; fewer could be rows of a table set to its edges.
constexpr size_t kJustifiedLines = 3;
// A justified line holds at most this many words: a line of 80 characters
// of a monospaced font, each word of one.
constexpr size_t kMostJustifiedWords = 40;
// A line further below the one above than this many word heights ends a table.
constexpr double kMostRowSpacing = 1.5;
// Lines set off from a table by one empty line at most (an invoice's totals
// below its items) stand at most this many word heights below its last line.
constexpr double kMostSetOff = 2.5;
// A column gap is at least this many word spaces wide.
constexpr double kSpacesInColumnGap = 1.5;
// A gap this many word spaces wide is no space of justified prose, however
// stretched.
constexpr double kWideGapInSpaces = 4;
// Words of a monospaced font differ this little in width per character.
constexpr double kEvenWidth = 0.03;
// A continuation line stands at most this much further below its row than
// the table's closest lines.
constexpr double kContinuationPitch = 1.1;
// Lines of a table that overlap by more than this share of the smaller one's
// height do not stand one below the other: they are parts of one row set at
// different heights (a cell centred beside one of two lines stands half a
// line off both, overlapping each by about half its height). Rows set solid
// overlap less: about a tenth of a word box from the converter, and up to
// three tenths of a box from OCR, whose boxes are taller than the ink.
constexpr double kOverlapInRow = 1.0 / 3;
// Words closer than this share of their height touch: no space stands
// between them (the narrowest word space of a font is about a fifth of its
// height).
constexpr double kTouching = 0.05;
// Columns of figures set closer than a word space (a browser's table without
// cell padding) are parted by gaps at least this share of a word space wide:
// the converter makes two words of figures only where ink stands apart.
constexpr double kFigureGapInSpaces = 0.25;

double quantile(std::vector<double> values, double share, double fallback) {
    if (values.empty())
        return fallback;
    const auto at = values.begin() + std::ptrdiff_t(double(values.size() - 1) * share);
    std::ranges::nth_element(values, at);
    return *at;
}

// Whether a word is a figure: digits with separators between them, maybe a
// sign, a currency sign before them or a percent sign after, or in brackets. A separator at the end ("450,")
// makes it an item of a list; a separator that follows a group of other than
// three digits after another separator ("1.1.2", "2024.03.15") makes it a
// version or a date. Asked of every word of the page, so it reads the
// characters itself.
bool isFigure(const QString& text) {
    QStringView rest(text);
    const bool bracketed = rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'));
    if (bracketed)
        rest = rest.sliced(1, rest.size() - 2);
    else if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+')))
        rest = rest.sliced(1);
    if (!bracketed && rest.endsWith(QLatin1Char('%')))
        rest.chop(1);
    else if (!rest.isEmpty() && rest.front().category() == QChar::Symbol_Currency)
        rest = rest.sliced(1);
    constexpr int kGroupDigits = 3;
    bool separated = false;
    int digits = 0; // since the last separator
    for (const QChar c : rest) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && digits > 0 &&
                   (!separated || digits == kGroupDigits)) {
            separated = true;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::vector<Line> linesOf(const PageWords& page) {
    std::vector<const Word*> words;
    for (const Word& word : page.words)
        if (!word.text.trimmed().isEmpty())
            words.push_back(&word);
    std::ranges::stable_sort(words, {}, [](const Word* w) { return w->top + w->bottom; });
    std::vector<Line> lines;
    // A word joins a line by the height of the line's first word, so that
    // lines a little apart (a cell's lines beside a row centred on them) do
    // not run together through a word between them.
    const Word* seed = nullptr;
    for (const Word* word : words) {
        if (!lines.empty()) {
            Line& line = lines.back();
            const double overlap = std::min(seed->bottom, word->bottom) - std::max(seed->top, word->top);
            const double smaller = std::min(seed->bottom - seed->top, word->bottom - word->top);
            if (overlap > 0.5 * smaller || (smaller <= 0 && overlap >= 0)) {
                line.words.push_back(word);
                line.top = std::min(line.top, word->top);
                line.bottom = std::max(line.bottom, word->bottom);
                line.lowestTop = std::max(line.lowestTop, word->top);
                continue;
            }
        }
        lines.push_back(Line{{word}, word->top, word->bottom, 0, 0, {}, {}, false, word->top});
        seed = word;
    }
    for (Line& line : lines) {
        std::ranges::stable_sort(line.words, {}, &Word::left);
        line.left = line.words.front()->left;
        line.right = std::ranges::max(line.words, {}, &Word::right)->right;
        const auto figures =
            std::ranges::count_if(line.words, [](const Word* w) { return isFigure(w->text); });
        line.mostlyFigures = 2 * size_t(figures) > line.words.size();
    }
    return lines;
}

// The width of a character in each word that has letters; digits are as wide
// as each other in most fonts, so words without letters tell nothing of the font.
std::vector<double> characterWidths(const std::vector<const Word*>& words) {
    std::vector<double> widths;
    for (const Word* word : words)
        if (std::ranges::any_of(word->text, [](QChar c) { return c.isLetter(); }))
            widths.push_back((word->right - word->left) / double(word->text.size()));
    return widths;
}

// Whether words of these character widths are set in a monospaced font,
// where every word is as wide as its characters make it.
bool monospaced(const std::vector<double>& characterWidths) {
    const double character = quantile(characterWidths, 0.5, 0);
    const auto even = std::ranges::count_if(
        characterWidths, [&](double width) { return std::abs(width - character) <= kEvenWidth * character; });
    return !characterWidths.empty() && double(even) >= 0.8 * double(characterWidths.size());
}

// How wide a word space is in words of these character widths: a
// character's width in a monospaced font; a good half of one in a
// proportional font.
std::optional<double> spaceWidth(const std::vector<double>& characterWidths) {
    if (characterWidths.empty())
        return std::nullopt;
    const double character = quantile(characterWidths, 0.5, 0);
    return monospaced(characterWidths) ? character : 0.6 * character;
}

// The narrowest column gap follows from the width of a word space: the
// narrower gaps between words on a line, but never more than a space of the
// page's font would be (justified lines stretch their spaces, and a table of
// one-word cells has none).
Metrics measure(const std::vector<Line>& lines) {
    std::vector<double> heights;
    std::vector<double> widths;
    std::vector<double> gaps;
    for (const Line& line : lines) {
        std::ranges::copy(characterWidths(line.words), std::back_inserter(widths));
        for (size_t i = 0; i < line.words.size(); ++i) {
            const Word& word = *line.words[i];
            heights.push_back(word.bottom - word.top);
            if (i > 0)
                gaps.push_back(word.left - line.words[i - 1]->right);
        }
    }
    Metrics metrics;
    metrics.height = std::max(1.0, quantile(heights, 0.5, 10));
    const double h = metrics.height;
    std::erase_if(gaps, [h](double gap) { return gap <= 0 || gap >= 2 * h; });
    metrics.space = std::min(quantile(gaps, 0.25, 0.3 * h), spaceWidth(widths).value_or(0.3 * h));
    metrics.minGap = kSpacesInColumnGap * metrics.space;
    return metrics;
}

// Whether two figures side by side read as one number whose thousands are
// set apart by a space: "1 234", "12 500,00", "(1 234)".
bool groupsThousands(const QString& left, const QString& right) {
    static const QRegularExpression leading(QStringLiteral("^[-+(]?\\d{1,3}$"));
    static const QRegularExpression group(QStringLiteral("^\\d{3}([.,]\\d+)?\\)?$"));
    return leading.match(left).hasMatch() && group.match(right).hasMatch();
}

// Joins each line's words into phrases. A line's own font decides how wide
// its spaces are (a table in a monospaced font below a paragraph in a
// proportional one); a line with fewer than two words of letters goes by
// the page. With `partFigures`, a figure on a line mostly of figures is
// always a phrase of its own.
void findPhrases(std::vector<Line>& lines, const Metrics& metrics, bool partFigures) {
    for (Line& line : lines) {
        line.phrases.clear();
        const std::vector<double> widths = characterWidths(line.words);
        const double space = widths.size() > 1 ? spaceWidth(widths).value_or(metrics.space) : metrics.space;
        const double apart = std::max(metrics.minGap, kSpacesInColumnGap * space);
        const bool ofFigures = partFigures && line.mostlyFigures;
        for (size_t i = 0; i < line.words.size(); ++i) {
            const Word* word = line.words[i];
            const bool figures =
                ofFigures && i > 0 && (isFigure(line.words[i - 1]->text) || isFigure(word->text));
            const bool justified = line.justified && i > 0 &&
                                   line.words[i - 1]->left >= line.justified->left &&
                                   word->right <= line.justified->right;
            if (!line.phrases.empty() &&
                (justified || (!figures && word->left - line.phrases.back().right < apart)))
                line.phrases.back().right = std::max(line.phrases.back().right, word->right);
            else
                line.phrases.push_back({word->left, word->right});
        }
    }
}

// The page's lines with each figure on a line mostly of figures a phrase of
// its own, made when a table of figures is first looked for.
class FigureLines {
public:
    FigureLines(const std::vector<Line>& lines, const Metrics& metrics)
        : m_source(lines), m_metrics(metrics) {}

    const std::vector<Line>& lines() {
        if (!m_lines) {
            m_lines = m_source;
            findPhrases(*m_lines, m_metrics, true);
        }
        return *m_lines;
    }

private:
    const std::vector<Line>& m_source;
    const Metrics& m_metrics;
    std::optional<std::vector<Line>> m_lines;
};

// Whether two stretches of the page share some width.
bool overlaps(const Gap& a, const Gap& b) {
    return a.left < b.right && a.right > b.left;
}

// Puts a gap into gaps sorted from left to right, and tells its place.
size_t insertGap(std::vector<Gap>& gaps, const Gap& gap) {
    const auto at = std::ranges::upper_bound(gaps, gap.left, {}, &Gap::left);
    const auto k = size_t(at - gaps.begin());
    gaps.insert(at, gap);
    return k;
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
    for (const Gap& phrase : line.phrases)
        cover(coverage, phrase);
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

// Words [first, last] of a line, from the first one's left edge to the last
// one's right.
struct Run {
    size_t line = 0;
    size_t first = 0;
    size_t last = 0;
    Gap span;
};

// Each line's runs of three words or more whose spaces are even, as a
// justified line's are, set in a monospaced font and not mostly figures.
// Only a monospaced font, whose spaces a narrow text block stretches to
// several characters, lines them up into false gaps often enough to matter;
// in proportional fonts a hanging list's justified lines would read as a
// table of marker and text where they read as lines of prose now.
std::vector<Run> evenRuns(const std::vector<Line>& lines, double even) {
    std::vector<Run> runs;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& words = lines[i].words;
        auto spaceAfter = [&](size_t w) { return words[w + 1]->left - words[w]->right; };
        for (size_t from = 0; from + 2 < words.size();) {
            size_t to = from + 1;
            while (to + 1 < words.size() && std::abs(spaceAfter(to) - spaceAfter(from)) <= even)
                ++to;
            const size_t first = std::exchange(from, to);
            if (to - first < 2)
                continue;
            const std::vector<const Word*> run(words.begin() + std::ptrdiff_t(first),
                                               words.begin() + std::ptrdiff_t(to + 1));
            const auto figures = std::ranges::count_if(run, [](const Word* w) { return isFigure(w->text); });
            if (2 * size_t(figures) <= run.size() && monospaced(characterWidths(run)))
                runs.push_back({i, first, to, {run.front()->left, run.back()->right}});
        }
    }
    return runs;
}

// The edges of blocks of justified text that start at one place (give or
// take an uneven space): their right edges, from left to right.
struct BlockEdges {
    double left = 0;
    std::vector<double> rights;
};

// Marks the lines whose three words or more reach across a block of
// justified text from its left edge to its right one, evenly spaced, though
// their even spaces went on into a column beside the block (a column gap as
// wide as the line's spaces). Two words at a block's edges are left as they
// are: they may be two cells of a table set to the same edges.
void markAcross(std::vector<Line>& lines, const std::vector<BlockEdges>& blocks, double even) {
    for (Line& line : lines) {
        const auto& words = line.words;
        for (size_t a = 0; a + 1 < words.size() && !line.justified; ++a) {
            const auto block = std::ranges::lower_bound(blocks, words[a]->left - even, {}, &BlockEdges::left);
            if (block == blocks.end() || block->left > words[a]->left + even)
                continue;
            double least = std::numeric_limits<double>::infinity();
            double most = -least;
            for (size_t b = a + 1; b < words.size() && b - a < kMostJustifiedWords; ++b) {
                const double space = words[b]->left - words[b - 1]->right;
                least = std::min(least, space);
                most = std::max(most, space);
                const auto right = std::ranges::lower_bound(block->rights, words[b]->right - even);
                if (most - least > even || right == block->rights.end())
                    break;
                if (b - a >= 2 && *right <= words[b]->right + even) {
                    line.justified = Gap{words[a]->left, words[b]->right};
                    break;
                }
            }
        }
    }
}

// Marks the lines of blocks of justified text, whose word spaces the
// renderer stretched to fill the line: evenly spaced runs that start and end
// at the same places on enough lines, whose words leave no stretch as wide
// as a column gap open between those edges down the block. The columns of
// a table set to the same edges leave their gaps open; justified text has
// its spaces elsewhere from line to line, though some line up by chance on
// a few lines (a monospaced font stretched over a narrow cell lines up
// many).
void markJustified(std::vector<Line>& lines, const Metrics& metrics) {
    const double even = kEvenSpacing * metrics.space;
    std::vector<Run> runs = evenRuns(lines, even);
    std::ranges::sort(runs, {}, [](const Run& run) { return run.span.left; });
    std::vector<BlockEdges> blocks;
    auto block = [&](double left, auto from, auto end) {
        if (std::distance(from, end) < std::ptrdiff_t(kJustifiedLines))
            return;
        // Covered from left to right, each word adds to the last stretch.
        std::vector<Gap> stretches;
        for (auto run = from; run != end; ++run)
            for (size_t w = run->first; w <= run->last; ++w)
                stretches.push_back({lines[run->line].words[w]->left, lines[run->line].words[w]->right});
        std::ranges::sort(stretches, {}, &Gap::left);
        Coverage words;
        for (const Gap& stretch : stretches)
            cover(words, stretch);
        if (!gapsOf(words, metrics.minGap).empty())
            return;
        for (auto run = from; run != end; ++run)
            lines[run->line].justified = run->span;
        if (blocks.empty() || blocks.back().left != left)
            blocks.push_back({left, {}});
        blocks.back().rights.push_back(from->span.right);
    };
    // Runs that start at one place, then of those, runs that end at one place.
    for (auto start = runs.begin(); start != runs.end();) {
        const double left = start->span.left;
        const auto startEnd =
            std::find_if(start, runs.end(), [&](const Run& run) { return run.span.left - left > even; });
        std::sort(start, startEnd, [](const Run& a, const Run& b) { return a.span.right < b.span.right; });
        for (auto edge = start; edge != startEnd;) {
            const auto edgeEnd = std::find_if(
                edge, startEnd, [&](const Run& run) { return run.span.right - edge->span.right > even; });
            block(left, edge, edgeEnd);
            edge = edgeEnd;
        }
        start = startEnd;
    }
    markAcross(lines, blocks, even);
}

// What the lines [first, upTo) of a table say of a gap: how many have text on
// both sides of it, and how many end text at its left edge or start text at
// its right edge. A column edge has several lines lined up; a space that a
// justified line stretched has one.
struct GapCounts {
    GapCounts(const Gap& gap, size_t from) : gap(gap), upTo(from) {}

    Gap gap;
    size_t upTo = 0;
    int support = 0;
    int endingAtLeft = 0;
    int startingAtRight = 0;
    // Where the texts beside the gap start on its left and end on its right,
    // on the first line with text on both sides, and how many lines after
    // it have theirs there too: names set to the left and values set to the
    // right (an invoice's heading) line up only there.
    std::optional<Gap> outerEdges;
    int outerEdgesAgain = 0;
    bool wide = false; // wider than any space of justified prose

    // Whether the gap parts columns: two of the lines have text on both sides
    // of it, and two line up at one of its edges, or three at the outer edges
    // of the texts beside a wide gap.
    bool partsColumns() const {
        return support >= 2 &&
               (std::max(endingAtLeft, startingAtRight) >= 2 || (wide && outerEdgesAgain >= 2));
    }
};

// Counts the lines from where the counts stopped up to `end`, each line once;
// `looked` counts the lines looked at.
void countUpTo(const std::vector<Line>& lines, GapCounts& counts, size_t end, double tolerance,
               size_t& looked) {
    const Gap& gap = counts.gap;
    counts.wide = gap.right - gap.left >= kWideGapInSpaces * tolerance;
    for (; counts.upTo < end; ++counts.upTo, ++looked) {
        const Line& line = lines[counts.upTo];
        counts.support += line.left < gap.left && line.right > gap.right;
        counts.endingAtLeft += std::ranges::any_of(
            line.phrases, [&](const Gap& p) { return std::abs(p.right - gap.left) <= tolerance; });
        counts.startingAtRight += std::ranges::any_of(
            line.phrases, [&](const Gap& p) { return std::abs(p.left - gap.right) <= tolerance; });
        const auto after =
            std::ranges::find_if(line.phrases, [&](const Gap& p) { return p.left >= gap.right; });
        if (after == line.phrases.begin() || after == line.phrases.end())
            continue;
        const Gap outer{std::prev(after)->left, after->right};
        if (!counts.outerEdges)
            counts.outerEdges = outer;
        else if (std::abs(outer.left - counts.outerEdges->left) <= tolerance &&
                 std::abs(outer.right - counts.outerEdges->right) <= tolerance)
            ++counts.outerEdgesAgain;
    }
}

Coverage coverageOf(const std::vector<Line>& lines, size_t first, size_t end) {
    Coverage coverage;
    for (size_t i = first; i < end; ++i)
        coverLine(coverage, lines[i]);
    return coverage;
}

// The gaps that part columns of the lines [first, end).
std::vector<Gap> columnGaps(const std::vector<Line>& lines, size_t first, size_t end, const Metrics& metrics,
                            size_t& looked) {
    std::vector<Gap> gaps;
    for (const Gap& gap : gapsOf(coverageOf(lines, first, end), metrics.minGap)) {
        GapCounts counts{gap, first};
        countUpTo(lines, counts, end, metrics.space, looked);
        if (counts.partsColumns())
            gaps.push_back(gap);
    }
    return gaps;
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

// The column a place stands in, between the middles of the gaps.
qsizetype columnAt(const std::vector<Gap>& gaps, double x) {
    return std::ranges::count_if(gaps, [&](const Gap& gap) { return (gap.left + gap.right) / 2 < x; });
}

// Whether a text reaches over the middle of a gap, from one column into the next.
bool straddles(const std::vector<Gap>& gaps, const Gap& phrase) {
    return columnAt(gaps, phrase.left) != columnAt(gaps, phrase.right);
}

// Whether a line leaves the first column empty and has a text that reaches
// over the middle of a gap: a heading over several columns (a quarter's
// heading centred over its two).
bool headsSeveralColumns(const Line& line, const std::vector<Gap>& gaps) {
    return !line.phrases.empty() && columnAt(gaps, line.phrases.front().left) > 0 &&
           std::ranges::any_of(line.phrases, [&](const Gap& p) { return straddles(gaps, p); });
}

// Whether each of two texts of a line or more stands over several columns,
// the first column left empty: the headings of two quarters over their
// columns, set so far apart that their line passed for a row of the table.
bool headsSeveralColumnsEach(const Line& line, const std::vector<Gap>& gaps) {
    return line.phrases.size() >= 2 && headsSeveralColumns(line, gaps) &&
           std::ranges::all_of(line.phrases, [&](const Gap& p) { return straddles(gaps, p); });
}

struct Table {
    size_t first = 0;
    size_t end = 0;
    Coverage coverage;
    std::vector<Gap> gaps; // between its columns
};

// The table that starts at a line, if one does: the following lines join it
// as long as none closes a gap that two of its lines have text on both sides
// of and two line up at (or, while there is no such gap, any of its gaps).
std::optional<Table> tableAt(const std::vector<Line>& lines, size_t first, const Metrics& metrics,
                             size_t& looked) {
    Table table{first, first + 1, {}, {}};
    coverLine(table.coverage, lines[first]);
    if (gapsOf(table.coverage, metrics.minGap).empty())
        return std::nullopt;
    // A gap's counts go on from line to line while the gap stays as it is, so
    // that each line is counted once for it rather than once for every line
    // after it: a long table would otherwise take time in the square of its length.
    std::vector<GapCounts> counts;
    for (; table.end < lines.size(); ++table.end) {
        if (farBelow(lines[table.end - 1], lines[table.end], metrics))
            break;
        std::vector<GapCounts> now;
        auto before = counts.begin();
        for (const Gap& gap : gapsOf(table.coverage, metrics.minGap)) {
            before = std::ranges::lower_bound(before, counts.end(), gap.left, {},
                                              [](const GapCounts& c) { return c.gap.left; });
            const bool same =
                before != counts.end() && before->gap.left == gap.left && before->gap.right == gap.right;
            now.push_back(same ? *before : GapCounts{gap, table.first});
            countUpTo(lines, now.back(), table.end, metrics.space, looked);
        }
        counts = std::move(now);
        std::vector<Gap> kept;
        for (const GapCounts& gap : counts)
            if (gap.partsColumns())
                kept.push_back(gap.gap);
        if (kept.empty())
            for (const GapCounts& gap : counts)
                if (gap.support >= 1)
                    kept.push_back(gap.gap);
        std::optional<Coverage> widened = withLine(table.coverage, lines[table.end], kept, metrics.minGap);
        if (!widened)
            break;
        table.coverage = std::move(*widened);
    }
    if (table.end - table.first < 2 || columnGaps(lines, table.first, table.end, metrics, looked).empty())
        return std::nullopt;
    // A first line that closes gaps the rest share (a heading above the
    // table), or whose texts each stand over several of their columns, is
    // no row of them.
    if (table.end - table.first >= 3) {
        const std::vector<Gap> rest = columnGaps(lines, first + 1, table.end, metrics, looked);
        Coverage restCoverage = coverageOf(lines, first + 1, table.end);
        if (!rest.empty() && (!withLine(restCoverage, lines[first], rest, metrics.minGap) ||
                              headsSeveralColumnsEach(lines[first], rest))) {
            table.first = first + 1;
            table.coverage = std::move(restCoverage);
        }
    }
    table.gaps = gapsOf(table.coverage, metrics.minGap);
    return table;
}

// The words next to each other on a line on either side of a gap, if it
// has words on both sides.
std::optional<std::pair<const Word*, const Word*>> wordsBeside(const Line& line, const Gap& gap) {
    const auto right = std::ranges::find_if(line.words, [&](const Word* w) { return w->left >= gap.right; });
    if (right == line.words.begin() || right == line.words.end() || (*std::prev(right))->right > gap.left)
        return std::nullopt;
    return std::pair{*std::prev(right), *right};
}

// The pairs of words next to each other across a gap, on lines [first,
// end), by what they are.
struct PairsAcross {
    int figures = 0;   // a figure beside a word, on a line mostly of figures
    int thousands = 0; // of those, one number whose thousands are set apart
    int others = 0;
};

PairsAcross pairsAcross(const std::vector<Line>& lines, size_t first, size_t end, const Gap& gap) {
    PairsAcross pairs;
    for (size_t i = first; i < end; ++i) {
        const auto beside = wordsBeside(lines[i], gap);
        if (!beside)
            continue;
        const QString& before = beside->first->text;
        const QString& after = beside->second->text;
        if (!lines[i].mostlyFigures || (!isFigure(before) && !isFigure(after)))
            ++pairs.others;
        else if (++pairs.figures; groupsThousands(before, after))
            ++pairs.thousands;
    }
    return pairs;
}

// Whether the gaps part every figure from the word beside it on lines
// [first, end) that are mostly figures, but for numbers whose thousands are
// set apart: gaps that leave some together are not the figures' own.
bool figuresParted(const std::vector<Line>& lines, size_t first, size_t end, const std::vector<Gap>& gaps) {
    for (size_t i = first; i < end; ++i) {
        const auto& words = lines[i].words;
        if (!lines[i].mostlyFigures)
            continue;
        for (size_t w = 1; w < words.size(); ++w) {
            const Word& before = *words[w - 1];
            const Word& after = *words[w];
            if ((!isFigure(before.text) && !isFigure(after.text)) || groupsThousands(before.text, after.text))
                continue;
            if (std::ranges::none_of(gaps, [&](const Gap& gap) {
                    const double middle = (gap.left + gap.right) / 2;
                    return before.right <= middle && middle <= after.left;
                }))
                return false;
        }
    }
    return true;
}

// Whether a heading has a word in each of the two columns beside gap `k`.
bool headsBothSides(const Line& heading, const std::vector<Gap>& gaps, size_t k) {
    auto middleOf = [&](size_t g) { return (gaps[g].left + gaps[g].right) / 2; };
    constexpr double kFar = std::numeric_limits<double>::infinity();
    const double from = k > 0 ? middleOf(k - 1) : -kFar;
    const double at = middleOf(k);
    const double to = k + 1 < gaps.size() ? middleOf(k + 1) : kFar;
    auto wordBetween = [&](double left, double right) {
        return std::ranges::any_of(heading.words, [&](const Word* w) {
            const double middle = (w->left + w->right) / 2;
            return left < middle && middle < right;
        });
    };
    return wordBetween(from, at) && wordBetween(at, to);
}

// Adds to a table's gaps those that part a column of figures from a column
// of text after it by no more than a space of the table's font, as a
// right-aligned amount and the note after it stand one character apart in a
// monospaced font, so its lines' phrases run across them: a gap that no
// word of the table crosses, with words of its heading (the table's first
// line, which holds no figure) on both sides, and with words on both sides
// within a space of it on two lines or more, most of them with a figure
// before the gap and none with one after it.
void addNarrowGaps(const std::vector<Line>& lines, Table& table, const Metrics& metrics) {
    const Line& heading = lines[table.first];
    if (std::ranges::any_of(heading.words, [](const Word* w) { return isFigure(w->text); }))
        return;
    Coverage words;
    for (size_t i = table.first; i < table.end; ++i)
        for (const Word* word : lines[i].words)
            cover(words, {word->left, word->right});
    std::vector<Gap> gaps = table.gaps;
    for (const Gap& gap : gapsOf(words, kFigureGapInSpaces * metrics.space)) {
        if (std::ranges::any_of(table.gaps, [&](const Gap& g) { return overlaps(g, gap); }))
            continue;
        std::vector<Gap> with = table.gaps;
        if (!headsBothSides(heading, with, insertGap(with, gap)))
            continue;
        int beside = 0;
        int figuresBefore = 0;
        bool figureAfter = false;
        for (size_t i = table.first + 1; i < table.end; ++i) {
            const auto words = wordsBeside(lines[i], gap);
            if (!words || gap.left - words->first->right > metrics.space ||
                words->second->left - gap.right > metrics.space)
                continue;
            ++beside;
            figuresBefore += isFigure(words->first->text);
            figureAfter = figureAfter || isFigure(words->second->text);
        }
        if (figuresBefore >= 2 && 2 * figuresBefore > beside && !figureAfter)
            insertGap(gaps, gap);
    }
    table.gaps = std::move(gaps);
}

// A table of figures set closer than a word space, under a heading line,
// if one stands there. The figures are found as any table is, on the lines
// with each figure on a line mostly of figures parted from its neighbours,
// from gaps a quarter of a space wide, starting on the line below the
// heading, where no ordinary table starts. A gap no wider than a space that
// only numbers' thousands cross ("1 234") parts no columns, unless the
// heading has words on both sides of it. The heading is the table's first
// row, and each of its words must stand within a column. Each gap that is
// narrower than a column gap or has a figure beside it must have heading
// words on both sides, and figures beside it on two lines or more and on more
// lines than other words stand beside it; and the gaps must part every
// figure from its neighbours on the lines mostly of figures. So figures a
// space apart without a heading over their columns (account and phone
// numbers, codes, coordinates) read as text.
std::optional<Table> figureTableAt(const std::vector<Line>& lines, FigureLines& figures, size_t heading,
                                   const Metrics& metrics, size_t& looked) {
    const size_t first = heading + 1;
    if (first >= lines.size() || lines[heading].mostlyFigures || !lines[first].mostlyFigures ||
        farBelow(lines[heading], lines[first], metrics) || tableAt(lines, first, metrics, looked))
        return std::nullopt;
    const std::vector<Line>& figureLines = figures.lines();
    Metrics tight = metrics;
    tight.minGap = kFigureGapInSpaces * metrics.space;
    std::optional<Table> table = tableAt(figureLines, first, tight, looked);
    if (!table || table->first != first || table->end - first < 3)
        return std::nullopt;
    Line headingWords = figureLines[heading];
    headingWords.phrases.clear();
    for (const Word* word : headingWords.words)
        headingWords.phrases.push_back({word->left, word->right});
    const std::vector<Gap> allGaps = table->gaps;
    auto thousands = [&](const Gap& gap) {
        const PairsAcross pairs = pairsAcross(figureLines, first, table->end, gap);
        const auto k = size_t(std::ranges::find_if(allGaps, [&](const Gap& g) { return overlaps(g, gap); }) -
                              allGaps.begin());
        return pairs.figures > 0 && pairs.thousands == pairs.figures && pairs.others == 0 &&
               gap.right - gap.left <= metrics.space &&
               !(k < allGaps.size() && headsBothSides(headingWords, allGaps, k));
    };
    std::vector<Gap> columns;
    std::ranges::remove_copy_if(table->gaps, std::back_inserter(columns), thousands);
    std::optional<Coverage> widened = withLine(table->coverage, headingWords, columns, tight.minGap);
    if (!widened)
        return std::nullopt;
    table->first = heading;
    table->coverage = std::move(*widened);
    table->gaps.clear();
    std::ranges::remove_copy_if(gapsOf(table->coverage, tight.minGap), std::back_inserter(table->gaps),
                                thousands);
    bool figureGaps = false;
    for (size_t k = 0; k < table->gaps.size(); ++k) {
        const Gap& gap = table->gaps[k];
        const PairsAcross pairs = pairsAcross(figureLines, first, table->end, gap);
        if (gap.right - gap.left >= metrics.minGap && pairs.figures == 0)
            continue;
        if (pairs.figures < 2 || pairs.figures <= pairs.others ||
            !headsBothSides(headingWords, table->gaps, k))
            return std::nullopt;
        figureGaps = true;
    }
    if (!figureGaps || !figuresParted(figureLines, first, table->end, table->gaps))
        return std::nullopt;
    return table;
}

// The words' texts, a space between two words unless they touch: the
// converter gives a word in two pieces where its font changes (a currency
// sign before its amount), and no space stands between them on the page.
QString joined(const std::vector<const Word*>& words) {
    QString text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const Word& before = *words[i - 1];
            const double height = std::min(before.bottom - before.top, words[i]->bottom - words[i]->top);
            if (words[i]->left - before.right > kTouching * height)
                text += QLatin1Char(' ');
        }
        text += words[i]->text;
    }
    return text;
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

// Whether a line is a row of a table's columns: it has words in two of them
// or more, and either none of its words reaches into a gap, or none of its
// phrases reaches over the middle of one. A heading set as close as the
// figures below it (a space between its columns) runs its phrases across
// the gaps, though each of its words stands in a column of its own; a
// heading centred over columns of text stands partly in their gaps. A line
// of prose cannot stand either way: its words stand a space apart, narrower
// than a column gap, and it is one phrase.
bool headsColumns(const Line& line, const std::vector<Gap>& gaps, const Metrics& metrics) {
    // A text set to a column's edge ends there give or take the rounding of its width.
    const double slack = kFigureGapInSpaces * metrics.space;
    const bool wordsInColumns = std::ranges::none_of(line.words, [&](const Word* word) {
        const Gap inked{word->left + slack, word->right - slack};
        return std::ranges::any_of(gaps, [&](const Gap& gap) { return overlaps(gap, inked); });
    });
    const bool phrasesInColumns = std::ranges::all_of(line.phrases, [&](const Gap& phrase) {
        return columnAt(gaps, phrase.left) == columnAt(gaps, phrase.right);
    });
    return (wordsInColumns || phrasesInColumns) && !line.words.empty() &&
           columnAt(gaps, line.words.front()->right) != columnAt(gaps, line.words.back()->left);
}

// The cells of a heading over several columns right above a table: each
// text whole in the first column it stands over, merged with the empty cells
// of the other columns it stands over.
std::optional<QStringList> spanningHeading(const Line& line, const std::vector<Gap>& gaps) {
    if (!headsSeveralColumns(line, gaps))
        return std::nullopt;
    QStringList cells(qsizetype(gaps.size() + 1));
    std::vector<std::pair<qsizetype, qsizetype>> spans; // each text's first and last column
    for (const Gap& phrase : line.phrases) {
        std::vector<const Word*> words;
        std::ranges::copy_if(line.words, std::back_inserter(words), [&](const Word* w) {
            return w->left >= phrase.left && w->right <= phrase.right;
        });
        const qsizetype first = columnAt(gaps, phrase.left);
        QString& cell = cells[first];
        cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + joined(words);
        spans.emplace_back(first, columnAt(gaps, phrase.right));
    }
    const QString merged = QString::fromLatin1(spreadsheet::kMergedWithLeft);
    for (const auto& [first, last] : spans)
        for (qsizetype column = first + 1; column <= last && cells[column].isEmpty(); ++column)
            cells[column] = merged;
    return cells;
}

// Whether a line stands beside the one above it, in the same row, rather
// than below it.
bool besideAbove(const Line& above, const Line& line) {
    const double overlap = std::min(above.bottom, line.bottom) - std::max(above.top, line.top);
    return overlap > kOverlapInRow * std::min(above.bottom - above.top, line.bottom - line.top);
}

// The table from the line after a table's first, when that first line is a
// heading centred over the columns below, each of its texts over a column of
// its own: its texts stand in the gaps between the columns and make gaps of
// their own there, which part columns no row needs (a text of it stands
// within a gap of the rows below) or which a row below closes, ending the
// table early.
std::optional<Table> tableBelowHeading(const std::vector<Line>& lines, const Table& table,
                                       const Metrics& metrics, size_t& looked) {
    const size_t first = table.first;
    const bool endsEarly =
        table.end < lines.size() && !farBelow(lines[table.end - 1], lines[table.end], metrics);
    const std::vector<Gap> restGaps = table.end - first >= 3
                                          ? gapsOf(coverageOf(lines, first + 1, table.end), metrics.minGap)
                                          : std::vector<Gap>{};
    const bool gapsOfItsOwn = std::ranges::any_of(lines[first].phrases, [&](const Gap& phrase) {
        return std::ranges::any_of(
            restGaps, [&](const Gap& gap) { return gap.left < phrase.left && phrase.right < gap.right; });
    });
    if (!endsEarly && !gapsOfItsOwn)
        return std::nullopt;
    std::optional<Table> below = tableAt(lines, first + 1, metrics, looked);
    // Ended early, it must go on further from the next line.
    if (!below || below->first != first + 1 || below->end < table.end + (gapsOfItsOwn ? 0 : 1) ||
        !headsColumns(lines[first], below->gaps, metrics))
        return std::nullopt;
    std::vector<qsizetype> columns;
    for (const Gap& phrase : lines[first].phrases)
        columns.push_back(columnAt(below->gaps, (phrase.left + phrase.right) / 2));
    if (std::ranges::adjacent_find(columns) != columns.end())
        return std::nullopt;
    return below;
}

// Whether rows [first, end) are a bulleted list laid out as a table: every
// first cell that holds anything holds a bullet alone, and the rest of the
// row is the item (nested items stand further right).
bool bulletedList(const std::vector<QStringList>& rows, size_t first, size_t end) {
    static const QString bullets =
        QStringLiteral("\u2022\u25E6\u25AA\u25AB\u2023\u2043\u25CF\u25CB\u2013\u2014-*\u00B7");
    bool bulleted = false;
    for (size_t i = first; i < end; ++i) {
        const QString& cell = rows[i].front();
        if (cell.isEmpty())
            continue;
        if (cell.size() != 1 || !bullets.contains(cell))
            return false;
        bulleted = true;
    }
    return bulleted;
}

// Moves a table's first line up over the lines right above it, from `from`
// on, whose words stand in its columns or that stand beside the line below
// (a heading's cell of two lines centred beside the others), and tells the
// cells of the line above those when it is a heading over several of its
// columns.
std::optional<QStringList> headingAbove(const std::vector<Line>& lines, Table& table, size_t from,
                                        const Metrics& metrics) {
    auto closeAbove = [&] {
        return table.first > from && !farBelow(lines[table.first - 1], lines[table.first], metrics);
    };
    while (closeAbove() && (headsColumns(lines[table.first - 1], table.gaps, metrics) ||
                            besideAbove(lines[table.first - 1], lines[table.first])))
        --table.first;
    if (!closeAbove())
        return std::nullopt;
    return spanningHeading(lines[table.first - 1], table.gaps);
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
        return std::ranges::any_of(columns, [&](const Gap& column) { return overlaps(gap, column); });
    });
    if (!spread || !linesUp)
        return std::nullopt;
    return table;
}

// Whether a line has a figure under a figure of the row above.
bool figureUnderFigure(const QStringList& above, const QStringList& line) {
    for (qsizetype i = 0; i < line.size(); ++i)
        if (isFigure(above[i]) && isFigure(line[i]))
            return true;
    return false;
}

// The totals set off below a table whose last row is `lastRow`: of the lines
// that continue its columns, those up to the first that is no total, which
// has no text in the first column and ends in a figure under a figure of that
// row. A table of contents, code or prose that happens to fit the columns
// starts in the first column, or ends in no figure. Nothing when the first
// line is no total.
std::optional<Table> totalsBelow(const std::vector<Line>& lines, Table continued,
                                 const QStringList& lastRow) {
    const auto isTotal = [&](const Line& line) {
        const QStringList cells = cellsOf(line, continued.gaps);
        const auto last =
            std::find_if(cells.rbegin(), cells.rend(), [](const QString& cell) { return !cell.isEmpty(); });
        return cells.front().isEmpty() && last != cells.rend() && isFigure(*last) &&
               lastRow.size() >= cells.size() && figureUnderFigure(lastRow, cells);
    };
    size_t end = continued.first;
    while (end < continued.end && isTotal(lines[end]))
        ++end;
    if (end == continued.first)
        return std::nullopt;
    continued.end = end;
    return continued;
}

// Whether a line's cells can join a row: the row has text in the first
// column and the line none, and the line has text only where the row has,
// never a figure under a figure (a number does not wrap onto a second line:
// an invoice's total under its last item is a row of its own).
bool fitsRow(const QStringList& row, const QStringList& line) {
    if (row.front().isEmpty() || !line.front().isEmpty() || figureUnderFigure(row, line))
        return false;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (!line[i].isEmpty() && row[i].isEmpty())
            return false;
    return true;
}

// Each cell of `below` added after the cell of `above`, a space between.
QStringList stacked(const QStringList& above, const QStringList& below) {
    QStringList cells = above;
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (cells[i].isEmpty())
            cells[i] = below[i];
        else if (!below[i].isEmpty())
            cells[i] += QLatin1Char(' ') + below[i];
    return cells;
}

// Rows at the top of a table with text only in its first and last columns
// (names set to the left and values to the right, as an invoice's heading
// stands over its lines) make a table of two columns of their own when there
// are three of them or more and a row with text in more columns follows.
void pairUpNamesAndValues(std::vector<QStringList>& rows, size_t first) {
    constexpr size_t kLeastPairs = 3;
    auto pair = [](const QStringList& row) {
        return row.size() > 2 && !row.front().isEmpty() && !row.back().isEmpty() &&
               std::all_of(row.begin() + 1, row.end() - 1,
                           [](const QString& cell) { return cell.isEmpty(); });
    };
    size_t end = first;
    while (end < rows.size() && pair(rows[end]))
        ++end;
    if (end - first < kLeastPairs || end == rows.size() ||
        std::ranges::count_if(rows[end], [](const QString& cell) { return !cell.isEmpty(); }) < 3)
        return;
    for (size_t i = first; i < end; ++i)
        rows[i] = {rows[i].front(), rows[i].back()};
}

// A table's rows. A line that overlaps the one above by more than a third of
// its height belongs to the same row. The lines of a wrapped cell join the
// row whose line they stand closest to: a line that fits the row above and
// stands no further below it than the table's closest two lines one below
// the other continues it; lines that stand apart from the row above but close
// above a row they fit (a cell centred in a taller row) open that row.
void addTableRows(std::vector<QStringList>& rows, const std::vector<Line>& lines, const Table& table) {
    const size_t start = rows.size();
    auto inRowAbove = [&](size_t j) { return j > table.first && besideAbove(lines[j - 1], lines[j]); };
    auto below = [&](size_t j) { return lines[j].top - lines[j - 1].lowestTop; };
    double closest = lines[table.end - 1].top - lines[table.first].top;
    for (size_t j = table.first + 1; j < table.end; ++j)
        if (!inRowAbove(j))
            closest = std::min(closest, below(j));
    // Whether a line stands close below the one above it.
    auto close = [&](size_t j) { return j > table.first && below(j) <= kContinuationPitch * closest; };
    struct Group {
        size_t first;
        QStringList cells;
        size_t lines = 1;
    };
    std::vector<Group> groups;
    for (size_t i = table.first; i < table.end; ++i) {
        const QStringList cells = cellsOf(lines[i], table.gaps);
        if (!groups.empty() && (inRowAbove(i) || (close(i) && fitsRow(groups.back().cells, cells)))) {
            groups.back().cells = stacked(groups.back().cells, cells);
            ++groups.back().lines;
        } else {
            groups.push_back({i, cells});
        }
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        // Lines apart from the row above, close one below the other and
        // close above a row whose cells they fit, are the first lines of that
        // row's cells: one line, or as many lines as stand below the row's
        // own, give or take one (a cell centred beside it).
        if (groups[g].cells.front().isEmpty() && !close(groups[g].first)) {
            QStringList above = groups[g].cells;
            size_t aboveLines = groups[g].lines;
            size_t h = g + 1;
            for (; h < groups.size() && close(groups[h].first) && groups[h].cells.front().isEmpty() &&
                   !figureUnderFigure(groups[h - 1].cells, groups[h].cells);
                 ++h) {
                above = stacked(above, groups[h].cells);
                aboveLines += groups[h].lines;
            }
            const auto centred = [&] {
                const size_t below = groups[h].lines - 1;
                return aboveLines == 1 || (aboveLines <= below + 1 && below <= aboveLines + 1);
            };
            if (h < groups.size() && close(groups[h].first) && fitsRow(groups[h].cells, above) && centred()) {
                groups[h].cells = stacked(above, groups[h].cells);
                g = h - 1;
                continue;
            }
        }
        rows.push_back(std::move(groups[g].cells));
    }
    pairUpNamesAndValues(rows, start);
}

// The first gap of a table that no line of it has words on both sides of,
// with two lines or more on each side: two tables set side by side, whose
// rows stand at heights of their own.
std::optional<size_t> partingGap(const std::vector<Line>& lines, const Table& table) {
    for (size_t k = 0; k < table.gaps.size(); ++k) {
        const Gap& gap = table.gaps[k];
        int before = 0;
        int after = 0;
        bool crossed = false;
        for (size_t i = table.first; i < table.end && !crossed; ++i) {
            const bool left = lines[i].left < gap.left;
            const bool right = lines[i].right > gap.right;
            crossed = left && right;
            before += left ? 1 : 0;
            after += right ? 1 : 0;
        }
        if (!crossed && before >= 2 && after >= 2)
            return k;
    }
    return std::nullopt;
}

// The rows of a table; of tables side by side, each with rows of its own,
// the first row of each beside the first of the others, and so on.
void addRows(std::vector<QStringList>& rows, const std::vector<Line>& lines, const Table& table) {
    const std::optional<size_t> parting = partingGap(lines, table);
    if (!parting) {
        addTableRows(rows, lines, table);
        return;
    }
    const Gap& gap = table.gaps[*parting];
    std::vector<Line> leftLines;
    std::vector<Line> rightLines;
    for (size_t i = table.first; i < table.end; ++i)
        (lines[i].right <= gap.left ? leftLines : rightLines).push_back(lines[i]);
    const auto gapsAt = table.gaps.begin() + std::ptrdiff_t(*parting);
    const Table left{0, leftLines.size(), {}, {table.gaps.begin(), gapsAt}};
    const Table right{0, rightLines.size(), {}, {gapsAt + 1, table.gaps.end()}};
    std::vector<QStringList> leftRows;
    std::vector<QStringList> rightRows;
    addRows(leftRows, leftLines, left);
    addRows(rightRows, rightLines, right);
    for (size_t k = 0; k < std::max(leftRows.size(), rightRows.size()); ++k) {
        QStringList row = k < leftRows.size() ? leftRows[k] : QStringList(qsizetype(left.gaps.size() + 1));
        row += k < rightRows.size() ? rightRows[k] : QStringList(qsizetype(right.gaps.size() + 1));
        rows.push_back(std::move(row));
    }
}

} // namespace

std::vector<QStringList> ColumnFinder::rows(const PageWords& page) {
    const std::optional<PageWords> turned = turnedUpright(page);
    std::vector<Line> lines = linesOf(turned ? *turned : page);
    const Metrics metrics = measure(lines);
    markJustified(lines, metrics);
    findPhrases(lines, metrics, false);
    FigureLines figureLines(lines, metrics);
    std::vector<QStringList> rows;
    std::vector<Gap> lastGaps;
    bool firstTable = true;
    size_t plainFrom = 0; // lines [plainFrom, i) made the last rows, a row each
    // The rows each table made, and whether it goes on from the page before.
    struct TableRows {
        size_t first, end;
        bool continued;
    };
    std::vector<TableRows> tableRows;
    for (size_t i = 0; i < lines.size();) {
        std::optional<Table> table;
        if (firstTable && !m_lastTableGaps.empty())
            table = continuedTable(lines, i, metrics, m_lastTableGaps);
        // Totals set off below a table that fit its columns are its rows too.
        else if (!firstTable && i == plainFrom && !lastGaps.empty() &&
                 lines[i].top - lines[i - 1].bottom <= kMostSetOff * metrics.height)
            if (std::optional<Table> continued = continuedTable(lines, i, metrics, lastGaps))
                table = totalsBelow(lines, std::move(*continued), rows.back());
        const bool continued = table.has_value();
        if (!table && (table = tableAt(lines, i, metrics, m_linesLookedAt))) {
            if (std::optional<Table> below = tableBelowHeading(lines, *table, metrics, m_linesLookedAt))
                table = std::move(below);
            addNarrowGaps(lines, *table, metrics);
        }
        bool figures = false;
        if (!table) {
            table = figureTableAt(lines, figureLines, i, metrics, m_linesLookedAt);
            figures = table.has_value();
        }
        if (!table) {
            rows.push_back({joined(lines[i].words)});
            ++i;
            continue;
        }
        std::optional<QStringList> heading = headingAbove(lines, *table, plainFrom, metrics);
        // Lines the table takes back from the rows of their own they made.
        const size_t plainEnd = table->first - (heading ? 1 : 0);
        if (plainEnd < i) {
            rows.resize(rows.size() - (i - plainEnd));
            i = plainEnd;
        }
        for (; i < plainEnd; ++i)
            rows.push_back({joined(lines[i].words)});
        const size_t firstRow = rows.size();
        if (heading)
            rows.push_back(std::move(*heading));
        firstTable = false;
        addRows(rows, lines, *table);
        tableRows.push_back({firstRow, rows.size(), continued});
        i = table->end;
        plainFrom = i;
        // Gaps narrower than a column gap cannot be looked for on the next
        // page: a table of figures ends at the page's end, and another
        // goes on there without them.
        lastGaps.clear();
        if (!figures)
            std::ranges::copy_if(table->gaps, std::back_inserter(lastGaps),
                                 [&](const Gap& gap) { return gap.right - gap.left >= metrics.minGap; });
    }
    m_lastTableGaps = std::move(lastGaps);
    if (!m_tablesOnly)
        return rows;
    std::vector<QStringList> tables;
    for (const TableRows& table : tableRows) {
        if (bulletedList(rows, table.first, table.end))
            continue;
        if (std::exchange(m_wroteTable, true) && !table.continued)
            tables.push_back({QString()});
        std::move(rows.begin() + qsizetype(table.first), rows.begin() + qsizetype(table.end),
                  std::back_inserter(tables));
    }
    return tables;
}

} // namespace tabulark::extract::layout
