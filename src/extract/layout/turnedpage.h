#pragma once

#include "extract/layout/pagewords.h"

#include <optional>

namespace tabulark::extract::layout {

// A page whose text runs down or up the page, or upside down (a table set
// sideways on a portrait page, or a page the PDF turns for showing, whose
// word boxes the converter gives as shown) turned so that its lines run from
// left to right and follow one another downwards; nothing when its text
// already does.
std::optional<PageWords> turnedUpright(const PageWords& page);

} // namespace tabulark::extract::layout
