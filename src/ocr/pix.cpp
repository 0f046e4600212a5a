#include "ocr/pix.h"

#include <leptonica/allheaders.h>

namespace tabulark::ocr {

void PixFree::operator()(Pix* pix) const {
    pixDestroy(&pix);
}

namespace {

// A picture of `depth` bits a pixel the size of the page, each of its pixels
// set by `set(line, x, grey)` from the page's; none when there is no memory for it.
template <typename SetPixel> OwnedPix pixOf(const GreyImage& image, int depth, SetPixel set) {
    OwnedPix pix(pixCreate(image.width, image.height, depth));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.bytesPerLine);
        l_uint32* line = data + std::ptrdiff_t(y) * wordsPerLine;
        for (int x = 0; x < image.width; ++x)
            set(line, x, row[x]);
    }
    return pix;
}

} // namespace

OwnedPix toPix(const GreyImage& image) {
    return pixOf(image, 8, [](l_uint32* line, int x, std::uint8_t grey) { SET_DATA_BYTE(line, x, grey); });
}

OwnedPix inkOf(const GreyImage& image) {
    return pixOf(image, 1, [](l_uint32* line, int x, std::uint8_t grey) {
        if (grey < kInk)
            SET_DATA_BIT(line, x);
    });
}

GreyImage fromPix(Pix* pix, int dotsPerInch) {
    GreyImage image{int(pixGetWidth(pix)), int(pixGetHeight(pix)), int(pixGetWidth(pix)), {}, dotsPerInch};
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    const l_uint32* data = pixGetData(pix);
    const int wordsPerLine = pixGetWpl(pix);
    for (int y = 0; y < image.height; ++y) {
        const l_uint32* line = data + std::ptrdiff_t(y) * wordsPerLine;
        std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
        for (int x = 0; x < image.width; ++x)
            row[x] = std::uint8_t(GET_DATA_BYTE(line, x));
    }
    return image;
}

} // namespace tabulark::ocr
