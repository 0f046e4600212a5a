#pragma once

#include <optional>
#include <string_view>

namespace tabulark::spreadsheet {

// The value of a cell text that reads as a plain decimal number, spaces
// around it aside: an optional sign, digits (optionally in comma groups of
// three), a fraction, an exponent and a trailing '%'. A leading zero followed
// by more digits (codes like 007) and anything else, dates included, stays
// text: nothing is guessed.
std::optional<double> recogniseNumber(std::string_view text);

} // namespace tabulark::spreadsheet
