#include "ocr/orientation.h"

#include "ocr/pix.h"

#include <leptonica/allheaders.h>

namespace tabulark::ocr {

int quarterTurnsByLetterShapes(const GreyImage& image) {
    if (image.isNull())
        return 0;
    const OwnedPix ink = inkOf(image);
    float upright = 0;
    float sideways = 0;
    // Leptonica's own least counts and confidences (the zeros): below them
    // the page is taken as it stands and the engine's reading judges it.
    if (!ink || pixOrientDetect(ink.get(), &upright, &sideways, 0, 0) != 0)
        return 0;
    l_int32 orientation = L_TEXT_ORIENT_UNKNOWN;
    if (makeOrientDecision(upright, sideways, 0, 0, &orientation, 0) != 0)
        return 0;
    switch (orientation) {
    case L_TEXT_ORIENT_LEFT: // the text's tops point left
        return 1;
    case L_TEXT_ORIENT_DOWN:
        return 2;
    case L_TEXT_ORIENT_RIGHT:
        return 3;
    default:
        return 0;
    }
}

} // namespace tabulark::ocr
