#include "support/fixtures.h"

#include "pdfwriter.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace tabulark::testing {

QString makeTextPdf(const QString& path, const QStringList& lines) {
    return makePagedPdf(path, {lines});
}

namespace {

pdfgen::Page textPage(const QStringList& lines) {
    pdfgen::Page page;
    for (const QString& line : lines)
        page.push_back(line.toLatin1().toStdString());
    return page;
}

// A run of characters that two or more spaces set apart from the next.
const QRegularExpression& columnPiece() {
    static const QRegularExpression piece(QStringLiteral("\\S+(?: \\S+)*"));
    return piece;
}

} // namespace

QString makePagedPdf(const QString& path, const QList<QStringList>& pages) {
    std::vector<pdfgen::Page> written;
    for (const QStringList& lines : pages)
        written.push_back(textPage(lines));
    EXPECT_TRUE(pdfgen::writeTextPdf(QFile::encodeName(path).toStdString(), written)) << path.toStdString();
    return path;
}

QString makeLaidOutPdf(const QString& path, const QList<QStringList>& pages) {
    std::vector<pdfgen::PlacedPage> written;
    for (const QStringList& lines : pages) {
        pdfgen::PlacedPage& page = written.emplace_back();
        for (qsizetype row = 0; row < lines.size(); ++row)
            for (auto it = columnPiece().globalMatch(lines[row]); it.hasNext();) {
                const auto match = it.next();
                page.push_back({72 + 7.0 * double(match.capturedStart()), 72 + 16.0 * double(row),
                                match.captured().toLatin1().toStdString()});
            }
    }
    EXPECT_TRUE(pdfgen::writePlacedTextPdf(QFile::encodeName(path).toStdString(), written))
        << path.toStdString();
    return path;
}

QString makeImagePdf(const QString& path) {
    EXPECT_TRUE(pdfgen::writeImagePdf(QFile::encodeName(path).toStdString())) << path.toStdString();
    return path;
}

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

void encryptPdf(const QString& path, const QString& userPassword, const QString& ownerPassword) {
    const QString encrypted = path + QStringLiteral(".enc");
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), userPassword, ownerPassword,
                                        QStringLiteral("256"), QStringLiteral("--"), path, encrypted});
    ASSERT_TRUE(qpdf.waitForFinished(30000)) << "qpdf did not run";
    ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(encrypted, path));
}

QString makeScript(const QString& path, const QByteArray& body) {
    writeBytes(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString realConverter() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString unzipped(const QString& file, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace tabulark::testing

#include "support/fakes.h"

#include <sys/stat.h>

namespace tabulark::testing {

ConverterInTemp::ConverterInTemp() : m_oldTemp(qgetenv("TEMP")) {
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    qputenv("TEMP", QFile::encodeName(m_dir.path()));
    const QString converter = realConverter();
    m_ready = !converter.isEmpty() && QFile::link(converter, m_dir.filePath(QStringLiteral("pdftotext")));
}

ConverterInTemp::~ConverterInTemp() {
    qputenv("TEMP", m_oldTemp);
}

} // namespace tabulark::testing

namespace tabulark::testing {

void ConverterInTemp::useScript(const QByteArray& body) {
    const QString path = m_dir.filePath(QStringLiteral("pdftotext"));
    QFile::remove(path);
    makeScript(path, body);
    m_ready = true;
}

} // namespace tabulark::testing
