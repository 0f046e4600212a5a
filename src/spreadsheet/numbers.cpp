#include "spreadsheet/numbers.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tabulark::spreadsheet {

namespace {

// As many as a double holds exactly, and as a spreadsheet shows.
constexpr std::size_t kMostSignificantDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<ReadNumber> readNumber(std::string_view text) {
    text = trimSpaces(text);
    const std::size_t n = text.size();
    // Most text cells fail here, before any copying.
    if (n == 0 || !(isDigit(text[0]) || text[0] == '-' || text[0] == '+' || text[0] == '.'))
        return std::nullopt;

    std::string plain; // the number without group commas and '%', for from_chars
    std::size_t i = 0;
    if (text[i] == '-' || text[i] == '+') {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }

    const std::size_t integerStart = i;
    std::size_t integerDigits = 0, group = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            plain += text[i];
            ++integerDigits;
            ++group;
        } else if (text[i] == ',') {
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return std::nullopt;
    if (integerDigits > 1 && text[integerStart] == '0')
        return std::nullopt;

    std::size_t fractionDigits = 0;
    if (i < n && text[i] == '.') {
        plain += '.';
        for (++i; i < n && isDigit(text[i]); ++i, ++fractionDigits)
            plain += text[i];
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    // Significant digits run from the first non-zero digit to the last digit.
    const std::string_view digits = std::string_view(plain).substr(plain.front() == '-' ? 1 : 0);
    const std::size_t firstSignificant = digits.find_first_not_of("0.");
    if (firstSignificant != std::string_view::npos) {
        const std::string_view significant = digits.substr(firstSignificant);
        const auto points = static_cast<std::size_t>(std::ranges::count(significant, '.'));
        if (significant.size() - points > kMostSignificantDigits)
            return std::nullopt;
    }

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        const std::size_t exponentStart = i;
        for (; i < n && isDigit(text[i]); ++i)
            plain += text[i];
        if (i == exponentStart)
            return std::nullopt;
    }

    const bool percent = i < n && text[i] == '%';
    if (percent)
        ++i;
    if (i != n)
        return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    ReadNumber number;
    number.value = percent ? value / 100 : value;
    number.grouped = grouped;
    number.exponent = plain.find('e') != std::string::npos;
    number.percent = percent;
    number.decimals = static_cast<int>(fractionDigits);
    number.integerDigits = static_cast<int>(integerDigits);
    return number;
}

std::optional<double> recogniseNumber(std::string_view text) {
    const auto number = readNumber(text);
    return number ? std::optional<double>(number->value) : std::nullopt;
}

std::string numberFormat(const ReadNumber& number) {
    std::string decimals;
    if (number.decimals > 0)
        decimals.append(1, '.').append(std::size_t(number.decimals), '0');
    if (number.exponent)
        return "0" + decimals + "E+00";
    std::string digits = (number.grouped ? "#,##0" : "0") + decimals;
    if (number.percent)
        return digits + "%";
    // The general format shows up to 11 digits before it turns to exponents.
    if (number.grouped || number.decimals > 0 || number.integerDigits > 11)
        return digits;
    return {};
}

} // namespace tabulark::spreadsheet
