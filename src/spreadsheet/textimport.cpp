#include "spreadsheet/textimport.h"

#include "platform/textfile.h"

#include <QFileInfo>
#include <algorithm>
#include <bit>

namespace tabulark::spreadsheet {

using platform::DateOrder;

namespace {

// The one order of a set that holds exactly one.
std::optional<DateOrder> onlyOrder(DateOrders orders) {
    if (!std::has_single_bit(orders))
        return std::nullopt;
    return static_cast<DateOrder>(std::countr_zero(orders));
}

} // namespace

DelimitedRows::DelimitedRows(CellBlockBuilder& builder, QByteArray delimiter, const CellReading& reading)
    : m_builder(builder), m_delimiter(std::move(delimiter)), m_values(reading.values),
      m_textColumns(reading.textColumns) {}

void DelimitedRows::addLine(std::string_view line) {
    const std::string_view delimiter(m_delimiter.constData(), std::size_t(m_delimiter.size()));
    for (qsizetype column = 0;; ++column) {
        const std::size_t cut = delimiter.empty() ? std::string_view::npos : line.find(delimiter);
        const std::string_view cell = line.substr(0, cut);
        if (cell == kMergedWithLeft)
            m_builder.addMergedWithLeft();
        else
            addCell(cell, column);
        if (cut == std::string_view::npos)
            break;
        line.remove_prefix(cut + delimiter.size());
    }
    m_builder.endRow();
}

void DelimitedRows::addCell(std::string_view cell, qsizetype column) {
    const bool asText = !m_values || (column < m_textColumns.size() && m_textColumns[column]);
    const DateOrders orders = asText ? 0 : valueOrders(cell, m_values->decimalComma);
    // Until its section ends, a date that waits for its column reads as
    // the setting says, if it can.
    const bool settled = (orders & kNoOrderNeeded) != 0;
    const bool readsAsSet = orders != 0 && (orders & orderBit(m_values->dateOrder)) != 0;
    const std::size_t index = m_builder.addCell(cell, settled || readsAsSet ? m_values : std::nullopt);
    if (orders != 0 && !settled) {
        if (m_columnOrders.size() <= std::size_t(column))
            m_columnOrders.resize(std::size_t(column) + 1, kEveryOrder);
        m_columnOrders[std::size_t(column)] &= orders;
        m_openDates.push_back({index, column, orders});
    }
}

void DelimitedRows::endSection() {
    for (const OpenDate& date : m_openDates) {
        const DateOrders column = m_columnOrders[std::size_t(date.column)];
        std::optional<DateOrder> order;
        if (column & orderBit(m_values->dateOrder))
            order = m_values->dateOrder;
        else if (!(order = onlyOrder(column)))
            order = onlyOrder(date.orders);
        std::optional<platform::RegionalFormats> reading;
        if (order)
            reading = platform::RegionalFormats{*order, m_values->decimalComma};
        m_builder.readAs(date.cell, reading);
    }
    m_openDates.clear();
    m_columnOrders.clear();
}

std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const CellReading& reading) {
    platform::LineReader reader(path);
    CellBlockBuilder builder(static_cast<std::size_t>(std::max<qint64>(QFileInfo(path).size(), 0)));
    DelimitedRows rows(builder, delimiter, reading);
    auto sectionEnd = reading.sectionEnds.begin();
    while (!reader.atEnd()) {
        for (; sectionEnd != reading.sectionEnds.end() && *sectionEnd <= reader.position(); ++sectionEnd)
            rows.endSection();
        const QByteArrayView line = reader.nextLine();
        rows.addLine(std::string_view(line.data(), std::size_t(line.size())));
    }
    rows.endSection();
    return builder.build();
}

} // namespace tabulark::spreadsheet
