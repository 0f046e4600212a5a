#pragma once

#include "ocr/greyimage.h"

#include <optional>

namespace tabulark::ocr {

// How many degrees the page's lines of text run askew, clockwise, when they
// surely do by enough to matter; nothing for a page that stands straight or
// has too few lines to tell.
std::optional<double> skewOf(const GreyImage& image);

// The page turned by `degrees` anticlockwise about its middle, the same size,
// with white brought in at its edges: a page skewed by that much stands straight.
GreyImage turnedBack(const GreyImage& image, double degrees);

// The page straightened when it is skewed, else as it is. The engine reads
// each line of a page read as one column as running straight across it: on a
// page skewed by 1 to 3 degrees it cut lines in pieces and put the pieces
// lines apart.
GreyImage straightened(GreyImage image);

} // namespace tabulark::ocr
