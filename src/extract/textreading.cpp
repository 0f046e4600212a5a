#include "extract/textreading.h"

#include "core/errorreport.h"
#include "extract/readability.h"
#include "platform/textfile.h"

#include <charconv>
#include <functional>
#include <iterator>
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

QStringList readTextFileLines(platform::Prompts& prompts, const QString& path) {
    QStringList lines;
    readTextLines(prompts, path, [&](const QString& line) {
        lines.append(line);
        return true;
    });
    return lines;
}

bool textIsUnreadable(platform::Prompts& prompts, const QString& path) {
    ReadabilityJudge judge;
    readTextLines(prompts, path, [&](const QString& line) { return judge.take(line); });
    return judge.unreadable();
}

StagingLine::StagingLine(const QString& find, const QString& replacement,
                         const std::optional<SourceCells>& cells)
    : m_find(find.toUtf8()), m_replacement(replacement.toUtf8()),
      m_pages(cells ? cells->pageNumbers : QList<int>()) {
    if (cells) {
        m_marker = cells->marker.toUtf8();
        m_nameCell = cells->fileName.toUtf8() + *m_marker;
    }
}

QByteArrayView StagingLine::of(QByteArrayView converterLine) {
    const int page = m_pages.pageOf(converterLine);
    // Page breaks are no text of a cell: a number after one would stay text.
    QByteArrayView text = converterLine;
    if (text.contains('\f')) {
        m_text.resize(0);
        for (const char c : converterLine)
            if (c != '\f')
                m_text.append(c);
        text = m_text;
    }
    m_line.resize(0);
    if (m_nameCell) {
        char digits[16];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), page).ptr;
        m_line.append(*m_nameCell).append(digits, end - digits).append(*m_marker);
    }
    if (m_find.isEmpty())
        return m_line.isEmpty() ? text : QByteArrayView(m_line.append(text));
    for (qsizetype from = 0;;) {
        const qsizetype found = text.indexOf(m_find, from);
        if (found < 0) {
            m_line.append(text.sliced(from));
            return m_line;
        }
        m_line.append(text.sliced(from, found - from)).append(m_replacement);
        from = found + m_find.size();
    }
}

bool appendLines(platform::Prompts& prompts, const QString& destination, const QString& source,
                 const std::function<void(QByteArrayView line, platform::LineAppender& out)>& copy,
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
            copy(in->nextLine(), *out);
        if (finish)
            finish(*out);
    });
    return procedure.step(144, [&] { out->close(); }) && copied;
}

bool appendSplitText(platform::Prompts& prompts, const QString& destination, const QString& source,
                     const QString& find, const QString& replacement,
                     const std::optional<SourceCells>& cells) {
    StagingLine staged(find, replacement, cells);
    return appendLines(prompts, destination, source, [&](QByteArrayView line, platform::LineAppender& out) {
        out.writeLine(staged.of(line));
    });
}

QByteArray sourceCellsText(const SourceCells& cells, int page) {
    const QByteArray marker = cells.marker.toUtf8();
    return cells.fileName.toUtf8() + marker + QByteArray::number(page) + marker;
}

} // namespace tabulark::extract
