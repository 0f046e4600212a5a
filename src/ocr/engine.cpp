#include "ocr/engine.h"

#include "ocr/orientation.h"
#include "ocr/pagehalves.h"
#include "ocr/pagelayout.h"
#include "platform/failure.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <leptonica/allheaders.h>
#include <memory>
#include <omp.h>
#include <optional>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/pageiterator.h>
#include <tesseract/resultiterator.h>
#include <utility>

namespace tabulark::ocr {

namespace {

const char* const kOrientationData = "osd";

// A page read as it stands is taken to be upright when it gives at least this
// many words at least this mean confidence. Measured on pages scanned at 200
// and 300 dpi, grey, black-and-white, skewed and as JPEG: upright they give 92
// to 96; on their side or upside down at most 54, or 75 on two words. Only
// words of three letters or more and no digit count: 0, 1, 6, 8 and 9 read as
// digits upside down too (and as O, I or T beside them), so a page of such
// numbers reads confidently either way up.
// Finding which way up a page is costs about as much as reading it, so a page
// that surely reads upright is not checked.
constexpr int kSurelyUprightWords = 5;
constexpr double kSurelyUprightConfidence = 80;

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
    api.SetSourceResolution(image.dotsPerInch);
}

// An engine that reads pages; each page is read in the mode its layout asks for (see pageModeFor).
std::unique_ptr<tesseract::TessBaseAPI> pageReader(const QString& languages) {
    return loaded(languages.toUtf8(), tesseract::OEM_DEFAULT);
}

QString textOf(const std::unique_ptr<char[]>& text) {
    return text ? QString::fromUtf8(text.get()) : QString();
}

// A word that tells which way up its page is (see kSurelyUprightWords).
bool isPlainWord(const QString& word) {
    return std::ranges::none_of(word, [](QChar c) { return c.isDigit(); }) &&
           std::ranges::count_if(word, [](QChar c) { return c.isLetter(); }) >= 3;
}

// A box from the pixels of the picture read to points.
QRectF inPoints(const GreyImage& image, double left, double top, double right, double bottom) {
    const double pointsPerPixel = 72.0 / image.dotsPerInch;
    return {QPointF(left * pointsPerPixel, top * pointsPerPixel),
            QPointF(right * pointsPerPixel, bottom * pointsPerPixel)};
}

QRectF lineBoxOf(const tesseract::ResultIterator& at, const GreyImage& image) {
    int left = 0, top = 0, right = 0, bottom = 0;
    at.BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
    return inPoints(image, left, top, right, bottom);
}

// How much taller the converter's word boxes are than the ink of a line, from
// the tops of its tallest letters to the bottoms of its descenders: its boxes
// span the font's ascent and descent, 13 points for the 10-point Liberation
// Sans an office program embeds, where the ink spans 9.3.
constexpr double kConverterHeightPerInk = 1.4;

// The word's box as the converter gives one: across the word, and over the
// height of its line's letters at the word's baseline, whatever letters the
// word has. The column finder measures the spacing of rows in such heights;
// the word's own ink ("wax" is shorter than "Th") would make a table's rows
// seem further apart than they are.
QRectF wordBoxOf(const tesseract::ResultIterator& at, const GreyImage& image) {
    int left = 0, top = 0, right = 0, bottom = 0;
    at.BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
    float lineHeight = 0, descenders = 0, ascenders = 0;
    at.RowAttributes(&lineHeight, &descenders, &ascenders);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (lineHeight <= 0 || !at.Baseline(tesseract::RIL_WORD, &x1, &y1, &x2, &y2))
        return inPoints(image, left, top, right, bottom);
    // Descenders are measured upwards from the baseline, so they are negative.
    const double baseline = (y1 + y2) / 2.0;
    return inPoints(image, left, baseline - kConverterHeightPerInk * (lineHeight + descenders), right,
                    baseline - kConverterHeightPerInk * descenders);
}

// Whether the engine's black-and-white image of the page has ink in the
// word's box.
bool inkedForTheEngine(const tesseract::ResultIterator& at) {
    Pix* ink = at.GetBinaryImage(tesseract::RIL_WORD);
    if (!ink)
        return true; // nothing to judge it by
    l_int32 blank = 0;
    pixZero(ink, &blank);
    pixDestroy(&ink);
    return !blank;
}

// How far beside a word's box, in shares of its height, its ink may lie. The
// engine places the box of a glyph one or two pixels wide ("|", "l", "!") by
// where its reading of the line found it, up to 3 pixels beside the ink at
// 300 dpi (a pipe of a shell command on a page scanned black-and-white at
// 200 dpi): the box itself is blank. A word the engine sees in a gap
// between a table's columns is half a column gap and more from any ink.
constexpr double kInkBesideBox = 0.25;

// Whether the word's box on the page, widened by kInkBesideBox, holds any
// ink: the engine's black and white loses the faint dash of a grey scan.
bool darkerThanPaper(const tesseract::ResultIterator& at, const GreyImage& image) {
    int left = 0, top = 0, right = 0, bottom = 0;
    at.BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
    const int beside = int(std::ceil(kInkBesideBox * (bottom - top)));
    left -= beside;
    right += beside;
    for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.bytesPerLine);
        if (std::any_of(row + std::max(0, left), row + std::min(right, image.width),
                        [](std::uint8_t pixel) { return pixel < kInk; }))
            return true;
    }
    return false;
}

