#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tabulark::core {

// The pages to import of every file, as the user writes them: page numbers
// from 1, ranges "a-b", "last" and "last-N" (N pages before the last), either
// end of a range being any of these, separated by commas; spaces do not count.
// "1-3, 5, last" chooses the first three pages, the fifth and the last.
class PageRange {
public:
    struct Parsed;
    // Reads a range text; a text that cannot be read gives the reason,
    // naming the part that is wrong.
    static Parsed parse(const QString& text);

    // The chosen pages of a file of `pageCount` pages that exist, ascending,
    // each once. A range reaching beyond the file gives the pages it has.
    QList<int> pagesOf(int pageCount) const;

    // The span a converter must read to meet every chosen page: from the first
    // page that can be chosen to the last one, or to the end when a page is
    // counted from the last (only the converted text says how many there are).
    int firstPageToConvert() const;
    std::optional<int> lastPageToConvert() const;

    bool operator==(const PageRange&) const = default;

private:
    // A page as written: a number, or a count back from the last page.
    struct Bound {
        bool fromLast = false;
        int number = 0; // the page, or how many before the last
        int pageIn(int pageCount) const { return fromLast ? pageCount - number : number; }
        bool operator==(const Bound&) const = default;
    };
    struct Span {
        Bound first;
        Bound last;
        bool operator==(const Span&) const = default;
    };

    static std::optional<Bound> readBound(const QString& text, qsizetype& at);

    QList<Span> m_spans;
};

struct PageRange::Parsed {
    std::optional<PageRange> range;
    QString problem; // when the text cannot be read: why, for the user
};

// Tells the user why the pages to import are refused: the problem parse
// found, and how pages are written.
QString refusedPageRange(const QString& problem);

} // namespace tabulark::core
