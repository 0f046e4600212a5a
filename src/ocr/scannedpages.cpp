#include "ocr/scannedpages.h"

#include "ocr/pagetexts.h"
#include "ocr/pagewordboxes.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/shutdown.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace tabulark::ocr {

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(file.errorString());
    return file.readAll();
}

void replaceContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::Failure(file.errorString());
}

// The PDF's page numbers of the text's pages: the same unless a page range chose them.
QList<int> pdfPagesOf(const QList<int>& pages, const ScannedFile& file) {
    QList<int> pdfPages = pages;
    if (!file.pageNumbers.isEmpty())
        for (int& page : pdfPages)
            page = file.pageNumbers.value(page - 1, page);
    return pdfPages;
}

// The text's pages (or word-box pages) on which the converter found no readable text.
QList<int> pagesToRead(const QByteArray& converted, const ScannedFile& file) {
    QList<int> pages = file.wordBoxes ? wordBoxPagesWithoutText(converted) : pagesWithoutText(converted);
    if (file.mostPages && pages.size() > *file.mostPages)
        pages.resize(std::max(0, *file.mostPages));
    return pages;
}

} // namespace

PageReaders& ScannedPages::readers() {
    if (!m_readers)
        m_readers = std::make_unique<PageReaders>(m_workers, m_languages);
    return *m_readers;
}

void ScannedPages::readAhead(int order, const ScannedFile& file) {
    Ahead& ahead = m_ahead[order];
    ahead.file = file;
    try {
        ahead.pdfPages = pdfPagesOf(pagesToRead(contentsOf(file.outputFile), file), file);
    } catch (const platform::Failure&) {
        return;
    }
    if (!ahead.pdfPages.isEmpty())
        ahead.reading = readers().start(file.pdfPath, file.password, ahead.pdfPages, file.wordBoxes, order);
}

void ScannedPages::read(int order, const ScannedFile& file, core::ProgressBar& bar,
                        const PageProgress& progress, const std::function<void()>& meanwhile) {
    auto handed = m_ahead.extract(order);
    const QByteArray converted = contentsOf(file.outputFile);
    const QList<int> pages = pagesToRead(converted, file);
    const QList<int> pdfPages = pdfPagesOf(pages, file);
    std::shared_ptr<PageReaders::Reading> reading;
    if (!handed.empty() && handed.mapped().reading) {
        if (handed.mapped().file == file && handed.mapped().pdfPages == pdfPages)
            reading = handed.mapped().reading;
        else
            readers().drop(*handed.mapped().reading);
    }
    if (pages.isEmpty())
        return;
    if (!reading)
        reading = readers().start(file.pdfPath, file.password, pdfPages, file.wordBoxes, order);
    const int count = file.wordBoxes ? wordBoxPageCount(converted) : pageCount(converted);
    const QString caption = bar.caption();
    std::vector<PageReading> readings;
    try {
        readings = readers().wait(
            *reading,
            [&](int pdfPage) {
                const int page =
                    file.pageNumbers.isEmpty() ? pdfPage : int(file.pageNumbers.indexOf(pdfPage)) + 1;
                bar.setCaption(QStringLiteral("Reading scanned page %1 of %2: %3")
                                   .arg(page)
                                   .arg(count)
                                   .arg(file.pdfPath));
                if (progress)
                    progress(page, count);
            },
            meanwhile);
    } catch (const platform::Abandoned&) {
        platform::forceDelete(file.outputFile);
        throw;
    } catch (const platform::Failure&) {
        bar.setCaption(caption);
        throw;
    }
    bar.setCaption(caption);
    if (file.wordBoxes) {
        std::map<int, QList<ReadLine>> lines;
        for (qsizetype i = 0; i < pages.size(); ++i)
            lines[pages[i]] = readings[std::size_t(i)].lines;
        replaceContents(file.outputFile, withWordBoxPagesReplaced(converted, lines));
        return;
    }
    std::map<int, QString> texts;
    for (qsizetype i = 0; i < pages.size(); ++i)
        texts[pages[i]] = readings[std::size_t(i)].text;
    replaceContents(file.outputFile, withPagesReplaced(converted, texts));
}

} // namespace tabulark::ocr
