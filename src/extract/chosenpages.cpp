#include "extract/chosenpages.h"

#include "extract/convertedpages.h"
#include "extract/converterrun.h"
#include "extract/outputlimits.h"
#include "platform/files.h"

namespace tabulark::extract {

PageSpan converterSpan(const core::PageRange& pages) {
    return {pages.firstPageToConvert(), pages.lastPageToConvert()};
}

void keepChosenPages(OutputLocation& location, const core::PageRange& pages) {
    // Text past the limits of what is read is not cut to its pages, which
    // would hold a page whole: it stays for the judging to name.
    if (!platform::fileExists(location.outputFile) || outputExcess(location.outputFile, location.wordBoxes))
        return;
    const int first = pages.firstPageToConvert();
    int pageCount = 0;
    bool done = forEachPage(location.outputFile, location.wordBoxes, [&](QByteArrayView) { ++pageCount; });
    // The text runs from `first` to the file's last page, or to the span's end
    // when every page is counted from the start, and that is all pagesOf needs.
    const QList<int> chosen = pages.pagesOf(first + pageCount - 1);
    if (done && !chosen.isEmpty()) {
        location.pageNumbers = chosen;
        if (chosen.size() < pageCount) {
            qsizetype next = 0; // the chosen pages come in page order
            done = rewritePages(location.outputFile, location.wordBoxes, [&](int ordinal, QByteArrayView) {
                const bool keep = next < chosen.size() && chosen[next] == first + ordinal - 1;
                next += keep ? 1 : 0;
                return PageEdit{keep ? PageEdit::Action::Keep : PageEdit::Action::Drop};
            });
        }
        if (done)
            return;
    }
    if (!done)
        qCWarning(converterLog).noquote()
            << QStringLiteral("The chosen pages of %1 could not be kept in %2; its text is left out.")
                   .arg(location.outputPath, location.outputFile);
    if (done)
        location.verdict = ConverterVerdict::NoSuchPage;
    location.pageNumbers.clear();
    platform::forceDelete(location.outputFile);
}

} // namespace tabulark::extract
