#include "ocr/skew.h"

#include "ocr/pix.h"

#include <cmath>
#include <leptonica/allheaders.h>
#include <numbers>

namespace tabulark::ocr {

namespace {

// Below this the engine reads lines whole: a line of 6 inches at 300 dpi
// climbs 3 pixels in 0.1 degree, well within its letters' height.
constexpr double kLeastSkewDegrees = 0.1;
// The finder's own measure of how sure it is (the peak of its sweep against
// the mean); below this the page has too few lines to tell, as a page with
// one line of text or only a picture, and is left alone.
constexpr float kLeastConfidence = 3.0F;
// Pages are scanned up to a few degrees askew; a larger angle is the finder
// misled by a picture, and turning the page by it would do harm.
constexpr double kMostSkewDegrees = 5.0;

} // namespace

std::optional<double> skewOf(const GreyImage& image) {
    if (image.isNull())
        return std::nullopt;
    const OwnedPix ink = inkOf(image);
    float degrees = 0;
    float confidence = 0;
    if (!ink || pixFindSkew(ink.get(), &degrees, &confidence) != 0 || confidence < kLeastConfidence ||
        std::abs(degrees) < kLeastSkewDegrees || std::abs(degrees) > kMostSkewDegrees)
        return std::nullopt;
    // The finder gives the turn that straightens the page, the other way.
    return -double(degrees);
}

GreyImage turnedBack(const GreyImage& image, double degrees) {
    const OwnedPix grey = toPix(image);
    // Leptonica turns clockwise by a positive angle.
    const OwnedPix turned(pixRotate(grey.get(), float(-degrees * std::numbers::pi / 180), L_ROTATE_AREA_MAP,
                                    L_BRING_IN_WHITE, image.width, image.height));
    return turned ? fromPix(turned.get(), image.dotsPerInch) : image;
}

GreyImage straightened(GreyImage image) {
    if (const std::optional<double> skew = skewOf(image))
        return turnedBack(image, *skew);
    return image;
}

} // namespace tabulark::ocr
