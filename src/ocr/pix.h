#pragma once

#include "ocr/greyimage.h"

#include <memory>

struct Pix;

namespace tabulark::ocr {

// Leptonica's picture of a page, freed when it goes.
struct PixFree {
    void operator()(Pix* pix) const;
};
using OwnedPix = std::unique_ptr<Pix, PixFree>;

// The page as an 8-bit grey Leptonica picture (none when there is no memory
// for it), and back.
OwnedPix toPix(const GreyImage& image);
GreyImage fromPix(Pix* pix, int dotsPerInch);

// The page's ink (darker than kInk) as a 1-bit Leptonica picture, an
// eighth of the grey one's size, made without it; none when there is no
// memory for it.
OwnedPix inkOf(const GreyImage& image);

} // namespace tabulark::ocr
