#pragma once

#include "spreadsheet/cellblock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace tabulark::spreadsheet {

// Cuts lines into cells at every occurrence of a delimiter and adds them as
// rows to a block, as readDelimitedText reads each line of its file.
class DelimitedRows {
public:
    DelimitedRows(CellBlockBuilder& builder, QByteArray delimiter, QList<bool> textColumns = {})
        : m_builder(builder), m_delimiter(std::move(delimiter)), m_textColumns(std::move(textColumns)) {}
    // One line, without its terminator, as one row.
    void addLine(std::string_view line);

private:
    CellBlockBuilder& m_builder;
    QByteArray m_delimiter;
    QList<bool> m_textColumns;
};

// Reads a UTF-8 text file as delimited cells: one row per line (a line ends at
// LF, CR LF or a lone CR), cut at every occurrence of the delimiter, with no
// text qualifier (quotes are literal). Cells that read as numbers are marked
// as numbers (see recogniseNumber), except in the columns flagged in
// textColumns (by index from the left), whose cells always stay text. Throws
// Failure when the file cannot be read.
std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const QList<bool>& textColumns = {});

} // namespace tabulark::spreadsheet
