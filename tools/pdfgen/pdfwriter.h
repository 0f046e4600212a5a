#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tabulark::pdfgen {

// One page of text: each entry is a line, drawn top to bottom in Helvetica.
// Text is Latin-1 (WinAnsi) bytes; other bytes are written as they are.
using Page = std::vector<std::string>;

// Writes a PDF whose pages hold the given lines. Each page is made tall enough
// for all its lines, so the converter reads them back in order. Returns false
// when the file cannot be written.
bool writeTextPdf(const std::string& path, const std::vector<Page>& pages);

// A piece of text drawn with its left end at x and its top at y, in points
// from the page's top left corner.
struct PlacedText {
    double x = 0;
    double y = 0;
    std::string text; // Latin-1 (WinAnsi) bytes
};
using PlacedPage = std::vector<PlacedText>;

// Writes a PDF of Letter-sized pages holding the placed texts in the named
// standard font (Helvetica, Times-Roman, Courier...) at the given size.
bool writePlacedTextPdf(const std::string& path, const std::vector<PlacedPage>& pages,
                        const std::string& font = "Helvetica", double size = 11);

// Writes a PDF of the given number of pages, each only a grey image: a scan
// without a text layer.
bool writeImagePdf(const std::string& path, int pages = 1);

// A page that is only a picture, as a scanner makes it: `data` holds the grey
// pixels row by row from the top (width x height bytes), or, with `jpeg`, a
// JPEG file. The picture fills a page whose size follows from `dpi`.
struct Scan {
    int width = 0;
    int height = 0;
    std::string data;
    bool jpeg = false;
    int dpi = 300;
};

// Writes a PDF of text pages and scans, in the order given.
bool writeMixedPdf(const std::string& path, const std::vector<std::variant<Page, Scan>>& pages);

} // namespace tabulark::pdfgen
