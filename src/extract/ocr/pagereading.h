#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace tabulark::extract::ocr {

// A word as the engine found it, with its box in the pixels of the upright
// page image (300 dots per inch), for anything that later wants to place
// words in columns.
struct WordBox {
    QString text;
    QRect box;

    bool operator==(const WordBox&) const = default;
};

// What the engine read on one page: its text, a line per line of the page,
// and its words.
struct PageReading {
    QString text;
    QList<WordBox> words;
};

} // namespace tabulark::extract::ocr
