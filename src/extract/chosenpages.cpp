#include "extract/chosenpages.h"

#include "extract/converterlog.h"
#include "platform/files.h"

#include <QFile>
#include <QSaveFile>
#include <functional>

namespace tabulark::extract {

namespace {

// Hands each page of a converter's text to `take` in turn, with the form feed
// that ends it; a last page without one counts too. False when the file
// cannot be read.
bool forEachPage(const QString& path, const std::function<void(const QByteArray& page)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray page;
    QByteArray chunk;
    while (!(chunk = file.read(1 << 20)).isEmpty()) {
        qsizetype from = 0;
        for (qsizetype end; (end = chunk.indexOf('\f', from)) >= 0; from = end + 1) {
            page += chunk.sliced(from, end + 1 - from);
            take(page);
            page.clear();
        }
        page += chunk.sliced(from);
    }
    if (!page.isEmpty())
        take(page);
    return file.error() == QFileDevice::NoError;
}

// Writes the pages of the given ordinals (from 1) in place of the text.
bool rewriteWithPages(const QString& path, const QList<int>& ordinals) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    int ordinal = 0;
    qsizetype next = 0;
    bool written = true;
    const bool read = forEachPage(path, [&](const QByteArray& page) {
        if (next < ordinals.size() && ordinals[next] == ++ordinal) {
            ++next;
            written = written && out.write(page) == page.size();
        }
    });
    return read && written && out.commit();
}

} // namespace

PageSpan converterSpan(const core::PageRange& pages) {
    return {pages.firstPageToConvert(), pages.lastPageToConvert()};
}

void keepChosenPages(OutputLocation& location, const core::PageRange& pages) {
    if (!platform::fileExists(location.outputFile))
        return;
    const int first = pages.firstPageToConvert();
    int pageCount = 0;
    bool done = forEachPage(location.outputFile, [&](const QByteArray&) { ++pageCount; });
    // The text runs from `first` to the file's last page, or to the span's end
    // when every page is counted from the start, and that is all pagesOf needs.
    const QList<int> chosen = pages.pagesOf(first + pageCount - 1);
    if (done && !chosen.isEmpty()) {
        location.pageNumbers = chosen;
        if (chosen.size() < pageCount) {
            QList<int> ordinals;
            for (const int page : chosen)
                ordinals.append(page - first + 1);
            done = rewriteWithPages(location.outputFile, ordinals);
        }
        if (done)
            return;
    }
    if (!done)
        qCWarning(converterLog).noquote()
            << QStringLiteral("The chosen pages of %1 could not be kept in %2; its text is left out.")
                   .arg(location.outputPath, location.outputFile);
    location.noChosenPage = done;
    location.pageNumbers.clear();
    platform::forceDelete(location.outputFile);
}

} // namespace tabulark::extract
