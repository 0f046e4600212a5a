#include "support/fixtures.h"

#include "pdfwriter.h"
#include "support/pdfpieces.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

// The fixture PDFs with scanned pages, which are painted: they need Qt Gui and
// a GUI application for the fonts.
namespace tabulark::testing {

namespace {

// The page drawn at 100 dots per inch: letters about 20 points high, which
// the OCR engine reads without fail.
pdfgen::Scan scanOf(const ScannedPage& page) {
    QImage image(850, 1100, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(28);
        painter.setFont(font);
        int y = 150;
        for (const QString& line : page.lines) {
            for (auto it = columnPiece().globalMatch(line); it.hasNext();) {
                const auto match = it.next();
                painter.drawText(100 + 16 * int(match.capturedStart()), y, match.captured());
            }
            y += page.lineSpacing;
        }
    }
    image = image.transformed(QTransform().rotate(page.turn)).convertToFormat(QImage::Format_Grayscale8);
    pdfgen::Scan scan{image.width(), image.height(), {}, false, 100};
    for (int y = 0; y < image.height(); ++y)
        scan.data.append(reinterpret_cast<const char*>(image.constScanLine(y)), size_t(image.width()));
    return scan;
}

// The page as an office scanner gives a boxed table: 300 dots per inch,
// 10-point letters, a rule of half a point above and below each line and
// before each of the first line's columns, close to the text, as JPEG.
pdfgen::Scan ruledScanOf(const ScannedPage& page) {
    constexpr int kAdvance = 24; // pixels a character
    constexpr int kLeft = 300;
    constexpr int kTop = 450;
    const int rowHeight = page.lineSpacing * 3 / 2;
    QImage image(2480, 3508, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(42);
        painter.setFont(font);
        qsizetype widest = 0;
        for (qsizetype row = 0; row < page.lines.size(); ++row) {
            for (auto it = columnPiece().globalMatch(page.lines[row]); it.hasNext();) {
                const auto match = it.next();
                painter.drawText(kLeft + kAdvance * int(match.capturedStart()), kTop + rowHeight * int(row),
                                 match.captured());
            }
            widest = std::max(widest, page.lines[row].size());
        }
        painter.setPen(QPen(Qt::black, 1.5));
        const int left = kLeft - 12;
        const int right = kLeft + kAdvance * int(widest) + 12;
        const int top = kTop - rowHeight + 16;
        for (qsizetype row = 0; row <= page.lines.size(); ++row)
            painter.drawLine(left, top + rowHeight * int(row), right, top + rowHeight * int(row));
        const int bottom = top + rowHeight * int(page.lines.size());
        painter.drawLine(left, top, left, bottom);
        painter.drawLine(right, top, right, bottom);
        for (auto it = columnPiece().globalMatch(page.lines.value(0)); it.hasNext();)
            if (const int start = int(it.next().capturedStart()); start > 0)
                painter.drawLine(kLeft + kAdvance * start - 12, top, kLeft + kAdvance * start - 12, bottom);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 75);
    return {image.width(), image.height(), jpeg.toStdString(), true, 300};
}

} // namespace

QString makeMixedPdf(const QString& path, const QList<std::variant<QStringList, ScannedPage>>& pages) {
    std::vector<std::variant<pdfgen::Page, pdfgen::Scan>> written;
    for (const auto& page : pages) {
        if (const auto* lines = std::get_if<QStringList>(&page))
            written.emplace_back(textPage(*lines));
        else
            written.emplace_back(std::get<ScannedPage>(page).ruled ? ruledScanOf(std::get<ScannedPage>(page))
                                                                   : scanOf(std::get<ScannedPage>(page)));
    }
    EXPECT_TRUE(pdfgen::writeMixedPdf(QFile::encodeName(path).toStdString(), written)) << path.toStdString();
    return path;
}

} // namespace tabulark::testing
