#pragma once

#include "core/progressbar.h"
#include "extract/ocr/pagereaders.h"

#include <QString>
#include <functional>

namespace tabulark::extract::ocr {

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
};

// Tells of the page being read, as page `page` of the `pageCount` pages the
// text holds.
using PageProgress = std::function<void(int page, int pageCount)>;

// Reads the pages of the converted file on which the converter found no
// readable text, and puts what was read in their place in the output file, so
// that the text goes on as if the converter had given it. Pages with readable
// text keep the converter's text byte for byte. While a page is read the bar's
// caption names it ("Reading scanned page 3 of 12: <path>"); the caption is
// put back afterwards. Closing the program ends the reading and removes the
// output file (it was written where no file stood) before Abandoned goes on.
// Throws platform::Failure when the output or the PDF cannot be read or the
// text cannot be written back.
void readScannedPages(PageReaders& readers, const ScannedFile& file, core::ProgressBar& bar,
                      const PageProgress& progress = {});

} // namespace tabulark::extract::ocr
