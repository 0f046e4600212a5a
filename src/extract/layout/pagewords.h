#pragma once

#include <QString>
#include <vector>

namespace tabulark::extract::layout {

// One word and the box it takes on its page, in points from the page's top
// left corner (x grows to the right, y downwards).
struct Word {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const Word&) const = default;
};

// The words of one page, in any order. Anything that knows where words stand
// (the converter's word boxes, a recogniser's) can fill it.
struct PageWords {
    int number = 1;
    std::vector<Word> words;

    bool operator==(const PageWords&) const = default;
};

} // namespace tabulark::extract::layout
