// Writes Tabulark's example PDFs: make_samples <samples folder> <unprotected copy>
// The last file is written to the second path so that the build can encrypt it
// into the samples folder (qpdf), since the writer makes no encrypted files.
#include "pdfwriter.h"

#include <cstdio>
#include <string>

using tabulark::pdfgen::Page;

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
    const std::string folder = argv[1];
    using tabulark::pdfgen::writeImagePdf;
    using tabulark::pdfgen::writeTextPdf;
    const bool ok = write(writeTextPdf(folder + "/Letter.pdf", {letter()}), "Letter.pdf") &&
                    write(writeTextPdf(folder + "/Price list.pdf", {priceList()}), "Price list.pdf") &&
                    write(writeTextPdf(folder + "/Annual report.pdf", report()), "Annual report.pdf") &&
                    write(writeImagePdf(folder + "/Scanned page.pdf"), "Scanned page.pdf") &&
                    write(writeTextPdf(argv[2], {protectedNote()}), argv[2]);
    return ok ? 0 : 1;
}
