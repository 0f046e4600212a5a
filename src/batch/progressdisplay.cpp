/*
 * Draws a one-line progress display on standard error. fileStarting and scannedPageStarting redraw
 * at once, while setPosition and setCaption redraw only after 250 ms have passed since the last
 * drawing. progressLine builds the text from a ProgressState, and finish erases the line so that
 * other output starts on a clean one.
 */
#include "batch/progressdisplay.h"

namespace tabulark::batch {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kRedrawEvery{250};

// Writes M:SS below an hour and H:MM:SS from an hour on: 3725000 ms gives "2:05", padded to
// "02:05", then "1:02:05".
QString clockText(milliseconds time) {
    const qint64 seconds = time.count() / 1000;
    const qint64 hours = seconds / 3600;
    QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg((seconds / 60) % 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return minutesAndSeconds;
    return QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

} // namespace

milliseconds steadyNow() {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

QString progressLine(const ProgressState& state, int columns) {
    const int width = int(QString::number(state.rowCount).size());
    // row counts from 1 for the file that is starting, so done is the number of files finished.
    // The time left scales the elapsed time by the files remaining: 30 s with 3 of 10 done gives
    // 30 × 7 / 3 = 70 s.
    const int done = state.row - 1;
    const int percent = state.rowCount > 0 ? done * 100 / state.rowCount : 0;
    QString times = clockText(state.elapsed) + QStringLiteral(" elapsed");
    if (done > 0)
        times += QStringLiteral(", ") + clockText(state.elapsed * (state.rowCount - done) / done) +
                 QStringLiteral(" left");
    const QString head =
        QStringLiteral("[%1/%2] %3%  ").arg(state.row, width).arg(state.rowCount).arg(percent, 3);
    QString tail = QStringLiteral("  ") + times;
    if (state.page > 0)
        tail.prepend(QStringLiteral("  page %1/%2").arg(state.page).arg(state.pageCount));
    // The file name gives way first, from its start, so its end stays readable.
    const int room = columns - 1 - int(head.size() + tail.size());
    QString name = state.fileName;
    if (room <= 0)
        name.clear();
    else if (name.size() > room)
        name = QStringLiteral("…") + name.right(room - 1);
    return QString(head + name + tail).left(columns - 1);
}

ProgressDisplay::ProgressDisplay(QIODevice& errors, bool enabled, int columns, Clock clock)
    : m_errors(errors), m_enabled(enabled), m_columns(columns), m_clock(std::move(clock)),
      m_start(m_clock()) {}

void ProgressDisplay::setPosition(double position) {
    m_position = position;
    refresh();
}

void ProgressDisplay::setCaption(const QString& caption) {
    m_caption = caption;
    refresh();
}

void ProgressDisplay::fileStarting(int row, int rowCount, const QString& fileName) {
    m_state.row = row;
    m_state.rowCount = rowCount;
    m_state.fileName = fileName;
    m_state.page = 0;
    draw();
}

void ProgressDisplay::scannedPageStarting(int page, int pageCount) {
    m_state.page = page;
    m_state.pageCount = pageCount;
    draw();
}

void ProgressDisplay::refresh() {
    // Nothing is drawn before the first file starts, and between files at most every 250 ms.
    if (m_state.row > 0 && m_clock() - m_lastDrawn >= kRedrawEvery)
        draw();
}

void ProgressDisplay::draw() {
    // With the display off, fileStarting still records the state, but nothing is written and
    // m_drawn stays false.
    if (!m_enabled)
        return;
    const milliseconds now = m_clock();
    m_state.elapsed = now - m_start;
    m_lastDrawn = now;
    m_drawn = true;
    // Carriage return, the line, then erase whatever a longer line left.
    m_errors.write(QByteArray("\r" + progressLine(m_state, m_columns).toLocal8Bit() + "\x1b[K"));
}

void ProgressDisplay::finish() {
    // Erases only after a drawing, so a second call, or a call with the display off, writes
    // nothing.
    if (m_drawn)
        m_errors.write("\r\x1b[K");
    m_drawn = false;
}

} // namespace tabulark::batch