// Whether the page has ink where the engine read the word. Now and then it
// reads one where there is none: in a wide gap in a row of a table it sees a
// rule, "|" or "—", that is not there (or no longer is: the page's ruled lines
// are whitened before it reads). Such a word would be a cell of its own, or a
// column of them.
bool hasInk(const tesseract::ResultIterator& at, const GreyImage& image) {
    return inkedForTheEngine(at) || darkerThanPaper(at, image);
}

// Whether the word is in a part of the page the engine took for a picture or
// a rule, which its own text leaves out.
bool inPicture(const tesseract::ResultIterator& at) {
    switch (at.BlockType()) {
    case tesseract::PT_FLOWING_IMAGE:
    case tesseract::PT_HEADING_IMAGE:
    case tesseract::PT_PULLOUT_IMAGE:
    case tesseract::PT_HORZ_LINE:
    case tesseract::PT_VERT_LINE:
        return true;
    default:
        return false;
    }
}

// What one walk over the words the engine read gives.
struct WordWalk {
    QString text;
    QList<extract::BoxedLine> lines;
    int plainWords = 0;         // words that tell which way up the page is
    double plainConfidence = 0; // their confidences, summed
};

// Walks the words the engine last read, once: the page's text as the engine
// writes its own (words a space apart, a line break after each line and
// another after each paragraph), its lines of words when `withWords` is set,
// and the confidence of the words that tell which way up it is. Words read
// where the page has no ink are left out of the text and the lines; words in
// pictures are left out of the text, as the engine's own text leaves them.
WordWalk walkWords(tesseract::TessBaseAPI& api, const GreyImage& image, bool withWords) {
    WordWalk walk;
    // A picture at the top of the page holds no word, but words may follow it.
    const std::unique_ptr<tesseract::ResultIterator> at(api.GetIterator());
    if (!at)
        return walk;
    QString line;
    bool paragraphHasText = false;
    const auto endLine = [&] {
        if (line.isEmpty())
            return;
        walk.text += line + QLatin1Char('\n');
        line.clear();
        paragraphHasText = true;
    };
    const auto endParagraph = [&] {
        endLine();
        if (std::exchange(paragraphHasText, false))
            walk.text += QLatin1Char('\n');
    };
    do {
        if (at->IsAtBeginningOf(tesseract::RIL_PARA))
            endParagraph();
        else if (at->IsAtBeginningOf(tesseract::RIL_TEXTLINE))
            endLine();
        if (withWords && (walk.lines.isEmpty() || at->IsAtBeginningOf(tesseract::RIL_TEXTLINE)))
            walk.lines.append({lineBoxOf(*at, image), {}});
        const QString read = textOf(std::unique_ptr<char[]>(at->GetUTF8Text(tesseract::RIL_WORD)));
        if (isPlainWord(read)) {
            walk.plainConfidence += at->Confidence(tesseract::RIL_WORD);
            ++walk.plainWords;
        }
        const QString word = read.trimmed();
        if (word.isEmpty() || !hasInk(*at, image))
            continue;
        if (!inPicture(*at)) {
            if (!line.isEmpty())
                line += QLatin1Char(' ');
            line += word;
        }
        if (withWords)
            walk.lines.last().words.append(
                {word, wordBoxOf(*at, image), qRound(at->Confidence(tesseract::RIL_WORD))});
    } while (at->Next(tesseract::RIL_WORD));
    endParagraph();
    walk.lines.removeIf([](const extract::BoxedLine& read) { return read.words.isEmpty(); });
    return walk;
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

Engine::Engine(const QString& languages) : m_languages(languages), m_reader(pageReader(languages)) {}

Engine::~Engine() = default;

void Engine::prepareSecondReader() {
    if (!m_secondReader && !m_secondLoading.valid() && !m_secondFailed)
        m_secondLoading = std::async(std::launch::async, pageReader, m_languages);
}

tesseract::TessBaseAPI* Engine::secondReader() {
    prepareSecondReader();
    if (m_secondLoading.valid()) {
        try {
            m_secondReader = m_secondLoading.get();
        } catch (const platform::Failure&) {
            m_secondFailed = true; // the page is read by the first engine alone
        }
    }
    return m_secondReader.get();
}

int Engine::quarterTurnsToUpright(const GreyImage& image) {
    // Most pages read surely upright and never need it.
    if (!m_orientation) {
        m_orientation = loaded(kOrientationData, tesseract::OEM_TESSERACT_ONLY);
        m_orientation->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    }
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

namespace {

// What an engine read of a page or a part of one, with how many words that
// tell which way up it is it gave and their confidences, summed.
struct RowsRead {
    PageReading reading;
    int words = 0;
    double confidence = 0;
};

// Reads the image the engine was last shown, with the layout it found or finds now.
RowsRead recogniseShown(tesseract::TessBaseAPI& api, const GreyImage& image,
                        const std::atomic<bool>& cancelled, bool withWords) {
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = [](void* flag, int) { return static_cast<const std::atomic<bool>*>(flag)->load(); };
    monitor.cancel_this = const_cast<std::atomic<bool>*>(&cancelled);
    RowsRead read;
    if (api.Recognize(&monitor) == 0 && !cancelled) {
        WordWalk walk = walkWords(api, image, withWords);
        read.reading.text = std::move(walk.text);
        read.reading.lines = std::move(walk.lines);
        read.words = walk.plainWords;
        read.confidence = walk.plainConfidence;
    }
    api.Clear();
    return read;
}

// The blocks of the engine's own layout analysis of the image it was last
// shown, with their lines and words; the analysis stays for Recognize to read by.
std::vector<LaidOutBlock> laidOutBlocks(tesseract::TessBaseAPI& api) {
    std::vector<LaidOutBlock> blocks;
    const std::unique_ptr<tesseract::PageIterator> at(api.AnalyseLayout());
    if (!at)
        return blocks;           // a blank page
    std::vector<int> lineWidths; // of the block being walked
    const auto endBlock = [&] {
        if (blocks.empty())
            return;
        LaidOutBlock& block = blocks.back();
        block.fullLines = int(std::ranges::count_if(
            lineWidths, [&](int width) { return width >= kFullLineShare * block.box.width(); }));
        lineWidths.clear();
    };
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (blocks.empty() || at->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
            endBlock();
            at->BoundingBox(tesseract::RIL_BLOCK, &left, &top, &right, &bottom);
            blocks.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                              at->BlockType() == tesseract::PT_TABLE});
        }
        if (lineWidths.empty() || at->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            at->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
            lineWidths.push_back(right - left);
            ++blocks.back().lines;
        }
        ++blocks.back().words;
    } while (at->Next(tesseract::RIL_WORD));
    endBlock();
    return blocks;
}

