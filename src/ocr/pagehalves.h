#pragma once

#include "ocr/greyimage.h"

#include <optional>

namespace tabulark::ocr {

// The row at which a page may be cut in two, so that its halves are read at
// once on two cores: the middle of the tallest band of blank rows (no pixel
// darker than kInk), at least kLeastBandInches tall, with between a quarter
// and three quarters of the rows that hold ink above it. None when there is
// no such band: a page of one block, or one whose paper is speckled or noisy.
std::optional<int> halvingRow(const GreyImage& image);

// The rows of the image from `top` to `bottom` (not included), as an image of their own.
GreyImage rowsOf(const GreyImage& image, int top, int bottom);

// Blank rows that part two lines of text: a band shorter than this is taken
// to be a gap a letter's ascender or descender might just miss.
inline constexpr double kLeastBandInches = 0.04;

} // namespace tabulark::ocr
