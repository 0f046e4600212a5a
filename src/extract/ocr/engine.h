#pragma once

#include "extract/ocr/greyimage.h"
#include "extract/ocr/pagereading.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace tabulark::extract::ocr {

// The pictures' resolution: what the engine reads best.
inline constexpr int kDotsPerInch = 300;

// The languages installed for the engine, by their data names ("eng", "deu"),
// without the orientation data; none when the engine cannot be loaded.
QStringList installedLanguages();

// The languages of a "+"-joined list ("eng+deu") that are not among the
// installed ones; an empty name counts as missing.
QStringList missingLanguages(const QString& languages, const QStringList& installed);

// One Tesseract engine for one thread at a time: it finds which way up a page
// is, turns it upright and reads it. Its own threading is off, so that
// engines on several threads do not fight over the cores.
class Engine {
public:
    // `languages`: data names joined by "+" ("eng+deu"). Throws
    // platform::Failure when the engine or a language cannot be loaded.
    explicit Engine(const QString& languages);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads the page, and its words with their boxes when `withWords` is set;
    // once `cancelled` is set the reading stops as soon as the engine notices,
    // and what it gives is to be thrown away.
    PageReading read(const GreyImage& image, const std::atomic<bool>& cancelled, bool withWords);

private:
    // How many clockwise quarter turns make the page upright.
    int quarterTurnsToUpright(const GreyImage& image);

    std::unique_ptr<tesseract::TessBaseAPI> m_orientation;
    std::unique_ptr<tesseract::TessBaseAPI> m_reader;
};

} // namespace tabulark::extract::ocr
