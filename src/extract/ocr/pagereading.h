#pragma once

#include <QString>

namespace tabulark::extract::ocr {

// What the engine read on one page: its text, a line per line of the page.
struct PageReading {
    QString text;
};

} // namespace tabulark::extract::ocr
