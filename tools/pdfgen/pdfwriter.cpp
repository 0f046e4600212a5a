#include "pdfwriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tabulark::pdfgen {

namespace {

// Collects numbered objects and writes them with a correct cross-reference table.
class PdfFile {
public:
    int add(const std::string& body) {
        m_objects.push_back(body);
        return int(m_objects.size());
    }
    void set(int number, const std::string& body) { m_objects[size_t(number - 1)] = body; }
    int reserve() { return add(std::string()); }

    static std::string stream(const std::string& dictionary, const std::string& data) {
        return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
               "\nendstream";
    }

    bool save(const std::string& path, int root) const {
        std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + m_objects[i] + "\nendobj\n";
        }
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(m_objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            out += entry;
        }
        out += "trailer\n<< /Size " + std::to_string(m_objects.size() + 1) + " /Root " +
               std::to_string(root) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
        return std::fclose(file) == 0 && written;
    }

private:
    std::vector<std::string> m_objects;
};

std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 32 || c > 126) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += char(c);
        }
    }
    return out;
}

// What one page draws, on what size, with which resources.
struct PageBody {
    std::string content;
    int width = 612;
    int height = 792;
    std::string resources;
};

const char* const kFontResources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                   "/Encoding /WinAnsiEncoding >> >> >>";

bool writePages(PdfFile& pdf, const std::string& path, const std::vector<PageBody>& bodies) {
    const int catalog = pdf.reserve();
    const int pagesNode = pdf.reserve();
    std::string kids;
    for (const PageBody& body : bodies) {
        const int content = pdf.add(PdfFile::stream("", body.content));
        const int page =
            pdf.add("<< /Type /Page /Parent " + std::to_string(pagesNode) + " 0 R /MediaBox [0 0 " +
                    std::to_string(body.width) + " " + std::to_string(body.height) + "] /Resources " +
                    body.resources + " /Contents " + std::to_string(content) + " 0 R >>");
        kids += std::to_string(page) + " 0 R ";
    }
    pdf.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pagesNode) + " 0 R >>");
    pdf.set(pagesNode,
            "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(bodies.size()) + " >>");
    return pdf.save(path, catalog);
}

PageBody textPage(const Page& lines) {
    constexpr int kLeading = 14;
    const int height = std::max(792, int(lines.size()) * kLeading + 100);
    std::ostringstream content;
    content << "BT /F1 11 Tf " << kLeading << " TL 72 " << (height - 72) << " Td\n";
    for (const std::string& line : lines)
        content << "(" << escaped(line) << ") Tj T*\n";
    content << "ET";
    return {content.str(), 612, height, kFontResources};
}

PageBody scanPage(PdfFile& pdf, const Scan& scan) {
    const int image = pdf.add(
        PdfFile::stream("/Type /XObject /Subtype /Image /Width " + std::to_string(scan.width) + " /Height " +
                            std::to_string(scan.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8" +
                            (scan.jpeg ? " /Filter /DCTDecode" : ""),
                        scan.data));
    const int width = scan.width * 72 / scan.dpi;
    const int height = scan.height * 72 / scan.dpi;
    return {"q " + std::to_string(width) + " 0 0 " + std::to_string(height) + " 0 0 cm /Im1 Do Q", width,
            height, "<< /XObject << /Im1 " + std::to_string(image) + " 0 R >> >>"};
}

} // namespace

bool writeTextPdf(const std::string& path, const std::vector<Page>& pages) {
    std::vector<PageBody> bodies;
    for (const Page& lines : pages)
        bodies.push_back(textPage(lines));
    PdfFile pdf;
    return writePages(pdf, path, bodies);
}

bool writePlacedTextPdf(const std::string& path, const std::vector<PlacedPage>& pages,
                        const std::string& font, double size) {
    constexpr int kHeight = 792;
    std::vector<PageBody> bodies;
    for (const PlacedPage& page : pages) {
        std::ostringstream content;
        content << "BT /F1 " << size << " Tf\n";
        // The baseline lies about a font size below the text's top.
        for (const PlacedText& piece : page)
            content << "1 0 0 1 " << piece.x << ' ' << (kHeight - piece.y - size) << " Tm ("
                    << escaped(piece.text) << ") Tj\n";
        content << "ET";
        bodies.push_back({content.str(), 612, kHeight,
                          "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /" + font +
                              " /Encoding /WinAnsiEncoding >> >> >>"});
    }
    PdfFile pdf;
    return writePages(pdf, path, bodies);
}

bool writeImagePdf(const std::string& path, int pages) {
    // A 16 x 16 grey image drawn over most of the page: something to see, nothing to read.
    std::string pixels(16 * 16, '\x80');
    PdfFile pdf;
    const int image = pdf.add(PdfFile::stream(
        "/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceGray /BitsPerComponent 8",
        pixels));
    const std::vector<PageBody> bodies(size_t(pages),
                                       {"q 468 0 0 648 72 72 cm /Im1 Do Q", 612, 792,
                                        "<< /XObject << /Im1 " + std::to_string(image) + " 0 R >> >>"});
    return writePages(pdf, path, bodies);
}

bool writeMixedPdf(const std::string& path, const std::vector<std::variant<Page, Scan>>& pages) {
    PdfFile pdf;
    std::vector<PageBody> bodies;
    for (const auto& page : pages) {
        if (const Page* lines = std::get_if<Page>(&page))
            bodies.push_back(textPage(*lines));
        else
            bodies.push_back(scanPage(pdf, std::get<Scan>(page)));
    }
    return writePages(pdf, path, bodies);
}

} // namespace tabulark::pdfgen
