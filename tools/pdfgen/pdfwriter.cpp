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

bool writePages(PdfFile& pdf, const std::string& path, const std::vector<std::string>& contents,
                const std::vector<int>& heights, const std::string& resources) {
    const int catalog = pdf.reserve();
    const int pagesNode = pdf.reserve();
    std::string kids;
    for (size_t i = 0; i < contents.size(); ++i) {
        const int content = pdf.add(PdfFile::stream("", contents[i]));
        const int page = pdf.add("<< /Type /Page /Parent " + std::to_string(pagesNode) +
                                 " 0 R /MediaBox [0 0 612 " + std::to_string(heights[i]) + "] /Resources " +
                                 resources + " /Contents " + std::to_string(content) + " 0 R >>");
        kids += std::to_string(page) + " 0 R ";
    }
    pdf.set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pagesNode) + " 0 R >>");
    pdf.set(pagesNode,
            "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>");
    return pdf.save(path, catalog);
}

} // namespace

bool writeTextPdf(const std::string& path, const std::vector<Page>& pages) {
    constexpr int kLeading = 14;
    std::vector<std::string> contents;
    std::vector<int> heights;
    for (const Page& lines : pages) {
        const int height = std::max(792, int(lines.size()) * kLeading + 100);
        std::ostringstream content;
        content << "BT /F1 11 Tf " << kLeading << " TL 72 " << (height - 72) << " Td\n";
        for (const std::string& line : lines)
            content << "(" << escaped(line) << ") Tj T*\n";
        content << "ET";
        contents.push_back(content.str());
        heights.push_back(height);
    }
    PdfFile pdf;
    return writePages(pdf, path, contents, heights,
                      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                      "/Encoding /WinAnsiEncoding >> >> >>");
}

bool writePlacedTextPdf(const std::string& path, const std::vector<PlacedPage>& pages,
                        const std::string& font, double size) {
    constexpr int kHeight = 792;
    std::vector<std::string> contents;
    for (const PlacedPage& page : pages) {
        std::ostringstream content;
        content << "BT /F1 " << size << " Tf\n";
        // The baseline lies about a font size below the text's top.
        for (const PlacedText& piece : page)
            content << "1 0 0 1 " << piece.x << ' ' << (kHeight - piece.y - size) << " Tm ("
                    << escaped(piece.text) << ") Tj\n";
        content << "ET";
        contents.push_back(content.str());
    }
    PdfFile pdf;
    return writePages(pdf, path, contents, std::vector<int>(pages.size(), kHeight),
                      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /" + font +
                          " /Encoding /WinAnsiEncoding >> >> >>");
}

bool writeImagePdf(const std::string& path, int pages) {
    // A 16 x 16 grey image drawn over most of the page: something to see, nothing to read.
    std::string pixels(16 * 16, '\x80');
    PdfFile pdf;
    const int image = pdf.add(PdfFile::stream(
        "/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceGray /BitsPerComponent 8",
        pixels));
    std::vector<std::string> contents(size_t(pages), "q 468 0 0 648 72 72 cm /Im1 Do Q");
    std::vector<int> heights(size_t(pages), 792);
    return writePages(pdf, path, contents, heights,
                      "<< /XObject << /Im1 " + std::to_string(image) + " 0 R >> >>");
}

} // namespace tabulark::pdfgen
