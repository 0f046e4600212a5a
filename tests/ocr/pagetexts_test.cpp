// The converter's output judged and mended page by page for OCR.
#include "ocr/pagetexts.h"

#include <gtest/gtest.h>

namespace tabulark::ocr {
namespace {

TEST(PageTexts, PagesWithoutTextAreJudgedEachOnItsOwn) {
    const struct {
        const char* name;
        QByteArray converted;
        QList<int> expected;
    } cases[] = {
        {"no page breaks", "plain text without breaks\n", {}},
        {"a scan alone", "\f", {1}},
        {"scan between text pages", "Alpha line\n\f\fGamma line\n\f", {2}},
        // Five printable characters and the page's form feed: unreadable, as a file of that page is.
        {"five printable", "abcde\n\fabcdef\f", {1}},
        {"line ends are not judged", "abcdef\r\n\f", {}},
        {"text of any script counts", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n\f", {}},
        {"curly quotes do not", "\xE2\x80\x9C\xE2\x80\x9D ab\n\f", {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagesWithoutText(c.converted), c.expected);
    }
}

TEST(PageTexts, ReadPagesTakeTheirPlaceAndEveryOtherByteStays) {
    // Text pages with CR LF, bytes that are no UTF-8 and trailing blanks stay exactly.
    const QByteArray converted = "First \xFF page\r\n\n\f\f  \f\fLast page\n\ftail";
    const QByteArray mended = withPagesReplaced(
        converted, {{2, QStringLiteral("Read line one\nRead line two\n\n")}, {3, QStringLiteral(" \n")}});
    EXPECT_EQ(mended,
              QByteArray("First \xFF page\r\n\n\fRead line one\nRead line two\n\f  \f\fLast page\n\ftail"));
    EXPECT_EQ(pageCount(mended), pageCount(converted));
}

} // namespace
} // namespace tabulark::ocr
