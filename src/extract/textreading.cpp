#include "extract/textreading.h"

#include "core/errorreport.h"
#include "extract/readability.h"
#include "platform/textfile.h"

#include <functional>
#include <memory>

namespace tabulark::extract {

void readTextLines(platform::Prompts& prompts, const QString& path,
                   const std::function<bool(const QString&)>& take) {
    core::Procedure procedure(prompts, core::location::readTextLines);
    std::unique_ptr<platform::LineReader> reader;
    if (!procedure.step(102, [&] { reader = std::make_unique<platform::LineReader>(path); }))
        return;
    procedure.step(110, [&] {
        while (!reader->atEnd())
            if (!take(QString::fromUtf8(reader->readLine())))
                return;
    });
}

QStringList ReadFileToStringFSOLine(platform::Prompts& prompts, const QString& path) {
    QStringList lines;
    readTextLines(prompts, path, [&](const QString& line) {
        lines.append(line);
        return true;
    });
    return lines;
}

bool NoTextPDF(platform::Prompts& prompts, const QString& path) {
    ReadabilityJudge judge;
    readTextLines(prompts, path, [&](const QString& line) { return judge.take(line); });
    return judge.unreadable();
}

int PageCounter::pageOf(const QByteArray& line) {
    const int breaks = int(line.count('\f'));
    const int page = breaks > 0 && breaks == line.size() ? m_page + breaks - 1 : m_page + breaks;
    m_page += breaks;
    if (m_numbers.isEmpty())
        return page;
    // A line after the last page's break belongs to no page the text holds.
    return page <= m_numbers.size() ? m_numbers[page - 1] : m_numbers.back() + page - int(m_numbers.size());
}

bool appendLines(platform::Prompts& prompts, const QString& destination, const QString& source,
                 const std::function<void(QByteArray line, platform::LineAppender& out)>& copy,
                 const std::function<void(platform::LineAppender& out)>& finish) {
    core::Procedure procedure(prompts, core::location::appendText);
    std::unique_ptr<platform::LineAppender> out;
    std::unique_ptr<platform::LineReader> in;
    procedure.step(102, [&] { out = std::make_unique<platform::LineAppender>(destination); });
    procedure.step(104, [&] { in = std::make_unique<platform::LineReader>(source); });
    if (!out || !in)
        return false;
    const bool copied = procedure.step(136, [&] {
        while (!in->atEnd())
            copy(in->readLine(), *out);
        if (finish)
            finish(*out);
    });
    return procedure.step(144, [&] { out->close(); }) && copied;
}

bool AppendFileFSO(platform::Prompts& prompts, const QString& destination, const QString& source,
                   const QString& find, const QString& replacement, const std::optional<SourceCells>& cells) {
    // Replacing UTF-8 bytes is replacing characters, and keeps bytes that are not valid text as they were.
    const QByteArray findBytes = find.toUtf8();
    const QByteArray replacementBytes = replacement.toUtf8();
    PageCounter pages(cells ? cells->pageNumbers : QList<int>());
    return appendLines(prompts, destination, source, [&](QByteArray line, platform::LineAppender& out) {
        const int page = pages.pageOf(line);
        // Page breaks are no text of a cell: a number after one would stay text.
        line.removeIf([](char c) { return c == '\f'; });
        if (!findBytes.isEmpty())
            line.replace(findBytes, replacementBytes);
        if (cells)
            line.prepend(sourceCellsText(*cells, page));
        out.writeLine(line);
    });
}

QByteArray sourceCellsText(const SourceCells& cells, int page) {
    const QByteArray marker = cells.marker.toUtf8();
    return cells.fileName.toUtf8() + marker + QByteArray::number(page) + marker;
}

} // namespace tabulark::extract
