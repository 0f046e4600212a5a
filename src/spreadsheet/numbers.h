#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulark::spreadsheet {

// A number read from a cell's text, with how the text wrote it.
struct ReadNumber {
    double value = 0;
    bool grouped = false;  // comma groups of three
    bool exponent = false; // 1e5, 2.5E-2
    bool percent = false;  // 12%
    int decimals = 0;      // digits after the point (of the mantissa)
    int integerDigits = 0;
};

// A cell text that reads as a plain decimal number, spaces around it aside:
// an optional sign, digits (optionally in comma groups of three), a fraction,
// an exponent and a trailing '%'. A leading zero followed by more digits
// (codes like 007) and anything else, dates included, stays text: nothing is
// guessed. So does a number of more than 15 significant digits, which a
// spreadsheet's double could not keep to the last digit.
std::optional<ReadNumber> readNumber(std::string_view text);

// Its value alone.
std::optional<double> recogniseNumber(std::string_view text);

// The spreadsheet number format that shows the number as its text wrote it
// (decimals, trailing zeros, groups, percent, exponent); empty where the
// general format already does.
std::string numberFormat(const ReadNumber& number);

} // namespace tabulark::spreadsheet
