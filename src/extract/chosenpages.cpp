#include "extract/chosenpages.h"

#include "extract/converterrun.h"
#include "extract/wordboxes.h"
#include "platform/files.h"

#include <QFile>
#include <QSaveFile>
#include <functional>

namespace tabulark::extract {

namespace {

// Hands each page of a converter's output to `take` in turn, and what comes
// before the first page (the word box file's heading) to `preamble`. A text
// page ends with its form feed (a last page without one counts too); a word
// box page begins at its page row, level 1. False when the file cannot be read.
bool forEachPage(const QString& path, bool wordBoxes, const std::function<void(const QByteArray& page)>& take,
                 const std::function<void(const QByteArray& preamble)>& preamble = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray page;
    if (wordBoxes) {
        bool inPage = false;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (startsWordBoxPage(line)) {
                if (inPage)
                    take(page);
                else if (preamble)
                    preamble(page);
                page.clear();
                inPage = true;
            }
            page += line;
        }
        if (inPage)
            take(page);
        return file.error() == QFileDevice::NoError;
    }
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

// Writes the pages of the given ordinals (from 1) in place of the output.
bool rewriteWithPages(const QString& path, bool wordBoxes, const QList<int>& ordinals) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    int ordinal = 0;
    qsizetype next = 0;
    bool written = true;
    const auto write = [&](const QByteArray& bytes) {
        written = written && out.write(bytes) == bytes.size();
    };
    const bool read = forEachPage(
        path, wordBoxes,
        [&](const QByteArray& page) {
            if (next < ordinals.size() && ordinals[next] == ++ordinal) {
                ++next;
                write(page);
            }
        },
        write);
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
    bool done = forEachPage(location.outputFile, location.wordBoxes, [&](const QByteArray&) { ++pageCount; });
    // The text runs from `first` to the file's last page, or to the span's end
    // when every page is counted from the start, and that is all pagesOf needs.
    const QList<int> chosen = pages.pagesOf(first + pageCount - 1);
    if (done && !chosen.isEmpty()) {
        location.pageNumbers = chosen;
        if (chosen.size() < pageCount) {
            QList<int> ordinals;
            for (const int page : chosen)
                ordinals.append(page - first + 1);
            done = rewriteWithPages(location.outputFile, location.wordBoxes, ordinals);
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
