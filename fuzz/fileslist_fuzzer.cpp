// A list of files, in both forms, against the entries taken one byte at a
// time: each ends at the separator (LF, or NUL), a line's CR before its LF is
// no part of it, a last one without it still counts, empty ones are skipped,
// and none holds the separator.
#include "batch/fileslist.h"
#include "fuzzinput.h"

#include <QFile>

using namespace tabulark;

namespace {

QStringList entriesOf(const QByteArray& list, char separator) {
    QStringList entries;
    QByteArray entry;
    const auto end = [&] {
        if (separator == '\n' && entry.endsWith('\r'))
            entry.chop(1);
        if (!entry.isEmpty())
            entries << QFile::decodeName(entry);
        entry.clear();
    };
    for (const char c : list) {
        if (c != separator)
            entry += c;
        else
            end();
    }
    end();
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray list = fuzz::bytesOf(data, size);
    for (const bool nulSeparated : {false, true}) {
        const char separator = nulSeparated ? '\0' : '\n';
        const QStringList paths = batch::pathsInList(list, nulSeparated);
        fuzz::require(paths == entriesOf(list, separator), "the paths are the entries that are not empty");
        fuzz::require(std::ranges::none_of(paths,
                                           [&](const QString& path) {
                                               return path.isEmpty() || path.contains(QLatin1Char(separator));
                                           }),
                      "no path is empty or holds the separator");
    }
    return 0;
}
