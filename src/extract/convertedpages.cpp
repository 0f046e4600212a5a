#include "extract/convertedpages.h"

#include "extract/readability.h"
#include "extract/wordboxfile.h"
#include "platform/failure.h"

#include <QFile>
#include <QSaveFile>

namespace tabulark::extract {

namespace {

bool forEachWordBoxPage(QFile& file, const std::function<void(QByteArrayView page)>& take,
                        const std::function<void(QByteArrayView heading)>& heading) {
    QByteArray page;
    bool inPage = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (startsWordBoxPage(line)) {
            if (inPage)
                take(page);
            else if (heading)
                heading(page);
            page.clear();
            inPage = true;
        }
        page += line;
    }
    if (inPage)
        take(page);
    else if (heading)
        heading(page);
    return file.error() == QFileDevice::NoError;
}

bool forEachTextPage(QFile& file, const std::function<void(QByteArrayView page)>& take) {
    QByteArray page;
    QByteArray chunk;
    while (!(chunk = file.read(1 << 20)).isEmpty()) {
        qsizetype from = 0;
        for (qsizetype end; (end = chunk.indexOf('\f', from)) >= 0; from = end + 1) {
            page += chunk.sliced(from, end + 1 - from);
            take(page);
            page.clear();
        }
        page += chunk.sliced(from);
    }
    if (!page.isEmpty())
        take(page);
    return file.error() == QFileDevice::NoError;
}

// Whether the text of one page is unreadable, judged line by line as a file
// of that page alone is: line terminators are no part of the judged text.
// The page is not copied: it may be as large as OutputLimits allows.
bool textPageUnreadable(QByteArrayView page) {
    ReadabilityJudge judge;
    for (qsizetype from = 0; from <= page.size();) {
        qsizetype end = from;
        while (end < page.size() && page[end] != '\r' && page[end] != '\n')
            ++end;
        if (!judge.take(QString::fromUtf8(page.sliced(from, end - from))))
            break;
        from = end + 1;
    }
    return judge.unreadable();
}

bool wordBoxPageUnreadable(QByteArrayView page) {
    WordBoxJudge judge;
    for (qsizetype from = 0; from <= page.size();) {
        const qsizetype newline = page.indexOf('\n', from);
        const qsizetype end = newline < 0 ? page.size() : newline;
        if (!judge.take(page.sliced(from, end - from)))
            break;
        from = end + 1;
    }
    return judge.unreadable();
}

// The rows of the lines of a page: a line row before the word rows of each
// line, so that the text judged and laid out has its line breaks where the
// words were read.
QByteArray wordBoxRows(int page, const QList<BoxedLine>& lines) {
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

bool forEachPage(const QString& path, bool wordBoxes, const std::function<void(QByteArrayView page)>& page,
                 const std::function<void(QByteArrayView heading)>& heading) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (wordBoxes)
        return forEachWordBoxPage(file, page, heading);
    if (heading)
        heading({});
    return forEachTextPage(file, page);
}

bool rewritePages(const QString& path, bool wordBoxes, const PageEditor& edit) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    int ordinal = 0;
    bool written = true;
    const auto write = [&](QByteArrayView bytes) {
        written = written && out.write(bytes.data(), bytes.size()) == bytes.size();
    };
    const bool read = forEachPage(
        path, wordBoxes,
        [&](QByteArrayView page) {
            const PageEdit change = edit(++ordinal, page);
            if (change.action == PageEdit::Action::Keep)
                write(page);
            else if (change.action == PageEdit::Action::Replace)
                write(change.bytes);
        },
        write);
    return read && written && out.commit();
}

PageSurvey surveyPages(const QString& path, bool wordBoxes) {
    PageSurvey survey;
    const bool read = forEachPage(path, wordBoxes, [&](QByteArrayView page) {
        ++survey.pageCount;
        if (wordBoxes ? wordBoxPageUnreadable(page) : textPageUnreadable(page))
            survey.withoutText.append(survey.pageCount);
    });
    if (!read)
        throw platform::Failure(QStringLiteral("The converter's output %1 could not be read.").arg(path));
    return survey;
}

std::optional<QByteArray> textPage(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.toUtf8() + "\n\f";
}

std::optional<QByteArray> wordBoxPage(QByteArrayView page, const QList<BoxedLine>& lines) {
    if (lines.isEmpty())
        return std::nullopt;
    const qsizetype newline = page.indexOf('\n');
    const QByteArrayView pageRow = newline < 0 ? page : page.first(newline);
    return pageRow.toByteArray() + '\n' + wordBoxRows(wordBoxPageNumber(pageRow), lines);
}

int PageCounter::pageOf(QByteArrayView line) {
    const int breaks = int(line.count('\f'));
    const int page = breaks > 0 && breaks == line.size() ? m_page + breaks - 1 : m_page + breaks;
    m_page += breaks;
    if (m_numbers.isEmpty())
        return page;
    // A line after the last page's break belongs to no page the text holds.
    return page <= m_numbers.size() ? m_numbers[page - 1] : m_numbers.back() + page - int(m_numbers.size());
}

} // namespace tabulark::extract
