#pragma once

#include "platform/regionalformats.h"
#include "spreadsheet/cellblock.h"
#include "spreadsheet/values.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tabulark::spreadsheet {

// How a text import reads its cells.
struct CellReading {
    // Cells that read as values (see readValue) become values, read in these
    // formats; nothing keeps every cell as text.
    std::optional<platform::RegionalFormats> values = platform::RegionalFormats{};
    // Columns, by index from the left, whose cells stay text even where they
    // read as values.
    QList<bool> textColumns;
    // Where sections of the text end, as byte offsets, ascending (see
    // DelimitedRows::endSection); the end of the text ends the last one.
    std::vector<qint64> sectionEnds;
};

// A cell of a line that holds this alone (the group separator, which no
// printed text holds) is merged with the cell at its left: a heading printed
// over several columns.
inline constexpr std::string_view kMergedWithLeft = "\x1D";

// Cuts lines into cells at every occurrence of a delimiter and adds them as
// rows to a block, as readDelimitedText reads each line of its file.
//
// A date in numbers such as "03/02/2024" reads day-first or month-first. Its
// column's other dates of the same section decide: when they all read in the
// formats' order, they are read so; when they all read in one other order
// only ("13/02/2024" under month-first), in that one. When no order fits
// them all, a date that reads in one order only is read in it, and the
// others stay text: a wrong date is worse than text.
class DelimitedRows {
public:
    DelimitedRows(CellBlockBuilder& builder, QByteArray delimiter, const CellReading& reading = {});
    // One line, without its terminator, as one row.
    void addLine(std::string_view line);
    // Settles how the dates of the lines added since the last section read.
    void endSection();

private:
    // Adds a cell read as the reading says; a date whose order its column
    // decides waits for the section's end.
    void addCell(std::string_view cell, qsizetype column);

    // A date whose order its column decides.
    struct OpenDate {
        std::size_t cell;
        qsizetype column;
        DateOrders orders;
    };

    CellBlockBuilder& m_builder;
    QByteArray m_delimiter;
    std::optional<platform::RegionalFormats> m_values;
    QList<bool> m_textColumns;
    std::vector<OpenDate> m_openDates;
    std::vector<DateOrders> m_columnOrders; // the orders every open date of a column reads in
};

// Reads a UTF-8 text file as delimited cells: one row per line (a line ends at
// LF, CR LF or a lone CR), cut at every occurrence of the delimiter, with no
// text qualifier (quotes are literal); cells read as the reading says. Throws
// Failure when the file cannot be read.
std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const CellReading& reading = {});

} // namespace tabulark::spreadsheet
