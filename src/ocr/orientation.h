#pragma once

#include "ocr/greyimage.h"

namespace tabulark::ocr {

// How many clockwise quarter turns make the page's text upright, told from
// the shapes of its letters (ascenders and descenders of Latin text) when
// they tell it surely; 0 when they do not. A small part of the cost of
// reading the page, against a reading wasted on a page on its side.
int quarterTurnsByLetterShapes(const GreyImage& image);

} // namespace tabulark::ocr
