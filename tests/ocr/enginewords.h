#pragma once

#include "ocr/greyimage.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <tesseract/baseapi.h>

namespace tabulark::ocr::testing {

// What the engine itself reads of a picture as one column of lines, nothing
// left out: its words, a space apart.
inline QString engineWords(const GreyImage& image) {
    tesseract::TessBaseAPI api;
    api.SetVariable("debug_file", "/dev/null");
    EXPECT_EQ(api.Init(nullptr, "eng"), 0);
    api.SetPageSegMode(tesseract::PSM_SINGLE_COLUMN);
    api.SetImage(image.pixels.data(), image.width, image.height, 1, image.bytesPerLine);
    api.SetSourceResolution(image.dotsPerInch);
    const std::unique_ptr<char[]> text(api.GetUTF8Text());
    api.End();
    return QString::fromUtf8(text.get()).simplified();
}

} // namespace tabulark::ocr::testing
