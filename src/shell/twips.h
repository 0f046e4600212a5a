#pragma once

#include <QRect>

namespace tabulark::shell {

// The window's layout is given in twips; the screen has 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, so sizes that are not whole pixels lose at
// most half a pixel.
constexpr int twips(int value) {
    return (value + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace tabulark::shell
