// Closing the program marks it as ending for the whole process, so this test
// has a program of its own.
#include "fakepagereader.h"
#include "platform/shutdown.h"

#include <QCoreApplication>
#include <QList>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>

namespace tabulark::ocr {
namespace {

// Closing the window (or stopping the batch) while page 3 of a file of many
// scanned pages is read: no page after it is taken up.
TEST(PageReaders, ClosingTakesUpNoFurtherPage) {
    testing::FakePages fake;
    std::atomic<bool> shutDown = false;
    fake.during = [&](int page) {
        if (page != 3)
            return;
        // The program closes on its own thread, as the window and the batch do.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                platform::beginShutdown();
                shutDown = true;
            },
            Qt::QueuedConnection);
        while (!shutDown)
            std::this_thread::yield();
    };
    PageReaders readers(1, QString(), fake.maker());
    QList<int> pages(20000);
    std::iota(pages.begin(), pages.end(), 1);
    const auto reading = readers.start(QStringLiteral("many.pdf"), QString(), pages, false, 1);

    EXPECT_THROW(readers.wait(*reading, [](int) {}), platform::Abandoned);
    const std::lock_guard lock(fake.lock);
    EXPECT_EQ(fake.read, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace tabulark::ocr
