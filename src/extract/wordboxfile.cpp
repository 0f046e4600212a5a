/*
 * Reads the converter's tab-separated word box file back a line at a time and turns it into pages
 * of words, into readability input, into staging lines or into preview rows. boxRow splits one row
 * into its level, page, box and text. WordBoxPages holds the page being read and hands it out when
 * the next page row arrives or finish is called. WordBoxJudge and the layout paths are all fed
 * through it or through boxRow. Every caller must call finish after the last line, or the last
 * page is never handed out.
 */
#include "extract/wordboxfile.h"

#include "extract/layout/columnfinder.h"
#include "spreadsheet/textimport.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tabulark::extract {

namespace {

// The heading names twelve columns; the first eleven each end in a tab, and the text is all that
// follows the eleventh tab, so a tab inside a word stays in its text.
constexpr qsizetype kFields = 12;

} // namespace

std::optional<BoxRow> boxRow(QByteArrayView line) {
    // The fields before the text, found without a copy: there is a row for
    // every word, and this is most of the layout split's reading.
    std::array<QByteArrayView, kFields - 1> fields;
    qsizetype from = 0;
    for (QByteArrayView& field : fields) {
        const qsizetype tab = line.indexOf('\t', from);
        // A line with fewer than eleven tabs, such as an empty one, gives nothing.
        if (tab < 0)
            return std::nullopt;
        field = line.sliced(from, tab - from);
        from = tab + 1;
    }
    bool ok = true;
    auto number = [&](qsizetype i) {
        double value = 0;
        const char* end = fields[i].data() + fields[i].size();
        // The whole field must parse, with no locale: "12.5x" fails because stop falls short of
        // end, and an empty field fails with an error, so ok turns false either way.
        const auto [stop, error] = std::from_chars(fields[i].data(), end, value);
        ok = ok && error == std::errc() && stop == end;
        return value;
    };
    // The level and the page are whole numbers; read as such, a huge one is
    // refused rather than cut down to an int.
    auto whole = [&](qsizetype i) {
        bool each = false;
        const int value = fields[i].toInt(&each);
        ok = ok && each;
        return value;
    };
    // The paragraph, block, line and word numbers and the confidence (fields 2 to 5 and 10) are
    // never read. The heading row fails here, since "level" is not a whole number, so it yields
    // nothing.
    BoxRow row{
        whole(0), whole(1), number(6), number(7), number(8), number(9), QString::fromUtf8(line.sliced(from))};
    if (!ok)
        return std::nullopt;
    return row;
}

std::optional<layout::PageWords> WordBoxPages::take(QByteArrayView line) {
    const std::optional<BoxRow> row = boxRow(line);
    if (!row)
        return std::nullopt;
    // A page row gives back the page held so far (nothing for the first one) and starts an empty
    // page with the row's number.
    if (row->level == kPageRow) {
        std::optional<layout::PageWords> done = std::move(m_page);
        m_page = layout::PageWords{row->page, {}};
        return done;
    }
    // Word rows before any page row are dropped, and block and line rows add nothing. The box is
    // stored by its edges: left 10 and width 5 give a right edge of 15.
    if (row->level == kWordRow && m_page)
        m_page->words.push_back(
            {row->text, row->left, row->top, row->left + row->width, row->top + row->height});
    return std::nullopt;
}

std::optional<layout::PageWords> WordBoxPages::finish() {
    // The held page is emptied, so a second call gives nothing.
    return std::exchange(m_page, std::nullopt);
}

bool startsWordBoxPage(QByteArrayView line) {
    // Only the prefix is checked, with no parsing: a row of level 12 does not match, since its
    // second byte is not a tab.
    return line.startsWith("1\t");
}

int wordBoxPageNumber(QByteArrayView line) {
    const std::optional<BoxRow> row = boxRow(line);
    // A page row that does not parse also gives 0.
    return row && row->level == kPageRow ? row->page : 0;
}

bool WordBoxJudge::take(QByteArrayView line) {
    const std::optional<BoxRow> row = boxRow(line);
    // A row that cannot be read settles nothing, so reading goes on.
    if (!row)
        return true;
    switch (row->level) {
    case kPageRow:
        return m_judge.take(u"\f");
    case kLineRow:
        // The next word row is the first of its line and gets no space before it.
        m_lineStarts = true;
        return true;
    case kWordRow:
        // For a line of "a" then "b", the judge takes "a", then " " and "b".
        if (!std::exchange(m_lineStarts, false) && !m_judge.take(u" "))
            return false;
        return m_judge.take(row->text);
    default:
        return true;
    }
}

bool wordBoxesUnreadable(platform::Prompts& prompts, const QString& path) {
    WordBoxJudge judge;
    // readTextLines stops once take answers false, so a file is read only until the judge settles
    // it as readable.
    readTextLines(prompts, path,
                  [&](const QString& line) { return judge.take(QByteArrayView(line.toUtf8())); });
    return judge.unreadable();
}

void LaidOutStaging::writePage(const std::optional<layout::PageWords>& page, const Write& write) {
    if (!page)
        return;
    // Worked out once per page, since every row of the page carries the same page number.
    const QByteArray start = m_cells ? sourceCellsText(*m_cells, page->number) : QByteArray();
    for (const QStringList& row : m_finder.rows(*page))
        write(QByteArray(start + row.join(m_marker).toUtf8()));
}

bool appendLaidOut(platform::Prompts& prompts, const QString& destination, const QString& source,
                   const QString& marker, const std::optional<SourceCells>& cells, bool tablesOnly) {
    LaidOutStaging staging(marker, cells, tablesOnly);
    return appendLines(
        prompts, destination, source,
        [&](QByteArrayView line, platform::LineAppender& out) {
            // Most lines write nothing; a page row writes every row of the page before it.
            staging.take(line, [&](QByteArrayView staged) { out.writeLine(staged); });
        },
        [&](platform::LineAppender& out) {
            // Without this, the last page of the file would never be appended.
            staging.finish([&](QByteArrayView staged) { out.writeLine(staged); });
        });
}

std::vector<LaidOutLine> laidOutPreview(platform::Prompts& prompts, const QString& path, int most,
                                        bool tablesOnly) {
    std::vector<LaidOutLine> lines;
    layout::ColumnFinder finder(tablesOnly);
    WordBoxPages pages;
    auto add = [&](const std::optional<layout::PageWords>& page) {
        if (!page)
            return;
        const QString merged = QString::fromLatin1(spreadsheet::kMergedWithLeft);
        for (QStringList row : finder.rows(*page)) {
            // A merged cell shows empty, as it does in the sheet.
            std::ranges::replace(row, merged, QString());
            // Rows past `most` are skipped, though the finder still lays out the whole page.
            if (int(lines.size()) < most)
                lines.push_back({page->number, row.join(kCellDivider)});
        }
    };
    readTextLines(prompts, path, [&](const QString& line) {
        add(pages.take(QByteArrayView(line.toUtf8())));
        // Reading stops as soon as `most` rows are held; the unfinished page that finish then
        // gives adds nothing, because the list is already full.
        return int(lines.size()) < most;
    });
    add(pages.finish());
    return lines;
}

} // namespace tabulark::extract
