#pragma once

#include "ocr/pagereaders.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tabulark::ocr::testing {

// Stands in for drawing and reading a page: gives the page's number as its
// text and records the pages read, in order, and those read with a spare
// core. `during(page)` runs on the worker while the page is being read.
struct FakePages {
    std::mutex lock;
    std::vector<int> read;
    std::vector<int> readWithSpareCore;
    std::function<void(int page)> during;

    MakePageReader maker() {
        return [this] { return std::make_unique<Reader>(*this); };
    }

private:
    class Reader final : public PageReader {
    public:
        explicit Reader(FakePages& pages) : m_pages(pages) {}
        void open(const QString&, const QString&) override {}
        PageReading read(int page, bool, bool spareCore, const std::atomic<bool>&) override {
            {
                const std::lock_guard lock(m_pages.lock);
                m_pages.read.push_back(page);
                if (spareCore)
                    m_pages.readWithSpareCore.push_back(page);
            }
            if (m_pages.during)
                m_pages.during(page);
            return {QString::number(page)};
        }

    private:
        FakePages& m_pages;
    };
};

} // namespace tabulark::ocr::testing
