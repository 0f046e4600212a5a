#include "extract/layout/turnedpage.h"

#include <algorithm>

namespace tabulark::extract::layout {

namespace {

// Words of this many characters or more are wider than high when they run
// across the page, in any font.
constexpr qsizetype kTellingLength = 4;
// A page is turned when more than this share of its telling words stand on
// end: a few labels set sideways (a chart's axis) do not turn it.
constexpr double kTurnedShare = 2.0 / 3;

enum class Direction { Across, Back, Down, Up };

Direction directionOf(const PageWords& page) {
    int telling = 0;
    int onEnd = 0;
    for (const Word& word : page.words)
        if (word.text.size() >= kTellingLength) {
            ++telling;
            onEnd += word.bottom - word.top > word.right - word.left ? 1 : 0;
        }
    const bool standing = telling > 0 && onEnd > kTurnedShare * telling;
    // The converter gives a line's words in the order they read: on a line
    // across the page each one right of the one before, or left of it on a
    // page upside down; on a line on end each one lower than the one before
    // on a line that runs down, higher on one that runs up.
    int forth = 0;
    int back = 0;
    for (size_t i = 1; i < page.words.size(); ++i) {
        const Word& before = page.words[i - 1];
        const Word& word = page.words[i];
        if (standing && before.left < word.right && word.left < before.right) {
            forth += word.top > before.top ? 1 : 0;
            back += word.top < before.top ? 1 : 0;
        } else if (!standing && before.top < word.bottom && word.top < before.bottom) {
            forth += word.left > before.left ? 1 : 0;
            back += word.left < before.left ? 1 : 0;
        }
    }
    if (standing)
        return forth >= back ? Direction::Down : Direction::Up;
    return back > forth ? Direction::Back : Direction::Across;
}

} // namespace

std::optional<PageWords> turnedUpright(const PageWords& page) {
    const Direction direction = directionOf(page);
    if (direction == Direction::Across)
        return std::nullopt;
    // Lines that run down follow one another to the left, lines that run up
    // to the right, lines upside down upwards.
    const double farRight = std::ranges::max(page.words, {}, &Word::right).right;
    const double farDown = std::ranges::max(page.words, {}, &Word::bottom).bottom;
    PageWords turned = page;
    for (Word& word : turned.words) {
        const Word shown = word;
        if (direction == Direction::Back) {
            word.left = farRight - shown.right;
            word.right = farRight - shown.left;
            word.top = farDown - shown.bottom;
            word.bottom = farDown - shown.top;
        } else if (direction == Direction::Down) {
            word.left = shown.top;
            word.right = shown.bottom;
            word.top = farRight - shown.right;
            word.bottom = farRight - shown.left;
        } else {
            word.left = farDown - shown.bottom;
            word.right = farDown - shown.top;
            word.top = shown.left;
            word.bottom = shown.right;
        }
    }
    return turned;
}

} // namespace tabulark::extract::layout
