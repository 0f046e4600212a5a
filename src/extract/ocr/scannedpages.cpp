/*
 * Finds the pages of a converter's output that hold no text, has the readers read those pages from
 * the PDF, and writes the output back with what was read in their place. It handles both plain
 * text and word box outputs. Pages in the output are counted from 1 in its own order, are mapped
 * to PDF pages through `pageNumbers` for reading, and are mapped back for the progress caption.
 */
#include "extract/ocr/scannedpages.h"

#include "extract/ocr/pagetexts.h"
#include "extract/ocr/pagewordboxes.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/shutdown.h"

#include <QFile>
#include <QSaveFile>

namespace tabulark::extract::ocr {

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(file.errorString());
    return file.readAll();
}

// QSaveFile writes to a temporary file and puts it over `path` only on commit, so a failed write
// leaves the old output as it was.
void replaceContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::Failure(file.errorString());
}

} // namespace

void readScannedPages(PageReaders& readers, const ScannedFile& file, core::ProgressBar& bar,
                      const PageProgress& progress) {
    const QByteArray converted = contentsOf(file.outputFile);
    const QList<int> pages =
        file.wordBoxes ? wordBoxPagesWithoutText(converted) : pagesWithoutText(converted);
    if (pages.isEmpty())
        return;
    const int count = file.wordBoxes ? wordBoxPageCount(converted) : pageCount(converted);
    // The text's pages are the PDF's own unless a page range chose them.
    QList<int> pdfPages = pages;
    // With `pageNumbers` {5, 6, 7}, output page 2 is PDF page 6; an output page past the list
    // keeps its own number.
    if (!file.pageNumbers.isEmpty())
        for (int& page : pdfPages)
            page = file.pageNumbers.value(page - 1, page);
    const QString caption = bar.caption();
    std::vector<PageReading> readings;
    try {
        readings = readers.read(file.pdfPath, file.password, pdfPages, file.wordBoxes, [&](int pdfPage) {
            // The reverse mapping: PDF page 6 in {5, 6, 7} is at index 1, so it is shown as page 2
            // of `count`.
            const int page =
                file.pageNumbers.isEmpty() ? pdfPage : int(file.pageNumbers.indexOf(pdfPage)) + 1;
            bar.setCaption(
                QStringLiteral("Reading scanned page %1 of %2: %3").arg(page).arg(count).arg(file.pdfPath));
            if (progress)
                progress(page, count);
        });
    } catch (const platform::Abandoned&) {
        // On closing, the output file is deleted and the caption is not put back.
        platform::forceDelete(file.outputFile);
        throw;
    } catch (const platform::Failure&) {
        bar.setCaption(caption);
        throw;
    }
    bar.setCaption(caption);
    if (file.wordBoxes) {
        // The readings come in the order of `pages`, so reading i belongs to output page pages[i].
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

} // namespace tabulark::extract::ocr
