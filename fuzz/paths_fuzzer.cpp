// Separator collapsing: each pair of separators, taken left to right without
// overlap, becomes one, and nothing else changes; joining adds one separator.
#include "filelist/paths.h"
#include "fuzzinput.h"

using namespace tabulark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Raw UTF-16 code units, so lone surrogates and NULs are in play too.
    const QString path(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QString collapsed = filelist::collapseDoubledSeparators(path);
    fuzz::require(collapsed == QString(path).replace(QStringLiteral("//"), QStringLiteral("/")),
                  "pairs collapse left to right");
    fuzz::require(!collapsed.contains(QStringLiteral("//")) || path.contains(QStringLiteral("///")),
                  "a doubled separator survives only from three or more");

    const qsizetype half = path.size() / 2;
    fuzz::require(
        filelist::joinPath(path.left(half), path.mid(half)) ==
            filelist::collapseDoubledSeparators(path.left(half) + QLatin1Char('/') + path.mid(half)),
        "joining is one separator, then collapsing");
    return 0;
}
