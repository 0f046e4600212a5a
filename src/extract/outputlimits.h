#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace tabulark::extract {

// How large a piece of the converter's output may be. The readers hold a
// line whole (the text's readers, a word row), and a page whole (where the
// scanned pages' text is put in, and where the layout split lays out a
// page's words), so a small hostile PDF whose output is one line of a
// gigabyte, or one page of millions of words, would take the machine's
// memory. Real documents stay far below each: a line of a dense page holds a
// few hundred characters, a page some tens of kilobytes and a few thousand
// words. Within them a line of several megabytes still reaches its cell, and
// the column finder still lays out a page of hundreds of thousands of words.
struct OutputLimits {
    qint64 mostLineBytes = qint64(16) << 20;
    qint64 mostPageBytes = qint64(64) << 20;
    qint64 mostPageWords = 500'000;
};

// Which limit a converter's output passes.
enum class OutputExcess { Line, Page, Words };

// Measures an output as it is read, a piece at a time, against the limits:
// its lines (ended by LF or CR), its pages (a text page ends with its form
// feed; a word box page begins at its page row) and the word rows of a page.
class OutputMeasure {
public:
    OutputMeasure(bool wordBoxes, const OutputLimits& limits) : m_wordBoxes(wordBoxes), m_limits(limits) {}
    // Takes the next bytes of the output; false once a limit is passed.
    bool take(QByteArrayView bytes);
    // The output has ended: the limit passed, if any.
    std::optional<OutputExcess> finish();
    // The limit passed so far, if any.
    std::optional<OutputExcess> excess() const { return m_excess; }

private:
    bool passed(OutputExcess excess);
    bool pageTooLarge() const { return m_read - m_pageBegins > m_limits.mostPageBytes; }

    bool m_wordBoxes;
    OutputLimits m_limits;
    std::optional<OutputExcess> m_excess;
    qint64 m_read = 0;       // bytes taken
    qint64 m_pageBegins = 0; // where the current page begins
    qint64 m_lineBegins = 0;
    qint64 m_lineBytes = 0;
    qint64 m_pageWords = 0;
    char m_lineStart = 0; // the current line's first byte, once it has one
};

// The limit the output file passes, reading no further than to where it
// does; nothing when it stays within all of them, or cannot be read (its
// reader then meets and reports that).
std::optional<OutputExcess> outputExcess(const QString& path, bool wordBoxes,
                                         const OutputLimits& limits = {});

// The excess in words, as "a line of its text is longer than 4 MB".
QString describeExcess(OutputExcess excess, const OutputLimits& limits = {});

} // namespace tabulark::extract
