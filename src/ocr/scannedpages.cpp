/*
 * Finds the pages of a converted file that hold no readable text, has PageReaders read them, and
 * writes what was read back into the output file in their place. readAhead starts a reading early
 * and parks it in m_ahead under the file's order. At the file's turn, read takes that entry out
 * and reuses its reading only while the file and its PDF pages still match; otherwise it drops it
 * and starts afresh. Page numbers pass between the output's ordinals and the PDF's own numbers
 * through pageNumbers. The readers are made on first use.
 */
#include "ocr/scannedpages.h"

#include "extract/convertedpages.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/shutdown.h"

#include <algorithm>

namespace tabulark::ocr {

namespace {

// The PDF's page numbers of the text's pages: the same unless a page range chose them.
QList<int> pdfPagesOf(const QList<int>& pages, const ScannedFile& file) {
    QList<int> pdfPages = pages;
    if (!file.pageNumbers.isEmpty())
        for (int& page : pdfPages)
            page = file.pageNumbers.value(page - 1, page);
    return pdfPages;
}

// The output's pages, and those on which the converter found no readable
// text that are to be read. Throws platform::Failure.
extract::PageSurvey pagesToRead(const ScannedFile& file) {
    extract::PageSurvey survey = extract::surveyPages(file.outputFile, file.wordBoxes);
    // With mostPages 3 and ten pages without text, the first three are kept; std::max(0, ...)
    // keeps a negative limit from reaching resize.
    if (file.mostPages && survey.withoutText.size() > *file.mostPages)
        survey.withoutText.resize(std::max(0, *file.mostPages));
    return survey;
}

// Writes what was read in place of the pages read; a page on which nothing
// was read keeps the converter's bytes.
void writeReadPages(const ScannedFile& file, const QList<int>& pages,
                    const std::vector<PageReading>& readings) {
    const bool written =
        extract::rewritePages(file.outputFile, file.wordBoxes, [&](int ordinal, QByteArrayView page) {
            // Readings come in the same order as pages, so the ordinal's index in pages picks its
            // reading; a page not in pages gets an empty edit and stays untouched.
            const qsizetype at = pages.indexOf(ordinal);
            if (at < 0)
                return extract::PageEdit{};
            const PageReading& reading = readings[std::size_t(at)];
            // An empty optional from either builder leaves the converter's page as it was.
            const std::optional<QByteArray> read =
                file.wordBoxes ? extract::wordBoxPage(page, reading.lines) : extract::textPage(reading.text);
            return read ? extract::PageEdit{extract::PageEdit::Action::Replace, *read} : extract::PageEdit{};
        });
    if (!written)
        throw platform::Failure(
            QStringLiteral("The text read from the scanned pages could not be written to %1.")
                .arg(file.outputFile));
}

} // namespace

PageReaders& ScannedPages::readers() {
    // Made at the first call, so a run with no scanned pages never loads the readers.
    if (!m_readers)
        m_readers = std::make_unique<PageReaders>(m_workers, m_languages);
    return *m_readers;
}

void ScannedPages::readAhead(int order, const ScannedFile& file) {
    Ahead& ahead = m_ahead[order];
    ahead.file = file;
    // On a Failure the entry stays with no reading; at the file's turn read surveys again and
    // meets the failure itself.
    try {
        ahead.pdfPages = pdfPagesOf(pagesToRead(file).withoutText, file);
    } catch (const platform::Failure&) {
        return;
    }
    if (!ahead.pdfPages.isEmpty())
        ahead.reading = readers().start(file.pdfPath, file.password, ahead.pdfPages, file.wordBoxes, order);
}

void ScannedPages::read(int order, const ScannedFile& file, core::ProgressBar& bar,
                        const PageProgress& progress, const std::function<void()>& meanwhile) {
    // extract removes the entry whatever follows, so a reading handed ahead is taken at most once.
    auto handed = m_ahead.extract(order);
    const extract::PageSurvey survey = pagesToRead(file);
    const QList<int>& pages = survey.withoutText;
    const QList<int> pdfPages = pdfPagesOf(pages, file);
    std::shared_ptr<PageReaders::Reading> reading;
    if (!handed.empty() && handed.mapped().reading) {
        // A reading started for settings or pages that have since changed is dropped, even when
        // there is now nothing to read.
        if (handed.mapped().file == file && handed.mapped().pdfPages == pdfPages)
            reading = handed.mapped().reading;
        else
            readers().drop(*handed.mapped().reading);
    }
    if (pages.isEmpty())
        return;
    if (!reading)
        reading = readers().start(file.pdfPath, file.password, pdfPages, file.wordBoxes, order);
    const int count = survey.pageCount;
    const QString caption = bar.caption();
    std::vector<PageReading> readings;
    try {
        readings = readers().wait(
            *reading,
            [&](int pdfPage) {
                // Maps the PDF page back to its place in the text: with pageNumbers {5, 6, 7}, PDF
                // page 6 is shown as page 2.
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
        // On shutdown the half-made output is removed before Abandoned goes on; a Failure keeps
        // the file and only puts the caption back.
        platform::forceDelete(file.outputFile);
        throw;
    } catch (const platform::Failure&) {
        bar.setCaption(caption);
        throw;
    }
    bar.setCaption(caption);
    writeReadPages(file, pages, readings);
}

} // namespace tabulark::ocr
