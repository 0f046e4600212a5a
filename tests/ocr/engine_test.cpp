#include "enginewords.h"
#include "ocr/engine.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

using namespace tabulark::ocr;
using tabulark::ocr::testing::engineWords;

namespace {

// Lines of shell commands, as a manual prints them, scanned black-and-white
// at 200 dpi and drawn at 300 as the pages to read are.
GreyImage commandsScannedBlackAndWhite() {
    QImage scan(1700, 420, QImage::Format_Grayscale8);
    scan.fill(Qt::white);
    {
        QPainter painter(&scan);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(26);
        painter.setFont(font);
        painter.drawText(
            60, 100,
            QStringLiteral("map((.tim | tostring) + .ext) | map(\"https://i.4cdn.org/\" + .)[] | parallel"));
        painter.drawText(60, 160, QStringLiteral("printf -- '%s' \"${1}\" | cut -d '/' -f4"));
        painter.drawText(60, 220, QStringLiteral("seq 10 | parallel --sshlogin a@b.com echo | sort -n"));
        painter.drawText(60, 280, QStringLiteral("cat list | parallel -j 0 wget -nv | grep saved"));
        painter.drawText(60, 340, QStringLiteral("ls -l | parallel 'echo {}' | tee out | cat"));
    }
    for (int y = 0; y < scan.height(); ++y) {
        uchar* row = scan.scanLine(y);
        for (int x = 0; x < scan.width(); ++x)
            row[x] = row[x] < 128 ? 0 : 255;
    }
    const QImage drawn = scan.scaled(scan.width() * 3 / 2, scan.height() * 3 / 2, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    GreyImage grey{drawn.width(), drawn.height(), int(drawn.bytesPerLine()), {}};
    grey.pixels.assign(drawn.constBits(), drawn.constBits() + drawn.sizeInBytes());
    return grey;
}

// The words, a space apart, in the order read.
std::string wordsOf(const QString& text) {
    return text.simplified().toStdString();
}

} // namespace

// The engine places the box of a thin glyph by its reading of the line, a
// few pixels beside the glyph's ink; the words it reads there are kept.
TEST(Engine, ThinGlyphsBesideTheirBoxesAreKept) {
    const GreyImage page = commandsScannedBlackAndWhite();
    const std::atomic<bool> reading{false};
    const std::string read = engineWords(page).toStdString();
    ASSERT_GE(std::ranges::count(read, '|'), 8);
    Engine engine(QStringLiteral("eng"));
    EXPECT_EQ(wordsOf(engine.read(page, reading, false).text), read);
    EXPECT_EQ(wordsOf(engine.read(page, reading, true).text), read);
}
