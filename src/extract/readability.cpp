#include "extract/readability.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace tabulark::extract {

namespace {

// The characters Windows-1252 places at codes 128 to 159.
constexpr std::array<char32_t, 27> kCodes128To159 = {
    0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
    0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122,
};

} // namespace

bool isPrintable(char32_t c) {
    if (c < 0x80)
        return c >= 32 && c <= 126;
    if (c < 0xA0)
        return false;
    if (c <= 0xFF)
        return true;
    if (c == 0xFFFD || std::binary_search(kCodes128To159.begin(), kCodes128To159.end(), c))
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

bool ReadabilityJudge::take(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!isPrintable(character)) {
            m_unreadable = true;
        } else if (++m_printable > 5) {
            m_unreadable = false;
            return false;
        }
    }
    return true;
}

} // namespace tabulark::extract