// How a page is to be read: its mode, and where it can be cut when it is two
// columns of prose.
struct PagePlan {
    PageMode mode = PageMode::OneColumn;
    std::optional<ColumnsCut> columns;
};

// The plan to read the page by. A page whose white space shows no columns
// reads as well in one column as in blocks (on the real scans, at the same
// error rate, or better where its blocks share rows), and one column costs
// no layout analysis of the engine's own; any other page is laid out by the
// engine, which keeps it shown and laid out for reading it in blocks.
PagePlan planFor(tesseract::TessBaseAPI& api, const GreyImage& image) {
    if (!mayStandInColumns(image))
        return {};
    api.SetPageSegMode(tesseract::PSM_AUTO);
    show(api, image);
    const std::vector<LaidOutBlock> blocks = laidOutBlocks(api);
    return {pageModeFor(blocks), columnsCutOf(blocks)};
}

// Reads the image in blocks, as the engine's own layout analysis finds them.
RowsRead readInBlocks(tesseract::TessBaseAPI& api, const GreyImage& image, const std::atomic<bool>& cancelled,
                      bool withWords) {
    api.SetPageSegMode(tesseract::PSM_AUTO);
    show(api, image);
    return recogniseShown(api, image, cancelled, withWords);
}

// Reads the image as one column of lines.
RowsRead readOneColumn(tesseract::TessBaseAPI& api, const GreyImage& image,
                       const std::atomic<bool>& cancelled, bool withWords) {
    api.SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    show(api, image);
    return recogniseShown(api, image, cancelled, withWords);
}

