/*
 * Checks canAcceptDrop and addDroppedFiles together. Each dropped local file is appended as given,
 * even when it is missing or not a PDF. Each dropped folder is replaced in place by the files
 * below it, so rows keep the drop order. Text, a drop holding a non-local URL, or an empty drop is
 * refused, and adding it appends no rows.
 */
#include "filelist/dropfiles.h"

#include "fakes.h"
#include "support/scriptedprompts.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace tabulark::filelist {
namespace {

using tabulark::testing::RowsList;
using tabulark::testing::ScriptedPrompts;
using tabulark::testing::Tree;

TEST(Drop, AppendsFilesAsDroppedAndFolderTreesInDropOrder) {
    Tree tree;
    // Folder expansion keeps every file type ("notes", "b.txt") but leaves out "~lock.pdf" and
    // ".hidden", so dropping A yields four rows.
    tree.add({"one.pdf", "two.docx", "three.pdf", "A/a.pdf", "A/notes", "A/~lock.pdf", "A/.hidden",
              "A/sub/b.txt", "A/sub/deep/c.pdf", "B/b.pdf", "B/sub/d.pdf"});
    const struct {
        const char* what;
        std::vector<const char*> dropped;
        QStringList rows;
    } cases[] = {
        {"three files",
         {"three.pdf", "one.pdf", "two.docx"},
         tree.paths({"three.pdf", "one.pdf", "two.docx"})},
        {"a missing file", {"missing.pdf"}, tree.paths({"missing.pdf"})},
        {"a folder", {"A"}, tree.paths({"A/a.pdf", "A/notes", "A/sub/b.txt", "A/sub/deep/c.pdf"})},
        {"two folders",
         {"B", "A/sub"},
         tree.paths({"B/b.pdf", "B/sub/d.pdf", "A/sub/b.txt", "A/sub/deep/c.pdf"})},
        {"a mix",
         {"one.pdf", "B", "two.docx"},
         tree.paths({"one.pdf", "B/b.pdf", "B/sub/d.pdf", "two.docx"})},
    };
    for (const auto& c : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const char* name : c.dropped)
            urls.append(QUrl::fromLocalFile(tree.path(QString::fromUtf8(name))));
        data.setUrls(urls);
        // Asserted so that a refused drop stops the case rather than comparing empty rows.
        ASSERT_TRUE(canAcceptDrop(data)) << c.what;

        RowsList list;
        ScriptedPrompts prompts;
        addDroppedFiles(list, prompts, data);
        EXPECT_EQ(list.rows, c.rows) << c.what;
    }
}

TEST(Drop, AnythingButLocalFilesIsRefused) {
    QMimeData text;
    text.setText(QStringLiteral("/in/a.pdf"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.com/a.pdf"))});
    // One non-local URL refuses the whole drop, even beside a local file.
    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(QStringLiteral("/in/a.pdf")),
                   QUrl(QStringLiteral("https://example.com/b.pdf"))});
    QMimeData nothing;
    for (const QMimeData* data : {&text, &web, &mixed, &nothing}) {
        // The formats are streamed so a failure names the data it was given.
        EXPECT_FALSE(canAcceptDrop(*data)) << data->formats().join(QLatin1Char(' ')).toStdString();
        RowsList list;
        ScriptedPrompts prompts;
        addDroppedFiles(list, prompts, *data);
        EXPECT_TRUE(list.rows.isEmpty());
    }
}

} // namespace
} // namespace tabulark::filelist
