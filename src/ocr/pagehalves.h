#pragma once

#include "ocr/greyimage.h"

#include <optional>

namespace tabulark::ocr {

// The row at which a page may be cut in two, so that its halves are read at
// once on two cores: the middle of the band of blank rows (rows of paper, see
// kPaperInkPerSpecks), at least kLeastBandInches tall, that parts the ink most
// evenly, with between a quarter and three quarters of it above. None when
// there is no such band: a page of one block.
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

// A row is blank paper when it holds no pixel darker than kInk, or, on paper
// speckled or noisy in every row, no more than this many times the dark pixels
// of the tenth of the page's rows with least ink. Between lines such paper
// holds its specks alone; a line's ascenders or descenders add more.
inline constexpr int kPaperInkPerSpecks = 2;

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
