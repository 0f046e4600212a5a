/*
 * Measures a converter's output, streamed in pieces, against the size limits. It tracks the length
 * of the current line, where the current page began and the word rows of that page, and it stops
 * at the first limit passed. `outputExcess` feeds a file through an OutputMeasure in 64 KiB
 * chunks, and `describeExcess` puts the result into words.
 */
#include "extract/outputlimits.h"

#include <QFile>
#include <QLocale>

namespace tabulark::extract {

namespace {
// The piece read at a time: the measure holds nothing of the output itself.
constexpr qint64 kChunk = qint64(1) << 16;
} // namespace

// Records the excess and returns false, so that `take` can return in one step; every later `take`
// returns false at once.
bool OutputMeasure::passed(OutputExcess excess) {
    m_excess = excess;
    return false;
}

bool OutputMeasure::take(QByteArrayView bytes) {
    if (m_excess)
        return false;
    // Word box example: a row "1\t…" starting at byte 100 sets `m_lineBegins` to 100 on its first
    // byte, and on the tab the page restarts at 100; a row starting "5\t" counts one word of the
    // page.
    for (const char c : bytes) {
        ++m_read;
        if (c == '\n' || c == '\r') {
            m_lineBytes = 0;
        } else if (++m_lineBytes > m_limits.mostLineBytes) {
            return passed(OutputExcess::Line);
        } else if (m_wordBoxes && m_lineBytes == 1) {
            m_lineStart = c;
            m_lineBegins = m_read - 1;
            // A row's level is its first field: "1" begins a page, so its
            // first byte is counted to a page once that is known.
            if (c == '1')
                continue;
        } else if (m_wordBoxes && m_lineBytes == 2 && c == '\t') {
            if (m_lineStart == '1') {
                m_pageBegins = m_lineBegins;
                m_pageWords = 0;
            } else if (m_lineStart == '5' && ++m_pageWords > m_limits.mostPageWords) {
                return passed(OutputExcess::Words);
            }
        }
        // Checked after every byte, line ends included, so a page passes the limit on the exact
        // byte that takes it over.
        if (pageTooLarge())
            return passed(OutputExcess::Page);
        // In text output the form feed belongs to the page it ends; the next page begins on the
        // byte after it.
        if (c == '\f' && !m_wordBoxes)
            m_pageBegins = m_read;
    }
    return true;
}

std::optional<OutputExcess> OutputMeasure::finish() {
    if (!m_excess && pageTooLarge())
        m_excess = OutputExcess::Page;
    return m_excess;
}

std::optional<OutputExcess> outputExcess(const QString& path, bool wordBoxes, const OutputLimits& limits) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    OutputMeasure measure(wordBoxes, limits);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    // Reading stops at the first limit passed; a read error returns -1 and ends the loop as the
    // end of the file does.
    for (qint64 got; (got = file.read(chunk.data(), kChunk)) > 0;)
        if (!measure.take(QByteArrayView(chunk.constData(), got)))
            break;
    return measure.finish();
}

QString describeExcess(OutputExcess excess, const OutputLimits& limits) {
    const auto megabytes = [](qint64 bytes) -> QString {
        // Whole mebibytes, rounded down: 16 << 20 bytes reads "16 MB".
        return QString::number(bytes >> 20) + QStringLiteral(" MB");
    };
    switch (excess) {
    case OutputExcess::Line:
        return QStringLiteral("a line of its text is longer than %1").arg(megabytes(limits.mostLineBytes));
    case OutputExcess::Page:
        return QStringLiteral("a page of its text is larger than %1").arg(megabytes(limits.mostPageBytes));
    case OutputExcess::Words:
        break;
    }
    // The English locale groups the count, so 500000 reads "500,000".
    return QStringLiteral("a page holds more than %1 words")
        .arg(QLocale(QLocale::English).toString(limits.mostPageWords));
}

} // namespace tabulark::extract
