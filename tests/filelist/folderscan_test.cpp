/*
 * Checks addFolderFiles, which asks for an extension and then a folder, stores both answers in
 * settings and appends matching files while the busy state is entered. The cases cover extension
 * matching, cancelling at either prompt, row order, skipped names, trailing separators, repeated
 * scans and link loops. The last test drives FolderCollector on its own, with a listing function
 * that throws ListingFailure for chosen folders.
 */
#include "filelist/folderscan.h"
#include "filelist/folderwalk.h"

#include "fakes.h"
#include "support/memorysettings.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tabulark::filelist {
namespace {

using platform::ListingFailure;
using tabulark::testing::FakeBusy;
using tabulark::testing::MemorySettings;
using tabulark::testing::Prompt;
using tabulark::testing::RowsList;
using tabulark::testing::ScriptedPrompts;
using tabulark::testing::Tree;

// Compared verbatim, carriage returns included.
const QString kExtensionPrompt = QStringLiteral(
    "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc files, etc.)");

// One list, one settings store and one prompt script last through a test, so each scan appends to
// the rows of the scans before it.
class FolderScanTest : public ::testing::Test {
protected:
    // One click that answers both prompts.
    QStringList scan(const QString& extension, const QString& folder) {
        // Answers are queued in the order asked: the extension first, then the folder.
        prompts.type(extension).type(folder);
        addFolderFiles(list, busy, prompts, settings);
        return list.rows;
    }

    Tree tree;
    RowsList list;
    FakeBusy busy;
    ScriptedPrompts prompts;
    MemorySettings settings;
};

TEST_F(FolderScanTest, ExtensionChoosesTheFiles) {
    // Matching ignores case, so "pdf" and "PDF" both find "B.PDF" and "sub/d.Pdf". "*" takes every
    // file, including "notes" with no extension. A leading dot matches nothing.
    tree.add({"a.pdf", "B.PDF", "notes", "c.txt", "sub/d.Pdf"});
    const struct {
        const char* extension;
        QStringList found;
    } cases[] = {
        {"pdf", tree.paths({"a.pdf", "B.PDF", "sub/d.Pdf"})},
        {"PDF", tree.paths({"a.pdf", "B.PDF", "sub/d.Pdf"})},
        {"*", tree.paths({"a.pdf", "B.PDF", "c.txt", "notes", "sub/d.Pdf"})},
        {".pdf", {}},
        {"txt", tree.paths({"c.txt"})},
    };
    for (const auto& c : cases) {
        // Cleared because the fixture's list keeps the previous case's rows.
        list.rows.clear();
        EXPECT_EQ(scan(QString::fromUtf8(c.extension), tree.root()), c.found) << c.extension;
    }
}

TEST_F(FolderScanTest, AsksWithTheRememberedAnswersAndRemembersTheNewOnes) {
    tree.add({"a.pdf", "a.txt"});
    // A stored folder lets the browser's default be checked. No extension is stored, so the input
    // prompt offers "pdf".
    settings.values.insert(QStringLiteral("LastFolder"), QStringLiteral("/previous"));
    // Checked on each append, so rows may only arrive while the busy state is held.
    list.onAppend = [&] { EXPECT_TRUE(busy.isBusy()); };
    scan(QStringLiteral("txt"), tree.root());

    ASSERT_EQ(prompts.asked().size(), 2u);
    const Prompt& input = prompts.asked()[0];
    EXPECT_EQ(input.kind, Prompt::Kind::Input);
    EXPECT_EQ(input.caption, QStringLiteral("Tabulark"));
    EXPECT_EQ(input.text, kExtensionPrompt);
    EXPECT_EQ(input.defaultAnswer, QStringLiteral("pdf"));
    const Prompt& browser = prompts.asked()[1];
    EXPECT_EQ(browser.kind, Prompt::Kind::BrowseForFolder);
    EXPECT_EQ(browser.text, QStringLiteral("Please select folder:"));
    EXPECT_EQ(browser.defaultAnswer, QStringLiteral("/previous"));

    EXPECT_EQ(settings.values.value(QStringLiteral("Extension")), QStringLiteral("txt"));
    EXPECT_EQ(settings.values.value(QStringLiteral("LastFolder")), tree.root());
    // Busy is entered once for the whole scan and left once it ends.
    EXPECT_EQ(busy.entered, 1);
    EXPECT_FALSE(busy.isBusy());
    EXPECT_EQ(list.rows, tree.paths({"a.txt"}));
}

TEST_F(FolderScanTest, CancelEndsTheClickQuietly) {
    using Writes = QList<QPair<QString, QString>>;
    const QString extension = QStringLiteral("Extension");

    // Cancelling the extension prompt ends the click before the browser opens and before anything
    // is written.
    prompts.cancel();
    addFolderFiles(list, busy, prompts, settings);
    EXPECT_EQ(prompts.asked().size(), 1u); // no folder browser
    EXPECT_EQ(settings.writes, Writes());

    // Cancel at the folder browser: the extension is already stored (twice, as
    // the click stores it), the last folder is not.
    prompts.clear();
    // An empty folder answer ends the click at the browser.
    prompts.type(QStringLiteral("doc")).type(QString());
    addFolderFiles(list, busy, prompts, settings);
    // Writes are recorded in order, so this shows the extension stored twice and no folder stored.
    EXPECT_EQ(settings.writes,
              Writes({{extension, QStringLiteral("doc")}, {extension, QStringLiteral("doc")}}));

    EXPECT_EQ(busy.entered, 0);
    EXPECT_TRUE(list.rows.isEmpty());
}

TEST_F(FolderScanTest, FolderFilesFirstThenLevelByLevelInNaturalOrder) {
    // Files of the chosen folder come first, in natural order (a2 before a10). Then folders follow
    // level by level: x9 before x10, "y" before "Z" with case ignored. y/deep/d.pdf comes last,
    // from level two.
    tree.add({"b.pdf", "a10.pdf", "a2.pdf", "Z/z.pdf", "y/deep/d.pdf", "y/y.pdf", "x10/x.pdf", "x9/x.pdf"});
    EXPECT_EQ(scan(QStringLiteral("pdf"), tree.root()),
              tree.paths({"a2.pdf", "a10.pdf", "b.pdf", "x9/x.pdf", "x10/x.pdf", "y/y.pdf", "Z/z.pdf",
                          "y/deep/d.pdf"}));
}

TEST_F(FolderScanTest, SkipsLockFilesHiddenFilesAndUnusableFolderNames) {
    // "~$" and dot files are skipped, but folders starting with "~" or "." are scanned. A folder
    // name holding a control character or "?" is skipped along with everything below it. The empty
    // "fifo" folder adds nothing.
    tree.add({"a.pdf", "~$a.pdf", ".hidden.pdf", "~old/kept.pdf", ".config/seen.pdf", "bad\x01name/x.pdf",
              "bad\x01name/below/y.pdf", "what?/z.pdf", "fifo/"});
    EXPECT_EQ(scan(QStringLiteral("pdf"), tree.root()),
              tree.paths({"a.pdf", ".config/seen.pdf", "~old/kept.pdf"}));
}

TEST_F(FolderScanTest, FolderGivenWithAFinalSeparatorGivesSingleSeparators) {
    // The root comes back from the browser as "/", so its rows are joined from "//".
    tree.add({"a.pdf", "sub/b.pdf"});
    // The extra '/' must not give "//" in the rows.
    EXPECT_EQ(scan(QStringLiteral("pdf"), tree.root() + QLatin1Char('/')),
              tree.paths({"a.pdf", "sub/b.pdf"}));
}

TEST_F(FolderScanTest, ScanningTwiceAppendsTwice) {
    tree.add("a.pdf");
    scan(QStringLiteral("pdf"), tree.root());
    // The second scan appends the same file again; rows already listed are not checked.
    EXPECT_EQ(scan(QStringLiteral("pdf"), tree.root()), tree.paths({"a.pdf", "a.pdf"}));
}

TEST_F(FolderScanTest, LinkLoopEndsWithEachFolderOnce) {
    tree.add({"a.pdf", "sub/b.pdf", "sub/inner/c.pdf"});
    // "up" points back to the root, which makes a loop; the scan must still end, listing each
    // folder once.
    ASSERT_TRUE(QFile::link(tree.root(), tree.path(QStringLiteral("sub/inner/up"))));
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("sub")), tree.path(QStringLiteral("again"))));
    // "again" is met first (level one, before "sub"), so the folder is scanned under that name.
    EXPECT_EQ(scan(QStringLiteral("pdf"), tree.root()),
              tree.paths({"a.pdf", "again/b.pdf", "again/inner/c.pdf"}));
}

