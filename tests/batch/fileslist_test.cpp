/*
 * Checks pathsInList, which splits the bytes of a list of file names into paths: by line ends, or
 * by NUL bytes when the second argument is true. Empty entries are dropped, a last entry without
 * its separator still counts, and the bytes of each name, UTF-8 decoded, are kept whole.
 */
#include "batch/fileslist.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace tabulark::batch {
namespace {

TEST(PathsInList, TakesEachNameWholeInOrder) {
    const struct {
        const char* what;
        QByteArray list;
        bool nul;
        QStringList paths;
    } cases[] = {
        {"lines, the last without an end", "b.pdf\na.pdf", false, {"b.pdf", "a.pdf"}},
        {"empty lines skipped", "\na.pdf\n\n\nb.pdf\n", false, {"a.pdf", "b.pdf"}},
        {"spaces, quotes and tabs kept",
         " a b.pdf\n'q\".pdf\n\tt.pdf\n",
         false,
         {" a b.pdf", "'q\".pdf", "\tt.pdf"}},
        {"UTF-8 names", "Übersicht.pdf\n", false, {QStringLiteral("Übersicht.pdf")}},
        {"NUL-separated names may hold line ends",
         QByteArray("a\nb.pdf\0c.pdf\0\0", 15),
         true,
         {"a\nb.pdf", "c.pdf"}},
        {"NUL-separated, the last without its NUL", QByteArray("x.pdf\0y.pdf", 11), true, {"x.pdf", "y.pdf"}},
        {"CR LF line ends, as a list written on Windows has them",
         "a.pdf\r\nb c.pdf\r\n\r\nlast.pdf",
         false,
         {"a.pdf", "b c.pdf", "last.pdf"}},
        {"a CR inside a name stays", "odd\rname.pdf\n", false, {"odd\rname.pdf"}},
        {"NUL-separated names keep a final CR", QByteArray("cr.pdf\r\0", 8), true, {"cr.pdf\r"}},
        {"nothing", "", false, {}},
        {"only line ends", "\n\n", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a CR right before LF is cut, and only when splitting by lines: a CR inside a name,
        // or a CR before a NUL, stays part of the name.
        EXPECT_EQ(pathsInList(c.list, c.nul), c.paths);
    }
}

} // namespace
} // namespace tabulark::batch
