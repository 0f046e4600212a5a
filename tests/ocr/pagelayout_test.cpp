#include "enginewords.h"
#include "ocr/engine.h"
#include "ocr/pagelayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <gtest/gtest.h>

using namespace tabulark::ocr;
using tabulark::ocr::testing::engineWords;

namespace {

// A block of `lines` lines of `wordsPerLine` words, `fullLines` of them
// across the block, at the given place in pixels.
LaidOutBlock block(int left, int top, int right, int bottom, int lines, int wordsPerLine, int fullLines,
                   bool table = false) {
    return {QRect(QPoint(left, top), QPoint(right, bottom)), table, lines, lines * wordsPerLine, fullLines};
}

} // namespace

TEST(PageLayout, BlocksSideBySideAreReadAsOneColumnUnlessTheyAreColumnsOfProse) {
    const struct {
        const char* what;
        std::vector<LaidOutBlock> blocks;
        PageMode mode;
    } cases[] = {
        {"paragraphs one under the other",
         {block(300, 200, 2200, 400, 4, 12, 3), block(300, 450, 1500, 500, 1, 6, 1),
          block(300, 550, 2200, 900, 6, 12, 5)},
         PageMode::Blocks},
        {"two columns of prose under a heading",
         {block(300, 200, 2200, 260, 1, 5, 1), block(300, 300, 1200, 3000, 40, 8, 34),
          block(1300, 300, 2200, 2900, 38, 8, 33)},
         PageMode::Blocks},
        {"two columns in paragraphs, some short, under a running head beside its page number",
         {block(300, 150, 800, 190, 1, 3, 1), block(2000, 150, 2200, 190, 1, 2, 1),
          block(300, 300, 1200, 900, 9, 8, 7), block(300, 950, 1200, 1100, 3, 6, 1),
          block(300, 1150, 1200, 3000, 30, 9, 26), block(1300, 300, 2200, 2000, 25, 9, 22),
          block(1300, 2050, 2200, 2300, 4, 5, 1), block(1300, 2350, 2200, 3000, 10, 8, 8)},
         PageMode::Blocks},
        {"a table's rows inside one of two columns",
         {block(300, 300, 1200, 3000, 40, 8, 34), block(1300, 300, 1700, 1000, 8, 1, 4),
          block(1800, 300, 2200, 1000, 8, 1, 4), block(1300, 1100, 2200, 3000, 30, 8, 25)},
         PageMode::OneColumn},
        {"a block the engine took for a table",
         {block(300, 200, 2200, 900, 8, 5, 6, true)},
         PageMode::OneColumn},
        {"a running head beside its page number",
         {block(300, 150, 1500, 190, 1, 6, 1), block(2100, 150, 2200, 190, 1, 1, 1),
          block(300, 300, 2200, 3000, 40, 12, 34)},
         PageMode::OneColumn},
        {"terms beside their descriptions",
         {block(300, 300, 700, 2000, 20, 1, 8), block(800, 300, 2200, 2000, 30, 10, 20)},
         PageMode::OneColumn},
        {"a table's columns of figures, all alike",
         {block(300, 300, 700, 2000, 20, 1, 20), block(800, 300, 1200, 2000, 20, 1, 20),
          block(1300, 300, 1700, 2000, 20, 2, 20)},
         PageMode::OneColumn},
        {"a note inside a paragraph's box",
         {block(300, 300, 2200, 900, 10, 12, 8), block(1500, 600, 1900, 640, 1, 5, 1)},
         PageMode::OneColumn},
        {"a blank page", {}, PageMode::Blocks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageModeFor(c.blocks), c.mode);
    }
}

