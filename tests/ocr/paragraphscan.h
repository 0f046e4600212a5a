#pragma once

#include "ocr/greyimage.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace tabulark::ocr::testing {

// A paragraph of long lines, as a manual's page has them.
inline const QStringList kParagraph{
    QStringLiteral("The entities R operates on are technically known as objects. Examples"),
    QStringLiteral("are vectors of numeric (real) or complex values, vectors of logical"),
    QStringLiteral("values and vectors of character strings. These are known as atomic"),
    QStringLiteral("structures since their components are all of the same type, or mode."),
};

// The paragraph drawn at 300 dots per inch on a page turned clockwise by
// `degrees` about its middle, as a sheet lies askew on a scanner; `times`
// paragraphs, one under the other.
inline GreyImage paragraphScan(double degrees = 0, int times = 1) {
    constexpr int kParagraphStep = 550; // pixels from one paragraph's top to the next one's
    QImage image(2400, 900 + kParagraphStep * (times - 1), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(image.width() / 2.0, image.height() / 2.0);
        painter.rotate(degrees);
        painter.translate(-image.width() / 2.0, -image.height() / 2.0);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(46);
        painter.setFont(font);
        for (int paragraph = 0; paragraph < times; ++paragraph) {
            int y = 250 + paragraph * kParagraphStep;
            for (const QString& line : kParagraph) {
                painter.drawText(100, y, line);
                y += 70;
            }
        }
    }
    GreyImage grey{image.width(), image.height(), int(image.bytesPerLine()), {}};
    grey.pixels.assign(image.constBits(), image.constBits() + image.sizeInBytes());
    return grey;
}

} // namespace tabulark::ocr::testing
