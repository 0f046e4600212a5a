#include "spreadsheet/numbers.h"

#include "spreadsheet/formatcode.h"
#include "spreadsheet/textcursor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tabulark::spreadsheet {

namespace {

// As many as a double holds exactly, and as a spreadsheet shows.
constexpr std::size_t kMostSignificantDigits = 15;
// The general format shows up to 11 digits before it turns to exponents.
constexpr int kGeneralIntegerDigits = 11;
// A number format shows at most 30 decimals, and exponents of up to three digits.
constexpr int kMostDecimals = 30;
constexpr int kMostExponentDigits = 3;

// Symbols and codes an amount is printed with; longer ones first where one
// starts another.
constexpr std::array<std::string_view, 44> kCurrencies = {
    "US$",    "HK$",    "NZ$",    "A$",     "C$",     "S$",     "R$",      "$",       "\u00A3",
    "\u20AC", "\u00A5", "\u20B9", "\u20A9", "\u20BD", "\u20BA", "\u20AA",  "\u20AB",  "\u20B1",
    "\u20A6", "\u20B4", "CHF",    "USD",    "EUR",    "GBP",    "JPY",     "CAD",     "AUD",
    "NZD",    "CNY",    "SEK",    "NOK",    "DKK",    "PLN",    "CZK",     "HUF",     "INR",
    "ZAR",    "SGD",    "HKD",    "MXN",    "BRL",    "kr",     "z\u0142", "K\u010D",
};
// What may stand between a currency and its amount, or an amount and "%".
constexpr std::array<std::string_view, 3> kSpaces = {" ", "\u00A0", "\u202F"};
// What may stand between groups of three digits with the decimal comma.
constexpr std::array<std::string_view, 5> kCommaGroupMarks = {".", " ", "\u00A0", "\u202F", "\u2009"};
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kEnDash = "\u2013";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number format code built piece by piece: literals are gathered and
// quoted together.
class CodeBuilder {
public:
    void literal(std::string_view text) { m_pending += text; }
    void code(std::string_view code) {
        appendLiteral(m_code, m_pending);
        m_pending.clear();
        m_code += code;
    }
    std::string done() {
        code({});
        return m_code;
    }

private:
    std::string m_code, m_pending;
};

// The digits of an amount and how they were written.
struct Digits {
    std::string plain; // for from_chars: digits, '.', exponent
    std::string pattern;
    int integerDigits = 0;
    bool grouped = false;
    bool spaceGrouped = false; // by spaces, which also part phone numbers
    bool point = false;        // a decimal separator was written
    bool exponent = false;
    bool tooPrecise = false;
};

// Reads the digits at the cursor; nothing when they do not make a number.
std::optional<Digits> readDigits(TextCursor& in, bool decimalComma) {
    Digits d;
    const char decimalMark = decimalComma ? ',' : '.';
    std::string_view groupMark; // the first one used; every group then uses it
    int fractionDigits = 0;
    const auto digitAt = [&](std::size_t i) { return in.digitAt(i); };
    while (digitAt(0)) {
        d.plain += in.rest()[0];
        ++d.integerDigits;
        in.skip(1);
        if (digitAt(0))
            continue;
        // A group mark counts only before exactly three digits.
        std::string_view mark;
        if (decimalComma) {
            for (const std::string_view candidate : kCommaGroupMarks)
                if (in.rest().starts_with(candidate))
                    mark = candidate;
        } else if (in.rest().starts_with(",")) {
            mark = ",";
        }
        const std::size_t after = mark.size();
        if (mark.empty() || (!groupMark.empty() && mark != groupMark) || !digitAt(after) ||
            !digitAt(after + 1) || !digitAt(after + 2) || digitAt(after + 3))
            break;
        // Before the first mark at most three digits; between marks exactly three.
        const int sinceMark = d.grouped ? 3 : d.integerDigits;
        if (sinceMark > 3)
            return std::nullopt;
        groupMark = mark;
        d.grouped = true;
        d.spaceGrouped = mark != "." && mark != ",";
        in.skip(after);
    }
    if (d.integerDigits > 1 && d.plain.front() == '0')
        return std::nullopt;
    if (!in.atEnd() && in.rest().front() == decimalMark) {
        d.point = true;
        d.plain += '.';
        in.skip(1);
        for (; digitAt(0); in.skip(1), ++fractionDigits)
            d.plain += in.rest()[0];
    }
    if (d.integerDigits + fractionDigits == 0 || fractionDigits > kMostDecimals)
        return std::nullopt;

    // Significant digits run from the first non-zero digit to the last one;
    // zeros around them only place them.
    const std::size_t firstSignificant = d.plain.find_first_not_of("0.");
    if (firstSignificant != std::string::npos) {
        const std::string_view significant = std::string_view(d.plain).substr(
            firstSignificant, d.plain.find_last_not_of("0.") - firstSignificant + 1);
        const auto points = static_cast<std::size_t>(std::ranges::count(significant, '.'));
        d.tooPrecise = significant.size() - points > kMostSignificantDigits;
    }

    std::string fraction = d.point ? "." + std::string(std::size_t(fractionDigits), '0') : std::string();
    if (!in.atEnd() && (in.rest().front() == 'e' || in.rest().front() == 'E') && !d.grouped) {
        const char e = in.rest().front();
        in.skip(1);
        d.plain += 'e';
        char sign = '-'; // "E-" shows a sign only on negative exponents
        if (!in.atEnd() && (in.rest().front() == '+' || in.rest().front() == '-')) {
            d.plain += in.rest().front();
            sign = in.rest().front() == '+' ? '+' : '-';
            in.skip(1);
        }
        const bool minusWritten = d.plain.back() == '-';
        int exponentDigits = 0;
        bool exponentZero = true;
        for (; digitAt(0); in.skip(1), ++exponentDigits) {
            exponentZero = exponentZero && in.rest()[0] == '0';
            d.plain += in.rest()[0];
        }
        // A format shows a mantissa of one digit that is not 0 (with more
        // digits before the point it would show an engineering notation), and
        // no minus before an exponent of 0.
        if (exponentDigits == 0 || exponentDigits > kMostExponentDigits || d.integerDigits != 1 ||
            d.plain.front() == '0' || (minusWritten && exponentZero))
            return std::nullopt;
        d.exponent = true;
        d.pattern = "0" + fraction + e + sign + std::string(std::size_t(exponentDigits), '0');
        return d;
    }
    d.pattern = (d.integerDigits == 0 ? "#" : d.grouped ? "#,##0" : "0") + fraction;
    return d;
}

} // namespace