// Two columns of prose are cut apart in the middle of their gutter, below what
// runs across above them; a page that is not two columns of prose, or has
// something across the gutter below their top, is not cut.
TEST(PageLayout, ColumnsOfProseAreCutInTheirGutterBelowTheTitle) {
    const LaidOutBlock left = block(300, 300, 1200, 3000, 40, 8, 34);
    const LaidOutBlock right = block(1300, 300, 2200, 2900, 38, 8, 33);
    const struct {
        const char* what;
        std::vector<LaidOutBlock> blocks;
        std::optional<ColumnsCut> cut;
    } cases[] = {
        {"under a heading", {block(300, 200, 2200, 260, 1, 5, 1), left, right}, ColumnsCut{1250, 280}},
        {"alone", {left, right}, ColumnsCut{1250, 0}},
        {"under a running head beside its page number",
         {block(300, 150, 800, 190, 1, 3, 1), block(2000, 150, 2200, 190, 1, 2, 1), left, right},
         ColumnsCut{1250, 0}},
        {"above a note across the gutter",
         {left, right, block(300, 3100, 2200, 3200, 2, 10, 1)},
         std::nullopt},
        {"paragraphs one under the other",
         {block(300, 200, 2200, 400, 4, 12, 3), block(300, 550, 2200, 900, 6, 12, 5)},
         std::nullopt},
        {"a running head beside its page number over one column",
         {block(300, 150, 1500, 190, 1, 6, 1), block(2100, 150, 2200, 190, 1, 1, 1),
          block(300, 300, 2200, 3000, 40, 12, 34)},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(columnsCutOf(c.blocks), c.cut);
    }
}

namespace {

// The text in lines no wider than `width`.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) > width && !line.isEmpty()) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

const QString kLeftColumn = QStringLiteral(
    "The entities R operates on are technically known as objects. Examples are vectors of numeric or "
    "complex values, vectors of logical values and vectors of character strings. These are known as "
    "atomic structures since their components are all of the same type, or mode, namely numeric, "
    "complex, logical, character and raw. Vectors must have their values all of the same mode.");
const QString kRightColumn = QStringLiteral(
    "Lists are ordered sequences of objects which individually can be of any mode. Lists are known as "
    "recursive rather than atomic structures since their components can themselves be lists in their "
    "own right. The other recursive structures are those of mode function and expression, which form "
    "part of the language itself and are not discussed in any detail here.");

struct Drawn {
    GreyImage page;
    QRect left; // where each column stands, in pixels
    QRect right;
};

// A page of two columns of prose, 3.2 inches wide with a gutter of half an
// inch, drawn at 300 dots per inch.
Drawn twoColumns() {
    QImage image(2550, 1500, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(42);
    const QFontMetrics metrics(font);
    constexpr int kTop = 200, kLineStep = 60, kColumnWidth = 960, kGutter = 150, kMargin = 300;
    Drawn drawn;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        for (int column = 0; column < 2; ++column) {
            const QStringList lines =
                wrapped(column == 0 ? kLeftColumn : kRightColumn, metrics, kColumnWidth);
            const int x = kMargin + column * (kColumnWidth + kGutter);
            int y = kTop;
            for (const QString& line : lines) {
                painter.drawText(x, y, line);
                y += kLineStep;
            }
            (column == 0 ? drawn.left : drawn.right) = QRect(
                x - kGutter / 3, kTop - kLineStep, kColumnWidth + 2 * kGutter / 3, y - kTop + kLineStep);
        }
    }
    drawn.page = GreyImage{image.width(), image.height(), int(image.bytesPerLine()), {}};
    drawn.page.pixels.assign(image.constBits(), image.constBits() + image.sizeInBytes());
    return drawn;
}

// A page of `lines` lines of prose in one column, drawn at 300 dots per inch.
GreyImage oneColumn(int lines) {
    QImage image(2550, 3300, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(42);
    {
        QPainter painter(&image);
        painter.setFont(font);
        const QStringList text =
            wrapped(kLeftColumn + QLatin1Char(' ') + kRightColumn, QFontMetrics(font), 1950);
        for (int line = 0; line < lines; ++line)
            painter.drawText(300, 300 + 70 * line, text[line % text.size()]);
    }
    GreyImage page{image.width(), image.height(), int(image.bytesPerLine()), {}};
    page.pixels.assign(image.constBits(), image.constBits() + image.sizeInBytes());
    return page;
}

GreyImage part(const GreyImage& page, const QRect& area) {
    GreyImage cut{area.width(), area.height(), area.width(), {}, page.dotsPerInch};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = page.pixels.data() + std::size_t(y) * std::size_t(page.bytesPerLine);
        cut.pixels.insert(cut.pixels.end(), row + area.left(), row + area.left() + area.width());
    }
    return cut;
}

} // namespace

// A page of prose on its side is no page of columns, though its lines, each
// counted a column, would pass for some: it is laid out once it is turned.
TEST(PageLayout, LinesOnTheirSideAreNoColumns) {
    const GreyImage page = oneColumn(40);
    EXPECT_FALSE(mayStandInColumns(page));
    EXPECT_FALSE(mayStandInColumns(turnedClockwise(page, 1)));
}

// Columns of prose are read one after the other, as a person reads them: the
// words of the left column as the engine reads that column alone, then those
// of the right; read as one column of lines, each line would run on across
// the gutter into the other column's.
TEST(PageLayout, ColumnsOfProseAreReadOneAfterTheOther) {
    const Drawn drawn = twoColumns();
    ASSERT_TRUE(mayStandInColumns(drawn.page));
    const QString columns = engineWords(part(drawn.page, drawn.left)) + QLatin1Char(' ') +
                            engineWords(part(drawn.page, drawn.right));
    ASSERT_TRUE(columns.startsWith(QStringLiteral("The entities R operates")));
    ASSERT_NE(engineWords(drawn.page), columns); // across the gutter

    Engine engine(QStringLiteral("eng"));
    const std::atomic<bool> reading{false};
    for (const bool spareCore : {false, true}) {
        SCOPED_TRACE(spareCore ? "with a spare core" : "on one core");
        EXPECT_EQ(engine.read(drawn.page, reading, false, spareCore).text.simplified(), columns);
    }
}
