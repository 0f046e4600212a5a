#include "ocr/pagereaders.h"

#include "ocr/pdfpages.h"
#include "ocr/ruledlines.h"
#include "ocr/skew.h"
#include "platform/shutdown.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>

namespace tabulark::ocr {

namespace {
// How often the wait looks whether the program is closing.
constexpr std::chrono::milliseconds kShutdownPoll{50};

// Draws pages with Poppler, whites out their ruled lines and reads them with
// an engine, loaded when first needed and kept for the next file, as loading
// one takes a good part of a second.
class EnginePageReader final : public PageReader {
public:
    explicit EnginePageReader(QString languages) : m_languages(std::move(languages)) {}

    void open(const QString& pdfPath, const QString& password) override {
        if (!m_engine)
            m_engine = std::make_unique<Engine>(m_languages);
        m_pdf.reset();
        m_pdf = std::make_unique<PdfPages>(pdfPath, password);
    }

    PageReading read(int page, bool withWords, bool spareCore, const std::atomic<bool>& cancelled) override {
        // The second engine loads while the page is drawn.
        if (spareCore)
            m_engine->prepareSecondReader();
        GreyImage image = straightened(m_pdf->render(page, kDotsPerInch));
        eraseRuledLines(image, image.dotsPerInch);
        return image.isNull() ? PageReading{} : m_engine->read(image, cancelled, withWords, spareCore);
    }

private:
    QString m_languages;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<PdfPages> m_pdf;
};

} // namespace

struct PageReaders::Reading {
    QString pdfPath;
    QString password;
    QList<int> pages;
    bool withWords = false;
    std::vector<PageReading> readings;
    std::atomic<bool> cancelled{false};
    // The rest under the readers' lock.
    std::size_t next = 0; // the next page to take up
    std::size_t done = 0; // pages read, failed or left unread
    int latestPage = 0;   // the page last taken up
    std::exception_ptr failure;

    bool finished() const { return done == readings.size(); }
};

PageReaders::PageReaders(int workers, QString languages, MakePageReader makeReader)
    : m_makeReader(makeReader ? std::move(makeReader)
                              : [languages = std::move(languages)]() -> std::unique_ptr<PageReader> {
          return std::make_unique<EnginePageReader>(languages);
      }),
      m_readers(std::size_t(std::max(1, workers))), m_busy(m_readers.size()) {
    for (std::size_t worker = 0; worker < m_readers.size(); ++worker)
        m_workers.emplace_back([this, worker](const std::stop_token& stop) { work(worker, stop); });
}

PageReaders::~PageReaders() {
    dropEverything();
    m_workers.clear(); // asks each worker to stop and waits for it; a cancelled engine stops within its
                       // current word
}

std::shared_ptr<PageReaders::Reading> PageReaders::start(const QString& pdfPath, const QString& password,
                                                         const QList<int>& pages, bool withWords, int order) {
    auto reading = std::make_shared<Reading>();
    reading->pdfPath = pdfPath;
    reading->password = password;
    reading->pages = pages;
    reading->withWords = withWords;
    reading->readings.resize(std::size_t(pages.size()));
    if (!pages.isEmpty()) {
        const std::lock_guard lock(m_lock);
        m_queue.emplace(order, reading);
        m_pagesWaiting.notify_all();
    }
    return reading;
}

std::vector<PageReading> PageReaders::wait(Reading& reading,
                                           const std::function<void(int page)>& pageStarting,
                                           const std::function<void()>& meanwhile) {
    QEventLoop loop;
    int shownPage = 0;
    const auto look = [&] {
        if (meanwhile)
            meanwhile();
        int latest = 0;
        bool finished = false;
        {
            const std::lock_guard lock(m_lock);
            latest = reading.latestPage;
            finished = reading.finished();
        }
        if (latest != 0 && latest != shownPage) {
            shownPage = latest;
            pageStarting(latest);
        }
        if (finished)
            loop.quit();
    };
    QTimer poll;
    poll.setInterval(kShutdownPoll);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (platform::shuttingDown())
            loop.quit();
        else
            look();
    });
    m_wake = look;
    // Whatever ends the wait, later wake-ups find no wait to look at.
    const auto forgetWait = qScopeGuard([this] { m_wake = nullptr; });
    poll.start();
    // Work posted to the loop before it runs is done once it does.
    QMetaObject::invokeMethod(&loop, look, Qt::QueuedConnection);
    loop.exec();
    poll.stop();
    if (platform::shuttingDown()) {
        dropEverything();
        platform::throwIfShuttingDown();
    }
    const std::lock_guard lock(m_lock);
    if (reading.failure)
        std::rethrow_exception(reading.failure);
    return std::move(reading.readings);
}

