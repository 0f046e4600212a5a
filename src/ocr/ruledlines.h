#pragma once

#include "ocr/greyimage.h"

namespace tabulark::ocr {

// Whitens the ruled lines of a scanned page (a table's rules, a form's lines,
// underlines, frames): long thin lines of ink across or down the page, found
// even when the scan is slightly skewed or the line has specks missing. The
// engine would read them as "|", "_" or "—" words, and the layout split would
// make columns of them. Letters, dashes and solid areas stay as they are: a
// line counts from 0.4 inch long and at most 2 points thick over most of its
// length, and where a letter stands on it or another line crosses it only the
// line's own breadth goes, so the letter keeps its strokes.
void eraseRuledLines(GreyImage& image, int dotsPerInch);

} // namespace tabulark::ocr
