// Page ranges as the user writes them: a range that reads gives, for any page
// count, pages ascending, each once, within the file, and inside the span the
// converter is asked to read; spaces do not count, and reading the text again
// gives the same range.
#include "core/pagerange.h"
#include "fuzzinput.h"

#include <algorithm>
#include <functional>

using namespace tabulark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // Small counts, so that a range such as 1-2000000000 stays quick to list.
    const int pageCount = (data[0] | data[1] << 8) % 2001;
    const QString text = QString::fromUtf8(fuzz::bytesOf(data + 2, size - 2));
    const core::PageRange::Parsed parsed = core::PageRange::parse(text);
    fuzz::require(parsed.range.has_value() == parsed.problem.isEmpty(), "a refused range says why");

    QString compact = text;
    compact.removeIf([](QChar c) { return c.isSpace(); });
    fuzz::require(core::PageRange::parse(compact).range == parsed.range, "spaces do not count");
    fuzz::require(core::PageRange::parse(text).range == parsed.range, "a range reads the same again");
    if (!parsed.range)
        return 0;

    const QList<int> pages = parsed.range->pagesOf(pageCount);
    fuzz::require(std::ranges::adjacent_find(pages, std::greater_equal<>()) == pages.end(),
                  "pages ascend, each once");
    fuzz::require(pages.isEmpty() || (pages.front() >= 1 && pages.back() <= pageCount),
                  "pages lie within the file");
    const int first = parsed.range->firstPageToConvert();
    const int last = parsed.range->lastPageToConvert().value_or(pageCount);
    fuzz::require(first >= 1, "conversion starts at a page");
    fuzz::require(std::ranges::all_of(pages, [&](int page) { return first <= page && page <= last; }),
                  "every chosen page is converted");
    return 0;
}
