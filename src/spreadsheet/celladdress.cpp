#include "spreadsheet/celladdress.h"

#include <limits>

namespace tabulark::spreadsheet {

QString columnLetters(qsizetype column) {
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return letters;
}

std::optional<CellAddress> parseCellAddress(const QString& address) {
    constexpr qsizetype kLimit = std::numeric_limits<int>::max() / 26;
    qsizetype i = 0, column = 0, row = 0;
    for (; i < address.size() && address[i].isLetter() && address[i].toLatin1() != 0; ++i) {
        const char letter = address[i].toUpper().toLatin1();
        if (letter < 'A' || letter > 'Z' || column > kLimit)
            return std::nullopt;
        column = column * 26 + (letter - 'A' + 1);
    }
    const qsizetype digitsStart = i;
    for (; i < address.size() && address[i] >= u'0' && address[i] <= u'9'; ++i) {
        if (row > kLimit)
            return std::nullopt;
        row = row * 10 + (address[i].unicode() - u'0');
    }
    if (column == 0 || i == digitsStart || i != address.size() || row == 0)
        return std::nullopt;
    return CellAddress{row - 1, column - 1};
}

} // namespace tabulark::spreadsheet
