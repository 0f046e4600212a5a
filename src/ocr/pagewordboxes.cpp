#include "ocr/pagewordboxes.h"

#include "extract/wordboxes.h"

namespace tabulark::ocr {

namespace {

// The word box file cut at its page rows: what stands before the first (the
// heading), then each page's rows, the page row first, line ends included.
struct WordBoxFile {
    QByteArrayView heading;
    QList<QByteArrayView> pages;
};

WordBoxFile pagesOf(const QByteArray& boxes) {
    WordBoxFile file{boxes, {}};
    const QByteArrayView all(boxes);
    qsizetype pageStart = -1;
    for (qsizetype start = 0; start < all.size();) {
        const qsizetype newline = all.indexOf('\n', start);
        const qsizetype end = newline < 0 ? all.size() : newline + 1;
        if (extract::startsWordBoxPage(all.sliced(start, end - start))) {
            if (pageStart < 0)
                file.heading = all.first(start);
            else
                file.pages.append(all.sliced(pageStart, start - pageStart));
            pageStart = start;
        }
        start = end;
    }
    if (pageStart >= 0)
        file.pages.append(all.sliced(pageStart));
    return file;
}

bool unreadable(QByteArrayView page) {
    extract::WordBoxJudge judge;
    for (const QByteArray& line : page.toByteArray().split('\n'))
        if (!judge.take(line))
            break;
    return judge.unreadable();
}

// The rows of the lines read on the page: a line row before the word rows of
// each line, so that the text judged and laid out has its line breaks where
// the engine saw them.
QByteArray rowsOf(int page, const QList<ReadLine>& lines) {
    QByteArray rows;
    const auto row = [&](int level, qsizetype line, qsizetype word, const QRectF& box, int confidence,
                         const QByteArray& text) {
        for (const qsizetype number :
             {qsizetype(level), qsizetype(page), qsizetype(0), qsizetype(0), line, word})
            rows += QByteArray::number(number) + '\t';
        for (const double number : {box.left(), box.top(), box.width(), box.height()})
            rows += QByteArray::number(number, 'f', 2) + '\t';
        rows += QByteArray::number(confidence) + '\t' + text + '\n';
    };
    for (qsizetype l = 0; l < lines.size(); ++l) {
        row(4, l, 0, lines[l].box, -1, "###LINE###");
        for (qsizetype w = 0; w < lines[l].words.size(); ++w)
            row(5, l, w, lines[l].words[w].box, lines[l].words[w].confidence,
                lines[l].words[w].text.toUtf8());
    }
    return rows;
}

} // namespace

QList<int> wordBoxPagesWithoutText(const QByteArray& boxes) {
    QList<int> pages;
    const QList<QByteArrayView> rows = pagesOf(boxes).pages;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (unreadable(rows[i]))
            pages.append(int(i) + 1);
    return pages;
}

int wordBoxPageCount(const QByteArray& boxes) {
    return int(pagesOf(boxes).pages.size());
}

QByteArray withWordBoxPagesReplaced(const QByteArray& boxes,
                                    const std::map<int, QList<ReadLine>>& pagesRead) {
    const WordBoxFile file = pagesOf(boxes);
    QByteArray out;
    out.reserve(boxes.size());
    out += file.heading;
    for (qsizetype i = 0; i < file.pages.size(); ++i) {
        const QByteArrayView page = file.pages[i];
        const auto read = pagesRead.find(int(i) + 1);
        if (read == pagesRead.end() || read->second.isEmpty()) {
            out += page;
            continue;
        }
        const qsizetype newline = page.indexOf('\n');
        const QByteArrayView pageRow = newline < 0 ? page : page.first(newline);
        out += pageRow;
        out += '\n' + rowsOf(extract::wordBoxPageNumber(pageRow), read->second);
    }
    return out;
}

} // namespace tabulark::ocr
