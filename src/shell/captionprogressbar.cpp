#include "shell/captionprogressbar.h"

#include <QtGlobal>

namespace tabulark::shell {

namespace {
// The bar counts in tenths so that fractional positions still move it.
constexpr int kStepsPerUnit = 10;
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

void CaptionProgressBar::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

} // namespace tabulark::shell
