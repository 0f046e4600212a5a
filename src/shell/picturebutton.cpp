/*
 * A push button that draws its 32-pixel picture centred at the top, with its caption word-wrapped
 * beneath it, over a frame the style draws.
 */
#include "shell/picturebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tabulark::shell {

namespace {
constexpr int kPictureSize = 32;
constexpr int kMargin = 4;
} // namespace

PictureButton::PictureButton(const QIcon& picture, const QString& caption, QWidget* parent)
    : QPushButton(picture, caption, parent) {
    setIconSize(QSize(kPictureSize, kPictureSize));
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the frame only; picture and caption are placed here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // For a 100 by 80 button, inner runs from (4,4) to (95,75), so the picture sits at (33,4) and
    // the caption starts at y 40, one margin below the picture.
    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QRect pictureRect(inner.center().x() - kPictureSize / 2, inner.top(), kPictureSize, kPictureSize);
    icon().paint(&painter, pictureRect, Qt::AlignCenter, isDown() ? QIcon::Active : QIcon::Normal);
    const QRect captionRect = inner.adjusted(0, kPictureSize + kMargin, 0, 0);
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace tabulark::shell
