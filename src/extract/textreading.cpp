#include "extract/textreading.h"

#include "core/errorreport.h"
#include "extract/readability.h"
#include "platform/textfile.h"

#include <charconv>
#include <functional>
#include <iterator>
#include <memory>

namespace tabulark::extract {

namespace {

// Reads lines until the callback says stop, reporting like the line reader.
void readLines(platform::Prompts& prompts, const QString& path,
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

} // namespace

QStringList ReadFileToStringFSOLine(platform::Prompts& prompts, const QString& path) {
    QStringList lines;
    readLines(prompts, path, [&](const QString& line) {
        lines.append(line);
        return true;
    });
    return lines;
}

bool NoTextPDF(platform::Prompts& prompts, const QString& path) {
    bool unreadable = false;
    int printable = 0;
    readLines(prompts, path, [&](const QString& line) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            char32_t character = line[i].unicode();
            if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(line[i], line[i + 1]);
                ++i;
            }
            if (!isPrintable(character)) {
                unreadable = true;
            } else if (++printable > 5) {
                unreadable = false;
                return false;
            }
        }
        return true;
    });
    return unreadable;
}

int PageCounter::pageOf(QByteArrayView line) {
    const int breaks = int(line.count('\f'));
    const int page = breaks > 0 && breaks == line.size() ? m_page + breaks - 1 : m_page + breaks;
    m_page += breaks;
    return page;
}

StagingLine::StagingLine(const QString& find, const QString& replacement,
                         const std::optional<SourceCells>& cells)
    : m_find(find.toUtf8()), m_replacement(replacement.toUtf8()) {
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

bool AppendFileFSO(platform::Prompts& prompts, const QString& destination, const QString& source,
                   const QString& find, const QString& replacement, const std::optional<SourceCells>& cells) {
    core::Procedure procedure(prompts, core::location::appendText);
    std::unique_ptr<platform::LineAppender> out;
    std::unique_ptr<platform::LineReader> in;
    procedure.step(102, [&] { out = std::make_unique<platform::LineAppender>(destination); });
    procedure.step(104, [&] { in = std::make_unique<platform::LineReader>(source); });
    if (!out || !in)
        return false;
    StagingLine staged(find, replacement, cells);
    const bool copied = procedure.step(136, [&] {
        while (!in->atEnd())
            out->writeLine(staged.of(in->nextLine()));
    });
    return procedure.step(144, [&] { out->close(); }) && copied;
}

} // namespace tabulark::extract
