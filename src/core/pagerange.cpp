/*
 * Parses the user's page text into spans whose ends are fixed pages or counts back from the last
 * page, then resolves them against a file's length. parse splits on commas, drops spaces, reads
 * each end with readBound, and refuses empty parts, page 0 and backward ranges with a message
 * quoting the part. pagesOf and the two converter bounds read only the stored spans.
 */
#include "core/pagerange.h"

#include <QStringList>
#include <algorithm>

namespace tabulark::core {

namespace {

const QLatin1String kLast("last");

// ASCII digits only, matching what toInt reads.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString withoutSpaces(const QString& text) {
    QString compact;
    for (const QChar c : text)
        if (!c.isSpace())
            compact += c;
    return compact;
}

QString quoted(const QString& part) {
    return QLatin1Char('"') + part + QLatin1Char('"');
}

// Why a comma stands alone: the part between it and the next is empty.
QString emptyPartProblem(qsizetype index, qsizetype count) {
    // One part means the whole text was empty or only spaces, since splitting "" still yields one
    // empty part.
    if (count == 1)
        return QStringLiteral("no pages are given.");
    if (index == 0)
        return QStringLiteral("there is no page before the first comma.");
    if (index == count - 1)
        return QStringLiteral("there is no page after the last comma.");
    return QStringLiteral("there is no page between two commas (\",,\").");
}

} // namespace

std::optional<PageRange::Bound> PageRange::readBound(const QString& text, qsizetype& at) {
    // mid returns fewer characters near the end, so a short tail such as "las" never matches.
    if (text.mid(at, kLast.size()).compare(kLast, Qt::CaseInsensitive) == 0) {
        at += kLast.size();
        Bound bound{true, 0};
        // "last-" followed by a number counts back; any other "-" starts the range's end.
        if (at + 1 < text.size() && text[at] == QLatin1Char('-') && isDigit(text[at + 1])) {
            ++at;
            const std::optional<Bound> back = readBound(text, at);
            // The recursive call starts on a digit, so it fails only when the number overflows
            // int.
            if (!back)
                return std::nullopt;
            bound.number = back->number;
        }
        return bound;
    }
    const qsizetype start = at;
    // Takes the longest run of digits and leaves anything after it for the caller to check.
    while (at < text.size() && isDigit(text[at]))
        ++at;
    bool number = false;
    const int page = text.mid(start, at - start).toInt(&number);
    // An empty run of digits, or one too large for int, fails here.
    if (!number)
        return std::nullopt;
    return Bound{false, page};
}

PageRange::Parsed PageRange::parse(const QString& text) {
    PageRange range;
    // Empty parts are kept, so "1,,3" gives three parts and the middle one is reported.
    const QStringList parts = text.split(QLatin1Char(','));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = withoutSpaces(parts[i]);
        const QString named = quoted(part);
        if (part.isEmpty())
            return {std::nullopt, emptyPartProblem(i, parts.size())};
        const QString unreadable =
            named + QStringLiteral(" is not a page number, a range such as 2-5, \"last\" or \"last-1\".");
        qsizetype at = 0;
        const std::optional<Bound> first = readBound(part, at);
        if (!first)
            return {std::nullopt, unreadable};
        // A single page is a span whose two ends are the same bound.
        Span span{*first, *first};
        // After the first bound only "-" and a second bound that uses up the rest are allowed;
        // "2-5x" is refused.
        if (at < part.size()) {
            if (part[at] != QLatin1Char('-'))
                return {std::nullopt, unreadable};
            ++at;
            const std::optional<Bound> last = readBound(part, at);
            if (!last || at < part.size())
                return {std::nullopt, unreadable};
            span.last = *last;
        }
        // "last" itself has number 0 but counts from the end, so only a fixed page 0 is refused.
        if ((!span.first.fromLast && span.first.number == 0) ||
            (!span.last.fromLast && span.last.number == 0))
            return {std::nullopt, named + QStringLiteral(": pages are numbered from 1.")};
        // Whether the range runs backwards may depend on the file's length when
        // it starts from the last page and ends at a fixed one, so that is refused too.
        const bool backwards = span.first.fromLast == span.last.fromLast
                                   ? span.first.pageIn(0) > span.last.pageIn(0)
                                   : span.first.fromLast;
        // With both ends of one kind, pageIn(0) orders them: fixed numbers directly, counts back
        // as negatives, so "last-last-2" gives 0 > -2 and is refused. Mixed ends are refused when
        // the start counts from the last, as in "last-3-5", but "3-last" is accepted.
        if (backwards)
            return {std::nullopt, named + QStringLiteral(": the range ends before it starts.")};
        range.m_spans.append(span);
    }
    return {range, QString()};
}

QList<int> PageRange::pagesOf(int pageCount) const {
    QList<int> pages;
    for (const Span& span : m_spans) {
        // Clamping drops what lies outside the file: "2-10" on 4 pages gives 2 to 4, and "last-5"
        // on 3 pages gives first 1 and last -2, so no pages.
        const int first = std::max(1, span.first.pageIn(pageCount));
        const int last = std::min(pageCount, span.last.pageIn(pageCount));
        for (int page = first; page <= last; ++page)
            pages.append(page);
    }
    // Overlapping spans such as "1-3, 2" would list page 2 twice; sorting then unique leaves each
    // page once.
    std::ranges::sort(pages);
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

int PageRange::firstPageToConvert() const {
    int first = 0;
    for (const Span& span : m_spans) {
        // Where a span counted from the last page begins is unknown until the page count is, so
        // conversion must start at page 1.
        if (span.first.fromLast)
            return 1;
        first = first == 0 ? span.first.number : std::min(first, span.first.number);
    }
    return std::max(first, 1);
}

std::optional<int> PageRange::lastPageToConvert() const {
    int last = 0;
    for (const Span& span : m_spans) {
        // Any end counted from the last page means the converter reads to the file's end.
        if (span.last.fromLast)
            return std::nullopt;
        last = std::max(last, span.last.number);
    }
    return last;
}

QString refusedPageRange(const QString& problem) {
    return QStringLiteral("The pages to import can not be read: ") + problem +
           QStringLiteral(
               "\r\nWrite page numbers from 1 and ranges such as 2-5, last or last-1, separated by "
               "commas, for example: 1-3, 5, last");
}

} // namespace tabulark::core
