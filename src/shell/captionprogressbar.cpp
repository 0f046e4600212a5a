#include "shell/captionprogressbar.h"

#include <QFontMetrics>
#include <QtGlobal>
#include <algorithm>

namespace tabulark::shell {

namespace {
// The bar counts in tenths so that fractional positions still move it.
constexpr int kStepsPerUnit = 10;
// Room kept free at each end of the caption, in pixels, as the style's own text margins.
constexpr int kCaptionMargin = 4;
} // namespace

CaptionProgressBar::CaptionProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100 * kStepsPerUnit);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    // The bar draws no text until it holds a value.
    setValue(0);
}

void CaptionProgressBar::setPosition(double position) {
    m_position = position;
    setValue(qBound(minimum(), qRound(position * kStepsPerUnit), maximum()));
}

QString CaptionProgressBar::text() const {
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(0, contentsRect().width() - 2 * kCaptionMargin);
    if (metrics.horizontalAdvance(m_caption) <= room)
        return m_caption;
    // The folders of a path give way first: what stands before the path and
    // the file's name are kept whole while they fit.
    const qsizetype pathStart = m_caption.indexOf(QLatin1Char('/'));
    const qsizetype nameStart = m_caption.lastIndexOf(QLatin1Char('/')) + 1;
    if (pathStart >= 0 && nameStart > pathStart) {
        const QString before = m_caption.first(pathStart);
        const QString name = m_caption.sliced(nameStart);
        const int folderRoom = room - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(name);
        if (folderRoom > metrics.horizontalAdvance(QStringLiteral("/\u2026/")))
            return before +
                   metrics.elidedText(m_caption.sliced(pathStart, nameStart - pathStart), Qt::ElideMiddle,
                                      folderRoom) +
                   name;
    }
    return metrics.elidedText(m_caption, Qt::ElideMiddle, room);
}

void CaptionProgressBar::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

} // namespace tabulark::shell
