#pragma once

#include <QString>
#include <optional>

namespace tabulark::spreadsheet {

struct CellAddress {
    qsizetype row = 0; // from 0
    qsizetype column = 0;
};

// "A" for column 0, "Z" for 25, "AA" for 26, ...
QString columnLetters(qsizetype column);

// Reads a single-cell address such as "A1" or "c12" (letters ignore case).
std::optional<CellAddress> parseCellAddress(const QString& address);

} // namespace tabulark::spreadsheet
