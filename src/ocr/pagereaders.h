#pragma once

#include "ocr/engine.h"
#include "ocr/pagereading.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tabulark::ocr {

// What one worker thread draws and reads pages with, keeping what it loaded
// (the engine, the open PDF) for its next page. Used by its worker only.
class PageReader {
public:
    virtual ~PageReader() = default;
    // Opens the PDF whose pages come next. Throws platform::Failure, also when
    // the engine cannot be loaded.
    virtual void open(const QString& pdfPath, const QString& password) = 0;
    // Reads page `page` (from 1) of the PDF opened last; once `cancelled` is
    // set it may stop early, and what it gives is thrown away. `spareCore`:
    // no other page waits to be read, so the reader may use a thread more.
    virtual PageReading read(int page, bool withWords, bool spareCore,
                             const std::atomic<bool>& cancelled) = 0;
};
// Makes a worker's reader when the worker first needs one.
using MakePageReader = std::function<std::unique_ptr<PageReader>()>;

// Worker threads that draw and read pages of PDFs, each with an engine of its
// own. Pages of several files can be handed over at once, so that a file's
// pages are read while the files before it are still being read: the workers
// always take the first page of the file that comes first in the list. An
// engine is loaded when its worker first needs it and kept for the next file,
// as loading one takes a good part of a second.
class PageReaders {
public:
    // The pages of one PDF handed to the workers, and what was read of them.
    struct Reading;

    // The workers draw pages with Poppler and read them with an engine for
    // the languages, unless `makeReader` gives them other readers.
    PageReaders(int workers, QString languages, MakePageReader makeReader = {});
    // Stops every reading still going and waits for the workers.
    ~PageReaders();
    PageReaders(const PageReaders&) = delete;
    PageReaders& operator=(const PageReaders&) = delete;

    // Hands the pages (numbered from 1) of the PDF to the workers; pages of a
    // reading with a lower `order` (the file's place in the list) are taken
    // first. `withWords`: the readings hold the pages' words too.
    std::shared_ptr<Reading> start(const QString& pdfPath, const QString& password, const QList<int>& pages,
                                   bool withWords, int order);
    // Waits for a reading while the caller's events go on; `pageStarting` is
    // told, on the caller's thread, of the reading's latest page a worker
    // took up, and `meanwhile` is called whenever the wait wakes. Returns a
    // reading for each page, in the order given. Closing the program stops the
    // workers at once and throws platform::Abandoned; an engine or a PDF that
    // cannot be opened throws platform::Failure.
    std::vector<PageReading> wait(Reading& reading, const std::function<void(int page)>& pageStarting,
                                  const std::function<void()>& meanwhile = {});
    // A reading nobody will wait for: its pages not yet taken up are left
    // unread and the page being read stops.
    void drop(Reading& reading);
    // How many workers are reading a page now.
    int pagesBeingRead();

private:
    void work(std::size_t worker, const std::stop_token& stop);
    // A page taken up by a worker.
    struct Taken {
        std::shared_ptr<Reading> reading;
        std::size_t page = 0;     // its index in the reading
        bool lastWaiting = false; // no other page waited for a worker
    };
    // Takes the next page to read, or nothing once the workers are to stop.
    std::optional<Taken> nextPage(std::size_t worker, const std::stop_token& stop);
    void pageDone(std::size_t worker, Reading& reading);
    // Has the wait look at its reading again, on the caller's thread.
    void wakeWaiter();
    // Under the lock: the reading's pages not yet taken up are not read.
    void leaveRestUnread(Reading& reading);
    void dropEverything();

    MakePageReader m_makeReader;
    std::vector<std::unique_ptr<PageReader>> m_readers; // one a worker, each used by its worker only
    std::mutex m_lock;
    std::condition_variable_any m_pagesWaiting;
    std::multimap<int, std::shared_ptr<Reading>> m_queue; // readings with pages not yet taken up, by order
    std::vector<std::shared_ptr<Reading>> m_busy;         // what each worker reads
    QObject m_waker;                                      // lives on the caller's thread
    std::function<void()> m_wake;                         // the wait's, on the caller's thread
    std::vector<std::jthread> m_workers;                  // last: joined before the rest goes
};

} // namespace tabulark::ocr
