#pragma once

#include "core/progressbar.h"
#include "ocr/pagereaders.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tabulark::ocr {

// A converted PDF whose scanned pages are to be read.
struct ScannedFile {
    QString pdfPath;
    QString password;   // the one the run has for the file; empty: none
    QString outputFile; // the converter's text, written by this run
    // The PDF's page number of each page the text holds, in order (a page
    // range); empty: the text holds every page from the first.
    QList<int> pageNumbers = {};
    // The output holds the converter's word boxes ("-tsv") rather than its
    // text; the words read, with their boxes, take the scanned pages' rows.
    bool wordBoxes = false;
    // Only this many of its scanned pages are read, the first; the rest keep
    // the converter's text (the preview reads a few, not a hundred).
    std::optional<int> mostPages = std::nullopt;

    bool operator==(const ScannedFile&) const = default;
};

// Tells of the page being read, as page `page` of the `pageCount` pages the
// text holds.
using PageProgress = std::function<void(int page, int pageCount)>;

// Reads the pages of converted files on which the converter found no readable
// text, and puts what was read in their place in each output file, so that the
// text goes on as if the converter had given it. Pages with readable text keep
// the converter's text byte for byte. A file's pages can be handed to the
// readers ahead of its turn, as soon as its conversion has ended, so that every
// core reads while earlier files are still being read; at its turn the file
// waits only for what is left of its own pages. The readers are loaded at the
// first scanned page.
class ScannedPages {
public:
    ScannedPages(int workers, QString languages) : m_workers(workers), m_languages(std::move(languages)) {}

    // Whether the file at this place in the list was handed over already.
    bool handedOver(int order) const { return m_ahead.contains(order); }
    // How many pages are being read now.
    int pagesBeingRead() { return m_readers ? m_readers->pagesBeingRead() : 0; }
    // Hands the file's scanned pages to the readers ahead of its turn; a file
    // that cannot be read now is left for its turn, which meets the failure.
    void readAhead(int order, const ScannedFile& file);
    // The file's turn: waits for its pages (those handed over ahead, if still
    // the same file and pages, or else all of them now) and writes their text
    // in. While a page is read the bar's caption names it ("Reading scanned
    // page 3 of 12: <path>"); the caption is put back afterwards. `meanwhile`
    // is called while the wait goes on. Closing the program ends the reading
    // and removes the output file (it was written where no file stood) before
    // Abandoned goes on. Throws platform::Failure when the output or the PDF
    // cannot be read or the text cannot be written back.
    void read(int order, const ScannedFile& file, core::ProgressBar& bar, const PageProgress& progress = {},
              const std::function<void()>& meanwhile = {});

private:
    struct Ahead {
        ScannedFile file;
        QList<int> pdfPages;
        std::shared_ptr<PageReaders::Reading> reading;
    };

    PageReaders& readers();

    int m_workers;
    QString m_languages;
    std::map<int, Ahead> m_ahead;
    std::unique_ptr<PageReaders> m_readers; // last: its workers stop before the readings go
};

} // namespace tabulark::ocr
