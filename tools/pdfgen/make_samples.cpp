// Writes Tabulark's example PDFs: make_samples <samples folder> <unprotected copy>
// The last file is written to the second path so that the build can encrypt it
// into the samples folder (qpdf), since the writer makes no encrypted files.
#include "pdfwriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

using tabulark::pdfgen::Page;
using tabulark::pdfgen::Scan;

namespace {

Page letter() {
    return {"Quillmoor Lantern Works",
            "14 Harbour Lane, Marrowdale",
            "",
            "3 March 2024",
            "",
            "Dear Ms Ferrow,",
            "",
            "Thank you for your order of twelve brass storm lanterns. They left our",
            "workshop this morning and should reach you within five working days.",
            "The invoice is enclosed; payment is due within thirty days.",
            "",
            "With kind regards,",
            "Edwin Tallow",
            "Sales Office"};
}

Page priceList() {
    return {"Code Item Unit Price",
            "L-100 Storm-lantern each 24.50",
            "L-120 Brass-lantern each 38.00",
            "L-200 Hurricane-lamp each 19.75",
            "W-010 Cotton-wick pack-of-10 3.20",
            "G-300 Glass-chimney each 6.40",
            "O-500 Lamp-oil litre 4.95",
            "H-020 Wall-hook pair 2.10"};
}

std::vector<Page> report() {
    return {
        {"Annual Report 2023", "", "1. Summary",
         "Sales rose by eleven per cent over the year, led by the storm lantern.",
         "The new glass supplier cut breakage in transit by half."},
        {"2. Sales by quarter", "Quarter Units Revenue", "Q1 1200 28400", "Q2 1350 31900", "Q3 1580 37200",
         "Q4 1710 40100"},
        {"3. Outlook", "A second workshop opens in the spring.",
         "We expect the hurricane lamp to sell best in the coming season."},
    };
}

Page protectedNote() {
    return {"Confidential: staff rota", "Monday Edwin Tallow", "Tuesday Ada Wick",
            "Wednesday Edwin Tallow",   "Thursday Ada Wick",   "Friday Bram Chimney"};
}

// A delivery note as an office scanner gives one: a grey page at 200 dots per
// inch, a little askew, with speckles, saved as JPEG. No text layer: the text
// is there only for a reader of scanned pages.
Scan deliveryNoteScan() {
    constexpr int kDpi = 200;
    QImage page(int(8.27 * kDpi), int(11.69 * kDpi), QImage::Format_Grayscale8);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(34); // about 12 points
        painter.setFont(font);
        painter.setPen(QColor(40, 40, 40));
        const char* lines[] = {"Quillmoor Lantern Works",
                               "Delivery note 2024-117",
                               "",
                               "Code Item Quantity Price",
                               "L-100 Storm lantern 2 24.50",
                               "O-500 Lamp oil 6 4.95",
                               "H-020 Wall hook 4 2.10",
                               "",
                               "Received in good order."};
        int y = 260;
        for (const char* line : lines) {
            painter.drawText(200, y, QString::fromLatin1(line));
            y += 58;
        }
    }
    // Askew by most of a degree, on paper that is not quite white, speckled.
    page = page.transformed(QTransform().rotate(0.8), Qt::SmoothTransformation)
               .convertToFormat(QImage::Format_Grayscale8);
    std::mt19937 noise(2024); // the same sample on every run
    std::uniform_int_distribution<int> speck(0, 1999);
    for (int y = 0; y < page.height(); ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            const int roll = speck(noise);
            if (row[x] == 0)
                row[x] = 235; // the corners the turn left empty are paper too
            if (roll < 2)
                row[x] = uchar(60 + roll * 60);
            else if (roll < 400)
                row[x] = uchar(std::max(0, int(row[x]) - 12));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG", 55);
    return Scan{page.width(), page.height(), jpeg.toStdString(), true, kDpi};
}

bool write(bool ok, const std::string& path) {
    if (!ok)
        std::fprintf(stderr, "make_samples: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: make_samples <samples folder> <unprotected copy of the protected sample>\n");
        return 2;
    }
    // Fonts for the scanned sample need a GUI application, though it shows nothing.
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    using tabulark::pdfgen::writeTextPdf;
    const bool ok = write(writeTextPdf(folder + "/Letter.pdf", {letter()}), "Letter.pdf") &&
                    write(writeTextPdf(folder + "/Price list.pdf", {priceList()}), "Price list.pdf") &&
                    write(writeTextPdf(folder + "/Annual report.pdf", report()), "Annual report.pdf") &&
                    write(tabulark::pdfgen::writeMixedPdf(folder + "/Scanned page.pdf", {deliveryNoteScan()}),
                          "Scanned page.pdf") &&
                    write(writeTextPdf(argv[2], {protectedNote()}), argv[2]);
    return ok ? 0 : 1;
}
