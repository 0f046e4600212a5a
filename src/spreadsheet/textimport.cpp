#include "spreadsheet/textimport.h"

#include "platform/textfile.h"
#include "spreadsheet/numbers.h"

#include <QFileInfo>
#include <algorithm>

namespace tabulark::spreadsheet {

void DelimitedRows::addLine(std::string_view line) {
    const std::string_view delimiter(m_delimiter.constData(), std::size_t(m_delimiter.size()));
    for (qsizetype column = 0;; ++column) {
        const std::size_t cut = delimiter.empty() ? std::string_view::npos : line.find(delimiter);
        const std::string_view cell = line.substr(0, cut);
        const bool asText = column < m_textColumns.size() && m_textColumns[column];
        m_builder.addCell(cell, !asText && recogniseNumber(cell).has_value());
        if (cut == std::string_view::npos)
            break;
        line.remove_prefix(cut + delimiter.size());
    }
    m_builder.endRow();
}

std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const QList<bool>& textColumns) {
    platform::LineReader reader(path);
    CellBlockBuilder builder(static_cast<std::size_t>(std::max<qint64>(QFileInfo(path).size(), 0)));
    DelimitedRows rows(builder, delimiter, textColumns);
    while (!reader.atEnd()) {
        const QByteArrayView line = reader.nextLine();
        rows.addLine(std::string_view(line.data(), std::size_t(line.size())));
    }
    return builder.build();
}

} // namespace tabulark::spreadsheet