void PageReaders::drop(Reading& reading) {
    reading.cancelled = true;
}

int PageReaders::pagesBeingRead() {
    const std::lock_guard lock(m_lock);
    return int(std::ranges::count_if(m_busy, [](const auto& reading) { return reading != nullptr; }));
}

void PageReaders::dropEverything() {
    const std::lock_guard lock(m_lock);
    for (const auto& [order, reading] : m_queue)
        reading->cancelled = true;
    for (const std::shared_ptr<Reading>& reading : m_busy)
        if (reading)
            reading->cancelled = true;
}

std::optional<PageReaders::Taken> PageReaders::nextPage(std::size_t worker, const std::stop_token& stop) {
    std::unique_lock lock(m_lock);
    m_busy[worker].reset();
    while (m_pagesWaiting.wait(lock, stop, [&] { return !m_queue.empty(); })) {
        const auto first = m_queue.begin();
        const std::shared_ptr<Reading> reading = first->second;
        // Once the program is closing no page is taken up, not even before
        // the wait comes round to drop the readings.
        if (reading->cancelled || platform::shuttingDown()) {
            leaveRestUnread(*reading);
            continue;
        }
        const std::size_t page = reading->next++;
        if (reading->next == reading->readings.size())
            m_queue.erase(first);
        reading->latestPage = reading->pages[qsizetype(page)];
        m_busy[worker] = reading;
        return Taken{reading, page, m_queue.empty()};
    }
    return std::nullopt;
}

void PageReaders::leaveRestUnread(Reading& reading) {
    reading.done += reading.readings.size() - reading.next;
    reading.next = reading.readings.size();
    std::erase_if(m_queue, [&](const auto& queued) { return queued.second.get() == &reading; });
}

void PageReaders::pageDone(std::size_t worker, Reading& reading) {
    {
        const std::lock_guard lock(m_lock);
        ++reading.done;
        m_busy[worker].reset();
    }
    wakeWaiter();
}

void PageReaders::wakeWaiter() {
    QMetaObject::invokeMethod(
        &m_waker,
        [this] {
            if (m_wake)
                m_wake();
        },
        Qt::QueuedConnection);
}

void PageReaders::work(std::size_t worker, const std::stop_token& stop) {
    // A document of its own, kept while its pages come: a document is not to be
    // drawn from two threads.
    std::shared_ptr<Reading> openFor;
    while (const auto taken = nextPage(worker, stop)) {
        const auto& [reading, page, lastWaiting] = *taken;
        // The page taken up is shown at once, not when the poll comes round.
        wakeWaiter();
        try {
            if (!reading->cancelled) {
                if (!m_readers[worker])
                    m_readers[worker] = m_makeReader();
                if (openFor != reading) {
                    openFor.reset();
                    m_readers[worker]->open(reading->pdfPath, reading->password);
                    openFor = reading;
                }
                // With more than one worker, the core of a worker that finds nothing to read is spare.
                const bool spareCore = lastWaiting && m_readers.size() > 1;
                reading->readings[page] = m_readers[worker]->read(
                    reading->pages[qsizetype(page)], reading->withWords, spareCore, reading->cancelled);
            }
        } catch (...) {
            const std::lock_guard lock(m_lock);
            if (!reading->failure)
                reading->failure = std::current_exception();
            reading->cancelled = true;
            leaveRestUnread(*reading); // the wait need not wait for them
        }
        pageDone(worker, *reading);
    }
}

} // namespace tabulark::ocr