std::optional<CellValue> readNumber(std::string_view text, bool decimalComma) {
    text = withoutSpacesAround(text);
    if (text.empty())
        return std::nullopt;
    // Most text cells fail here, before anything is built.
    const auto lead = static_cast<unsigned char>(text.front());
    if (!(isDigit(char(lead)) || lead == '-' || lead == '+' || lead == '(' || lead == '.' || lead == ',' ||
          lead == '$' || lead >= 0x80 || (lead >= 'A' && lead <= 'Z') || lead == 'k' || lead == 'z'))
        return std::nullopt;

    TextCursor in(text);
    CodeBuilder printed;  // the look as printed, negative mark included
    CodeBuilder positive; // the same without the negative mark
    int negativeMarks = 0;
    bool plus = false, leadingHyphen = false, currency = false, percent = false;
    bool open = false, closed = false;

    const auto both = [&](std::string_view literal) {
        printed.literal(literal);
        positive.literal(literal);
    };
    // Before the digits: '(', a sign, a currency and a space, a sign after
    // the currency, '(' after the currency.
    const auto takeSign = [&](bool currencyFollows) -> bool {
        for (const std::string_view mark : {std::string_view("-"), kMinus, kEnDash, std::string_view("+")}) {
            if (!in.rest().starts_with(mark))
                continue;
            const std::string_view after = in.rest().substr(mark.size());
            // An en dash is a minus only right before the digits.
            if (mark == kEnDash && (after.empty() || !isDigit(after.front())))
                return false;
            if (!currencyFollows && (after.empty() || !(isDigit(after.front()) || after.front() == '.' ||
                                                        after.front() == ',' || after.front() == '(')))
                return false;
            in.skip(mark.size());
            if (mark == "+") {
                plus = true;
                both("+");
            } else {
                ++negativeMarks;
                printed.literal(mark);
            }
            return true;
        }
        return false;
    };
    const auto takeOpen = [&] {
        if (!in.take("("))
            return;
        open = true;
        ++negativeMarks;
        printed.literal("(");
    };

    takeOpen();
    const bool signFirst = takeSign(true);
    leadingHyphen = signFirst && !open && text.front() == '-';
    if (const std::string_view symbol = in.takeOneOf(kCurrencies); !symbol.empty()) {
        currency = true;
        both(symbol);
        both(in.takeOneOf(kSpaces));
        if (!signFirst)
            takeSign(false);
        if (!open)
            takeOpen();
    }

    const std::optional<Digits> digits = readDigits(in, decimalComma);
    if (!digits || digits->tooPrecise)
        return std::nullopt;
    printed.code(digits->pattern);
    positive.code(digits->pattern);

    // After them: ')', a trailing minus, a space and a currency or '%', ')'.
    const auto takeClose = [&] {
        if (open && !closed && in.take(")")) {
            closed = true;
            printed.literal(")");
        }
    };
    takeClose();
    if (in.take("-")) {
        ++negativeMarks;
        printed.literal("-");
    }
    {
        TextCursor probe = in;
        const std::string_view space = probe.takeOneOf(kSpaces);
        if (!currency) {
            if (const std::string_view symbol = probe.takeOneOf(kCurrencies); !symbol.empty()) {
                currency = true;
                both(space);
                both(symbol);
                in = probe;
            } else if (probe.take("%")) {
                percent = true;
                both(space);
                printed.code("%");
                positive.code("%");
                in = probe;
            }
        }
    }
    takeClose();
    // Digits in groups parted by spaces are a number only with decimals or a
    // currency: "612 345 678" and "+34 612 345 678" are phone numbers.
    const bool spacedCode = digits->spaceGrouped && (plus || (!digits->point && !currency));
    if (!in.atEnd() || open != closed || negativeMarks > 1 || (plus && negativeMarks > 0) ||
        (digits->exponent && (currency || percent)) || spacedCode)
        return std::nullopt;

    double magnitude = 0;
    const std::string& plain = digits->plain;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(magnitude))
        return std::nullopt;
    if (percent)
        magnitude /= 100;

    CellValue value;
    // A spreadsheet has no negative zero.
    value.value = negativeMarks > 0 && magnitude != 0 ? -magnitude : magnitude;
    std::string shown = positive.done();
    const bool general = !digits->grouped && !digits->point && !digits->exponent && !currency && !percent &&
                         !plus && digits->integerDigits <= kGeneralIntegerDigits;
    if (negativeMarks == 0 || (leadingHyphen && magnitude != 0)) {
        // The general format, and a format of one section, show a negative
        // number with a minus before everything.
        if (!general)
            value.format = std::move(shown);
        return value;
    }
    // A section for negative numbers shows the mark as printed; a zero with a
    // mark ("-0.00", "(0)") shows it through a zero section alike.
    const std::string negative = printed.done();
    value.format = shown + ';' + negative;
    if (magnitude == 0)
        value.format += ';' + negative;
    return value;
}

} // namespace tabulark::spreadsheet
