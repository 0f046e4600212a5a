#include "ocr/pix.h"

#include <leptonica/allheaders.h>

namespace tabulark::ocr {

void PixFree::operator()(Pix* pix) const {
    pixDestroy(&pix);
}

OwnedPix toPix(const GreyImage& image) {
    OwnedPix pix(pixCreate(image.width, image.height, 8));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.bytesPerLine);
        l_uint32* line = data + std::ptrdiff_t(y) * wordsPerLine;
        for (int x = 0; x < image.width; ++x)
            SET_DATA_BYTE(line, x, row[x]);
    }
    return pix;
}

OwnedPix inkOf(const GreyImage& image) {
    OwnedPix pix(pixCreate(image.width, image.height, 1));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + std::size_t(y) * std::size_t(image.bytesPerLine);
        l_uint32* line = data + std::ptrdiff_t(y) * wordsPerLine;
        for (int x = 0; x < image.width; ++x)
            if (row[x] < kInk)
                SET_DATA_BIT(line, x);
    }
    return pix;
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
