#include "spreadsheet/numbers.h"

#include <charconv>
#include <string>

namespace tabulark::spreadsheet {

namespace {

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

std::optional<double> recogniseNumber(std::string_view text) {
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
    return percent ? value / 100 : value;
}

} // namespace tabulark::spreadsheet
