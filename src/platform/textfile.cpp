#include "platform/textfile.h"

#include "platform/failure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tabulark::platform {

namespace {
constexpr qsizetype kChunk = 1 << 16;
}

QString describeFileError(const QString& action, const QString& path, int error) {
    return QStringLiteral("Cannot %1 \"%2\": %3")
        .arg(action, path, QString::fromLocal8Bit(std::strerror(error)));
}

LineReader::LineReader(const QString& path) : m_path(path) {
    m_file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!m_file)
        throw Failure(describeFileError(QStringLiteral("open"), path, errno));
}

LineReader::~LineReader() {
    if (m_file)
        std::fclose(m_file);
}

bool LineReader::fill() {
    if (m_eof)
        return false;
    m_buffer.remove(0, m_pos);
    m_dropped += m_pos;
    m_pos = 0;
    const qsizetype old = m_buffer.size();
    // Grow with the pending text, so a line of many megabytes costs few refills.
    const qsizetype want = std::max(kChunk, old);
    m_buffer.resize(old + want);
    const size_t got = std::fread(m_buffer.data() + old, 1, size_t(want), m_file);
    m_buffer.resize(old + qsizetype(got));
    if (got < size_t(want)) {
        if (std::ferror(m_file))
            throw Failure(describeFileError(QStringLiteral("read"), m_path, errno ? errno : EIO));
        m_eof = true;
    }
    return got > 0;
}

bool LineReader::atEnd() {
    if (m_skipLf) {
        if (m_pos >= m_buffer.size())
            fill();
        if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
            ++m_pos;
        m_skipLf = false;
    }
    while (m_pos >= m_buffer.size()) {
        if (!fill())
            return true;
    }
    return false;
}

QByteArrayView LineReader::nextLine() {
    if (atEnd())
        return {};
    qsizetype scanFrom = m_pos;
    for (;;) {
        const char* begin = m_buffer.constData() + scanFrom;
        const char* bufferEnd = m_buffer.constData() + m_buffer.size();
        // One pass for either line end: searching the rest of the buffer for
        // each on its own would scan a file without CRs to the buffer's end
        // for every line.
        const char* end = std::find_if(begin, bufferEnd, [](char c) { return c == '\n' || c == '\r'; });
        if (end != bufferEnd) {
            const qsizetype endPos = end - m_buffer.constData();
            const QByteArrayView line(m_buffer.constData() + m_pos, endPos - m_pos);
            m_pos = endPos + 1;
            if (*end == '\r')
                m_skipLf = true;
            return line;
        }
        scanFrom = m_buffer.size() - m_pos; // keep the scanned length across the refill
        if (!fill()) {
            const QByteArrayView line(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            return line;
        }
        scanFrom += m_pos;
    }
}

LineAppender::LineAppender(const QString& path) : m_path(path) {
    m_file = std::fopen(QFile::encodeName(path).constData(), "ab");
    if (!m_file)
        throw Failure(describeFileError(QStringLiteral("open"), path, errno));
}

LineAppender::~LineAppender() {
    if (m_file)
        std::fclose(m_file);
}

void LineAppender::writeLine(QByteArrayView line) {
    if (std::fwrite(line.data(), 1, size_t(line.size()), m_file) != size_t(line.size()) ||
        std::fwrite("\r\n", 1, 2, m_file) != 2)
        throw Failure(describeFileError(QStringLiteral("write to"), m_path, errno ? errno : EIO));
}

void LineAppender::close() {
    if (!m_file)
        return;
    const bool flushed = std::fflush(m_file) == 0;
    const int error = errno;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!flushed || !closed)
        throw Failure(describeFileError(QStringLiteral("write to"), m_path, flushed ? errno : error));
}

} // namespace tabulark::platform
