#pragma once

#include <cstdint>
#include <vector>

namespace tabulark::extract::ocr {

// A picture of a page, one byte of grey (0 black, 255 white) per pixel, rows
// from the top, each `bytesPerLine` long.
struct GreyImage {
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<std::uint8_t> pixels;

    bool isNull() const { return width <= 0 || height <= 0; }
};

// The image turned clockwise by the given number of quarter turns (negative
// turns go the other way); its rows are packed.
GreyImage turnedClockwise(const GreyImage& image, int quarterTurns);

} // namespace tabulark::extract::ocr
