#pragma once

#include "core/progressbar.h"

#include <QIODevice>
#include <QString>
#include <chrono>
#include <functional>

namespace tabulark::batch {

using Clock = std::function<std::chrono::milliseconds()>;

// The monotonic time since some fixed moment.
std::chrono::milliseconds steadyNow();

// One state of the progress line: file `row` of `rowCount` is being converted.
struct ProgressState {
    int row = 0;
    int rowCount = 0;
    QString fileName;
    std::chrono::milliseconds elapsed{0};
    int page = 0; // the scanned page OCR reads, of `pageCount`; 0: none
    int pageCount = 0;
};

// "[ 12/300]  40%  name.pdf  0:42 elapsed, 1:03 left", cut to `columns`
// characters; while OCR reads a page, "  page 3/12" follows the name. The time left is estimated from the
// files already done, so the first file has none.
QString progressLine(const ProgressState& state, int columns);

// The batch's progress bar: on a terminal, one line redrawn in place on
// standard error; otherwise nothing at all. The run's own captions and
// positions are kept, as the conversion reads them back.
class ProgressDisplay final : public core::ProgressBar {
public:
    ProgressDisplay(QIODevice& errors, bool enabled, int columns, Clock clock = steadyNow);

    void setPosition(double position) override;
    double position() const override { return m_position; }
    void setCaption(const QString& caption) override;
    QString caption() const override { return m_caption; }

    void fileStarting(int row, int rowCount, const QString& fileName);
    void scannedPageStarting(int page, int pageCount);
    // Redraws when the line has not been drawn for a while (the clock moves on).
    void refresh();
    // Clears the line so that later messages start on a clean one.
    void finish();

private:
    void draw();

    QIODevice& m_errors;
    bool m_enabled;
    int m_columns;
    Clock m_clock;
    std::chrono::milliseconds m_start;
    std::chrono::milliseconds m_lastDrawn{0};
    bool m_drawn = false;
    ProgressState m_state;
    double m_position = 0;
    QString m_caption = core::kIdleCaption;
};

} // namespace tabulark::batch
