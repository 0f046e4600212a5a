// Number recognition against the grammar written as a regular expression:
// whatever it takes for a number matches the grammar and is finite, and what
// matches the grammar is taken unless the value is out of a double's range or
// has more than 15 significant digits.
#include "fuzzinput.h"
#include "spreadsheet/numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace tabulark;

namespace {

// Sign; digits with no leading zero before more digits, or in comma groups
// of three; fraction; exponent; percent; spaces around.
const QRegularExpression kGrammar(QStringLiteral(
    R"(^ *[+-]?(?=\.?\d)((?:0|[1-9]\d*|[1-9]\d{0,2}(?:,\d{3})+)?(?:\.\d*)?)(?:[eE]([+-]?\d+))?%? *\z)"));

// Digits from the first non-zero one to the last, of the part before any exponent.
qsizetype significantDigits(QString plain) {
    plain = plain.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0).remove(QLatin1Char('.'));
    plain.remove(QRegularExpression(QStringLiteral("^[+-]?0*")));
    return plain.size();
}

bool inRange(const QString& match) {
    const std::string plain = match.toStdString();
    errno = 0;
    const double value = std::strtod(plain.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = spreadsheet::recogniseNumber(text);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // The grammar is ASCII; other bytes never match it, whatever their decoding.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c < 0x7F; });
    const auto match = kGrammar.match(QString::fromLatin1(bytes));
    const bool grammatical = ascii && match.hasMatch();
    fuzz::require(!value || grammatical, "a number matches the grammar");
    fuzz::require(!value || std::isfinite(*value), "a number is finite");
    if (grammatical && !value) {
        QString plain = match.captured(0).trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('%'));
        fuzz::require(!inRange(plain) || significantDigits(plain) > 15,
                      "what matches the grammar is a number unless out of range or too precise");
    }
    return 0;
}
