#include "ocr/ruledlines.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

using namespace tabulark::ocr;

namespace {

constexpr int kDots = 300;

// A page drawn as at 300 dots per inch, black on white, with soft edges as a
// scan has them.
GreyImage drawnPage(const std::function<void(QPainter&)>& draw, int width = 1800) {
    QImage image(width, 1200, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        draw(painter);
    }
    GreyImage grey{image.width(), image.height(), int(image.bytesPerLine()), {}};
    grey.pixels.assign(image.constBits(), image.constBits() + image.sizeInBytes());
    return grey;
}

int inkIn(const GreyImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixels[std::size_t(y) * std::size_t(image.bytesPerLine) + std::size_t(x)] < 128;
    return ink;
}

QRect whole(const GreyImage& image) {
    return {0, 0, image.width, image.height};
}

struct Drawing {
    const char* what;
    std::function<void(QPainter&)> draw;
    int width = 1800;
};

void text(QPainter& painter, int pixelSize, bool bold, QPoint at, const QString& words) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(at, words);
    painter.setPen(Qt::NoPen);
}

} // namespace

TEST(RuledLines, LinesGoWhateverWayTheyRun) {
    const Drawing cases[] = {
        {"across", [](QPainter& p) { p.drawRect(QRectF(100, 300, 1500, 4)); }},
        {"down", [](QPainter& p) { p.drawRect(QRectF(900, 100, 3, 1000)); }},
        {"a table's grid",
         [](QPainter& p) {
             for (int row = 0; row <= 6; ++row)
                 p.drawRect(QRectF(100, 100 + row * 75, 1200, 3.5));
             for (const int x : {100, 400, 900, 1300})
                 p.drawRect(QRectF(x, 100, 3.5, 453));
         }},
        {"two degrees askew",
         [](QPainter& p) {
             p.translate(100, 200);
             p.rotate(2);
             p.drawRect(QRectF(0, 0, 1500, 4));
             p.drawRect(QRectF(1500, 0, 4, 800));
         }},
        {"with specks missing",
         [](QPainter& p) {
             for (int x = 100; x < 1600; x += 42)
                 p.drawRect(QRectF(x, 500, 40, 4));
         }},
        {"a frame",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 5));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(50, 50, 1700, 1100));
         }},
        // Rows padded beyond the picture's width, as Poppler draws them.
        {"at the picture's edges",
         [](QPainter& p) {
             p.drawRect(QRectF(0, 0, 1801, 3));
             p.drawRect(QRectF(1798, 0, 3, 1200));
         },
         1801},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GreyImage page = drawnPage(c.draw, c.width);
        ASSERT_GT(inkIn(page, whole(page)), 1000);
        eraseRuledLines(page, kDots);
        EXPECT_EQ(inkIn(page, whole(page)), 0);
    }
}

TEST(RuledLines, LettersDashesAndSolidAreasStay) {
    const Drawing cases[] = {
        {"a dash under 0.4 inch", [](QPainter& p) { p.drawRect(QRectF(100, 300, 110, 4)); }},
        {"a bar thicker than 2 points", [](QPainter& p) { p.drawRect(QRectF(100, 300, 1500, 12)); }},
        {"a block", [](QPainter& p) { p.drawRect(QRectF(100, 300, 800, 600)); }},
        {"a picture's speckles",
         [](QPainter& p) {
             QRandomGenerator random(7);
             for (int y = 100; y < 700; ++y)
                 for (int x = 100; x < 700; ++x)
                     if (random.bounded(2) == 0)
                         p.fillRect(x, y, 1, 1, Qt::black);
         }},
        {"text set close",
         [](QPainter& p) {
             text(p, 42, false, {100, 200},
                  QStringLiteral("mmmmmmmmmmmm eeeeeeeeeeeeee ooooooooooo rnrnrnrnrnrnrn"));
             text(p, 42, false, {100, 300}, QStringLiteral("|||||||||||| ------------ ==========="));
             text(p, 150, true, {100, 600}, QStringLiteral("HEADLINE TTTT"));
             text(p, 400, false, {100, 1100}, QStringLiteral("Il"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GreyImage page = drawnPage(c.draw);
        const std::vector<std::uint8_t> before = page.pixels;
        eraseRuledLines(page, kDots);
        EXPECT_TRUE(page.pixels == before);
    }
}

// Underlined words and cells whose text touches their rules: the line goes,
// the letters keep their ink above and below it, but for the row of pixels
// touching the line (a scanned line's breadth varies by a pixel, so that row
// goes with it).
TEST(RuledLines, LettersOnALineKeepTheirInk) {
    const auto words = [](QPainter& p) {
        text(p, 42, false, {200, 396}, QStringLiteral("Total gqyp 1,250.00"));
    };
    const GreyImage letters = drawnPage(words);
    GreyImage page = drawnPage([&](QPainter& p) {
        words(p);
        p.drawRect(QRectF(100, 396, 1500, 4));
    });
    eraseRuledLines(page, kDots);
    const QRect aboveTheLine(0, 0, page.width, 395);
    EXPECT_EQ(inkIn(page, aboveTheLine), inkIn(letters, aboveTheLine));
    const QRect descenders(0, 401, page.width, 100);
    EXPECT_EQ(inkIn(page, descenders), inkIn(letters, descenders));
    // Beyond the words, nothing of the line is left.
    EXPECT_EQ(inkIn(page, QRect(1000, 380, 700, 40)), 0);
}