// Adds what was read of a part of the page that stands `right` and `down`
// pixels from its top left corner, with the boxes of its lines moved to where
// they are on the page, to what was read before it.
void appendPart(RowsRead& read, RowsRead part, const GreyImage& image, int right, int down) {
    const double pointsPerPixel = 72.0 / image.dotsPerInch;
    for (extract::BoxedLine& line : part.reading.lines) {
        line.box.translate(right * pointsPerPixel, down * pointsPerPixel);
        for (extract::BoxedWord& word : line.words)
            word.box.translate(right * pointsPerPixel, down * pointsPerPixel);
    }
    read.reading.text += part.reading.text;
    read.reading.lines += part.reading.lines;
    read.words += part.words;
    read.confidence += part.confidence;
}

// Reads on a thread of its own, the engine's parallel regions on that thread alone.
template <typename Read> std::future<RowsRead> onThreadOfItsOwn(Read read) {
    return std::async(std::launch::async, [read] {
        omp_set_max_active_levels(0);
        return read();
    });
}

} // namespace

Engine::Recognised Engine::recognise(const GreyImage& image, const std::atomic<bool>& cancelled,
                                     bool withWords, bool spareCore) {
    RowsRead read;
    const PagePlan plan = planFor(*m_reader, image);
    if (plan.mode == PageMode::Blocks && plan.columns && spareCore && secondReader()) {
        tesseract::TessBaseAPI& second = *secondReader();
        // Each column a picture of its own, read in blocks as the whole page
        // would be, the right one on a thread of its own; what runs across
        // above them first.
        const ColumnsCut cut = *plan.columns;
        const GreyImage left = areaOf(image, 0, cut.top, cut.right, image.height);
        const GreyImage right = areaOf(image, cut.right, cut.top, image.width, image.height);
        auto rightRead = onThreadOfItsOwn([&] { return readInBlocks(second, right, cancelled, withWords); });
        if (cut.top > 0)
            read = readInBlocks(*m_reader, rowsOf(image, 0, cut.top), cancelled, withWords);
        appendPart(read, readInBlocks(*m_reader, left, cancelled, withWords), image, 0, cut.top);
        appendPart(read, rightRead.get(), image, cut.right, cut.top);
    } else if (plan.mode == PageMode::Blocks) {
        // Whole: columns cut across would be read as the tops of the columns,
        // then the rest of each.
        read = recogniseShown(*m_reader, image, cancelled, withWords);
    } else if (const int cut = spareCore ? halvingRow(image).value_or(0) : 0; cut > 0 && secondReader()) {
        tesseract::TessBaseAPI& second = *secondReader();
        // The engine takes a part of a page as a page of its own: the engine's
        // own rectangle of a page has its lines cut from the wrong rows.
        const GreyImage upper = rowsOf(image, 0, cut);
        const GreyImage lower = rowsOf(image, cut, image.height);
        // The lower half on a thread of its own.
        auto lowerRead = onThreadOfItsOwn([&] { return readOneColumn(second, lower, cancelled, withWords); });
        read = readOneColumn(*m_reader, upper, cancelled, withWords);
        RowsRead rest = lowerRead.get();
        // Read whole, the page would have a paragraph end at the cut only
        // where the gap there is a paragraph's: between two rows of a table,
        // an empty line would be an empty row.
        if (!partsParagraphs(image, cut) && read.reading.text.endsWith(QLatin1String("\n\n")) &&
            !rest.reading.text.isEmpty())
            read.reading.text.chop(1);
        appendPart(read, std::move(rest), image, 0, cut);
    } else {
        read = readOneColumn(*m_reader, image, cancelled, withWords);
    }
    Recognised recognised;
    recognised.reading = std::move(read.reading);
    recognised.words = read.words;
    recognised.confidence = read.words > 0 ? read.confidence / read.words : 0;
    return recognised;
}

PageReading Engine::read(const GreyImage& image, const std::atomic<bool>& cancelled, bool withWords,
                         bool spareCore) {
    // Parallel regions the engine starts from this thread run on this thread
    // alone: no extra levels of threads, whatever thread count the engine asks for.
    omp_set_max_active_levels(0);
    // A page its letters show to be on its side or upside down is turned
    // before it is read, not read twice.
    const int guessed = quarterTurnsByLetterShapes(image);
    Recognised first =
        recognise(guessed == 0 ? image : turnedClockwise(image, guessed), cancelled, withWords, spareCore);
    if (cancelled || (first.words >= kSurelyUprightWords && first.confidence >= kSurelyUprightConfidence))
        return std::move(first.reading);
    const int turns = quarterTurnsToUpright(image);
    if (turns == guessed || cancelled)
        return std::move(first.reading);
    return recognise(turnedClockwise(image, turns), cancelled, withWords, spareCore).reading;
}

} // namespace tabulark::ocr
