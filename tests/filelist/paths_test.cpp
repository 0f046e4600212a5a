/*
 * Checks two path helpers. collapseDoubledSeparators turns each "//" into "/" in a single
 * left-to-right pass. listHoldsPath reports whether some row equals the whole path exactly, case
 * included.
 */
#include "filelist/paths.h"
#include "support/fakes.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tabulark::filelist {
namespace {

// Consumed pairs are not rescanned: "///" gives "//" and "////" gives "//". An empty string stays
// empty.
TEST(collapseDoubledSeparators, OnePassLeftToRight) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"/home/a.pdf", "/home/a.pdf"},
        {"//a.pdf", "/a.pdf"}, // root folder joined with a name
        {"/in//a.pdf", "/in/a.pdf"},
        {"/in///a.pdf", "/in//a.pdf"}, // three become two
        {"////x", "//x"},
        {"a//b//c", "a/b/c"},
        {"a\\\\b", "a\\\\b"}, // a backslash is an ordinary character here
    };
    for (const auto& c : cases)
        EXPECT_EQ(collapseDoubledSeparators(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ListHoldsPath, ExactWholeTextMatch) {
    testing::RowsList list;
    list.appendRow(QStringLiteral("/in/a.pdf"));
    list.appendRow(QStringLiteral("/in/b.pdf"));
    EXPECT_TRUE(listHoldsPath(list, QStringLiteral("/in/b.pdf")));
    // Case must match and a prefix is no match; an empty list holds nothing, not even an empty
    // path.
    EXPECT_FALSE(listHoldsPath(list, QStringLiteral("/IN/b.pdf")));
    EXPECT_FALSE(listHoldsPath(list, QStringLiteral("/in/b")));
    EXPECT_FALSE(listHoldsPath(testing::RowsList(), QStringLiteral("")));
}

} // namespace
} // namespace tabulark::filelist
