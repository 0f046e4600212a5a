#include "extract/ocr/engine.h"

#include "platform/failure.h"

#include <memory>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

namespace tabulark::extract::ocr {

namespace {

const char* const kOrientationData = "osd";

// The engine writes its notes on the page ("Estimating resolution as ...") to
// standard error unless told otherwise; they mean nothing to the user.
void quieten(tesseract::TessBaseAPI& api) {
    api.SetVariable("debug_file", "/dev/null");
}

std::unique_ptr<tesseract::TessBaseAPI> loaded(const QByteArray& languages, tesseract::OcrEngineMode mode) {
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    quieten(*api);
    if (api->Init(nullptr, languages.constData(), mode) != 0)
        throw platform::Failure(QStringLiteral("The OCR language data \"%1\" is not installed.")
                                    .arg(QString::fromUtf8(languages)));
    quieten(*api);
    return api;
}

void show(tesseract::TessBaseAPI& api, const GreyImage& image) {
    api.SetImage(image.pixels.data(), image.width, image.height, 1, image.bytesPerLine);
    api.SetSourceResolution(kDotsPerInch);
}

QString textOf(const std::unique_ptr<char[]>& text) {
    return text ? QString::fromUtf8(text.get()) : QString();
}

} // namespace

QStringList installedLanguages() {
    std::unique_ptr<tesseract::TessBaseAPI> api;
    try {
        api = loaded(kOrientationData, tesseract::OEM_TESSERACT_ONLY);
    } catch (const platform::Failure&) {
        return {};
    }
    std::vector<std::string> names;
    api->GetAvailableLanguagesAsVector(&names);
    QStringList languages;
    for (const std::string& name : names)
        if (name != kOrientationData)
            languages << QString::fromStdString(name);
    languages.sort();
    return languages;
}

QStringList missingLanguages(const QString& languages, const QStringList& installed) {
    QStringList missing;
    for (const QString& language : languages.split(QLatin1Char('+')))
        if (!installed.contains(language))
            missing << language;
    return missing;
}

Engine::Engine(const QString& languages) {
    m_orientation = loaded(kOrientationData, tesseract::OEM_TESSERACT_ONLY);
    m_orientation->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    m_reader = loaded(languages.toUtf8(), tesseract::OEM_DEFAULT);
    // The page as one column of lines of any size: a table's rows are read
    // across, cell after cell, instead of column after column as blocks.
    m_reader->SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
}

Engine::~Engine() = default;

int Engine::quarterTurnsToUpright(const GreyImage& image) {
    show(*m_orientation, image);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    // A page with too little text to tell is read as it is.
    if (!m_orientation->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence))
        return 0;
    // The engine names the clockwise turn the page has; turning it back undoes it.
    return -degrees / 90;
}

PageReading Engine::read(const GreyImage& image, const std::atomic<bool>& cancelled) {
    // Parallel regions the engine starts from this thread run on this thread
    // alone: no extra levels of threads, whatever thread count the engine asks for.
    omp_set_max_active_levels(0);
    const int turns = quarterTurnsToUpright(image);
    const GreyImage upright = turns == 0 ? GreyImage() : turnedClockwise(image, turns);
    show(*m_reader, turns == 0 ? image : upright);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = [](void* flag, int) { return static_cast<const std::atomic<bool>*>(flag)->load(); };
    monitor.cancel_this = const_cast<std::atomic<bool>*>(&cancelled);
    PageReading reading;
    if (m_reader->Recognize(&monitor) != 0 || cancelled)
        return reading;
    reading.text = textOf(std::unique_ptr<char[]>(m_reader->GetUTF8Text()));
    m_reader->Clear();
    return reading;
}

} // namespace tabulark::extract::ocr
