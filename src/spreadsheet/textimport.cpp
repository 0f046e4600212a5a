#include "spreadsheet/textimport.h"

#include "platform/textfile.h"
#include "spreadsheet/numbers.h"

#include <QFileInfo>
#include <algorithm>

namespace tabulark::spreadsheet {

namespace {

void addLine(CellBlockBuilder& builder, std::string_view line, std::string_view delimiter,
             const QList<bool>& textColumns) {
    for (qsizetype column = 0;; ++column) {
        const std::size_t cut = delimiter.empty() ? std::string_view::npos : line.find(delimiter);
        const std::string_view cell = line.substr(0, cut);
        const bool asText = column < textColumns.size() && textColumns[column];
        builder.addCell(cell, !asText && recogniseNumber(cell).has_value());
        if (cut == std::string_view::npos)
            break;
        line.remove_prefix(cut + delimiter.size());
    }
    builder.endRow();
}

} // namespace

std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter,
                                                   const QList<bool>& textColumns) {
    platform::LineReader reader(path);
    CellBlockBuilder builder(static_cast<std::size_t>(std::max<qint64>(QFileInfo(path).size(), 0)));
    const std::string_view cut(delimiter.constData(), delimiter.size());
    while (!reader.atEnd()) {
        const QByteArrayView line = reader.nextLine();
        addLine(builder, std::string_view(line.data(), std::size_t(line.size())), cut, textColumns);
    }
    return builder.build();
}

} // namespace tabulark::spreadsheet
