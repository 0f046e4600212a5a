/*
 * Spreads the pages of one PDF over worker threads while the calling thread runs an event loop
 * that shows progress and watches for the program closing. Each worker takes page indices from a
 * shared atomic counter, renders them with its own PdfPages and reads them with its own engine,
 * writing only its own slots of the result vector. The first exception is kept and cancels the
 * rest. The last worker to finish quits the loop, and the threads are joined before a shutdown or
 * failure is thrown on.
 */
#include "extract/ocr/pagereaders.h"

#include "extract/ocr/pdfpages.h"
#include "platform/shutdown.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace tabulark::extract::ocr {

namespace {
// How often the wait looks whether the program is closing.
constexpr std::chrono::milliseconds kShutdownPoll{50};
} // namespace

std::vector<PageReading> PageReaders::read(const QString& pdfPath, const QString& password,
                                           const QList<int>& pages, bool withWords,
                                           const std::function<void(int page)>& pageStarting) {
    std::vector<PageReading> readings(std::size_t(pages.size()));
    if (pages.isEmpty())
        return readings;
    // Never more threads than pages: with four engines and two pages only workers 0 and 1 run, and
    // the other engines stay unloaded.
    const std::size_t workers = std::min(m_engines.size(), readings.size());
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> working{workers};
    std::atomic<int> latestPage{0};
    std::mutex failureLock;
    std::exception_ptr failure;

    // The loop outlives the workers, which post to it.
    QEventLoop loop;
    int shownPage = 0;
    // Runs on the caller's thread from queued calls and shows only the latest page taken, so a
    // page taken between two runs may never be told, and a page is not told twice in a row.
    const auto showProgress = [&] {
        if (const int page = latestPage.load(); page != shownPage) {
            shownPage = page;
            pageStarting(page);
        }
    };
    const auto work = [&](std::size_t worker) {
        try {
            if (!m_engines[worker])
                m_engines[worker] = std::make_unique<Engine>(m_languages);
            // A document of its own: a document is not to be drawn from two threads.
            const PdfPages pdf(pdfPath, password);
            // The counter hands each index to exactly one worker; once `cancelled` is set, the
            // pages not yet taken keep empty readings.
            for (std::size_t i = next++; i < readings.size() && !cancelled; i = next++) {
                latestPage = pages[qsizetype(i)];
                QMetaObject::invokeMethod(&loop, showProgress, Qt::QueuedConnection);
                const GreyImage image = pdf.render(pages[qsizetype(i)], kDotsPerInch);
                if (!image.isNull())
                    readings[i] = m_engines[worker]->read(image, cancelled, withWords);
            }
        } catch (...) {
            // Only the first exception is kept; setting `cancelled` also stops the engines reading
            // on the other threads.
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            cancelled = true;
        }
        // The quit is queued because this runs on a worker thread.
        if (--working == 0)
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };

    QTimer poll;
    poll.setInterval(kShutdownPoll);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (platform::shuttingDown()) {
            cancelled = true;
            loop.quit();
        }
    });
    {
        // The jthreads live in this block so that their destructors join them before the locals
        // the workers use go away.
        std::vector<std::jthread> threads;
        for (std::size_t worker = 0; worker < workers; ++worker)
            threads.emplace_back(work, worker);
        poll.start();
        loop.exec();
        poll.stop();
    } // the workers are joined here; a cancelled engine stops within its current word
    // Closing the program wins over a worker's failure.
    platform::throwIfShuttingDown();
    if (failure)
        std::rethrow_exception(failure);
    return readings;
}

} // namespace tabulark::extract::ocr
