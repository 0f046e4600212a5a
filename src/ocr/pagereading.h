#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace tabulark::ocr {

// A word the engine read, with its box in points on the upright page.
struct ReadWord {
    QString text;
    QRectF box;
    int confidence = 0; // 0 to 100
};

// A line the engine read: its box and its words, left to right.
struct ReadLine {
    QRectF box;
    QList<ReadWord> words;
};

// What the engine read on one page: its text, a line per line of the page;
// and its lines of words when they were asked for.
struct PageReading {
    QString text;
    QList<ReadLine> lines = {};
};

} // namespace tabulark::ocr
