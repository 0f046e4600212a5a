#pragma once

#include "extract/ocr/engine.h"
#include "extract/ocr/pagereading.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tabulark::extract::ocr {

// Worker threads that read pages of a PDF, each with an engine of its own.
// An engine is loaded when its worker first needs it and kept for the next
// file, as loading one takes a good part of a second.
class PageReaders {
public:
    PageReaders(int workers, QString languages)
        : m_engines(std::size_t(std::max(1, workers))), m_languages(std::move(languages)) {}

    // Draws and reads the pages (numbered from 1) of the PDF, spread over the
    // workers, while the caller's events go on; `pageStarting` is told, on the
    // caller's thread, of each page a worker takes up. Returns a reading for
    // each page, in the order given. Closing the program stops the workers at
    // once and throws platform::Abandoned; an engine or a PDF that cannot be
    // opened throws platform::Failure. `withWords`: the readings hold the
    // pages' words too.
    std::vector<PageReading> read(const QString& pdfPath, const QString& password, const QList<int>& pages,
                                  bool withWords, const std::function<void(int page)>& pageStarting);

private:
    std::vector<std::unique_ptr<Engine>> m_engines;
    QString m_languages;
};

} // namespace tabulark::extract::ocr
