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

// The page as an 8-bit grey Leptonica picture, and back.
OwnedPix toPix(const GreyImage& image);
GreyImage fromPix(Pix* pix, int dotsPerInch);

} // namespace tabulark::ocr
