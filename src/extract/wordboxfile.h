#pragma once

#include "extract/layout/columnfinder.h"
#include "extract/layout/pagewords.h"
#include "extract/readability.h"
#include "extract/textreading.h"
#include "platform/prompts.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tabulark::extract {

// The levels of the rows of the converter's word box file.
enum BoxLevel { kPageRow = 1, kLineRow = 4, kWordRow = 5 };

// One row of the word box file: level, page_num, par_num, block_num,
// line_num, word_num, left, top, width, height, conf, text.
struct BoxRow {
    int level = 0;
    int page = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
};

// A row of the file, or nothing for the heading and anything unexpected.
std::optional<BoxRow> boxRow(QByteArrayView line);

// The converter's word boxes (its "-tsv" output: a page, its lines and their
// words, each with its box) read back a line at a time. A page is handed out
// once the next one begins or the file ends, so only one page is held.
class WordBoxPages {
public:
    // Takes the next line of the file; gives the page before when the line
    // starts a new one.
    std::optional<layout::PageWords> take(QByteArrayView line);
    // The last page, once the file has ended.
    std::optional<layout::PageWords> finish();

private:
    std::optional<layout::PageWords> m_page;
};

// Whether a line of the word box file is a page row, which begins a page.
bool startsWordBoxPage(QByteArrayView line);
// The page number a page row gives its page; 0 for any other line.
int wordBoxPageNumber(QByteArrayView line);

// The readability judge given, row by row, the text the converter would have
// written for the same pages: each line's words with a space between them and
// a form feed for every page.
class WordBoxJudge {
public:
    // Takes the next line of the file, without its line end; false once the
    // text is settled as readable.
    bool take(QByteArrayView line);
    bool unreadable() const { return m_judge.unreadable(); }

private:
    ReadabilityJudge m_judge;
    bool m_lineStarts = true;
};

// The readability judgement of the whole word box file (see WordBoxJudge).
// Reports as textIsUnreadable does.
bool wordBoxesUnreadable(platform::Prompts& prompts, const QString& path);

// The staging lines of a word box file: each row of every page laid out in
// columns (see layout::ColumnFinder; with tablesOnly, only the rows of
// tables), its cells separated by the marker and preceded by the source cells
// when given. A page's lines come once it ends.
class LaidOutStaging {
public:
    using Write = std::function<void(QByteArrayView stagingLine)>;

    LaidOutStaging(const QString& marker, std::optional<SourceCells> cells, bool tablesOnly = false)
        : m_marker(marker), m_cells(std::move(cells)), m_finder(tablesOnly) {}
    // Takes the next line of the word box file.
    void take(QByteArrayView line, const Write& write) { writePage(m_pages.take(line), write); }
    // The file has ended: its last page's lines.
    void finish(const Write& write) { writePage(m_pages.finish(), write); }

private:
    void writePage(const std::optional<layout::PageWords>& page, const Write& write);

    QString m_marker;
    std::optional<SourceCells> m_cells;
    layout::ColumnFinder m_finder;
    WordBoxPages m_pages;
};

// Appends the staging lines of the word box file (see LaidOutStaging) to the
// destination. Reports as appendSplitText does; false when a failure was
// reported.
bool appendLaidOut(platform::Prompts& prompts, const QString& destination, const QString& source,
                   const QString& marker, const std::optional<SourceCells>& cells = std::nullopt,
                   bool tablesOnly = false);

// A row for the preview: its page and its cells joined by a visible divider.
struct LaidOutLine {
    int page = 1;
    QString text;
};

// The divider the preview shows between cells.
inline const QString kCellDivider = QStringLiteral(" \u2502 ");

// The first `most` rows of the word boxes, laid out in columns (with
// tablesOnly, only the rows of tables). Reports as readTextFileLines does.
std::vector<LaidOutLine> laidOutPreview(platform::Prompts& prompts, const QString& path, int most,
                                        bool tablesOnly = false);

} // namespace tabulark::extract
