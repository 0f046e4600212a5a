// The page readers' workers, with pages that read at once.
#include "fakepagereader.h"

#include <QList>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>

namespace tabulark::ocr {
namespace {

// A file of many scanned pages shows each page as it is taken up: the page
// is shown while it is still being read, before the next one is taken up.
TEST(PageReaders, EachPageIsShownWhileItIsRead) {
    constexpr int kPages = 20000;
    testing::FakePages fake;
    std::mutex lock;
    std::condition_variable changed;
    int shown = 0;
    int readUnshown = 0; // pages read to their end before they were shown
    fake.during = [&](int page) {
        std::unique_lock guard(lock);
        // Only against a hang: nothing here depends on how long it takes.
        if (!changed.wait_for(guard, std::chrono::seconds(30), [&] { return shown == page; }))
            ++readUnshown;
    };
    PageReaders readers(1, QString(), fake.maker());
    QList<int> pages(kPages);
    std::iota(pages.begin(), pages.end(), 1);
    const auto reading = readers.start(QStringLiteral("many.pdf"), QString(), pages, false, 1);
    std::vector<int> shownPages;
    const std::vector<PageReading> readings = readers.wait(*reading, [&](int page) {
        shownPages.push_back(page);
        const std::lock_guard guard(lock);
        shown = page;
        changed.notify_all();
    });

    EXPECT_EQ(readUnshown, 0);
    EXPECT_EQ(shownPages, std::vector<int>(pages.begin(), pages.end()));
    ASSERT_EQ(readings.size(), std::size_t(kPages));
    EXPECT_EQ(readings.back().text, QString::number(kPages));
}

// A core is spare once no page waits for a worker: of a file's pages only the
// last one taken up may use a second thread, and with one worker none may.
TEST(PageReaders, OnlyTheLastPageWaitingHasASpareCore) {
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(workers);
        testing::FakePages fake;
        PageReaders readers(workers, QString(), fake.maker());
        const auto reading = readers.start(QStringLiteral("three.pdf"), QString(), {1, 2, 3}, false, 1);
        readers.wait(*reading, [](int) {});
        EXPECT_EQ(fake.readWithSpareCore, workers > 1 ? std::vector<int>{3} : std::vector<int>{});
    }
}

} // namespace
} // namespace tabulark::ocr
