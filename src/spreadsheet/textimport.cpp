#include "spreadsheet/textimport.h"

#include "platform/failure.h"
#include "spreadsheet/numbers.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace tabulark::spreadsheet {

using platform::Failure;

namespace {

void addLine(CellBlockBuilder& builder, std::string_view line, std::string_view delimiter) {
    for (;;) {
        const std::size_t cut = delimiter.empty() ? std::string_view::npos : line.find(delimiter);
        const std::string_view cell = line.substr(0, cut);
        builder.addCell(cell, recogniseNumber(cell).has_value());
        if (cut == std::string_view::npos)
            break;
        line.remove_prefix(cut + delimiter.size());
    }
    builder.endRow();
}

Failure readFailure(const QFile& file) {
    return Failure(
        QStringLiteral("The file \"%1\" cannot be opened: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

std::shared_ptr<const CellBlock> readDelimitedText(const QString& path, const QByteArray& delimiter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readFailure(file);
    CellBlockBuilder builder(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
    const std::string_view cut(delimiter.constData(), delimiter.size());

    // The file is read in chunks and cut into lines at the byte level; an
    // unfinished line (or a CR that may be the first half of CR LF) waits at the
    // front of the buffer for the next chunk.
    constexpr qint64 kChunk = 1 << 20;
    std::vector<char> buffer;
    std::size_t pending = 0;
    bool atEnd = false;
    while (!atEnd) {
        buffer.resize(pending + kChunk);
        const qint64 got = file.read(buffer.data() + pending, kChunk);
        if (got < 0)
            throw readFailure(file);
        atEnd = got == 0;
        const std::string_view data(buffer.data(), pending + static_cast<std::size_t>(got));
        std::size_t start = 0;
        // The pending part holds no line end, except perhaps a final CR.
        const std::size_t scanFrom = pending > 0 && data[pending - 1] == '\r' ? pending - 1 : pending;
        for (std::size_t i = scanFrom; i < data.size(); ++i) {
            const char c = data[i];
            if (c != '\n' && c != '\r')
                continue;
            if (c == '\r' && i + 1 == data.size() && !atEnd)
                break; // decide on CR LF when the next chunk is in
            addLine(builder, data.substr(start, i - start), cut);
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (atEnd && start < data.size()) {
            addLine(builder, data.substr(start), cut);
            start = data.size();
        }
        pending = data.size() - start;
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(start),
                  buffer.begin() + static_cast<std::ptrdiff_t>(data.size()), buffer.begin());
    }
    return builder.build();
}

} // namespace tabulark::spreadsheet
