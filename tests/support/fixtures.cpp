#include "support/fixtures.h"

#include "pdfwriter.h"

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
            if (page.ruled)
                painter.drawLine(80, y - 35, 80 + 16 * 40, y - 35);
            y += page.lineSpacing;
        }
        if (page.ruled && !page.lines.isEmpty()) {
            const int top = 150 - 35;
            const int bottom = y - 35;
            painter.drawLine(80, bottom, 80 + 16 * 40, bottom);
            painter.drawLine(80, top, 80, bottom);
            painter.drawLine(80 + 16 * 40, top, 80 + 16 * 40, bottom);
            for (auto it = columnPiece().globalMatch(page.lines.front()); it.hasNext();)
                if (const auto start = int(it.next().capturedStart()); start > 0)
                    painter.drawLine(100 + 16 * start - 5, top, 100 + 16 * start - 5, bottom);
        }
    }
    image = image.transformed(QTransform().rotate(page.turn)).convertToFormat(QImage::Format_Grayscale8);
    pdfgen::Scan scan{image.width(), image.height(), {}, false, 100};
    for (int y = 0; y < image.height(); ++y)
        scan.data.append(reinterpret_cast<const char*>(image.constScanLine(y)), size_t(image.width()));
    return scan;
}

} // namespace

QString makeMixedPdf(const QString& path, const QList<std::variant<QStringList, ScannedPage>>& pages) {
    std::vector<std::variant<pdfgen::Page, pdfgen::Scan>> written;
    for (const auto& page : pages) {
        if (const auto* lines = std::get_if<QStringList>(&page))
            written.emplace_back(textPage(*lines));
        else
            written.emplace_back(scanOf(std::get<ScannedPage>(page)));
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
