#pragma once

#include "ocr/greyimage.h"
#include "ocr/pagereading.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace tabulark::ocr {

// The languages installed for the engine, by their data names ("eng", "deu"),
// without the orientation data; none when the engine cannot be loaded.
QStringList installedLanguages();

// The languages of a "+"-joined list ("eng+deu") that are not among the
// installed ones; an empty name counts as missing.
QStringList missingLanguages(const QString& languages, const QStringList& installed);

// One Tesseract engine for one thread at a time: it reads a page, turned
// first when the shapes of its letters surely show it on its side or upside
// down; when the page does not read as surely upright, it finds which way up
// it is, turns it upright and reads it again. A page is read as one column of
// lines, so that a table's rows read across, unless its layout asks for its
// blocks one after the other (see pageModeFor): columns of prose then read
// one after the other. Its own threading is off, so
// that engines on several threads do not fight over the cores; instead, when
// a core is spare, a second engine reads the lower half of a page while the
// first reads the upper half.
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
    // and what it gives is to be thrown away. With `spareCore` set, a page
    // that a band of blank rows cuts in two (see halvingRow) is read as its
    // two halves at once, on this thread and another.
    PageReading read(const GreyImage& image, const std::atomic<bool>& cancelled, bool withWords,
                     bool spareCore = false);
    // Starts loading the second engine on a thread of its own, if it is not
    // loaded yet, so that it is ready when a page is read with a spare core.
    void prepareSecondReader();

private:
    // A page's reading, with how many words that tell which way up it is it
    // gave and their mean confidence.
    struct Recognised {
        PageReading reading;
        int words = 0;
        double confidence = 0; // 0 to 100
    };

    Recognised recognise(const GreyImage& image, const std::atomic<bool>& cancelled, bool withWords,
                         bool spareCore);
    // The second engine, once loaded; none when it cannot be.
    tesseract::TessBaseAPI* secondReader();
    // How many clockwise quarter turns make the page upright.
    int quarterTurnsToUpright(const GreyImage& image);

    std::unique_ptr<tesseract::TessBaseAPI> m_orientation; // loaded when a page first needs it
    QString m_languages;
    std::unique_ptr<tesseract::TessBaseAPI> m_reader;
    std::unique_ptr<tesseract::TessBaseAPI> m_secondReader;
    std::future<std::unique_ptr<tesseract::TessBaseAPI>> m_secondLoading;
    bool m_secondFailed = false;
};

} // namespace tabulark::ocr
