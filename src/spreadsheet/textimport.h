#pragma once

#include "spreadsheet/cellblock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace tabulark::spreadsheet {

// Reads a UTF-8 text file as delimited cells: one row per line (a line ends at
// LF, CR LF or a lone CR), cut at every occurrence of the delimiter, with no
// text qualifier (quotes are literal). Cells that read as numbers are marked
// as numbers (see recogniseNumber), except in the columns flagged in
// textColumns (by index from the left), whose cells always stay text. Throws
// Failure when the file cannot be read.
std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const QList<bool>& textColumns = {});

} // namespace tabulark::spreadsheet