// FolderCollector's listing function is passed in, so each kind of ListingFailure can be thrown
// for a chosen folder.
TEST(FolderCollector, FoldersThatCannotBeListedAreLeftOutSilently) {
    Tree tree;
    tree.add({"denied/below/", "gone/below/", "broken/below/", "fine/below/"});
    const auto failFor = [&](const char* name, ListingFailure::Reason reason) {
        // Keys carry a trailing '/', as the folders passed to the listing function do.
        return std::pair{QString(tree.path(QString::fromUtf8(name)) + QLatin1Char('/')), reason};
    };
    const std::map<QString, ListingFailure::Reason> failures{
        failFor("denied", ListingFailure::Reason::PermissionDenied),
        failFor("gone", ListingFailure::Reason::NotFound),
        failFor("broken", ListingFailure::Reason::Other),
    };
    ScriptedPrompts prompts; // any report would be an unexpected prompt
    FolderCollector collector(prompts, [&](const QString& folder) {
        if (const auto failure = failures.find(folder); failure != failures.end())
            throw ListingFailure(failure->second, QStringLiteral("cannot list"));
        return platform::listSubFolderNames(folder);
    });
    // The list starts with the root and is extended in place with the folders found.
    QStringList folders{tree.root() + QLatin1Char('/')};
    collector.collectSubFolders(folders, true);
    // A folder failing for another reason stays, but nothing below it is seen.
    EXPECT_EQ(folders,
              QStringList({tree.root() + QLatin1Char('/'), tree.path(QStringLiteral("broken/")),
                           tree.path(QStringLiteral("fine/")), tree.path(QStringLiteral("fine/below/"))}));
}

} // namespace
} // namespace tabulark::filelist
