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

// Whether the band of blank rows at `row` parts two paragraphs rather than two
// lines: it is at least kParagraphGapPerLineGap times as tall as the gap
// between two lines of the page's paragraphs, the lower quartile of its other
// bands of at least kLeastGapInches.
bool partsParagraphs(const GreyImage& image, int row);

// The rows of the image from `top` to `bottom` (not included), as an image of their own.
GreyImage rowsOf(const GreyImage& image, int top, int bottom);
// The picture of columns [left, right) of rows [top, bottom) of the image.
GreyImage areaOf(const GreyImage& image, int left, int top, int right, int bottom);

// Blank rows that part two lines of text: a band shorter than this is taken
// to be a gap a letter's ascender or descender might just miss.
inline constexpr double kLeastBandInches = 0.04;

// How much taller than the gap between two lines of a paragraph the gap
// between two paragraphs is at least. On the real scans a paragraph's lines
// stand 7 to 15 pixels apart at 300 dpi, its paragraphs 26 to 100; a table's
// rows or a listing's lines are evenly spaced, so the gap at a cut between
// them is the usual one.
inline constexpr double kParagraphGapPerLineGap = 2;

// A band of one or two blank rows lies between specks of noise on grey paper
// rather than between two lines.
inline constexpr double kLeastGapInches = 0.01;

} // namespace tabulark::ocr
