#pragma once

#include "ocr/greyimage.h"

#include <QString>
#include <memory>

namespace poppler {
class document;
}

namespace tabulark::ocr {

// A PDF opened for drawing its pages, in this process. Each thread that draws
// opens its own.
class PdfPages {
public:
    // Throws platform::Failure when the file cannot be opened, also for a
    // wrong or missing password.
    PdfPages(const QString& path, const QString& password);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    int pageCount() const;
    // Page `page` (from 1) in grey at `dotsPerInch`; a null image when it
    // cannot be drawn.
    GreyImage render(int page, int dotsPerInch) const;

private:
    std::unique_ptr<poppler::document> m_document;
};

} // namespace tabulark::ocr
