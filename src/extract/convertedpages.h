#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

namespace tabulark::extract {

// The converter's two outputs, its text and its word boxes ("-tsv"), page by
// page. A text page ends with its form feed (a last page without one counts
// too); a word box page begins at its page row, and what stands before the
// first page row is the file's heading. This is the one place that knows
// where a page of either output begins and ends, and how a page is written.

// Hands the heading of the output (empty for text) to `heading`, then each
// page's bytes, its form feed or page row included, to `page`. The file is
// read a piece at a time, so a page at most is held. False when the file
// cannot be read.
bool forEachPage(const QString& path, bool wordBoxes, const std::function<void(QByteArrayView page)>& page,
                 const std::function<void(QByteArrayView heading)>& heading = {});

// What becomes of a page (by its ordinal in the output, from 1) when the
// output is written anew: kept as it is, left out, or replaced by the bytes
// given, which the page's writer below makes.
struct PageEdit {
    enum class Action { Keep, Drop, Replace };
    Action action = Action::Keep;
    QByteArray bytes = {};
};
using PageEditor = std::function<PageEdit(int ordinal, QByteArrayView page)>;

// Writes the output anew, in place, with each page as `edit` says; the
// heading stays. False when it cannot be read or written; the file is then as
// it was.
bool rewritePages(const QString& path, bool wordBoxes, const PageEditor& edit);

// The pages of the output (by ordinal, from 1) that the readability judge
// finds unreadable, each judged on its own as the output of that page alone
// would be, and how many pages there are.
struct PageSurvey {
    int pageCount = 0;
    QList<int> withoutText;
};
// Throws platform::Failure when the output cannot be read.
PageSurvey surveyPages(const QString& path, bool wordBoxes);

// A word read from a page image, with its box in points on the upright page.
struct BoxedWord {
    QString text;
    QRectF box;
    int confidence = 0; // 0 to 100
};

// A line of such words: its box and its words, left to right.
struct BoxedLine {
    QRectF box;
    QList<BoxedWord> words;
};

// A text page as the converter writes one: the text, trimmed, then a line
// end and the form feed. Nothing when the text is blank.
std::optional<QByteArray> textPage(const QString& text);

// A word box page as the converter writes one: the page's own page row as it
// stands, then a line row for each line followed by a word row for each of
// its words, all with the page row's page number. Nothing when no line was
// read.
std::optional<QByteArray> wordBoxPage(QByteArrayView page, const QList<BoxedLine>& lines);

// The page each line of a converter's text comes from, line after line,
// from 1: the text after a form feed is on the next page, and a line of
// nothing but form feeds is the end of the page before its last one.
class PageCounter {
public:
    // pageNumbers: the page number of each page of a text that holds only
    // some pages of its PDF; empty: the text's pages are pages 1, 2, ...
    explicit PageCounter(QList<int> pageNumbers = {}) : m_numbers(std::move(pageNumbers)) {}
    int pageOf(QByteArrayView line);

private:
    int m_page = 1;
    QList<int> m_numbers;
};

} // namespace tabulark::extract
